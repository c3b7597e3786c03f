/*
 * Turns JSON into checked values, meshes, materials and animation curves, and writes materials and
 * curves back. ParseFile gets the text of a file and parses it; ReadFile adds logging. The larger
 * readers return an empty text on success and otherwise a phrase that completes a message about
 * the field, and they rest on small checks such as IsFloat and IsInt32, which run before a number
 * is converted. ReadMesh and ReadMaterial fill their target as they go, so a caller should hand
 * them a fresh object and drop it on failure, while ReadAnimationCurve stores its result at the
 * end.
 */
#include "engine/core/SceneJson.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>

#include "engine/core/AnimationCurveJson.h"
#include "engine/core/Material.h"
#include "engine/core/Mesh.h"
#include "engine/platform/FileStore.h"
#include "engine/platform/Log.h"

namespace Engine {
namespace SceneJson {
namespace {

constexpr std::size_t MaxDataFileBytes = std::size_t{64} << 20;

// Groups a flat number list into vectors of Size components: with Size 3, six numbers give two
// vectors, and the number at index 4 goes to out[1][1]. A missing key counts as success and leaves
// `out` as it is; a false result can leave `out` partly filled.
template <class Vector, int Size>
bool ReadFlat(const Json& data, const char* key, std::vector<Vector>& out) {
    auto found = data.find(key);
    if (found == data.end()) return true;
    if (!found->is_array() || found->size() % Size != 0) return false;
    out.resize(found->size() / Size);
    for (size_t index = 0; index < found->size(); ++index) {
        if (!IsFloat((*found)[index])) return false;
        out[index / Size][static_cast<int>(index % Size)] = (*found)[index].get<float>();
    }
    return true;
}

// Three numbers give an alpha of 1. `out` is written after the elements have passed, so it is
// unchanged on failure.
bool ReadColor(const Json& value, glm::vec4& out) {
    if (!value.is_array() || (value.size() != 3 && value.size() != 4)) return false;
    for (auto& element : value)
        if (!IsFloat(element)) return false;
    out = glm::vec4(value[0].get<float>(), value[1].get<float>(), value[2].get<float>(),
                    value.size() == 4 ? value[3].get<float>() : 1.0f);
    return true;
}

}  // namespace

bool ParseFile(const std::filesystem::path& file, Json& out, std::string& problem) {
    FileStore::ReadResult text = FileStore::ReadJsonText(file, MaxDataFileBytes);
    if (!text.Ok()) {
        problem = text.Error;
        return false;
    }
    try {
        // A syntax error makes parse throw before the assignment, so `out` keeps its former value.
        out = Json::parse(text.Text);
        return true;
    } catch (const std::exception& parseError) {
        problem = "cannot parse " + file.string() + ": " + parseError.what();
        return false;
    }
}

bool ReadFile(const std::filesystem::path& file, Json& out) {
    std::string problem;
    if (ParseFile(file, out, problem)) return true;
    Log::Warning(problem);
    return false;
}

// The range test is made on the double, since converting a number beyond float's range, such as
// 1e39, is undefined. Whole numbers pass too.
bool IsFloat(const Json& value) {
    return value.is_number() && std::abs(value.get<double>()) <= std::numeric_limits<float>::max();
}

bool IsInt32(const Json& value) {
    // Unsigned values go first: read as int64_t, 18446744073709551615 would typically turn into -1
    // and pass the test below. A number written as 3.0 is stored as floating point and fails both
    // tests.
    if (value.is_number_unsigned()) return value.get<uint64_t>() <= uint64_t{INT32_MAX};
    return value.is_number_integer() && value.get<int64_t>() >= INT32_MIN &&
           value.get<int64_t>() <= INT32_MAX;
}

// Tells three cases apart: the text if there is one, `fallback` if the key is missing, and nullopt
// if the value has another type.
std::optional<std::string> TextMember(const Json& data, const char* key, const std::string& fallback) {
    auto found = data.find(key);
    if (found == data.end()) return fallback;
    if (!found->is_string()) return std::nullopt;
    return found->get<std::string>();
}

bool ReadVec3(const Json& value, glm::vec3& out) {
    if (!value.is_array() || value.size() != 3) return false;
    for (auto& element : value)
        if (!IsFloat(element)) return false;
    out = glm::vec3(value[0].get<float>(), value[1].get<float>(), value[2].get<float>());
    return true;
}

std::string ReadMesh(const Json& data, Mesh& mesh) {
    if (!data.is_object()) return "must be a mesh object";
    // Vertices come first because the triangle indices are checked against their number; in a mesh
    // without vertices even index 0 is refused.
    if (!ReadFlat<glm::vec3, 3>(data, "vertices", mesh.vertices))
        return "has vertices that are not x, y, z numbers";
    if (!ReadFlat<glm::vec3, 3>(data, "normals", mesh.normals))
        return "has normals that are not x, y, z numbers";
    if (!ReadFlat<glm::vec2, 2>(data, "uv", mesh.uv)) return "has uv that are not u, v numbers";
    if (!ReadFlat<glm::vec4, 4>(data, "colors", mesh.colors))
        return "has colors that are not r, g, b, a numbers";
    if (auto triangles = data.find("triangles"); triangles != data.end()) {
        if (!triangles->is_array()) return "has triangles that are not a list";
        for (auto& index : *triangles) {
            if (!index.is_number_integer()) return "has a triangle index that is not a whole number";
            // Checked before the conversion, which would wrap 4294967297 round to 1.
            if (!IsInt32(index) || index.get<int64_t>() < 0 ||
                index.get<int64_t>() >= static_cast<int64_t>(mesh.vertices.size()))
                return "has a triangle index outside its vertices (" + index.dump() + ")";
            mesh.triangles.push_back(index.get<int32_t>());
        }
    }
    if (!mesh.IsValid()) return "has triangles that do not fit its vertices";
    for (auto* attribute : {&mesh.normals}) {
        if (!attribute->empty() && attribute->size() != mesh.vertices.size())
            return "needs one normal per vertex";
    }
    if (!mesh.uv.empty() && mesh.uv.size() != mesh.vertices.size()) return "needs one uv per vertex";
    if (!mesh.colors.empty() && mesh.colors.size() != mesh.vertices.size())
        return "needs one colour per vertex";
    std::optional<std::string> name = TextMember(data, "name", "");
    if (!name) return "has a name that is not a text";
    mesh.name = *name;
    // Needs the final vertices and triangles, so it runs after the checks. Normals given in the
    // data are kept.
    if (mesh.normals.empty()) mesh.RecalculateNormals();
    mesh.RecalculateBounds();
    return {};
}
// Keys left out keep what `material` already holds, apart from the name, which becomes empty.
std::string ReadMaterial(const Json& data, Material& material) {
    if (!data.is_object()) return "must be a material object";
    std::optional<std::string> name = TextMember(data, "name", "");
    if (!name) return "has a name that is not a text";
    material.name = *name;
    if (auto kind = data.find("kind"); kind != data.end()) {
        if (*kind == "Lit")
            material.kind = MaterialKind::Lit;
        else if (*kind == "Unlit")
            material.kind = MaterialKind::Unlit;
        else
            return "has kind " + kind->dump() + " (Lit or Unlit)";
    }
    if (auto color = data.find("color"); color != data.end() && !ReadColor(*color, material.color))
        return "has a color that is not [r, g, b] or [r, g, b, a]";
    if (auto floats = data.find("floats"); floats != data.end()) {
        if (!floats->is_object()) return "has floats that are not an object of numbers";
        for (auto& [property, value] : floats->items()) {
            if (!IsFloat(value)) return "has float " + property + " that is not a number";
            material.SetFloat(property, value.get<float>());
        }
    }
    if (auto colors = data.find("colors"); colors != data.end()) {
        if (!colors->is_object()) return "has colors that are not an object of colours";
        for (auto& [property, value] : colors->items()) {
            glm::vec4 color;
            if (!ReadColor(value, color)) return "has colour " + property + " that is not [r, g, b(, a)]";
            material.SetColor(property, color);
        }
    }
    return {};
}

Json WriteMaterial(const Material& material) {
    Json out{{"name", material.name}, {"kind", material.kind == MaterialKind::Lit ? "Lit" : "Unlit"}};
    auto color = [](const glm::vec4& c) { return Json::array({c.r, c.g, c.b, c.a}); };
    out["color"] = color(material.color);
    // "floats" and "colors" appear in the output if the material has at least one entry of that
    // sort, as indexing creates them on first use.
    for (auto& [property, value] : material.Floats()) out["floats"][property] = value;
    for (auto& [property, value] : material.Colors()) out["colors"][property] = color(value);
    return out;
}

}  // namespace SceneJson

namespace {

using SceneJson::Json;

// Indexed by the value of CurveWrapMode, both when reading and when writing, so the order here
// must match the enumerators' values 0, 1 and 2.
const char* const CurveWrapNames[] = {"Clamp", "Loop", "PingPong"};

bool ReadCurveWrap(const Json& data, const char* key, CurveWrapMode& out) {
    auto found = data.find(key);
    if (found == data.end()) return true;
    for (int index = 0; index < 3; ++index) {
        if (found->is_string() && found->get<std::string>() == CurveWrapNames[index]) {
            out = static_cast<CurveWrapMode>(index);
            return true;
        }
    }
    return false;
}

bool ReadTangent(const Json& value, float& out) {
    if (value.is_string() && value.get<std::string>() == "step") {
        // A step is held as an infinite tangent, which JSON has no number for; IsFloat would
        // refuse it.
        out = std::numeric_limits<float>::infinity();
        return true;
    }
    if (!SceneJson::IsFloat(value)) return false;
    out = value.get<float>();
    return true;
}

}  // namespace

std::string ReadAnimationCurve(const Json& data, AnimationCurve& out) {
    // The data is either the bare list of keys or an object that holds it with the wrap modes;
    // `keys` points at the list in both cases.
    const Json* keys = &data;
    AnimationCurve curve;
    if (data.is_object()) {
        auto found = data.find("keys");
        if (found == data.end()) return "needs \"keys\"";
        keys = &*found;
        if (!ReadCurveWrap(data, "preWrapMode", curve.preWrapMode) ||
            !ReadCurveWrap(data, "postWrapMode", curve.postWrapMode))
            return "has a wrap mode that is not Clamp, Loop or PingPong";
    }
    if (!keys->is_array()) return "must be a list of keys [time, value(, inTangent, outTangent)]";
    std::vector<Keyframe> frames;
    std::vector<bool> explicitTangents;
    for (auto& key : *keys) {
        if (!key.is_array() || (key.size() != 2 && key.size() != 4) || !SceneJson::IsFloat(key[0]) ||
            !SceneJson::IsFloat(key[1]))
            return "has a key that is not [time, value] or [time, value, inTangent, outTangent]";
        Keyframe frame{key[0].get<float>(), key[1].get<float>(), 0, 0};
        if (key.size() == 4 &&
            (!ReadTangent(key[2], frame.inTangent) || !ReadTangent(key[3], frame.outTangent)))
            return "has a tangent that is neither a number nor \"step\"";
        frames.push_back(frame);
        explicitTangents.push_back(key.size() == 4);
    }
    for (size_t index = 1; index < frames.size(); ++index) {
        // Equal times pass, so times 0, 1, 1 are accepted and 0, 2, 1 are refused.
        if (frames[index].time < frames[index - 1].time) return "has keys out of time order";
    }
    // A copy of the curve gets linear tangents. Keys given as [time, value] then take theirs from
    // it by index, while keys with four entries keep the tangents from the data.
    AnimationCurve linear(frames);
    linear.MakeLinearTangents();
    for (size_t index = 0; index < frames.size(); ++index) {
        if (!explicitTangents[index]) frames[index] = linear.Keys()[index];
    }
    curve.SetKeys(std::move(frames));
    out = std::move(curve);
    return {};
}

Json WriteAnimationCurve(const AnimationCurve& curve) {
    // An infinity of either sign is written as "step", which ReadTangent turns back into the
    // positive one.
    auto tangent = [](float value) { return std::isinf(value) ? Json("step") : Json(value); };
    Json keys = Json::array();
    // Keys are written with four entries, so tangents that were computed come back as explicit
    // ones when read again.
    for (const Keyframe& key : curve.Keys())
        keys.push_back(Json::array({key.time, key.value, tangent(key.inTangent), tangent(key.outTangent)}));
    return Json({{"keys", keys},
                 {"preWrapMode", CurveWrapNames[static_cast<int>(curve.preWrapMode)]},
                 {"postWrapMode", CurveWrapNames[static_cast<int>(curve.postWrapMode)]}});
}

}  // namespace Engine
