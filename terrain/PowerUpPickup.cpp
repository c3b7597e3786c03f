/*
 * Runs a pickup from waiting to removal. Every frame the renderer's visibility switches the box
 * collider and the animation, and an entry counts only while that collider is enabled. When the
 * player enters, the power-up is published at once, and a delayed coroutine then pays the score,
 * spawns particles and destroys the object. Subclasses decide where the renderer is searched,
 * which pose is reported and what is removed.
 */
#include "terrain/PowerUpPickup.h"

#include <algorithm>
#include <glm/gtc/quaternion.hpp>

#include "engine/anim/Animation.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Renderer.h"
#include "game/GameManager.h"
#include "terrain/TrackScoring.h"

namespace Kestrane::Terrain {
namespace {

/// Seconds between taking a pickup and its removal (and payout).
constexpr float RemoveDelay = 0.1f;
/// Room for the tags of what can be inside at once (the car's colliders, its loose parts).
constexpr size_t TagsExpected = 8;

}  // namespace

template <class T>
T* PowerUpPickup::FindLook() const {
    return LookIsBelow() ? gameObject().GetComponentInChildren<T>() : gameObject().GetComponent<T>();
}

void PowerUpPickup::Start() {
    // Made now, not in the frame the car drives in.
    collidingTags.reserve(TagsExpected);
    _pose = std::make_shared<TransformCopy>();
    _renderer = Engine::Ref<Engine::Renderer>(FindLook<Engine::Renderer>());
    _animation = Engine::Ref<Engine::Animation>(FindLook<Engine::Animation>());
    _animator = Engine::Ref<Engine::Animator>(FindLook<Engine::Animator>());
    if (auto* box = gameObject().GetComponent<Engine::BoxCollider>()) {
        _collider = Engine::Ref<Engine::BoxCollider>(box);
        // Off until Update finds the renderer visible, so an unseen pickup can't be taken.
        box->SetEnabled(false);
    }
    // When both are present the Animation is used and the Animator is left alone.
    if (_animation) {
        _animation->Stop();
    } else if (_animator) {
        _animator->SetEnabled(false);
    }
}

void PowerUpPickup::Update() {
    const bool visible = _renderer && _renderer->IsVisible();
    if (_collider) _collider->SetEnabled(visible);
    Animate(visible);
}

void PowerUpPickup::Animate(bool visible) {
    if (Engine::Animation* animation = _animation.Get()) {
        if (!visible) {
            animation->Stop();
        } else if (!animation->IsPlaying()) {
            animation->Play();
        }
    } else if (Engine::Animator* animator = _animator.Get()) {
        animator->SetEnabled(visible);
    }
}

// Also false without a box collider.
bool PowerUpPickup::TriggerEnabled() const {
    return _collider && _collider->Enabled();
}

void PowerUpPickup::OnTriggerEnter(Engine::Collider& other) {
    OnObjectEnter(other.gameObject());
}

void PowerUpPickup::OnTriggerExit(Engine::Collider& other) {
    OnObjectExit(other.gameObject());
}

void PowerUpPickup::OnObjectEnter(const Engine::GameObject& other) {
    if (!_alive || !TriggerEnabled()) return;
    // A tag is listed once while inside, so a second object with the same tag is turned away here.
    if (std::find(collidingTags.begin(), collidingTags.end(), other.Tag()) != collidingTags.end()) return;
    if (IsLooseVehiclePart(other)) return;
    collidingTags.push_back(other.Tag());
    if (!other.CompareTag(Common::TAG_PLAYER) || PowerUp == Common::PowerUpType::None) return;
    PublishPowerUp(PowerUp);
    // The object lives on for RemoveDelay, and this keeps it from being taken again in that time.
    _alive = false;
    _trigger = true;
    // Ends a removal already waiting from StartPowerup or TriggrePowerUp. It must come before
    // StartCoroutine, or it would stop the new removal too.
    StopAllCoroutines();
    StartCoroutine(Remove(RemoveDelay));
}

void PowerUpPickup::OnObjectExit(const Engine::GameObject& other) {
    auto found = std::find(collidingTags.begin(), collidingTags.end(), other.Tag());
    if (found != collidingTags.end()) collidingTags.erase(found);
}

void PowerUpPickup::PublishPowerUp(Common::PowerUpType type) {
    // A receiver may still hold the pose of an earlier message, and a new one keeps its values
    // from changing. At a use count of 1 the old pose is reused without allocating.
    if (!_pose || _pose.use_count() > 1) _pose = std::make_shared<TransformCopy>();
    *_pose = Snapshot();
    Publish<Messages::PowerUpMessage>(Messages::PowerUpMessageBody(type, _pose));
}

Engine::Routine PowerUpPickup::Remove(float delay) {
    co_await Engine::WaitForSeconds{delay};
    StartCoroutine(AddScore(Common::Score::PowerUp));
    if (!StandAlone && PowerUp == Common::PowerUpType::PartFix)
        PublishPowerUp(Common::PowerUpType::PartFixRemoved);
    if (Particles && Common::Config::EnablePowerupParticles) {
        glm::vec3 where = transform().Parent() ? transform().Parent()->Position() : transform().Position();
        runtime().Instantiate(*Particles, where, glm::quat(1, 0, 0, 0));
    }
    runtime().Destroy(&RemovedObject());
}

// Pays out and removes without the message that an entry publishes first.
void PowerUpPickup::StartPowerup(float delay) {
    StartCoroutine(Remove(delay));
}

// The two waits add up: a delay of 1 s removes the pickup after about 1.1 s.
Engine::Routine PowerUpPickup::TriggrePowerUp(float delay) {
    co_await Engine::WaitForSeconds{delay};
    StartCoroutine(Remove(RemoveDelay));
}

Engine::Routine PowerUpPickup::AddScore(int value) {
    AwardPoints(value, Common::Score::ScoreType::PowerUp);
    // The await makes this function a coroutine; the points are already awarded by then.
    co_await Engine::NextFrame{};
}

}  // namespace Kestrane::Terrain
