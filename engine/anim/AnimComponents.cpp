/*
 * Keeps the two players' full headers in here, so callers need only the forward-declared registry.
 */
#include "engine/anim/AnimComponents.h"

#include "engine/anim/Animation.h"
#include "engine/anim/Animator.h"
#include "engine/core/ComponentRegistry.h"

namespace Engine {

void RegisterAnimComponents(ComponentRegistry& registry) {
    registry.Register<Animation>("Animation");
    registry.Register<Animator>("Animator");
}

}  // namespace Engine
