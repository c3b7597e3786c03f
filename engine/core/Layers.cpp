/*
 * Maps layer names to indices and bit masks through a fixed table of names.
 */
#include "engine/core/Layers.h"

#include <stdexcept>

namespace Engine {

Layers::Layers() {
    _names[0] = "Default";
    _names[1] = "TransparentFX";
    _names[2] = "Ignore Raycast";
    _names[4] = "Water";
    _names[5] = "UI";
}

int Layers::NameToLayer(std::string_view name) const {
    // Unnamed slots hold empty strings, so an empty name would otherwise match the first of them.
    if (name.empty()) return -1;
    for (int layer = 0; layer < Count; ++layer) {
        if (_names[layer] == name) return layer;
    }
    return -1;
}

const std::string& Layers::LayerToName(int layer) const {
    // Static because the caller gets a reference that must outlive the call.
    static const std::string none;
    return layer >= 0 && layer < Count ? _names[layer] : none;
}

void Layers::SetName(int layer, std::string name) {
    if (layer < 0 || layer >= Count) throw std::out_of_range("layer index out of range");
    _names[layer] = std::move(name);
}

uint32_t Layers::GetMask(std::initializer_list<std::string_view> names) const {
    uint32_t mask = 0;
    for (auto name : names) {
        int layer = NameToLayer(name);
        // With the default names, "Water" (4) and "UI" (5) give 16 + 32 = 48.
        if (layer >= 0) mask |= 1u << layer;
    }
    return mask;
}

}  // namespace Engine
