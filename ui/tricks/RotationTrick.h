#pragma once

#include <optional>
#include <string>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/Routine.h"
#include "game/Messages.h"
#include "game/Subscription.h"
#include "ui/tricks/TrickTextBase.h"

namespace Kestrane::UI::Tricks {

/// What the roll and the flip detectors share: from an opening wheel state on, they add up how far
/// the vehicle turns about one of its axes, frame by frame, and count one rotation each time the
/// total passes 313.2 degrees either way ("looping", 5 points). Tracking stops 5 s after the last
/// frame the vehicle was more than 90 degrees off; a new opening state starts the count over.
class RotationTrick : public TrickTextBase {
public:
    /// Degrees past which a rotation counts.
    static constexpr float FullTurn = 313.2f;

    virtual void handleGameMessage(const Messages::WheelsOffGroundMessage& message);
    using TrickTextBase::AddScore;
    Engine::Routine AddScore(int value) override;

    void Start() override;
    void LateUpdate() override;

    float TotalRotation() const { return totalRotation; }
    bool IsTracking() const { return calculateRotation; }

protected:
    /// Tracking starts over with the vehicle as it is now.
    virtual void ResetAngle(const Engine::GameObject& vehicle) = 0;
    /// Signed degrees the vehicle turned about this detector's axis since the last call.
    virtual float Step(const Engine::GameObject& vehicle) = 0;
    /// Whether `state` opens tracking.
    virtual bool Opens(Common::WheelOffGround state) const = 0;

private:
    Engine::Routine CheckLooping();
    void RestartTimer();
    void CountRotation();

    Subscription _airToken;
    Common::WheelOffGround _wheelState = Common::WheelOffGround::None;
    float totalRotation = 0;
    bool quarter = false;
    bool half = false;
    bool thirdQuarter = false;
    bool full = false;
    bool calculateRotation = false;
    std::optional<Engine::RoutineHandle> LoopTime;
};

/// A roll about the vehicle's forward axis, opened when one side's wheels lift. It follows the roll
/// angle from level (the first tracked frame measures from 0, not from the angle at the opening).
class TrickLoopRoll : public RotationTrick {
public:
    static constexpr bool CopiesDeclaredFieldsOnly = true;

protected:
    void ResetAngle(const Engine::GameObject&) override { last = 0; }
    float Step(const Engine::GameObject& vehicle) override;
    bool Opens(Common::WheelOffGround state) const override;

private:
    float last = 0;  // the roll angle of the last tracked frame, degrees
};

/// A flip about the vehicle's sideways axis, opened when one side's or one axle's wheels lift. The
/// pitch angle read back stays within 90 degrees of level (it turns back at the vertical), so the
/// flip is measured as the turn about the vehicle's right axis between frames instead.
class TrickVerticalLoopRoll : public RotationTrick {
public:
    static constexpr bool CopiesDeclaredFieldsOnly = true;

protected:
    void ResetAngle(const Engine::GameObject& vehicle) override;
    float Step(const Engine::GameObject& vehicle) override;
    bool Opens(Common::WheelOffGround state) const override;

private:
    glm::quat _lastRotation{1, 0, 0, 0};
};

/// The text of a trick in the player's language: the entry of the "Localizables" table whose key is
/// the English text, or the English text itself while the table is not there.
std::string TrickText(const std::string& english);

}  // namespace Kestrane::UI::Tricks
