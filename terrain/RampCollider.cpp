/*
 * Turns trigger entries and exits into boost messages, with the list of tags inside as the only
 * state. An entry adds a tag once, and an exit acts only if its tag is still listed.
 */
#include "terrain/RampCollider.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "game/GameHub.h"
#include "game/Messages.h"

namespace {

/// Room for the tags of what can be inside at once (the car's colliders, its loose parts).
constexpr size_t TagsExpected = 8;

}  // namespace

void RampCollider::Awake() {
    collidingTags.reserve(TagsExpected);
}

void RampCollider::OnTriggerEnter(Engine::Collider& other) {
    const std::string& tag = other.gameObject().Tag();
    if (std::find(collidingTags.begin(), collidingTags.end(), tag) != collidingTags.end()) return;
    // The tag is kept even when the ray below finds no ground, so leaving still sends BoostEnd
    // although no BoostStart went out.
    collidingTags.push_back(tag);
    if (tag != Kestrane::Common::TAG_PLAYER) return;
    auto* physics = runtime().FindSystem<Engine::PhysicsWorld>();
    // Nothing below (flying over the ramp's edge): no boost.
    if (physics && physics->Raycast(other.transform().Position(), {0, -1, 0}))
        Kestrane::Publish<Kestrane::Messages::BoostMessage>(*this, Kestrane::Common::BoostType::BoostStart);
}

// With two player colliders inside, the first to leave sends BoostEnd and drops the tag; the
// second finds no tag and sends nothing.
void RampCollider::OnTriggerExit(Engine::Collider& other) {
    const std::string& tag = other.gameObject().Tag();
    auto held = std::find(collidingTags.begin(), collidingTags.end(), tag);
    if (tag == Kestrane::Common::TAG_PLAYER && held != collidingTags.end())
        Kestrane::Publish<Kestrane::Messages::BoostMessage>(*this, Kestrane::Common::BoostType::BoostEnd);
    if (held != collidingTags.end()) collidingTags.erase(held);
}
