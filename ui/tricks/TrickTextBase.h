#pragma once

#include <optional>
#include <string>

#include "engine/core/Fields.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/MonoBase.h"

namespace Kestrane {

/// The base of every trick and scoring component: a running total for a chain of events, a
/// cool-down that pays the chain out once, and the two payout hooks that each subclass overrides.
///
/// The pattern: when an event starts, StopCoolDown() holds back a pending payout (the total is
/// kept); when it ends, the measure is added to TotalAmount and a cool-down is started with the
/// payout as callback. When the cool-down runs out (game time: a pause holds it), an exclamation
/// is announced while the run goes on, TotalAmount returns to 0 and the payout runs at once, even
/// after the run has ended. The cool-down belongs to this component and stops with its object.
class TrickTextBase : public MonoBase {
public:
    /// Amount of the current chain, in the subclass's unit (seconds, degrees, a count).
    float TotalAmount = 0;

    static void Fields(Engine::FieldList<TrickTextBase> f) { f("TotalAmount", &TrickTextBase::TotalAmount); }

    /// A cool-down of the default 0.5 s. An empty message announces nothing.
    void StartCoolDown(std::string message, Engine::Routine callback);
    /// A cool-down of `timeout` seconds that announces nothing.
    void StartCoolDown(Engine::Routine callback, float timeout);
    void StartCoolDown(std::string message, float timeout, Engine::Routine callback);
    /// The cool-down routine, not started: wait `timeout` game seconds; announce an exclamation
    /// if the run is on and `message` is not empty; reset TotalAmount; start `callback` (if any).
    /// Whoever starts it keeps its handle in coolDownRoutine.
    Engine::Routine DoStartCoolDown(std::string message, float timeout, Engine::Routine callback);
    /// Stops a waiting cool-down without payout; TotalAmount stays.
    void StopCoolDown();
    /// A cool-down is waiting.
    bool IsCooling() const;
    /// Looks up the object tagged "Player" if none is cached; true when a vehicle is known.
    bool UpdatePlayer();

    /// Payout hooks. The subclasses' routines call GameManager::AddScore on their first step, so
    /// the points are added the moment the cool-down completes; the base ones wait a frame and end.
    virtual Engine::Routine AddScore(float value);
    virtual Engine::Routine AddScore(int value);

protected:
    /// Default cool-down, seconds.
    static constexpr float _timeout = 0.5f;

    std::optional<Engine::RoutineHandle> coolDownRoutine;
    Engine::Ref<Engine::GameObject> _playerCar;

private:
    /// Publishes a random exclamation of the "AccidentInformations" table for the text displayer.
    void AnnounceExclamation();
};

}  // namespace Kestrane
