/*
 * Rotates the renderer's shared material list by one place whenever the real-time interval has
 * passed.
 */
#include "terrain/StuntRampColorAnimator.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/render/MeshRenderer.h"
#include "game/ListExtensions.h"

void StuntRampColorAnimator::Start() {
    _lastUpdate = runtime().Time().RealtimeSinceStartup();
}

void StuntRampColorAnimator::Update() {
    const float now = runtime().Time().RealtimeSinceStartup();
    if (now - _lastUpdate < interval) return;
    // Counting from now drops missed steps: after a one-second stall at 0.2 the lights move one
    // place, not five.
    _lastUpdate = now;
    auto* renderer = gameObject().GetComponent<Engine::MeshRenderer>();
    if (!renderer || renderer->sharedMaterials.empty()) return;
    Kestrane::Extensions::ListExtensions::ShiftItemsRight(renderer->sharedMaterials);
}
