/*
 * Empties a transform of its children; because destruction is deferred, the loop does not change
 * the list it walks.
 */
#include "game/TransformExtensions.h"

#include "engine/core/Runtime.h"

namespace Kestrane::Extensions {

void TransformExtensions::Clear(Engine::Transform& transform) {
    for (Engine::Transform* child : transform.Children())
        transform.gameObject().runtime().Destroy(&child->gameObject());
}

}  // namespace Kestrane::Extensions
