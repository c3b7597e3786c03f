/*
 * Takes a prop from its first touch to its removal. A collision reaches OnObjectTouch, which
 * filters by tag and hands the vehicle's touch to KillProp; that starts the layer change and
 * either the removal itself or the break clip, whose event comes back through OnRemove. Both ways
 * end in Remove, which pays and destroys. The flag alive closes the prop to further touches as
 * soon as it breaks.
 */
#include "terrain/TerrainProp.h"

#include <algorithm>
#include <glm/gtc/quaternion.hpp>
#include <stdexcept>

#include "audio/AudioManager.h"
#include "engine/anim/Animation.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/platform/Platform.h"
#include "engine/render/Renderer.h"
#include "terrain/TrackScoring.h"

namespace Kestrane::Terrain {
namespace {

/// Half the height of the world box of the object's own renderer; 0 without one.
float HalfHeight(const Engine::GameObject& object) {
    const auto* renderer = object.GetComponent<Engine::Renderer>();
    return renderer ? renderer->WorldBounds().Size().y * 0.5f : 0.0f;
}

/// Room for the tags of what can touch a prop (the car, its loose parts, other props).
constexpr size_t TagsExpected = 8;

}  // namespace

void TerrainProp::Start() {
    const glm::vec3 position = transform().Position();
    Engine::GameObject* middle = runtime().CreateGameObject("center", &transform());
    // This gives the middle for a prop whose origin is at its base: at y 0 with a box 2 high, the
    // centre lands at y 1.
    middle->transform().SetPosition(position + glm::vec3(0, HalfHeight(gameObject()), 0));
    center = Engine::Ref<Engine::GameObject>(middle);
    _animation = Engine::Ref<Engine::Animation>(gameObject().GetComponent<Engine::Animation>());
    // Made now, in the frame the prop comes in (which also made its centre), rather than in the
    // frame the car hits it.
    collidingTags.reserve(TagsExpected);
    if (Engine::Animation* animation = _animation.Get()) animation->State(RemoveClip);
}

void TerrainProp::OnCollisionEnter(const Engine::Collision& collision) {
    if (collision.collider) OnObjectTouch(collision.collider->gameObject());
}

void TerrainProp::OnObjectTouch(const Engine::GameObject& other) {
    if (!alive || terrainPropType == Common::TerrainPropType::NonDestroyable) return;
    if (std::find(collidingTags.begin(), collidingTags.end(), other.Tag()) != collidingTags.end()) return;
    // Loose parts are dropped before the tag is stored. Otherwise a part sharing the vehicle's tag
    // would use it up, and the vehicle's own touch would then be ignored.
    if (IsLooseVehiclePart(other)) return;
    collidingTags.push_back(other.Tag());
    if (other.CompareTag(Common::TAG_PLAYER)) KillProp(false);
}

void TerrainProp::KillProp(bool forceKill) {
    if (!alive && !forceKill) return;
    alive = false;
    if (!FromBlender()) ShowPieces();
    // This must come before the new routines start, or it would cancel them too. When a forced
    // break follows an ordinary one, it ends the removal already waiting, so the points are not
    // paid by both.
    StopAllCoroutines();
    StartCoroutine(OnChangeLayer(LayerChangeDelay));
    Engine::Animation* animation = _animation.Get();
    if (forceKill || !animation) {
        StartCoroutine(Remove(forceKill ? ForcedRemoveDelay : Delay));
    } else {
        // No removal is started here: the clip's event has to reach OnRemove, which only then
        // begins Delay. If the event comes 1 second in and Delay is 2, the prop goes 3 seconds
        // after the touch.
        animation->Play(RemoveClip);
    }
}

void TerrainProp::ShowPieces() {
    // The loop runs over a copy of the child list, so it stays valid if activating a piece changes
    // the hierarchy. A piece that throws is recorded and the rest still show.
    for (Engine::Transform* child : std::vector<Engine::Transform*>(transform().Children())) {
        try {
            child->gameObject().SetActive(true);
        } catch (const std::exception& error) {
            runtime().Platform().CrashReporter().RecordException(error, "TerrainProp: show piece");
        }
    }
}

Engine::GameObject* TerrainProp::Holder() const {
    Engine::Transform* parent = transform().Parent();
    return parent ? &parent->gameObject() : nullptr;
}

// Falls back a level at a time: the grandparent for a DestroyableFromBlender prop that has one,
// otherwise the parent, otherwise the prop's own object.
Engine::GameObject* TerrainProp::RemovedObject() const {
    Engine::Transform* parent = transform().Parent();
    if (FromBlender() && parent && parent->Parent()) return &parent->Parent()->gameObject();
    return parent ? &parent->gameObject() : &gameObject();
}

Engine::Routine TerrainProp::OnChangeLayer(float delay) {
    co_await Engine::WaitForSeconds{delay};
    const int layer = runtime().Layers().NameToLayer("NOTPLAYER");
    if (layer < 0) co_return;
    Engine::GameObject* holder = Holder();
    if (!holder) {
        gameObject().SetLayer(layer);
        co_return;
    }
    holder->SetLayer(layer);
    for (Engine::Transform* child : holder->transform().Children()) child->gameObject().SetLayer(layer);
}

void TerrainProp::OnRemove() {
    StartCoroutine(Remove(Delay));
}

Engine::Routine TerrainProp::Remove(float delay) {
    co_await Engine::WaitForSeconds{delay};
    // Only the effects depend on the template; without one the prop still pays, sounds and goes.
    if (DestroyParticle) {
        ShowEffect(center ? center->transform().Position() : transform().Position());
        if (FromBlender()) ShowSiblingEffects();
    }
    AwardPoints(Common::Score::TerrainProp, Common::Score::ScoreType::TerrainProp);
    if (AudioManager* audio = AudioManager::Instance()) audio->PlayAudioClip(audio->ObstacleExplosion);
    runtime().Destroy(RemovedObject());
}

void TerrainProp::ShowEffect(const glm::vec3& where) {
    runtime().Instantiate(*DestroyParticle, where, glm::quat(1, 0, 0, 0));
}

void TerrainProp::ShowSiblingEffects() {
    Engine::Transform* parent = transform().Parent();
    if (!parent || parent->ChildCount() <= 1) return;
    for (Engine::Transform* sibling : std::vector<Engine::Transform*>(parent->Children())) {
        // The prop's own effect has already been shown by Remove, so it is left out here. The test
        // is by name, which also leaves out a sibling of the same name.
        if (sibling->gameObject().Name() == gameObject().Name()) continue;
        Engine::GameObject* mark = runtime().CreateGameObject("center", &transform());
        mark->transform().SetPosition(sibling->Position() +
                                      glm::vec3(0, HalfHeight(sibling->gameObject()), 0));
        ShowEffect(mark->transform().Position());
    }
}

}  // namespace Kestrane::Terrain
