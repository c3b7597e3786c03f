#pragma once

#include <string>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/Ref.h"
#include "game/Messages.h"
#include "game/Subscription.h"
#include "ui/tricks/TrickTextBase.h"

/// Scores turns about the vertical axis while wheels are off the ground (the car looked up by its
/// tag whenever none is known): from the state that lifts
/// them to the state that sets them down it follows the turn about the vertical frame by frame, and each full
/// turn (counted, as the rolls are, from 313.2 degrees on) makes "ROUND AND AROUND" for one or "LOOPING
/// AROUND X" and the count for more, 5 points.
class TrickAroundLoopRoll : public Kestrane::TrickTextBase {
public:
    static constexpr bool CopiesDeclaredFieldsOnly = true;

    /// Full turns in `degrees` of heading: 313.2 counts as one, 673.2 as two.
    static int TurnCount(float degrees);
    /// The words for `turns` full turns in the player's language; empty for none.
    static std::string TurnText(int turns);

    virtual void handleGameMessage(const Kestrane::Messages::WheelsOffGroundMessage& message);
    using Kestrane::TrickTextBase::AddScore;
    Engine::Routine AddScore(int value) override;

    void Start() override;
    void LateUpdate() override;

private:
    bool Lifted() const;
    float Heading() const;
    /// Degrees turned about the world's vertical since the last tracked frame (signed).
    float TwistSinceLastFrame();

    Kestrane::Subscription _airToken;
    Kestrane::Common::WheelOffGround _wheelState = Kestrane::Common::WheelOffGround::None;
    float _rotationStart = 0;  // heading at the lift, degrees
    float _rotationEnd = 0;    // heading at the last tracked frame, degrees
    float _turned = 0;         // signed degrees turned since the lift
    glm::quat _lastRotation{1, 0, 0, 0};
};
