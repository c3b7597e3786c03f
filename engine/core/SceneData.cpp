#include "engine/core/SceneData.h"

#include <fstream>
#include <cmath>
#include <functional>
#include <limits>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>

#include "engine/core/AudioClip.h"
#include "engine/core/AnimationCurveJson.h"
#include "engine/core/EulerAngles.h"
#include "engine/core/Material.h"
#include "engine/core/Mesh.h"
#include "engine/core/Runtime.h"
#include "engine/platform/Log.h"

namespace Engine {
namespace {

using Json = nlohmann::ordered_json;

constexpr uintmax_t MaxDataFileBytes = 64u << 20;

bool ReadJson(const std::filesystem::path& file, Json& out) {
    std::error_code error;
    auto size = std::filesystem::file_size(file, error);
    if (error) {
        Log::Warning("cannot read " + file.string() + ": " + error.message());
        return false;
    }
    if (size > MaxDataFileBytes) {
        Log::Warning("ignoring " + file.string() + ": larger than any data file can be");
        return false;
    }
    std::ifstream stream(file, std::ios::binary);
    try {
        out = Json::parse(stream);
        return true;
    } catch (const std::exception& parseError) {
        Log::Warning("cannot parse " + file.string() + ": " + parseError.what());
        return false;
    }
}

bool ReadVec3(const Json& value, glm::vec3& out) {
    if (!value.is_array() || value.size() != 3) return false;
    for (auto& element : value)
        if (!element.is_number()) return false;
    out = glm::vec3(value[0].get<float>(), value[1].get<float>(), value[2].get<float>());
    return true;
}

template <class Vector, int Size>
bool ReadFlat(const Json& data, const char* key, std::vector<Vector>& out) {
    auto found = data.find(key);
    if (found == data.end()) return true;
    if (!found->is_array() || found->size() % Size != 0) return false;
    out.resize(found->size() / Size);
    for (size_t index = 0; index < found->size(); ++index) {
        if (!(*found)[index].is_number()) return false;
        out[index / Size][static_cast<int>(index % Size)] = (*found)[index].get<float>();
    }
    return true;
}

std::string ReadMesh(const Json& data, Mesh& mesh) {
    if (!data.is_object()) return "must be a mesh object";
    if (!ReadFlat<glm::vec3, 3>(data, "vertices", mesh.vertices)) return "has vertices that are not x, y, z numbers";
    if (!ReadFlat<glm::vec3, 3>(data, "normals", mesh.normals)) return "has normals that are not x, y, z numbers";
    if (!ReadFlat<glm::vec2, 2>(data, "uv", mesh.uv)) return "has uv that are not u, v numbers";
    if (!ReadFlat<glm::vec4, 4>(data, "colors", mesh.colors)) return "has colors that are not r, g, b, a numbers";
    if (auto triangles = data.find("triangles"); triangles != data.end()) {
        if (!triangles->is_array()) return "has triangles that are not a list";
        for (auto& index : *triangles) {
            if (!index.is_number_integer()) return "has a triangle index that is not a whole number";
            mesh.triangles.push_back(index.get<int32_t>());
        }
    }
    if (!mesh.IsValid()) return "has triangles that do not fit its vertices";
    for (auto* attribute : {&mesh.normals}) {
        if (!attribute->empty() && attribute->size() != mesh.vertices.size()) return "needs one normal per vertex";
    }
    if (!mesh.uv.empty() && mesh.uv.size() != mesh.vertices.size()) return "needs one uv per vertex";
    if (!mesh.colors.empty() && mesh.colors.size() != mesh.vertices.size()) return "needs one colour per vertex";
    mesh.name = data.value("name", std::string());
    if (mesh.normals.empty()) mesh.RecalculateNormals();
    mesh.RecalculateBounds();
    return {};
}

// --- Materials: {"name", "kind": "Lit" | "Unlit", "color": [r, g, b, a],
//     "floats": {"_Blend": 0.5}, "colors": {"_EmissionColor": [r, g, b, a]}} ---
bool ReadColor(const Json& value, glm::vec4& out) {
    if (!value.is_array() || (value.size() != 3 && value.size() != 4)) return false;
    for (auto& element : value)
        if (!element.is_number()) return false;
    out = glm::vec4(value[0].get<float>(), value[1].get<float>(), value[2].get<float>(),
                    value.size() == 4 ? value[3].get<float>() : 1.0f);
    return true;
}

std::string ReadMaterial(const Json& data, Material& material) {
    if (!data.is_object()) return "must be a material object";
    material.name = data.value("name", std::string());
    if (auto kind = data.find("kind"); kind != data.end()) {
        if (*kind == "Lit") material.kind = MaterialKind::Lit;
        else if (*kind == "Unlit") material.kind = MaterialKind::Unlit;
        else return "has kind " + kind->dump() + " (Lit or Unlit)";
    }
    if (auto color = data.find("color"); color != data.end() && !ReadColor(*color, material.color))
        return "has a color that is not [r, g, b] or [r, g, b, a]";
    if (auto floats = data.find("floats"); floats != data.end()) {
        if (!floats->is_object()) return "has floats that are not an object of numbers";
        for (auto& [property, value] : floats->items()) {
            if (!value.is_number()) return "has float " + property + " that is not a number";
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

Json DumpMaterial(const Material& material) {
    Json out{{"name", material.name}, {"kind", material.kind == MaterialKind::Lit ? "Lit" : "Unlit"}};
    auto color = [](const glm::vec4& c) { return Json::array({c.r, c.g, c.b, c.a}); };
    out["color"] = color(material.color);
    for (auto& [property, value] : material.Floats()) out["floats"][property] = value;
    for (auto& [property, value] : material.Colors()) out["colors"][property] = color(value);
    return out;
}
// --- end of materials ---

/// Where a file's objects came from, so references can be resolved after every object exists.
struct PendingComponent {
    Component* component;
    const Json* data;
    GameObject* fileRoot;  // the template root, or null in a scene file
    std::string where;
};

class Loader {
public:
    Loader(Runtime& runtime, std::string fileName) : _runtime(runtime), _fileName(std::move(fileName)) {}

    /// Builds the object tree of `data`; `makeObject` creates each object (template or scene object).
    GameObject* Build(const Json& data, GameObject* parent, GameObject* fileRoot,
                      const std::function<GameObject*(const std::string&, GameObject*)>& makeObject) {
        std::string name = data.value("name", std::string("GameObject"));
        GameObject* object = makeObject(name, parent);
        if (!fileRoot && parent == nullptr) _sceneRoots.push_back(object);
        ApplyObjectData(*object, data);
        if (auto components = data.find("components"); components != data.end() && components->is_array()) {
            for (auto& componentData : *components) AddComponent(*object, componentData, fileRoot);
        }
        if (auto children = data.find("children"); children != data.end() && children->is_array()) {
            for (auto& childData : *children) Build(childData, object, fileRoot, makeObject);
        }
        return object;
    }

    void ResolveFields();
    const std::vector<GameObject*>& SceneRoots() const { return _sceneRoots; }
    const std::string& FileName() const { return _fileName; }
    std::vector<PendingComponent>& Pending() { return _pending; }

private:
    void ApplyObjectData(GameObject& object, const Json& data) {
        const std::string where = _fileName + ": " + object.Name();
        if (auto tag = data.find("tag"); tag != data.end() && tag->is_string()) object.SetTag(*tag);
        if (auto layer = data.find("layer"); layer != data.end()) {
            int index = layer->is_string() ? _runtime.Layers().NameToLayer(layer->get<std::string>())
                        : layer->is_number_integer() ? layer->get<int>()
                                                     : -1;
            if (index < 0 || index >= Layers::Count) {
                Log::Warning(where + ": unknown layer " + layer->dump() + ", using Default");
            } else {
                object.SetLayer(index);
            }
        }
        if (auto active = data.find("active"); active != data.end() && active->is_boolean()) object.SetActive(*active);
        if (auto isStatic = data.find("static"); isStatic != data.end() && isStatic->is_boolean())
            object.SetStatic(*isStatic);
        glm::vec3 vector;
        if (auto position = data.find("position"); position != data.end()) {
            if (ReadVec3(*position, vector)) object.transform().SetLocalPosition(vector);
            else Log::Warning(where + ": position must be [x, y, z]");
        }
        if (auto rotation = data.find("rotation"); rotation != data.end()) {
            if (ReadVec3(*rotation, vector)) object.transform().SetLocalRotation(QuaternionFromEuler(vector));
            else Log::Warning(where + ": rotation must be Euler angles [x, y, z]");
        }
        if (auto quaternion = data.find("quaternion"); quaternion != data.end()) {
            if (quaternion->is_array() && quaternion->size() == 4) {
                auto& q = *quaternion;
                object.transform().SetLocalRotation(
                    glm::normalize(glm::quat(q[3].get<float>(), q[0].get<float>(), q[1].get<float>(), q[2].get<float>())));
            } else {
                Log::Warning(where + ": quaternion must be [x, y, z, w]");
            }
        }
        if (auto scale = data.find("scale"); scale != data.end()) {
            if (ReadVec3(*scale, vector)) object.transform().SetLocalScale(vector);
            else Log::Warning(where + ": scale must be [x, y, z]");
        }
    }

    void AddComponent(GameObject& object, const Json& data, GameObject* fileRoot) {
        const std::string where = _fileName + ": " + object.Name();
        if (!data.is_object() || !data.contains("type") || !data["type"].is_string()) {
            Log::Warning(where + ": a component without a \"type\" is left out");
            return;
        }
        std::string typeName = data["type"];
        const ComponentType* type = _runtime.Components().Find(typeName);
        if (!type || !type->create) {
            Log::Warning(where + ": unknown component type \"" + typeName + "\" is left out");
            return;
        }
        Component* component = object.AddComponent(type->create());
        if (auto enabled = data.find("enabled"); enabled != data.end() && enabled->is_boolean())
            component->SetEnabled(*enabled);
        _pending.push_back({component, &data, fileRoot, where + " " + typeName});
    }

    Runtime& _runtime;
    std::string _fileName;
    std::vector<PendingComponent> _pending;
    std::vector<GameObject*> _sceneRoots;
    friend class FieldReader;
};

/// Reads declared fields from a component's JSON; problems are logged and the default stays.
class FieldReader final : public FieldVisitor {
public:
    FieldReader(Runtime& runtime, const PendingComponent& pending, const std::vector<GameObject*>& sceneRoots)
        : _runtime(runtime), _pending(pending), _sceneRoots(sceneRoots) {
        _stack.push_back(pending.data);
    }

    void Visit(const char* name, bool& value) override {
        if (auto* json = Lookup(name)) Assign(name, *json, json->is_boolean(), [&] { value = json->get<bool>(); });
    }
    void Visit(const char* name, int32_t& value) override {
        if (auto* json = Lookup(name))
            Assign(name, *json, json->is_number_integer(), [&] { value = json->get<int32_t>(); });
    }
    void Visit(const char* name, float& value) override {
        if (auto* json = Lookup(name)) Assign(name, *json, json->is_number(), [&] { value = json->get<float>(); });
    }
    void Visit(const char* name, std::string& value) override {
        if (auto* json = Lookup(name))
            Assign(name, *json, json->is_string() || json->is_null(),
                   [&] { value = json->is_null() ? std::string() : json->get<std::string>(); });
    }
    void Visit(const char* name, glm::vec2& value) override { ReadFloats(name, &value.x, 2); }
    void Visit(const char* name, glm::vec3& value) override { ReadFloats(name, &value.x, 3); }
    void Visit(const char* name, glm::vec4& value) override { ReadFloats(name, &value.x, 4); }
    void Visit(const char* name, glm::quat& value) override {
        const Json* json = Lookup(name);
        if (!json) return;
        glm::vec3 euler;
        if (ReadVec3(*json, euler)) {
            value = QuaternionFromEuler(euler);
        } else {
            Problem(name, "must be Euler angles [x, y, z]");
        }
    }
    void Visit(const char* name, RefAccess& ref) override {
        const Json* json = Lookup(name);
        if (!json) return;
        if (json->is_null()) {
            ref.SetObject(nullptr);
            return;
        }
        if (!json->is_string()) {
            Problem(name, "must be a reference string or null");
            return;
        }
        std::string path = *json;
        GameObject* target = Resolve(path);
        if (!target) {
            Problem(name, "refers to \"" + path + "\", which does not exist");
        } else if (!ref.SetObject(target)) {
            Problem(name, "refers to \"" + path + "\", which lacks the component the field needs");
        }
    }
    void Visit(const char* name, ListAccess& list) override {
        const Json* json = Lookup(name);
        if (!json) return;
        if (!json->is_array()) {
            Problem(name, "must be a list");
            return;
        }
        list.Resize(json->size());
        for (size_t index = 0; index < json->size(); ++index) {
            _stack.push_back(&(*json)[index]);
            _element = true;
            list.VisitElement(*this, index);
            _stack.pop_back();
        }
    }
    void Visit(const char* name, StructAccess& record) override {
        const Json* json = Lookup(name);
        if (!json) return;
        if (!json->is_object()) {
            Problem(name, "must be an object");
            return;
        }
        _stack.push_back(json);
        record.VisitFields(*this);
        _stack.pop_back();
    }

    /// {"vertices": [x, y, z, ...], "triangles": [i, ...], "normals": [...], "uv": [u, v, ...],
    /// "colors": [r, g, b, a, ...]}: flat number lists; normals are computed when left out.
    void Visit(const char* name, std::shared_ptr<Mesh>& mesh) override {
        const Json* json = Lookup(name);
        if (!json) return;
        if (json->is_null()) {
            mesh.reset();
            return;
        }
        auto loaded = std::make_shared<Mesh>();
        std::string problem = ReadMesh(*json, *loaded);
        if (!problem.empty()) {
            Problem(name, problem);
            return;
        }
        mesh = std::move(loaded);
    }
    /// A material object as ReadMaterial describes it; null for none.
    void Visit(const char* name, std::shared_ptr<Material>& material) override {
        const Json* json = Lookup(name);
        if (!json) return;
        if (json->is_null()) {
            material.reset();
            return;
        }
        auto loaded = std::make_shared<Material>();
        std::string problem = ReadMaterial(*json, *loaded);
        if (!problem.empty()) {
            Problem(name, problem);
            return;
        }
        material = std::move(loaded);
    }

    // --- Audio clips: a clip's name in the clip library ("Coin"), or null. ---
    void Visit(const char* name, std::shared_ptr<AudioClip>& clip) override {
        const Json* json = Lookup(name);
        if (!json) return;
        if (json->is_null()) {
            clip.reset();
        } else if (!json->is_string()) {
            Problem(name, "must be a clip name or null");
        } else if (auto found = _runtime.Clips().Get(json->get<std::string>())) {
            clip = std::move(found);
        } else {
            Problem(name, "names the clip \"" + json->get<std::string>() + "\", which does not exist");
        }
    }
    // --- End of audio clips. ---
    void Visit(const char* name, AnimationCurve& curve) override {
        const Json* json = Lookup(name);
        if (!json) return;
        AnimationCurve loaded;
        std::string problem = ReadAnimationCurve(*json, loaded);
        if (!problem.empty()) {
            Problem(name, problem);
            return;
        }
        curve = std::move(loaded);
    }

    const std::set<std::string>& TopLevelNames() const { return _topLevel; }

private:
    const Json* Lookup(const char* name) {
        if (_element) {
            _element = false;
            return _stack.back();
        }
        const Json& current = *_stack.back();
        if (_stack.size() == 1) _topLevel.insert(name);
        auto found = current.find(name);
        return found == current.end() ? nullptr : &*found;
    }
    template <class Set>
    void Assign(const char* name, const Json& json, bool typeOk, Set set) {
        if (typeOk) set();
        else Problem(name, "has the wrong type (" + std::string(json.type_name()) + ")");
    }
    void ReadFloats(const char* name, float* out, size_t count) {
        const Json* json = Lookup(name);
        if (!json) return;
        bool ok = json->is_array() && json->size() == count;
        for (size_t index = 0; ok && index < count; ++index) ok = (*json)[index].is_number();
        if (!ok) {
            Problem(name, "must be a list of " + std::to_string(count) + " numbers");
            return;
        }
        for (size_t index = 0; index < count; ++index) out[index] = (*json)[index].get<float>();
    }
    void Problem(const char* name, const std::string& text) {
        Log::Warning(_pending.where + ": field " + (*name ? std::string(name) : std::string("(list element)")) +
                     " " + text + "; keeping the default");
    }
    GameObject* Resolve(const std::string& path) {
        if (path.starts_with('@')) {
            std::string_view rest = std::string_view(path).substr(1);
            std::string_view asset = rest.substr(0, rest.find('/'));
            GameObject* root = _runtime.Templates().Get(asset);
            if (!root || asset.size() == rest.size()) return root;
            Transform* found = root->transform().Find(rest.substr(asset.size() + 1));
            return found ? &found->gameObject() : nullptr;
        }
        if (path.starts_with('/')) return _runtime.Find(path);
        if (_pending.fileRoot) {
            if (path == ".") return _pending.fileRoot;
            Transform* found = _pending.fileRoot->transform().Find(path);
            return found ? &found->gameObject() : nullptr;
        }
        std::string_view rootName = std::string_view(path).substr(0, path.find('/'));
        for (GameObject* root : _sceneRoots) {
            if (root->Name() != rootName) continue;
            if (rootName.size() == path.size()) return root;
            Transform* found = root->transform().Find(std::string_view(path).substr(rootName.size() + 1));
            if (found) return &found->gameObject();
        }
        return nullptr;
    }

    Runtime& _runtime;
    const PendingComponent& _pending;
    const std::vector<GameObject*>& _sceneRoots;
    std::vector<const Json*> _stack;
    std::set<std::string> _topLevel;
    bool _element = false;
};

void Loader::ResolveFields() {
    for (auto& pending : _pending) {
        FieldReader reader(_runtime, pending, _sceneRoots);
        pending.component->Type().visitFields(*pending.component, reader);
        for (auto& [key, value] : pending.data->items()) {
            if (key != "type" && key != "enabled" && !reader.TopLevelNames().contains(key)) {
                Log::Warning(pending.where + ": unknown field \"" + key + "\" is ignored");
            }
        }
    }
}

/// Writes declared fields as JSON, references as their object's name path.
class FieldWriter final : public FieldVisitor {
public:
    explicit FieldWriter(Json& out) { _stack.push_back(&out); }
    void Visit(const char* name, bool& value) override { Put(name, value); }
    void Visit(const char* name, int32_t& value) override { Put(name, value); }
    void Visit(const char* name, float& value) override { Put(name, value); }
    void Visit(const char* name, std::string& value) override { Put(name, value); }
    void Visit(const char* name, glm::vec2& v) override { Put(name, Json::array({v.x, v.y})); }
    void Visit(const char* name, glm::vec3& v) override { Put(name, Json::array({v.x, v.y, v.z})); }
    void Visit(const char* name, glm::vec4& v) override { Put(name, Json::array({v.x, v.y, v.z, v.w})); }
    void Visit(const char* name, glm::quat& q) override {
        glm::vec3 e = EulerFromQuaternion(q);
        Put(name, Json::array({e.x, e.y, e.z}));
    }
    void Visit(const char* name, RefAccess& ref) override {
        GameObject* object = ref.Object();
        Put(name, object ? Json(PathOf(*object)) : Json(nullptr));
    }
    void Visit(const char* name, ListAccess& list) override {
        Json array = Json::array();
        for (size_t index = 0; index < list.Size(); ++index) {
            Json element;
            FieldWriter writer(element);
            writer._element = true;
            list.VisitElement(writer, index);
            array.push_back(element);
        }
        Put(name, array);
    }
    void Visit(const char* name, std::shared_ptr<Mesh>& mesh) override {
        Put(name, mesh ? Json({{"name", mesh->name}, {"vertexCount", mesh->vertices.size()},
                               {"triangleCount", mesh->triangles.size() / 3}})
                       : Json(nullptr));
    }
    void Visit(const char* name, std::shared_ptr<Material>& material) override {
        Put(name, material ? DumpMaterial(*material) : Json(nullptr));
    }
    void Visit(const char* name, std::shared_ptr<AudioClip>& clip) override {
        Put(name, clip ? Json(clip->name) : Json(nullptr));
    }
    void Visit(const char* name, AnimationCurve& curve) override { Put(name, WriteAnimationCurve(curve)); }
    void Visit(const char* name, StructAccess& record) override {
        Json object = Json::object();
        FieldWriter writer(object);
        record.VisitFields(writer);
        Put(name, object);
    }

private:
    static std::string PathOf(const GameObject& object) {
        std::string path = object.Name();
        for (const Transform* node = object.transform().Parent(); node; node = node->Parent())
            path = node->gameObject().Name() + "/" + path;
        return (object.IsTemplate() ? "@" : "/") + path;
    }
    void Put(const char* name, Json value) {
        if (_element) *_stack.back() = std::move(value);
        else (*_stack.back())[name] = std::move(value);
    }
    std::vector<Json*> _stack;
    bool _element = false;
};

Json DumpObject(const GameObject& object) {
    Json out;
    out["name"] = object.Name();
    out["tag"] = object.Tag();
    out["layer"] = object.runtime().Layers().LayerToName(object.Layer());
    out["active"] = object.ActiveSelf();
    glm::vec3 p = object.transform().LocalPosition();
    glm::vec3 e = object.transform().LocalEulerAngles();
    glm::vec3 s = object.transform().LocalScale();
    out["position"] = {p.x, p.y, p.z};
    out["rotation"] = {e.x, e.y, e.z};
    out["scale"] = {s.x, s.y, s.z};
    Json components = Json::array();
    for (auto& component : object.Components()) {
        Json data;
        data["type"] = component->Type().name;
        data["enabled"] = component->Enabled();
        FieldWriter writer(data);
        component->Type().visitFields(*component, writer);
        components.push_back(data);
    }
    out["components"] = components;
    Json children = Json::array();
    for (Transform* child : object.transform().Children()) children.push_back(DumpObject(child->gameObject()));
    out["children"] = children;
    return out;
}

}  // namespace

// ---- Animation curves (also read by the clip loader) ----

namespace {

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
        out = std::numeric_limits<float>::infinity();
        return true;
    }
    if (!value.is_number()) return false;
    out = value.get<float>();
    return true;
}

}  // namespace

std::string ReadAnimationCurve(const Json& data, AnimationCurve& out) {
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
        if (!key.is_array() || (key.size() != 2 && key.size() != 4) || !key[0].is_number() || !key[1].is_number())
            return "has a key that is not [time, value] or [time, value, inTangent, outTangent]";
        Keyframe frame{key[0].get<float>(), key[1].get<float>(), 0, 0};
        if (key.size() == 4 && (!ReadTangent(key[2], frame.inTangent) || !ReadTangent(key[3], frame.outTangent)))
            return "has a tangent that is neither a number nor \"step\"";
        frames.push_back(frame);
        explicitTangents.push_back(key.size() == 4);
    }
    for (size_t index = 1; index < frames.size(); ++index) {
        if (frames[index].time < frames[index - 1].time) return "has keys out of time order";
    }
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
    auto tangent = [](float value) { return std::isinf(value) ? Json("step") : Json(value); };
    Json keys = Json::array();
    for (const Keyframe& key : curve.Keys())
        keys.push_back(Json::array({key.time, key.value, tangent(key.inTangent), tangent(key.outTangent)}));
    return Json({{"keys", keys},
                 {"preWrapMode", CurveWrapNames[static_cast<int>(curve.preWrapMode)]},
                 {"postWrapMode", CurveWrapNames[static_cast<int>(curve.postWrapMode)]}});
}

// ---- end of animation curves ----

void SceneData::LoadProjectSettings(Runtime& runtime, const std::filesystem::path& file) {
    Json data;
    if (!ReadJson(file, data)) return;
    if (auto layers = data.find("layers"); layers != data.end() && layers->is_object()) {
        for (auto& [index, name] : layers->items()) {
            try {
                runtime.Layers().SetName(std::stoi(index), name.get<std::string>());
            } catch (const std::exception&) {
                Log::Warning(file.string() + ": bad layer entry \"" + index + "\"");
            }
        }
    }
}

int SceneData::LoadTemplates(Runtime& runtime, const std::filesystem::path& folder) {
    std::vector<std::filesystem::path> files;
    std::error_code error;
    for (auto& entry : std::filesystem::recursive_directory_iterator(folder, error)) {
        if (entry.is_regular_file() && entry.path().extension() == ".json") files.push_back(entry.path());
    }
    if (error) Log::Warning("cannot list templates in " + folder.string() + ": " + error.message());
    std::sort(files.begin(), files.end());

    // All trees first, so that templates can refer to each other in any order.
    std::vector<Json> documents(files.size());
    std::vector<std::unique_ptr<Loader>> loaders;
    for (size_t index = 0; index < files.size(); ++index) {
        if (!ReadJson(files[index], documents[index])) continue;
        const Json& data = documents[index];
        std::string name = data.is_object() ? data.value("name", std::string()) : std::string();
        if (name.empty()) {
            Log::Warning(files[index].string() + ": a template needs a \"name\"; file skipped");
            continue;
        }
        if (runtime.Templates().Get(name)) {
            Log::Warning(files[index].string() + ": template \"" + name + "\" already exists; file skipped");
            continue;
        }
        auto loader = std::make_unique<Loader>(runtime, files[index].filename().string());
        GameObject* root = runtime.Templates().Create(name);
        loader->Build(data, nullptr, root, [&](const std::string& objectName, GameObject* parent) {
            return parent ? runtime.Templates().CreateChild(*parent, objectName) : root;
        });
        loaders.push_back(std::move(loader));
    }
    for (auto& loader : loaders) loader->ResolveFields();
    return static_cast<int>(loaders.size());
}

bool SceneData::LoadScene(Runtime& runtime, const std::filesystem::path& file) {
    Json data;
    if (!ReadJson(file, data)) return false;
    auto objects = data.find("objects");
    if (!data.is_object() || objects == data.end() || !objects->is_array()) {
        Log::Warning(file.string() + ": a scene needs an \"objects\" list");
        return false;
    }
    Loader loader(runtime, file.filename().string());
    std::vector<std::shared_ptr<GameObject>> created;
    for (auto& objectData : *objects) {
        loader.Build(objectData, nullptr, nullptr, [&](const std::string& name, GameObject* parent) {
            auto object = std::make_shared<GameObject>(runtime, name, false);
            if (parent) object->transform().SetParent(&parent->transform(), false);
            created.push_back(object);
            return object.get();
        });
    }
    for (auto& object : created) runtime.AddToScene(object);
    loader.ResolveFields();
    return true;
}

std::string SceneData::Dump(const GameObject& object) { return DumpObject(object).dump(2); }

}  // namespace Engine
