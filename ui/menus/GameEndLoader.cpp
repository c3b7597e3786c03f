/*
 * Leads from the wreck to the end screen. A UIMessageWithBody brings the wreck's position, a ray
 * finds the ground and the flag is made there; the flag's EndScreenStart then calls ShowEndScreen.
 * Where no flag can be planted, ShowEndScreen is called directly, as no flag would send that
 * message.
 */
#include "ui/menus/GameEndLoader.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/physics/PhysicsWorld.h"

namespace Kestrane::UI {
namespace {

/// The flag's ray starts this high above height 0 at the wreck's x and z and reaches this far down.
constexpr float FlagRayHeight = 40;
// From height 40 the ray ends at -10: ground at 3 is hit after 37, ground at -12 is missed.
constexpr float FlagRayLength = 50;

}  // namespace

void GameEndLoader::Start() {
    canvas = Engine::Ref<Engine::UI::Canvas>(gameObject().GetComponent<Engine::UI::Canvas>());
    _token.Subscribe<Messages::ButtonEventMessage>(
        [this](const Messages::ButtonEventMessage& message) { handleGameMessage(message); });
    _uiToken.Subscribe<Messages::UIMessageWithBody>(
        [this](const Messages::UIMessageWithBody& message) { handleGameMessage(message); });
}

void GameEndLoader::handleGameMessage(const Messages::UIMessageWithBody& message) {
    const auto& wreck = message.Content.TransformCopy;
    Engine::PhysicsWorld* physics = Engine::PhysicsWorld::Find(runtime());
    const Engine::GameObject* flag = DeadFlag.Get();
    if (!wreck || !physics || !flag) {
        ShowEndScreen();
        return;
    }
    // Trigger volumes (gates, pickups) are nothing to plant a flag on.
    auto hit =
        physics->Raycast({wreck->position.x, FlagRayHeight, wreck->position.z}, {0, -1, 0}, FlagRayLength,
                         Engine::LayerMask::DefaultRaycastLayers, Engine::QueryTriggerInteraction::Ignore);
    if (!hit) {
        ShowEndScreen();
        return;
    }
    // The identity rotation keeps the flag's own axes, whatever the slope of the ground.
    runtime().Instantiate(*flag, hit->point, glm::quat(1, 0, 0, 0))->SetActive(true);
}

void GameEndLoader::handleGameMessage(const Messages::ButtonEventMessage& message) {
    if (message.Content == Common::ButtonType::EndScreenStart) ShowEndScreen();
}

void GameEndLoader::ShowEndScreen() {
    const Engine::GameObject* screen = GameEndScreen.Get();
    if (!screen) return;
    // Goes below the canvas, or below this object if it has none. Each call makes another screen,
    // so one run's end should lead here once.
    runtime().Instantiate(*screen, canvas ? &canvas->transform() : &transform())->SetActive(true);
}

}  // namespace Kestrane::UI
