#pragma once

#include <array>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace Engine {

/// The 32 named layers of the project. Layer 0 is "Default"; the game's data names the others
/// ("GROUND", "NOTPLAYER", ...). Physics queries and the collision matrix work on layer masks.
class Layers {
public:
    static constexpr int Count = 32;
    Layers();
    /// The layer's index, or -1 for an unknown name.
    int NameToLayer(std::string_view name) const;
    const std::string& LayerToName(int layer) const;
    void SetName(int layer, std::string name);
    /// The mask of the named layers; unknown names are left out.
    uint32_t GetMask(std::initializer_list<std::string_view> names) const;

private:
    std::array<std::string, Count> _names;
};

}  // namespace Engine
