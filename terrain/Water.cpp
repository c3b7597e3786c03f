/*
 * Handles whatever touches a water surface. Update keeps the trigger in step with the renderer's
 * visibility, and OnTriggerEnter sorts each contact into a plunge that ends the run, a splash
 * only, or nothing. Drown changes the game state, which is also what keeps later contacts from
 * counting as a plunge.
 */
#include "terrain/Water.h"

#include <glm/gtc/quaternion.hpp>

#include "audio/AudioManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Renderer.h"
#include "game/Common.h"
#include "game/DelayUtils.h"
#include "game/GameHub.h"
#include "game/GameManager.h"
#include "game/Messages.h"
#include "vehicle/VehicleController.h"
#include "vehicle/VehiclePartCollision.h"

using Kestrane::GameManager;

namespace {

/// From the plunge to the removal of every part.
constexpr float DrownSeconds = 0.2f;

}  // namespace

void Water::Start() {
    _renderer = Engine::Ref<Engine::Renderer>(gameObject().GetComponent<Engine::Renderer>());
    _collider = Engine::Ref<Engine::BoxCollider>(gameObject().GetComponent<Engine::BoxCollider>());
    if (_collider) _collider->SetEnabled(false);
}

void Water::Update() {
    Engine::BoxCollider* collider = _collider.Get();
    if (!collider) return;
    const bool visible = _renderer && _renderer->IsVisible();
    if (visible != collider->Enabled()) collider->SetEnabled(visible);
}

bool Water::TriggerEnabled() const {
    return _collider && _collider->Enabled();
}

bool Water::IsLoosePart(const Engine::GameObject& object) {
    if (object.GetComponent<Kestrane::Vehicle::VehiclePartCollision>() && !object.transform().Parent())
        return true;
    // A wheel with the vehicle's tag is not loose while a VehicleController is above it; once
    // detached, it is.
    return object.Tag() == Kestrane::Common::TAG_PLAYER &&
           !object.GetComponentInParent<Kestrane::Vehicle::VehicleController>();
}

void Water::OnTriggerEnter(Engine::Collider& other) {
    const Engine::GameObject& object = other.gameObject();
    const bool player = object.Tag() == Kestrane::Common::TAG_PLAYER;
    const bool loosePart = IsLoosePart(object);
    GameManager* manager = GameManager::Instance();
    if (player && !loosePart && manager && manager->GameState() == GameManager::GameStates::Running) {
        Drown();
    } else if (player != loosePart) {
        // The vehicle, still whole, after its first contact (or outside a run), and a loose part
        // that is not the vehicle's, make no splash.
        return;
    }
    MakeSplash(object.transform().Position());
}

void Water::Drown() {
    // Used without a null check, because OnTriggerEnter calls this only after finding a manager in
    // the Running state.
    GameManager* manager = GameManager::Instance();
    manager->SessionStats.SetReasonOnce("water");
    manager->SetGameState(GameManager::GameStates::Water);
    manager->AddScore(Kestrane::Common::Score::Water, Kestrane::ScoreType::None);
    // The removal waits in a coroutine, so the splash is made first.
    StartCoroutine(Kestrane::Utils::DelayUtils::ExecuteAfterTime(DrownSeconds, [this] {
        Kestrane::Publish<Kestrane::Messages::BodyPartMessageRemove>(
            *this, std::string(Kestrane::Common::MESSAGE_ALL));
    }));
}

void Water::MakeSplash(const glm::vec3& where) {
    Engine::GameObject* splash = Splash.Get();
    if (!splash) return;
    // The splash sits at the surface's height: an object at (3, -1, 7) over water at height 0
    // gives (3, 0, 7).
    const glm::vec3 position(where.x, transform().Position().y, where.z);
    // If no effect could be created, the sound is left out too.
    if (!runtime().Instantiate(*splash, position, glm::quat(1, 0, 0, 0), &transform())) return;
    if (AudioManager* audio = AudioManager::Instance()) audio->PlayAudioClip(audio->WaterSplash);
}
