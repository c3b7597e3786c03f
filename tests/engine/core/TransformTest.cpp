/*
 * Pins down the conventions of rotations and of the transform hierarchy with cases small enough to
 * work out by hand. The first two tests cover the conversion between Euler angles in degrees and
 * quaternions, in both directions. The others build objects in a Runtime and check world poses
 * through a parent, reparenting, LookAt and RotateAround, which rest on those same conventions.
 */
#include "engine/core/Transform.h"

#include <gtest/gtest.h>

#include <glm/gtc/epsilon.hpp>

#include "engine/core/EulerAngles.h"
#include "engine/core/Runtime.h"

#include "tests/support/VectorExpectations.h"

namespace Engine {
namespace {

using Testing::ExpectNear;

TEST(EulerAngles, AppliesZThenXThenY) {
    // Yaw 90 turns forward (+Z) to the right (+X) in this left-handed frame.
    ExpectNear(QuaternionFromEuler({0, 90, 0}) * glm::vec3(0, 0, 1), {1, 0, 0});
    // Pitch 90 tips forward down (-Y): positive x rotation looks down.
    ExpectNear(QuaternionFromEuler({90, 0, 0}) * glm::vec3(0, 0, 1), {0, -1, 0});
    // Order: roll 90 then yaw 90 moves right (+X) to up, then yaw leaves it up.
    ExpectNear(QuaternionFromEuler({0, 90, 90}) * glm::vec3(1, 0, 0), {0, 1, 0});
    // With pitch then yaw: forward goes down under pitch; yaw keeps it down.
    ExpectNear(QuaternionFromEuler({90, 90, 0}) * glm::vec3(0, 0, 1), {0, -1, 0});
    // In a quaternion product the rightmost factor acts first, so this is roll, then pitch, then
    // yaw.
    glm::quat composed = AngleAxis(30, {0, 1, 0}) * AngleAxis(20, {1, 0, 0}) * AngleAxis(10, {0, 0, 1});
    glm::quat fromEuler = QuaternionFromEuler({20, 30, 10});
    // q and -q are the same rotation, so the dot product may come out as 1 or -1; its absolute
    // value accepts both.
    EXPECT_NEAR(std::abs(glm::dot(composed, fromEuler)), 1.0f, 1e-6f);
}

TEST(EulerAngles, ReadsBackInZeroTo360WithPitchNearLevel) {
    struct Case {
        glm::vec3 in;
        glm::vec3 expected;
    };
    // Angles are wrapped by whole turns, as in 400 - 360 = 40. A pitch past the vertical is folded
    // back with yaw and roll turned by 180: 120 becomes 180 - 120 = 60, and -100 becomes 180 + 100
    // = 280 with yaw 30 + 180 = 210.
    const Case cases[] = {
        {{10, 20, 30}, {10, 20, 30}},     {{-30, 0, 0}, {330, 0, 0}},    {{0, -90, 0}, {0, 270, 0}},
        {{0, 0, -45}, {0, 0, 315}},       {{45, 400, 10}, {45, 40, 10}}, {{120, 0, 0}, {60, 180, 180}},
        {{-100, 30, 0}, {280, 210, 180}},
    };
    for (const auto& c : cases) {
        glm::vec3 e = EulerFromQuaternion(QuaternionFromEuler(c.in));
        SCOPED_TRACE(testing::Message() << c.in.x << "," << c.in.y << "," << c.in.z);
        ExpectNear(e, c.expected, 2e-3f);
        for (int axis = 0; axis < 3; ++axis) {
            EXPECT_GE(e[axis], 0.0f);
            EXPECT_LT(e[axis], 360.0f);
        }
        // Pitch stays within 90 degrees of level, written as 0 to 90 or 270 to 360.
        EXPECT_TRUE(e.x <= 90.0f || e.x >= 270.0f);
    }
}

TEST(Transform, ParentChainGivesWorldPoseAndKeepsItOnReparent) {
    Runtime runtime;
    GameObject* parent = runtime.CreateGameObject("Parent");
    GameObject* child = runtime.CreateGameObject("Child", &parent->transform());
    parent->transform().SetPosition({10, 0, 0});
    parent->transform().SetEulerAngles({0, 90, 0});
    parent->transform().SetLocalScale({2, 2, 2});
    child->transform().SetLocalPosition({0, 0, 1});
    // Scale, rotation and translation apply in that order: (0,0,1) doubles to (0,0,2), yaw 90
    // turns it to (2,0,0), and the parent's place makes it (12,0,0).
    ExpectNear(child->transform().Position(), {12, 0, 0});
    ExpectNear(child->transform().Forward(), {1, 0, 0});
    ExpectNear(child->transform().LossyScale(), {2, 2, 2});

    // With true the world pose is kept, so the parent's scale of 2 moves into the child's local
    // scale.
    child->transform().SetParent(nullptr, true);
    ExpectNear(child->transform().Position(), {12, 0, 0});
    ExpectNear(child->transform().LocalScale(), {2, 2, 2});
    EXPECT_EQ(parent->transform().ChildCount(), 0u);

    // With false the local numbers are kept and the world pose changes: local (12,0,0) now lies at
    // (10,0,-24).
    child->transform().SetParent(&parent->transform(), false);
    ExpectNear(child->transform().LocalPosition(), {12, 0, 0});
    EXPECT_EQ(parent->transform().Find("Child"), &child->transform());

    // Parenting under one's own descendant would make a cycle: refused.
    parent->transform().SetParent(&child->transform());
    EXPECT_EQ(parent->transform().Parent(), nullptr);
}

TEST(Transform, LookAtAndRotateAround) {
    Runtime runtime;
    Transform& t = runtime.CreateGameObject("Camera")->transform();
    t.SetPosition({0, 10, -10});
    t.LookAt({0, 0, 0});
    ExpectNear(t.Forward(), glm::normalize(glm::vec3(0, -1, 1)));
    // The target is 10 below and 10 ahead, so the pitch is 45 degrees, positive because that looks
    // down.
    ExpectNear(t.EulerAngles(), {45, 0, 0}, 1e-3f);

    t.SetPosition({1, 0, 0});
    // Clears the rotation left by LookAt, so the forward direction below shows the quarter turn
    // alone.
    t.SetRotation(glm::quat(1, 0, 0, 0));
    t.RotateAround({0, 0, 0}, {0, 1, 0}, 90);
    // RotateAround moves the object along the circle and turns it by the same angle: +X goes to
    // -Z, and forward goes from +Z to +X.
    ExpectNear(t.Position(), {0, 0, -1});
    ExpectNear(t.Forward(), {1, 0, 0});
}

}  // namespace
}  // namespace Engine
