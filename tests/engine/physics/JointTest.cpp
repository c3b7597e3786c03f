/*
 * Checks joints between two bodies, or between a body and the world: what they carry, when they
 * break, how a hinge is limited, and how they affect contacts and sleep. Tests attach a FixedJoint
 * or HingeJoint to a dynamic box, step the scene and read the joint's force, torque or angle, the
 * bodies' motion and the ContactLog, which also records breaks. A joint without a connected body
 * holds its object to the world. A broken joint is destroyed by the end of the frame, so a raw
 * pointer to it must not be used after that step.
 */
#include <gtest/gtest.h>

#include <gmock/gmock.h>

#include <glm/gtc/quaternion.hpp>

#include "PhysicsTestScene.h"
#include "engine/physics/FixedJoint.h"
#include "engine/physics/HingeJoint.h"

namespace Engine {
namespace {

using Testing::ContactLog;
using ::testing::IsEmpty;
using Testing::PhysicsTestScene;
using ::testing::SizeIs;

class JointTest : public PhysicsTestScene {
protected:
    /// A 1 kg cube at (0, 5, 0) held to the world by a fixed joint at its centre.
    FixedJoint* Hanging(float breakForce, float breakTorque = std::numeric_limits<float>::infinity()) {
        // No connected body is set, so the world holds the part. Each call makes a new object and
        // points body and log at it.
        body = DynamicBox("Part", glm::vec3(0, 5, 0));
        log = body->gameObject().AddComponent<ContactLog>();
        auto* joint = body->gameObject().AddComponent<FixedJoint>();
        joint->SetBreakForce(breakForce);
        joint->SetBreakTorque(breakTorque);
        return joint;
    }
    // Neither pointer owns anything: the runtime does. They are stale once the object is
    // destroyed, until Hanging is called again.
    Rigidbody* body = nullptr;
    ContactLog* log = nullptr;
};

TEST_F(JointTest, AFixedJointHoldsBelowItsBreakForceAndBreaksAboveIt) {
    // A Ref turns false when its joint is destroyed, which the test checks after the break; a raw
    // pointer would dangle there.
    Ref<FixedJoint> joint(Hanging(20));
    Run(30);
    EXPECT_NEAR(body->transform().Position().y, 5.0f, 0.01f);
    EXPECT_NEAR(joint->CurrentForce().y, 9.81f, 0.05f) << "it carries the part's weight";
    EXPECT_THAT(log->events, IsEmpty());

    // 30 N down on top of the weight: 40 N through the joint, above its 20 N.
    body->AddForce(glm::vec3(0, -30, 0));
    Run(1);
    ASSERT_THAT(log->breakForces, SizeIs(1));
    EXPECT_NEAR(log->breakForces[0], 39.81f, 0.5f) << "the force that broke it";
    EXPECT_FALSE(joint) << "destroyed at the end of the frame";
    EXPECT_EQ(body->gameObject().GetComponent<FixedJoint>(), nullptr);
    EXPECT_EQ(world.JointCount(), 0u);
    Run(30);
    EXPECT_LT(body->transform().Position().y, 4.0f) << "the part falls";
    // Still the one report from before: a broken joint does not break again.
    EXPECT_THAT(log->breakForces, SizeIs(1));
}

TEST_F(JointTest, BreakTorqueCountsAboutTheAnchor) {
    // The anchor 1 m beside the centre: the weight twists the joint with 9.81 N m.
    struct Case {
        float breakTorque;
        bool breaks;
    };
    // The weight's 9.81 N m lies between the two limits, so 20 has to hold and 5 has to break.
    for (Case c : {Case{20, false}, Case{5, true}}) {
        // An infinite break force leaves the torque as the one possible cause of a break.
        FixedJoint* joint = Hanging(std::numeric_limits<float>::infinity(), c.breakTorque);
        joint->SetAnchor(glm::vec3(1, 0, 0));
        Run(5);
        EXPECT_EQ(log->breakForces.size(), c.breaks ? 1u : 0u) << c.breakTorque;
        if (c.breaks) {
            EXPECT_GT(log->breakForces[0], 5.0f) << "a twist reports its torque";
        }
        // The joint may be read only in this case, as a broken one no longer exists after Run.
        if (!c.breaks) {
            EXPECT_NEAR(glm::length(joint->CurrentTorque()), 9.81f, 0.6f)
                << "the weight times 1 m, swinging a little";
        }
        runtime.DestroyImmediate(&body->gameObject());
    }
}

TEST_F(JointTest, AJointedPartFollowsItsBodyAndCanBeDisconnectedAndConnected) {
    Rigidbody* car = DynamicBox("Car", glm::vec3(0, 5, 0), glm::vec3(2, 1, 4), 100);
    car->SetUseGravity(false);
    // The door touches the car's side, 1 m from its centre, and is a child of the car in the
    // hierarchy, so its LocalPosition shows any drift between the two. At a hundredth of the car's
    // mass it hardly slows it.
    Rigidbody* door = DynamicBox("Door", glm::vec3(1.5f, 5, 0), glm::vec3(1), 1, &car->transform());
    auto* joint = door->gameObject().AddComponent<FixedJoint>();
    joint->SetConnectedBody(car);
    car->SetVelocity(glm::vec3(0, 0, 3));
    Run(50);
    EXPECT_GT(car->transform().Position().z, 2.5f);
    EXPECT_NEAR(glm::distance(door->transform().LocalPosition(), glm::vec3(1.5f, 0, 0)), 0.0f, 0.01f)
        << "the rest pose is kept while the car drives (and turns a little from the door's pull)";

    // Connecting takes the present pose as the one to keep, here relative to the world.
    joint->SetConnectedBody(nullptr);  // now held by the world where it is
    const float heldAt = door->transform().Position().z;
    Run(25);
    EXPECT_NEAR(door->transform().Position().z, heldAt, 0.05f);
    EXPECT_GT(car->transform().Position().z - heldAt, 1.0f) << "the car drives on without it";

    joint->SetConnectedBody(car);
    // By now the car is over a metre ahead. The joint has to hold this new offset and not pull the
    // door back to its first place at x = 1.5.
    const glm::vec3 offset = door->transform().LocalPosition();
    Run(25);
    EXPECT_NEAR(glm::distance(door->transform().LocalPosition(), offset), 0.0f, 0.02f) << "held where it was";
}

TEST_F(JointTest, AHingeTurnsAboutItsAxisOnly) {
    Rigidbody* lid = DynamicBox("Lid", glm::vec3(0, 5, 0), glm::vec3(2, 0.2f, 1));
    lid->SetUseGravity(false);
    auto* hinge = lid->gameObject().AddComponent<HingeJoint>();
    hinge->SetAxis(glm::vec3(0, 0, 1));
    // The lid's inertia about z is about 0.34 kg m², so an impulse of 1 gives nearly 3 rad/s, some
    // 68 degrees in the 0.4 s.
    lid->AddTorque(glm::vec3(0.3f, 0.2f, 1), ForceMode::Impulse);  // only the part about z turns it
    Run(20);
    const glm::vec3 spin = lid->AngularVelocity();
    EXPECT_GT(spin.z, 0.1f);
    EXPECT_NEAR(spin.x, 0.0f, 1e-3f);
    EXPECT_NEAR(spin.y, 0.0f, 1e-3f);
    EXPECT_NEAR(lid->transform().Position().y, 5.0f, 1e-3f) << "the anchor stays put";
    const float turned = glm::degrees(glm::angle(lid->transform().Rotation()));
    // The angle of a quaternion has no sign, so the hinge's angle is compared by its size.
    EXPECT_NEAR(std::abs(hinge->Angle()), turned, 0.5f);
    EXPECT_NEAR(glm::dot(glm::axis(lid->transform().Rotation()), glm::vec3(0, 0, 1)), 1.0f, 1e-3f);
}

TEST_F(JointTest, HingeLimitsStopTheTurn) {
    Rigidbody* flap = DynamicBox("Flap", glm::vec3(0, 5, 0), glm::vec3(2, 0.2f, 1));
    flap->SetUseGravity(false);
    auto* hinge = flap->gameObject().AddComponent<HingeJoint>();
    hinge->SetAxis(glm::vec3(0, 0, 1));
    hinge->SetUseLimits(true);
    hinge->SetLimits({-30, 30});
    flap->SetAngularVelocity(glm::vec3(0, 0, 3));
    // Unlimited, 3 rad/s for 1 s would turn the flap by 172 degrees. The check allows 3 degrees of
    // overshoot past the limit of 30.
    Run(50);
    EXPECT_LE(glm::degrees(glm::angle(flap->transform().Rotation())), 33.0f);
}

TEST_F(JointTest, EnableCollisionDecidesWhetherJoinedBodiesTouch) {
    for (bool enable : {false, true}) {
        Rigidbody* a = DynamicBox("A", glm::vec3(0, 5, 0));
        Rigidbody* b = DynamicBox("B", glm::vec3(0.99f, 5, 0));  // overlapping by a centimetre
        // Without gravity the overlap is the one thing that can cause a contact.
        a->SetUseGravity(false);
        b->SetUseGravity(false);
        auto* log = a->gameObject().AddComponent<ContactLog>();
        auto* joint = b->gameObject().AddComponent<FixedJoint>();
        joint->SetConnectedBody(a);
        joint->SetEnableCollision(enable);
        Run(3);
        EXPECT_EQ(log->collisions.size(), enable ? 1u : 0u) << enable;
        runtime.DestroyImmediate(&a->gameObject());
        runtime.DestroyImmediate(&b->gameObject());
    }
}

TEST_F(JointTest, AFreeBodyFallsAsleepSoonAfterSettlingAndABodyHeldByAJointAfterTwoSeconds) {
    Ground();
    Rigidbody* crate = DynamicBox("Crate", glm::vec3(-3, 0.5f, 0));
    // A two-box part welded to its base, both resting on the ground.
    Rigidbody* base = DynamicBox("Base", glm::vec3(3, 0.5f, 0));
    Rigidbody* part = DynamicBox("Part", glm::vec3(3, 1.5f, 0));
    part->gameObject().AddComponent<FixedJoint>()->SetConnectedBody(base);
    // Counts from the moment of the call. A body still awake after 200 steps gives 0, which fails
    // both checks below.
    const auto secondsToSleep = [&](Rigidbody* body) {
        for (int step = 1; step <= 200; ++step) {
            Run(1);
            if (body->IsSleeping()) return step * Testing::Step;
        }
        return 0.0f;
    };
    EXPECT_NEAR(secondsToSleep(crate), 0.5f, 0.1f) << "at rest from the start";
    // The base has been at rest for as long as the crate, yet the joint keeps it awake.
    EXPECT_FALSE(base->IsSleeping());
    // About 0.5 s went by while waiting for the crate, so of the two seconds some 1.5 s are left.
    EXPECT_GT(secondsToSleep(base), 1.4f) << "two seconds in all, like the joint's other body";
    EXPECT_TRUE(part->IsSleeping());
}

}  // namespace
}  // namespace Engine
