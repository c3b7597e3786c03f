/*
 * Pins the wheel arithmetic to hand-computed numbers: friction curve, slip, combined tyre force,
 * suspension force, spin integration, substep count and the split of a car's mass over its wheels.
 * Each function gets plain values and returns its result, so no physics world runs here. The spin
 * tests start from an input built by Wheel, which switches damping off so that a single torque can
 * be checked exactly. The mass tests go through SharesOf and then check the total and the balance
 * with Sum and Moment. Many expected values rely on defaults of the input structs, so changing a
 * default means reworking the numbers.
 */
#include "engine/physics/WheelModel.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numeric>
#include <vector>

#include "engine/physics/SprungMass.h"

namespace Engine {
namespace {

using namespace WheelModel;

// Peak grip 1.0 at slip 0.4, falling to 0.5 at slip 0.8, with stiffness 1. The curve, force and
// ellipse tests share it, so their expected values change with it.
const WheelFrictionCurve Forward{0.4f, 1.0f, 0.8f, 0.5f, 1.0f};

TEST(WheelFrictionCurveTest, PassesThroughItsPointsAndHoldsTheAsymptote) {
    struct Case {
        float slip;
        float expected;
    };
    // Half the peak slip already gives 0.75, since the rise is steep first and flattens toward the
    // peak: 1 - (1 - 0.5)^2 = 0.75. Negative slip gives the same positive value; the direction is
    // left to GripForce.
    const Case cases[] = {
        {0.0f, 0.0f},  {0.2f, 0.75f}, {0.4f, 1.0f},
        {-0.4f, 1.0f}, {0.6f, 0.75f},  // halfway between extremum and asymptote
        {0.8f, 0.5f},  {2.4f, 0.5f},  {-2.4f, 0.5f},
    };
    for (const Case& c : cases) EXPECT_NEAR(Forward.Evaluate(c.slip), c.expected, 1e-6f) << "slip " << c.slip;
}

TEST(WheelFrictionCurveTest, RisesMonotonicallyToTheExtremumWithItsDocumentedSlope) {
    float previous = 0.0f;
    for (int i = 1; i <= 40; ++i) {
        const float value = Forward.Evaluate(0.01f * i);
        EXPECT_GT(value, previous) << "slip " << 0.01f * i;
        previous = value;
    }
    // Value over slip at a tiny slip approximates the slope at the origin, here 2 * 1.0 / 0.4 = 5,
    // twice that of a straight line to the peak.
    EXPECT_NEAR(Forward.Evaluate(1e-4f) / 1e-4f, 2.0f * 1.0f / 0.4f, 1e-2f);
}

TEST(WheelFrictionCurveTest, DegenerateCurvesGiveFiniteGrip) {
    // Both slips are zero, so dividing by either would give infinity or NaN; the asymptote value
    // is expected instead.
    const WheelFrictionCurve flat{0.0f, 1.0f, 0.0f, 0.7f, 1.0f};
    EXPECT_FLOAT_EQ(flat.Evaluate(0.3f), 0.7f);
    // The asymptote slip lies before the extremum slip. At 0.6 the slip is past both, so the
    // asymptote value holds.
    const WheelFrictionCurve backwards{0.5f, 1.0f, 0.2f, 0.6f, 1.0f};
    EXPECT_FLOAT_EQ(backwards.Evaluate(0.6f), 0.6f);
    // A NaN slip must end as zero grip, or it would spread through the force into whatever uses
    // it.
    EXPECT_FLOAT_EQ(Forward.Evaluate(std::nanf("")), 0.0f);
}

TEST(WheelFrictionCurveTest, ForceOpposesTheSlipScaledByStiffnessAndLoad) {
    // The force is curve value times stiffness times load, with the sign against the slip: 1.0 *
    // 1000 at slip 0.4 gives -1000, and 0.5 * 1000 at slip -0.8 gives +500.
    EXPECT_FLOAT_EQ(GripForce(Forward, 0.4f, 1000.0f), -1000.0f);
    EXPECT_FLOAT_EQ(GripForce(Forward, -0.8f, 1000.0f), 500.0f);
    WheelFrictionCurve loose = Forward;
    loose.stiffness = 2.0f;
    EXPECT_FLOAT_EQ(GripForce(loose, 0.4f, 1000.0f), -2000.0f);
    loose.stiffness = 0.0f;
    EXPECT_FLOAT_EQ(GripForce(loose, 0.4f, 1000.0f), 0.0f);
    // A negative load counts as no load; multiplied through, it would push along the slip instead
    // of against it.
    EXPECT_FLOAT_EQ(GripForce(Forward, 0.4f, -50.0f), 0.0f);
}

TEST(WheelSlipTest, TableOfRollingBrakingSpinningAndSliding) {
    struct Case {
        const char* name;
        float forwardSpeed, rimSpeed, sidewaysSpeed;
        bool torque;
        float forwardSlip, sidewaysSlip;
    };
    // The expected values can be recomputed by hand. With torque, 20 / (20 + 0.1) = 0.995 and -10
    // / (10 + 0.1) = -0.990; coasting gives (2 - 1) / 4 = 0.25. Sideways slip is an angle in
    // radians: atan(5 / (0 + 1)) = 1.373 and atan(-2 / (10 + 1)) = -0.1799.
    const Case cases[] = {
        {"rolling", 20, 20, 0, false, 0.0f, 0.0f},
        {"locked", 20, 0, 0, true, 0.995f, 0.0f},
        {"spin", 0, 10, 0, true, -0.990f, 0.0f},
        {"reverse-locked", -20, 0, 0, true, -0.995f, 0.0f},
        {"coasting", 2, 1, 0, false, 0.25f, 0.0f},
        {"side slide", 0, 0, 5, false, 0.0f, 1.373f},
        {"slide left at speed", 10, 10, -2, false, 0.0f, -0.1799f},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(ForwardSlip(c.forwardSpeed, c.rimSpeed, c.torque), c.forwardSlip, 1e-3f) << c.name;
        EXPECT_NEAR(SidewaysSlip(c.forwardSpeed, c.sidewaysSpeed), c.sidewaysSlip, 1e-3f) << c.name;
    }
}

TEST(FrictionEllipseTest, EachAxisAloneKeepsItsForceButBothTogetherShareTheGrip) {
    // This curve also peaks at 1.0, so under a load of 1000 the ellipse is a circle of radius
    // 1000.
    const WheelFrictionCurve sideways{0.2f, 1.0f, 0.5f, 0.75f, 1.0f};
    const TyreForce alone = LimitToFrictionEllipse({-1000.0f, 0.0f}, Forward, sideways, 1000.0f);
    EXPECT_FLOAT_EQ(alone.forward, -1000.0f);
    // The two forces together have length 1414, so they shrink to about 707 each. Equal sizes
    // afterwards show that the direction is kept.
    const TyreForce both = LimitToFrictionEllipse({-1000.0f, 1000.0f}, Forward, sideways, 1000.0f);
    EXPECT_NEAR(std::hypot(both.forward, both.sideways), 1000.0f, 1e-2f);
    EXPECT_NEAR(both.forward, -both.sideways, 1e-3f);
    // Length 500 lies inside the limit, so both parts must come back unchanged.
    const TyreForce inside = LimitToFrictionEllipse({-300.0f, 400.0f}, Forward, sideways, 1000.0f);
    EXPECT_FLOAT_EQ(inside.forward, -300.0f);
    EXPECT_FLOAT_EQ(inside.sideways, 400.0f);
}

TEST(SuspensionForceTest, RestsAtTheTargetWhateverTheSpringRate) {
    for (float spring : {20000.0f, 60000.0f}) {
        SuspensionState state;
        state.spring = spring;
        state.travel = 0.3f;
        state.targetPosition = 0.7f;
        state.preload = 2500.0f;
        state.compression = 0.21f;  // 0.7 of the travel
        // At the target the spring term is zero and the preload alone remains, which is why both
        // spring rates give 2500. The next check is 0.04 m deeper: 20000 * 0.04 adds 800, 60000 *
        // 0.04 adds 2400.
        EXPECT_NEAR(SuspensionForce(state), 2500.0f, 1e-2f) << spring;
        state.compression = 0.25f;
        EXPECT_NEAR(SuspensionForce(state), 2500.0f + spring * 0.04f, 1e-1f) << spring;
    }
}

TEST(SuspensionForceTest, NeverPullsTheWheelDown) {
    SuspensionState state;
    state.preload = 1000.0f;
    state.compression = 0.0f;  // fully extended: the spring alone would pull
    EXPECT_EQ(SuspensionForce(state), 0.0f);
    state.compression = 0.15f;
    state.compressionSpeed = -5.0f;  // extending fast: the damper alone would pull
    EXPECT_EQ(SuspensionForce(state), 0.0f);
    state.compressionSpeed = 1.0f;
    // Spring, damper, travel and target are the defaults of SuspensionState, so the 4500 added to
    // the preload changes with them.
    EXPECT_NEAR(SuspensionForce(state), 1000.0f + 4500.0f, 1e-2f);
}

// Damping is zeroed so that motor and brake results come out exact. The inertia stays at its
// default, which the expected values take to be 2.5.
SpinInput Wheel(float spin, float dt = 0.02f) {
    SpinInput input;
    input.angularVelocity = spin;
    input.deltaTime = dt;
    input.dampingRate = 0.0f;
    return input;
}

TEST(WheelSpinTest, MotorTorqueAcceleratesByTorqueOverInertiaAndDampingSlowsImplicitly) {
    SpinInput input = Wheel(0.0f);
    input.motorTorque = 100.0f;
    EXPECT_NEAR(IntegrateSpin(input), 0.02f * 100.0f / 2.5f, 1e-6f);
    // An explicit damping step would give 10 * (1 - 0.25 * 100 / 2.5) = -90. Dividing by 1 + 10
    // instead gives about 0.9, which keeps its sign for any step length.
    input = Wheel(10.0f, 100.0f);  // a huge step stays stable and does not reverse
    input.dampingRate = 0.25f;
    const float after = IntegrateSpin(input);
    EXPECT_GT(after, 0.0f);
    EXPECT_LT(after, 10.0f);
}

TEST(WheelSpinTest, BrakeStopsTheWheelWithoutReversingItAndHoldsIt) {
    SpinInput input = Wheel(1.0f);
    // In one step this brake can take away 0.02 * 5000 / 2.5 = 40 rad/s, far more than the wheel
    // has, so the result must stop at zero and not swing to -39.
    input.brakeTorque = 5000.0f;
    EXPECT_EQ(IntegrateSpin(input), 0.0f);
    input = Wheel(-1.0f);
    input.brakeTorque = 5000.0f;
    EXPECT_EQ(IntegrateSpin(input), 0.0f);
    // Locked, with the ground pulling it toward rolling at 20 m/s: the brake holds it.
    input = Wheel(0.0f);
    input.brakeTorque = 5000.0f;
    input.grounded = true;
    input.rollingAngularVelocity = 40.0f;
    input.tyreTorque = 1000.0f;
    EXPECT_EQ(IntegrateSpin(input), 0.0f);
    // A weak brake only slows it.
    input = Wheel(10.0f);
    input.brakeTorque = 100.0f;
    EXPECT_NEAR(IntegrateSpin(input), 10.0f - 0.02f * 100.0f / 2.5f, 1e-5f);
}

TEST(WheelSpinTest, MotorStrongerThanTheBrakeStillTurnsAStoppedWheel) {
    SpinInput input = Wheel(0.0f);
    input.motorTorque = 600.0f;
    input.brakeTorque = 500.0f;
    // Only the surplus of 100 over the brake turns the wheel, giving 0.8 rad/s.
    EXPECT_NEAR(IntegrateSpin(input), 0.02f * 100.0f / 2.5f, 1e-5f);
    input.motorTorque = 0.0001f;  // a parked car's token torque does not creep past the brake
    EXPECT_EQ(IntegrateSpin(input), 0.0f);
}

TEST(WheelSpinTest, TheGroundDragsTheSpinTowardRollingButNotPastIt) {
    SpinInput input = Wheel(0.0f);
    input.grounded = true;
    input.rollingAngularVelocity = 2.0f;
    input.tyreTorque = 1000.0f;  // would reach 8 rad/s in one step
    // Spinning past the rolling speed would reverse the slip, and the wheel could then jitter from
    // step to step.
    EXPECT_FLOAT_EQ(IntegrateSpin(input), 2.0f);
    input.grounded = false;  // in the air the ground has no say
    input.tyreTorque = 0.0f;
    EXPECT_FLOAT_EQ(IntegrateSpin(input), 0.0f);
}

TEST(WheelSubstepTest, CountDependsOnForwardSpeedEitherWay) {
    EXPECT_EQ(SubstepCount(4.9f, 5.0f, 3, 1), 3);
    EXPECT_EQ(SubstepCount(-4.9f, 5.0f, 3, 1), 3);
    // A speed exactly at the threshold already takes the second count. The comparison uses the
    // magnitude, so reversing at -30 does too.
    EXPECT_EQ(SubstepCount(5.0f, 5.0f, 3, 1), 1);
    EXPECT_EQ(SubstepCount(-30.0f, 5.0f, 12, 15), 15);
    EXPECT_EQ(SubstepCount(0.0f, 5.0f, 0, 1), 1);  // at least one
}

float Sum(const std::vector<float>& values) {
    return std::accumulate(values.begin(), values.end(), 0.0f);
}

// Sum of offset times mass, zero when the shares balance about the centre of mass. The y of the
// result holds the z axis, and masses needs an entry for each offset.
glm::vec2 Moment(const std::vector<glm::vec2>& offsets, const std::vector<float>& masses) {
    glm::vec2 moment(0.0f);
    for (size_t i = 0; i < offsets.size(); ++i) moment += offsets[i] * masses[i];
    return moment;
}

std::vector<float> SharesOf(const std::vector<glm::vec2>& offsets, float totalMass) {
    // The output is sized here and filled with -1, so a share that is left unwritten spoils the
    // sum or the comparison.
    std::vector<float> masses(offsets.size(), -1.0f);
    ComputeSprungMasses(offsets, totalMass, masses);
    return masses;
}

TEST(SprungMassTest, SharesBalanceAboutTheCentreOfMass) {
    struct Case {
        const char* name;
        std::vector<glm::vec2> offsets;  // (x, z) from the centre of mass
    };
    // Centre of mass 0.4 m ahead of the middle of a 1.6 x 2.6 m wheel base.
    const Case cases[] = {
        {"four", {{-0.8f, 0.9f}, {0.8f, 0.9f}, {-0.8f, -1.7f}, {0.8f, -1.7f}}},
        {"six", {{-0.8f, 0.9f}, {0.8f, 0.9f}, {-0.8f, -0.4f}, {0.8f, -0.4f}, {-0.8f, -1.7f}, {0.8f, -1.7f}}},
        {"two", {{0.0f, 0.9f}, {0.0f, -1.7f}}},
        {"three in a line", {{0.0f, 0.9f}, {0.0f, -0.4f}, {0.0f, -1.7f}}},
        {"tricycle", {{0.0f, 1.2f}, {-0.8f, -1.0f}, {0.8f, -1.0f}}},
    };
    // Above three wheels many splits balance, so total and moment are checked, not single shares.
    // The cases in a line have x = 0 throughout, which leaves nothing to solve for sideways.
    for (const Case& c : cases) {
        const std::vector<float> masses = SharesOf(c.offsets, 1000.0f);
        ASSERT_EQ(masses.size(), c.offsets.size()) << c.name;
        EXPECT_NEAR(Sum(masses), 1000.0f, 1e-2f) << c.name;
        const glm::vec2 moment = Moment(c.offsets, masses);
        EXPECT_NEAR(moment.x, 0.0f, 1e-2f) << c.name;
        EXPECT_NEAR(moment.y, 0.0f, 1e-2f) << c.name;
    }
}

TEST(SprungMassTest, FourWheelsSplitLeftRightEvenlyAndFrontTakesMoreWhenTheMassSitsForward) {
    const std::vector<glm::vec2> offsets{{-0.8f, 0.9f}, {0.8f, 0.9f}, {-0.8f, -1.7f}, {0.8f, -1.7f}};
    const std::vector<float> masses = SharesOf(offsets, 1000.0f);
    EXPECT_NEAR(masses[0], masses[1], 1e-3f);
    // Each side carries 500 kg, and an axle's part grows with the distance of the other axle: 500
    // * 1.7 / 2.6 = 326.9 in front and 173.1 behind.
    EXPECT_NEAR(masses[0], 500.0f * 1.7f / 2.6f, 1e-2f);  // the lever rule per axle
    EXPECT_NEAR(masses[2], 500.0f * 0.9f / 2.6f, 1e-2f);
}

TEST(SprungMassTest, OneWheelOrWheelsAtOnePointShareEvenly) {
    // Wheels at a single point off the centre cannot balance it, so only the total is kept and
    // divided evenly.
    EXPECT_EQ(SharesOf(std::vector<glm::vec2>{{0.3f, 0.2f}}, 80.0f), std::vector<float>{80.0f});
    EXPECT_EQ(SharesOf(std::vector<glm::vec2>{{0.3f, 0.2f}, {0.3f, 0.2f}}, 80.0f),
              (std::vector<float>{40.0f, 40.0f}));
    EXPECT_TRUE(SharesOf({}, 80.0f).empty());
}

}  // namespace
}  // namespace Engine
