#pragma once

#include <memory>

#include "engine/core/Material.h"
#include "engine/core/Mesh.h"
#include "engine/core/Ref.h"
#include "engine/core/Runtime.h"

namespace Kestrane::App {

/// While the game has no vehicle of its own, a box stands at the player's start spawn point, so
/// the window shows where a run begins. Made again after each scene load; never once an object
/// tagged "Player" exists.
class VehiclePlaceholder {
public:
    VehiclePlaceholder();
    /// Call once per frame.
    void Refresh(Engine::Runtime& runtime);

private:
    Engine::Ref<Engine::GameObject> _box;
    std::shared_ptr<Engine::Mesh> _mesh;
    std::shared_ptr<Engine::Material> _material;
};

}  // namespace Kestrane::App
