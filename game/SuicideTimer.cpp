/*
 * Turns speed messages into a chain of routines: a low speed starts the wait, which leads to the
 * countdown and then the kill, each started by the one before. The _waiting flag holds back a
 * second chain, and a speed above the threshold during a run stops whichever routine is pending.
 * Each stage checks after its wait that the run is still on, and otherwise ends the chain.
 */
#include "game/SuicideTimer.h"

#include <exception>
#include <stdexcept>

#include "audio/AudioManager.h"
#include "engine/core/Runtime.h"
#include "game/Common.h"
#include "game/GameManager.h"
#include "game/ListExtensions.h"
#include "services/LocalizationManager.h"

namespace Kestrane {
namespace {

/// The warnings after the first one say either of these, at random.
const std::vector<std::string> WarningKeys = {"breaking", "shaking"};
/// Warnings after the first one, a second apart.
constexpr int CountdownSteps = 2;
constexpr float StepSeconds = 1.0f;
/// From the last warning to the kill.
constexpr float KillSeconds = 1.25f;

}  // namespace

void SuicideTimer::Start() {
    _token.Subscribe<Messages::SpeedMessage>(this);
}

void SuicideTimer::OnDestroy() {
    _token.Reset();
}

bool SuicideTimer::IsRunning() {
    GameManager* manager = GameManager::Instance();
    return manager && manager->GameState() == GameManager::GameStates::Running;
}

void SuicideTimer::handleGameMessage(const Messages::SpeedMessage& message) {
    if (!IsRunning()) return;
    _speed = message.Content;
    if (!Common::Config::EnableSuicideTimer) return;
    const bool stalled = static_cast<float>(_speed) <= SpeedThreshold;
    if (stalled && !_waiting) {
        StartCoroutine(WaitThenWarn());
    } else if (!stalled && _waiting) {
        // Stop goes out even during the first wait, before Start was published, so subscribers
        // must accept it alone.
        Publish<Messages::SuicideMessage>(Common::SuicideMessageType::Stop);
        _waiting = false;
        StopAllCoroutines();
    }
}

Engine::Routine SuicideTimer::WaitThenWarn() {
    _waiting = true;
    co_await Engine::WaitForSeconds{WaitingThreshold};
    // Outside a run the sequence ends here but stays marked: only a speed above the threshold
    // during a run clears it.
    if (!IsRunning()) co_return;
    Publish<Messages::SuicideMessage>(Common::SuicideMessageType::Start);
    Warn(WarningKeys.front());
    Tick();
    // With two steps and the default wait, the count drops to 1 at 6 s and another countdown
    // starts; at 7 s it reaches 0 and the kill wait begins.
    _steps = CountdownSteps;
    StartCoroutine(CountDown(StepSeconds));
}

Engine::Routine SuicideTimer::CountDown(float seconds) {
    co_await Engine::WaitForSeconds{seconds};
    if (!IsRunning()) co_return;
    Tick();
    Warn(Extensions::ListExtensions::RandomElement(WarningKeys, runtime().Random()));
    _steps -= 1;
    if (_steps <= 0) {
        StartCoroutine(Kill(KillSeconds));
    } else {
        StartCoroutine(CountDown(StepSeconds));
    }
}

Engine::Routine SuicideTimer::Kill(float seconds) {
    co_await Engine::WaitForSeconds{seconds};
    if (!IsRunning()) co_return;
    // IsRunning has just found the game manager, so the instance is not null here.
    GameManager::Instance()->SessionStats.SetReasonOnce("stall");
    // The flag stays set after the kill, so later low speeds do not start the sequence again.
    Publish<Messages::BodyPartKillMessage>(Common::BodyPartKillType::None);
}

void SuicideTimer::Tick() {
    AudioManager* audio = AudioManager::Instance();
    if (!audio || !audio->SuicideTimer) return;
    AudioSourceMessageBody body;
    body.audioClip = audio->SuicideTimer;
    Publish<AudioSourceMessage>(std::move(body));
}

void SuicideTimer::Warn(const std::string& key) {
    // An exception let out of here would end WaitThenWarn or CountDown before it starts the next
    // stage.
    try {
        auto* texts = Localization::LocalizationManager::Instance();
        if (!texts) throw std::runtime_error("no LocalizationManager for the stall warning \"" + key + "\"");
        Messages::DisplayTextMessageContent content;
        content.type = Messages::DisplayTextMessageType::DisplayTextMessage;
        content.message = texts->GetLocalizedString(key);
        Publish<Messages::DisplayTextMessage>(std::move(content));
    } catch (const std::exception& error) {
        runtime().Platform().CrashReporter().RecordException(error, "SuicideTimer.Warn");
    }
}

}  // namespace Kestrane
