/*
 * Force-breaks the TerrainProp on the same object the first time its rigidbody moves faster than
 * MaxSpeed; exactly MaxSpeed does not count.
 */
#include "terrain/TerrainPropSpeedKill.h"

#include <glm/geometric.hpp>

#include "engine/core/GameObject.h"
#include "engine/physics/Rigidbody.h"
#include "terrain/TerrainProp.h"

namespace Kestrane::Terrain {

std::mutex TerrainPropSpeedKill::obj;

void TerrainPropSpeedKill::Start() {
    _rigidbody = Engine::Ref<Engine::Rigidbody>(gameObject().GetComponent<Engine::Rigidbody>());
}

void TerrainPropSpeedKill::Update() {
    if (sentMessage || !_rigidbody || glm::length(_rigidbody->Velocity()) <= MaxSpeed) return;
    std::lock_guard lock(obj);
    _lockWasTaken = true;
    sentMessage = true;
    // Forcing skips the break clip, so the removal follows 0.1 seconds later.
    if (auto* prop = gameObject().GetComponent<TerrainProp>()) prop->KillProp(true);
    _lockWasTaken = false;
}

}  // namespace Kestrane::Terrain
