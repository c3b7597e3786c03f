/*
 * Removes an object from the scene after two waits in a row.
 */
#include "terrain/TreeDestroy.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"

namespace Kestrane::Terrain {

void TreeDestroy::Start() {
    StartCoroutine(Remove(StartDelay));
}

Engine::Routine TreeDestroy::Remove(float delay) {
    co_await Engine::WaitForSeconds{delay};
    co_await Engine::WaitForSeconds{0.1f};
    // Looked up after the waits, so the parent at that moment is the one destroyed.
    Engine::Transform* parent = transform().Parent();
    runtime().Destroy(parent ? &parent->gameObject() : &gameObject());
}

}  // namespace Kestrane::Terrain
