#pragma once

#include <string>
#include <vector>

#include "engine/core/Fields.h"
#include "engine/core/Routine.h"
#include "game/Messages.h"
#include "game/Subscription.h"
#include "messenger/IGameMessageHandler.h"
#include "ui/tricks/TrickTextBase.h"

namespace Kestrane {

/// The stall timer on the game interface: a run must not go on for ever with a vehicle that is
/// stuck, upside down or without power. Once the speed stays at or below SpeedThreshold for
/// WaitingThreshold seconds, it warns ("breaking" and "shaking" of the "Localizables" table, with a
/// tick each) once a second, twice more, and 1.25 s after the last warning it kills the vehicle with
/// a BodyPartKillMessage of kind None, which ends the run: 8.25 s in all with the defaults. Any
/// speed above the threshold before the kill cancels the sequence (SuicideMessage Stop). All waits
/// are in game time, so a pause holds them; nothing is counted or published outside a run.
class SuicideTimer : public TrickTextBase,
                     public GameMessenger::Interfaces::IGameMessageHandler<Messages::SpeedMessage> {
public:
    float WaitingThreshold = 5;  // seconds the speed must stay low before the warnings
    float SpeedThreshold = 5;    // km/h at or below which the vehicle counts as stalled

    static constexpr bool CopiesDeclaredFieldsOnly = true;
    static void Fields(Engine::FieldList<SuicideTimer> f) {
        TrickTextBase::Fields(f);
        f("WaitingThreshold", &SuicideTimer::WaitingThreshold);
        f("SpeedThreshold", &SuicideTimer::SpeedThreshold);
    }

    void Start() override;
    void OnDestroy() override;
    void handleGameMessage(const Messages::SpeedMessage& message) override;

    /// The last speed received while running, km/h.
    int LastSpeed() const { return _speed; }
    /// A waiting or warning sequence is under way.
    bool IsWaiting() const { return _waiting; }

private:
    Engine::Routine WaitThenWarn();
    Engine::Routine CountDown(float seconds);
    Engine::Routine Kill(float seconds);
    /// The tick of the audio manager, if it has one.
    void Tick();
    /// A warning for the text displayer in the player's language; a failure is reported and the
    /// sequence goes on without the text.
    void Warn(const std::string& key);
    static bool IsRunning();

    int _speed = 0;
    Subscription _token;
    int _steps = 0;
    bool _waiting = false;
};

}  // namespace Kestrane
