/*
 * Stores a surface's named floats and colours and gives defaults for unset ones. The main colour
 * lives in the color field rather than the map, so the colour methods test for its name first.
 */
#include "engine/core/Material.h"

namespace Engine {

float Material::GetFloat(std::string_view property) const {
    auto found = _floats.find(property);
    return found == _floats.end() ? 0.0f : found->second;
}

void Material::SetFloat(std::string_view property, float value) {
    auto found = _floats.find(property);
    // The lookup takes the view as it is; a std::string key is built only when the property is
    // new.
    if (found == _floats.end())
        _floats.emplace(std::string(property), value);
    else
        found->second = value;
}

glm::vec4 Material::GetColor(std::string_view property) const {
    if (property == MainColorProperty) return color;
    auto found = _colors.find(property);
    return found == _colors.end() ? glm::vec4(1.0f) : found->second;
}

void Material::SetColor(std::string_view property, const glm::vec4& value) {
    if (property == MainColorProperty) {
        color = value;
        return;
    }
    auto found = _colors.find(property);
    if (found == _colors.end())
        _colors.emplace(std::string(property), value);
    else
        found->second = value;
}

bool Material::HasProperty(std::string_view property) const {
    // True for the main colour even when nothing was set.
    return property == MainColorProperty || _floats.contains(property) || _colors.contains(property);
}

}  // namespace Engine
