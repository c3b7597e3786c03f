#pragma once

#include <cstdint>
#include <initializer_list>
#include <string_view>

namespace Engine {

class Layers;

/// Layer masks for physics queries: bit n stands for layer n.
class LayerMask {
public:
    static constexpr uint32_t Everything = 0xFFFFFFFFu;
    static constexpr int IgnoreRaycastLayer = 2;
    /// What a query hits when it names no mask: every layer but "Ignore Raycast".
    static constexpr uint32_t DefaultRaycastLayers = ~(1u << IgnoreRaycastLayer);

    /// The mask of the named layers of the project; unknown names are left out.
    static uint32_t GetMask(const Layers& layers, std::initializer_list<std::string_view> names);
    static constexpr uint32_t Of(int layer) { return layer >= 0 && layer < 32 ? 1u << layer : 0u; }
};

}  // namespace Engine
