#pragma once

#include <glm/vec4.hpp>
#include <map>
#include <string>
#include <string_view>

namespace Engine {

/// How a material is shaded: lit takes the world's light, ambient and fog with one normal per
/// triangle (the low-poly look); unlit shows its colour as it is (still fogged).
enum class MaterialKind : int32_t { Lit = 0, Unlit = 1 };

/// The look of a surface: a main colour, a shading kind and named float and colour properties
/// that components and animation clips read and write ("_Blend", "_EmissionColor"). A data asset
/// like a mesh: renderers share it (std::shared_ptr<Material>), and copies of a template share
/// their materials until a component asks for its own instance.
class Material {
public:
    static constexpr std::string_view MainColorProperty = "_Color";

    std::string name;
    MaterialKind kind = MaterialKind::Lit;
    glm::vec4 color{1.0f};  // linear RGBA, multiplies the mesh's vertex colours

    /// Unset properties read as 0 (floats) and opaque white (colours), as the engine's do.
    float GetFloat(std::string_view property) const;
    void SetFloat(std::string_view property, float value);
    /// "_Color" is the main colour.
    glm::vec4 GetColor(std::string_view property) const;
    void SetColor(std::string_view property, const glm::vec4& value);
    bool HasProperty(std::string_view property) const;

    const std::map<std::string, float, std::less<>>& Floats() const { return _floats; }
    const std::map<std::string, glm::vec4, std::less<>>& Colors() const { return _colors; }

private:
    std::map<std::string, float, std::less<>> _floats;
    std::map<std::string, glm::vec4, std::less<>> _colors;
};

}  // namespace Engine
