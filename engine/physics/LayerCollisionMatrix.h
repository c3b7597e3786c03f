#pragma once

#include <array>
#include <cstdint>
#include <filesystem>

namespace Engine {

class Layers;

/// Which layers collide with which: every pair collides unless switched off. Contacts, trigger
/// volumes and the joints' own collisions obey it; queries use their own layer masks instead.
///
/// In the project file (assets/project.json) the pairs that do not collide are listed by layer name:
///     "collisionMatrix": {"ignore": [["NOTPLAYER", "Default"]]}
class LayerCollisionMatrix {
public:
    LayerCollisionMatrix();

    bool Collides(int layerA, int layerB) const;
    void SetCollides(int layerA, int layerB, bool collides);
    /// The layers that collide with `layer`.
    uint32_t MaskOf(int layer) const;

    /// Reads the "collisionMatrix" entry of the project file; a missing entry keeps every pair
    /// colliding, a bad one is logged and skipped. Layer names come from `layers`.
    void Load(const std::filesystem::path& projectFile, const Layers& layers);

private:
    std::array<uint32_t, 32> _masks;
};

}  // namespace Engine
