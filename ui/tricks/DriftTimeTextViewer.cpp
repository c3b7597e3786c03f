/*
 * Keeps at most one drift counter in hand and decides when it goes. Drift, speed and power-up
 * messages lead to Handle, which compares the new state with the last one and creates the counter,
 * schedules Remove or cancels it; a running cooldown means that a removal is waiting. Death skips
 * that path and starts Remove directly, and Handle ignores what comes while the state is Dead.
 */
#include "ui/tricks/DriftTimeTextViewer.h"

#include <exception>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "game/GameManager.h"
#include "ui/tricks/DriftTimeText.h"

namespace Kestrane::UI::Tricks {

using Common::Drift;

void DriftTimeTextViewer::Start() {
    _token.Subscribe<Messages::DriftMessageSimple>(this);
    _tokenSpeed.Subscribe<Messages::SpeedMessage>(
        [this](const Messages::SpeedMessage& message) { handleGameMessageSpeedMessage(message); });
    _tokenPowerUp.Subscribe<Messages::PowerUpMessage>(
        [this](const Messages::PowerUpMessage& message) { handleGameMessagePowerUpMessage(message); });
    _killToken.Subscribe<Messages::BodyPartKillMessage>([this](const Messages::BodyPartKillMessage& message) {
        handleGameMessageBodyPartKillMessage(message);
    });
    canvasObject = Engine::Ref<Engine::GameObject>(&gameObject());
}

bool DriftTimeTextViewer::IsDead() {
    GameManager* manager = GameManager::Instance();
    return manager && manager->GameState() == GameManager::GameStates::Dead;
}

void DriftTimeTextViewer::handleGameMessage(const Messages::DriftMessageSimple& message) {
    Handle(message.Content);
}

void DriftTimeTextViewer::Handle(Drift drift) {
    if (IsDead()) return;
    try {
        // Only a change counts: repeated starts do nothing, and as the slow-speed and repair
        // handlers record an End here, a later start message counts as a new drift.
        if (drift == Drift::Start && lastMessage != Drift::Start) {
            if (!textInstance) {
                if (Engine::GameObject* counter = DriftTimeText.Get()) {
                    Engine::GameObject* copy = runtime().Instantiate(*counter, &canvasObject->transform());
                    copy->SetActive(true);
                    textInstance = Engine::Ref<Engine::GameObject>(copy);
                }
            } else if (IsCooling()) {
                StopCoolDown();  // the counter on screen counts the new drift too
            }
        } else if (drift == Drift::End && lastMessage != Drift::End && textInstance && !IsCooling()) {
            StartCoolDown(Remove(), 0.5f);
        }
    } catch (const std::exception& error) {
        runtime().Platform().CrashReporter().RecordException(error, "DriftTimeTextViewer");
    }
    // Recorded after a failure too, so a start that threw is not tried again until another state
    // comes between.
    lastMessage = drift;
}

void DriftTimeTextViewer::handleGameMessageSpeedMessage(const Messages::SpeedMessage& message) {
    if (!IsDead() && message.Content <= 5) Handle(Drift::End);
}

void DriftTimeTextViewer::handleGameMessagePowerUpMessage(const Messages::PowerUpMessage& message) {
    const auto type = message.Content.Type;
    if (!IsDead() && (type == Common::PowerUpType::PartFix || type == Common::PowerUpType::PartFixRemoved))
        Handle(Drift::End);
}

void DriftTimeTextViewer::handleGameMessageBodyPartKillMessage(const Messages::BodyPartKillMessage& message) {
    // There is no IsDead check here: the game state may already be Dead when this message arrives,
    // and the counter still has to be paid.
    if (message.Content == Common::BodyPartKillType::PlayerDead) StartCoroutine(Remove());
}

Engine::Routine DriftTimeTextViewer::Remove() {
    try {
        if (Engine::GameObject* counter = textInstance.Get()) {
            if (auto* text = counter->GetComponentInChildren<Tricks::DriftTimeText>()) text->OnRemove();
        }
    } catch (const std::exception& error) {
        runtime().Platform().CrashReporter().RecordException(error, "DriftTimeTextViewer.Remove");
    }
    // The counter destroys itself after its exit clip. Forgetting it now keeps a removal still
    // waiting from paying it twice and lets the next drift get a new one.
    textInstance = {};
    co_await Engine::NextFrame{};
}

}  // namespace Kestrane::UI::Tricks
