#pragma once

// The JSON side of scene data: data files and asset values (engine/core internals only). Curves
// are read and written here too (engine/core/AnimationCurveJson.h), as the clip loader needs them.

#include <filesystem>
#include <glm/vec3.hpp>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>

namespace Engine {

class Material;
class Mesh;

namespace SceneJson {

using Json = nlohmann::ordered_json;

/// Parses a data file; a missing, oversized, malformed or too deeply nested file, or anything but a
/// regular file, is logged and gives false.
bool ReadFile(const std::filesystem::path& file, Json& out);
/// ReadFile without the log: false with the problem in `problem` (safe on any thread).
bool ParseFile(const std::filesystem::path& file, Json& out, std::string& problem);
/// A number a float holds: converting one beyond +-3.4e38 to float is undefined.
bool IsFloat(const Json& value);
/// A whole number an int32_t holds; a larger one would wrap round silently.
bool IsInt32(const Json& value);
/// The text member `key` of an object, or fallback when there is none; nothing when it is no text.
std::optional<std::string> TextMember(const Json& data, const char* key, const std::string& fallback);
/// [x, y, z] of numbers; false otherwise.
bool ReadVec3(const Json& value, glm::vec3& out);
/// {"vertices": [x, y, z, ...], "triangles": [i, ...], "normals": [...], "uv": [u, v, ...],
/// "colors": [r, g, b, a, ...]}: flat number lists; normals are computed when left out. Returns the
/// problem, or empty when `mesh` was filled.
std::string ReadMesh(const Json& data, Mesh& mesh);
/// {"name", "kind": "Lit" | "Unlit", "color": [r, g, b, a], "floats": {"_Blend": 0.5},
/// "colors": {"_EmissionColor": [r, g, b, a]}}. Returns the problem, or empty.
std::string ReadMaterial(const Json& data, Material& material);
Json WriteMaterial(const Material& material);

}  // namespace SceneJson
}  // namespace Engine
