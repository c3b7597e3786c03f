/*
 * Runs rigid bodies through the physics world step by step and compares the results with values
 * worked out by hand. Each test builds its scene with the helpers of PhysicsTestScene, advances it
 * with Run, and reads the outcome from the object's transform, the Rigidbody or a ray cast.
 * Between them they cover motion and forces, shapes joined from child colliders, the exchange of
 * poses between transforms and bodies, sleeping, and fast motion. Several tests query the world
 * without a step in between, so changes must show up there at once.
 */
#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "PhysicsTestScene.h"

namespace Engine {
namespace {

using Testing::PhysicsTestScene;
using Testing::Step;

class BodyTest : public PhysicsTestScene {};

TEST_F(BodyTest, AFallingBodyLandsOnABoxAndDrivesItsObject) {
    Ground();
    Rigidbody* body = DynamicBox("Crate", glm::vec3(1, 5, 0));
    // 25 steps are few enough that the crate is still in the air: it has dropped about 1.28 m,
    // from 5 to 3.72, and would land at 0.5.
    Run(25);
    const float fallen = body->transform().Position().y;
    // Free fall, one semi-implicit Euler step at a time: after n steps it dropped g dt² n(n+1)/2.
    EXPECT_NEAR(fallen, 5.0f - 9.81f * Step * Step * 25 * 26 / 2, 1e-3f);
    EXPECT_NEAR(body->transform().Position().x, 1.0f, 1e-4f);
    Run(125);
    EXPECT_NEAR(body->transform().Position().y, 0.5f, 0.02f) << "rests on the ground's top face";
    EXPECT_NEAR(glm::length(body->Velocity()), 0.0f, 0.05f);
    // The ground has a collider but no Rigidbody, so it counts among the colliders and not among
    // the bodies.
    EXPECT_EQ(world.BodyCount(), 1u);
    EXPECT_EQ(world.ColliderCount(), 2u);
}

TEST_F(BodyTest, ABodyUnderAMovingBodyKeepsItsOwnMotion) {
    Ground();
    // A carrier sliding sideways without gravity; the crate below it in the hierarchy falls on its own.
    Rigidbody* carrier = runtime.CreateGameObject("Carrier")->AddComponent<Rigidbody>();
    carrier->transform().SetPosition(glm::vec3(0, 3, 0));
    carrier->SetUseGravity(false);
    carrier->SetVelocity(glm::vec3(2, 0, 0));
    Rigidbody* crate = DynamicBox("Crate", glm::vec3(0, 3, 0), glm::vec3(1), 1, &carrier->transform());
    Run(100);
    // 100 steps of 0.02 s at 2 m/s make 4 m.
    EXPECT_NEAR(carrier->transform().Position().x, 4.0f, 0.05f);
    EXPECT_NEAR(crate->transform().Position().x, 0.0f, 0.01f) << "not carried along by its parent";
    EXPECT_NEAR(crate->transform().Position().y, 0.5f, 0.02f);
    // The crate's world x stays 0 while its parent moves to 4, so its local x has to be rewritten
    // to -4.
    EXPECT_NEAR(crate->transform().LocalPosition().x, -carrier->transform().Position().x, 0.05f);
    // Asleep on the ground, it still stays where it lies while its parent moves on.
    Run(200);
    ASSERT_TRUE(crate->IsSleeping());
    EXPECT_NEAR(carrier->transform().Position().x, 12.0f, 0.1f);
    EXPECT_NEAR(crate->transform().Position().x, 0.0f, 0.01f) << "not dragged along while asleep";
    EXPECT_NEAR(crate->transform().Position().y, 0.5f, 0.02f);
}

TEST_F(BodyTest, ForceModesChangeTheVelocityAsDocumented) {
    struct Case {
        ForceMode mode;
        float expectedSpeed;  // after one step, for 10 units on 2 kg
    };
    // Force and Impulse are divided by the mass; Force and Acceleration are multiplied by the
    // step. With a step of 0.02 s the speeds are 0.1, 0.2, 5 and 10.
    for (Case c : {Case{ForceMode::Force, 10 / 2.0f * Step}, Case{ForceMode::Acceleration, 10 * Step},
                   Case{ForceMode::Impulse, 10 / 2.0f}, Case{ForceMode::VelocityChange, 10}}) {
        Rigidbody* body = DynamicBox("Body", glm::vec3(0, 50, 0), glm::vec3(1), 2);
        body->SetUseGravity(false);
        body->AddForce(glm::vec3(10, 0, 0), c.mode);
        Run(1);
        EXPECT_NEAR(body->Velocity().x, c.expectedSpeed, 1e-4f) << static_cast<int>(c.mode);
        // Removed at once, because the next case puts its body at the same place and the two would
        // collide.
        runtime.DestroyImmediate(&body->gameObject());
    }
}

TEST_F(BodyTest, ForcesAtPointsAndTorquesTurnTheBody) {
    Rigidbody* body = DynamicBox("Body", glm::vec3(0, 50, 0));
    body->SetUseGravity(false);
    // A push to +x above the centre turns the body about -z; its top then moves faster than its centre.
    body->AddForceAtPosition(glm::vec3(1, 0, 0), glm::vec3(0, 50.5f, 0), ForceMode::Impulse);
    Run(1);
    EXPECT_NEAR(body->Velocity().x, 1.0f, 1e-4f);
    // The arm (0,0.5,0) crossed with the push (1,0,0) gives (0,0,-0.5), hence a turn about -z.
    EXPECT_LT(body->AngularVelocity().z, 0.0f);
    const glm::vec3 top = body->WorldCenterOfMass() + glm::vec3(0, 0.5f, 0);
    EXPECT_GT(body->GetPointVelocity(top).x, body->Velocity().x);
    // A unit cube of 1 kg has the inertia 1/6 about each axis.
    EXPECT_NEAR(body->InertiaTensor().y, 1.0f / 6.0f, 1e-4f);
    // Clears the spin from the push, so that the next torque can be checked by itself.
    body->SetAngularVelocity(glm::vec3(0.0f));
    body->AddTorque(glm::vec3(0, 1, 0), ForceMode::Impulse);
    // An impulse changes the velocity immediately, without a step: 1 divided by the inertia 1/6
    // gives 6.
    EXPECT_NEAR(body->AngularVelocity().y, 6.0f, 1e-3f);
    body->AddRelativeTorque(glm::vec3(0, 1, 0), ForceMode::VelocityChange);
    // VelocityChange ignores the inertia and adds 1. The body has tilted by about 0.06 rad in the
    // one step, which takes less than 0.002 off the y part and stays within the tolerance.
    EXPECT_NEAR(body->AngularVelocity().y, 7.0f, 1e-2f) << "about its own (slightly turned) up axis";
}

TEST_F(BodyTest, DragSlowsAndGravityCanBeSwitchedOff) {
    Rigidbody* floating = DynamicBox("Floating", glm::vec3(0, 50, 0));
    floating->SetUseGravity(false);
    floating->SetDrag(5);
    floating->SetVelocity(glm::vec3(1, 0, 0));
    Run(1);
    // Drag is applied as a division by 1 + drag * step, here 1 / 1.1, or about 0.909. This form
    // slows a body without ever reversing it, however large the drag.
    EXPECT_NEAR(floating->Velocity().x, 1 / (1 + 5 * Step), 1e-5f);
    EXPECT_NEAR(floating->transform().Position().y, 50.0f, 1e-5f);
    floating->SetUseGravity(true);
    Run(1);
    EXPECT_LT(floating->Velocity().y, 0.0f);
}

TEST_F(BodyTest, ChildCollidersJoinTheBodysShapeAndSetItsCentreOfMass) {
    Ground();
    Rigidbody* body = runtime.CreateGameObject("Dumbbell")->AddComponent<Rigidbody>();
    body->transform().SetPosition(glm::vec3(-4, 3, 0));
    // A small cube at the origin and a cube of eight times the volume 9 m away: the centre lies at 8.
    for (auto [x, size] : {std::pair{0.0f, 1.0f}, std::pair{9.0f, 2.0f}}) {
        GameObject* weight = runtime.CreateGameObject("Weight", &body->transform());
        weight->transform().SetLocalPosition(glm::vec3(x, 0, 0));
        weight->AddComponent<BoxCollider>()->SetSize(glm::vec3(size));
    }
    // No step has run yet, so the new colliders and their places are brought into the world by
    // hand before the centre of mass is read.
    world.SyncTransforms();
    EXPECT_NEAR(body->CenterOfMass().x, 8.0f, 1e-4f);
    EXPECT_NEAR(body->WorldCenterOfMass().x, 4.0f, 1e-4f);
    EXPECT_EQ(world.BodyCount(), 1u);

    // The shape is both boxes and nothing between them.
    auto big = world.Raycast(glm::vec3(5, 10, 0), glm::vec3(0, -1, 0));
    ASSERT_TRUE(big);
    EXPECT_EQ(big->rigidbody, body);
    EXPECT_NEAR(big->point.y, 4.0f, 1e-4f);
    // At x = 0 the ray passes between the small cube, which ends at -3.5, and the big one, which
    // begins at 4. A single box or hull around both would be hit here.
    auto gap = world.Raycast(glm::vec3(0, 10, 0), glm::vec3(0, -1, 0));
    ASSERT_TRUE(gap);
    EXPECT_EQ(gap->rigidbody, nullptr) << "falls through to the ground";

    // A scaled parent scales the child shapes too.
    Run(100);
    // The big cube has edge 2, so its centre, and the centre of mass level with it, rests 1 above
    // the ground.
    EXPECT_NEAR(body->WorldCenterOfMass().y, 1.0f, 0.03f) << "the big cube rests on the ground";
    // A centre set by hand replaces the computed 8 and has to survive the next sync.
    body->SetCenterOfMass(glm::vec3(1, 0, 0));
    world.SyncTransforms();
    EXPECT_NEAR(body->CenterOfMass().x, 1.0f, 1e-5f);
}

TEST_F(BodyTest, ChildCollidersLeaveAndRejoinTheShape) {
    Rigidbody* body = runtime.CreateGameObject("Rack")->AddComponent<Rigidbody>();
    // Without gravity the rack stays where it was built, so the rays at x = 0, 3 and 6 keep
    // meeting the slots after each Run.
    body->SetUseGravity(false);
    std::vector<BoxCollider*> slots;
    for (int x = 0; x < 3; ++x) {
        GameObject* slot = runtime.CreateGameObject("Slot", &body->transform());
        slot->transform().SetLocalPosition(glm::vec3(x * 3.0f, 0, 0));
        slots.push_back(slot->AddComponent<BoxCollider>());
    }
    // Casts one ray down onto each slot, with no step or sync first, so the answer depends on the
    // world taking in collider changes by itself.
    auto hits = [&] {
        std::vector<bool> found;
        for (int x = 0; x < 3; ++x)
            found.push_back(world.Raycast(glm::vec3(x * 3.0f, 5, 0), glm::vec3(0, -1, 0)).has_value());
        return found;
    };
    EXPECT_EQ(hits(), (std::vector<bool>{true, true, true}));
    slots[0]->SetEnabled(false);  // between steps: the shape loses it at once
    EXPECT_EQ(hits(), (std::vector<bool>{false, true, true}));
    auto hit = world.Raycast(glm::vec3(6, 5, 0), glm::vec3(0, -1, 0));
    ASSERT_TRUE(hit);
    // Taking out the first shape must not shift the link from the remaining shapes to their
    // colliders.
    EXPECT_EQ(hit->collider, slots[2]) << "the others keep their identity";
    Run(1);
    // The two equal boxes left at 3 and 6 balance at 4.5; below, those at 0 and 6 balance at 3.
    EXPECT_NEAR(body->CenterOfMass().x, 4.5f, 1e-4f);
    slots[0]->SetEnabled(true);
    // Deactivating the slot's object must remove its shape just as disabling the collider did.
    slots[1]->gameObject().SetActive(false);
    Run(1);
    EXPECT_EQ(hits(), (std::vector<bool>{true, false, true}));
    EXPECT_NEAR(body->CenterOfMass().x, 3.0f, 1e-4f);
}

TEST_F(BodyTest, AScaledObjectScalesItsColliders) {
    Ground();
    GameObject* holder = runtime.CreateGameObject("Holder");
    // The scale sits on the parent and the collider keeps its size of 1, so the height of 3 comes
    // from the whole chain of scales.
    holder->transform().SetLocalScale(glm::vec3(2, 3, 2));
    Rigidbody* body = DynamicBox("Tall", glm::vec3(2, 6, 0), glm::vec3(1), 1, &holder->transform());
    Run(150);
    EXPECT_NEAR(body->transform().Position().y, 1.5f, 0.03f) << "a 3 m tall box rests with its centre at 1.5";
    EXPECT_NEAR(body->gameObject().GetComponent<BoxCollider>()->Bounds().Size().y, 3.0f, 0.05f);
}

TEST_F(BodyTest, CodeThatMovesABodysObjectMovesTheBody) {
    Ground();
    Rigidbody* body = DynamicBox("Crate", glm::vec3(0, 0.5f, 0));
    // Lets the simulation take up a pose of its own first; the position set next has to win over
    // it and not be overwritten when the step writes poses back.
    Run(10);
    body->transform().SetPosition(glm::vec3(3, 5, 0));
    Run(1);
    EXPECT_NEAR(body->transform().Position().x, 3.0f, 1e-4f);
    // One step of falling costs about 0.004 m, so the crate must still be close to 5.
    EXPECT_GT(body->transform().Position().y, 4.9f);
}

TEST_F(BodyTest, AKinematicBodyFollowsMovePositionAndPushesOthers) {
    Ground();
    Rigidbody* pusher = DynamicBox("Pusher", glm::vec3(-2, 0.5f, 0));
    pusher->SetIsKinematic(true);
    Rigidbody* crate = DynamicBox("Crate", glm::vec3(0, 0.5f, 0));
    // MovePosition sets a target for the coming step, so it is given anew before each Run. 50
    // moves of 0.04 m carry the pusher from -2 to 0, a speed of 2 m/s.
    for (int i = 1; i <= 50; ++i) {
        pusher->MovePosition(glm::vec3(-2 + i * 0.04f, 0.5f, 0));
        Run(1);
    }
    EXPECT_NEAR(pusher->transform().Position().x, 0.0f, 1e-4f);
    EXPECT_NEAR(pusher->transform().Position().y, 0.5f, 1e-4f) << "gravity does not move it";
    // Both boxes have edge 1, so with the pusher at 0 the crate's centre is pushed to about 1; 0.9
    // leaves room for a little overlap.
    EXPECT_GT(crate->transform().Position().x, 0.9f) << "pushed ahead of the kinematic body";
}

TEST_F(BodyTest, AMeshOnAMovingBodyCollidesAsItsHull) {
    Ground();
    Rigidbody* rock = runtime.CreateGameObject("Rock")->AddComponent<Rigidbody>();
    rock->transform().SetPosition(glm::vec3(0, 3, 0));
    auto mesh = Quad(0.5f);
    // Adds a second layer of corners 1 m above the quad but no triangles for it. The result is a
    // full cube just because the hull is built from the vertices.
    for (int corner = 0; corner < 4; ++corner)
        mesh->vertices.push_back(mesh->vertices[corner] + glm::vec3(0, 1, 0));
    // The vertices were edited in place, so the mesh is marked before the collider reads it.
    mesh->MarkChanged();
    rock->gameObject().AddComponent<MeshCollider>()->SetSharedMesh(mesh);  // the corners of a unit cube
    Run(120);
    EXPECT_NEAR(rock->transform().Position().y, 0.0f, 0.02f) << "its lowest face rests on the ground";
    // The mesh spans y from 0 to 1 above the object's origin. The origin thus rests at ground
    // height and the centre of mass lies at 0.5.
    EXPECT_NEAR(rock->CenterOfMass().y, 0.5f, 1e-3f);
}

TEST_F(BodyTest, ABodyAtRestSleepsAndWakesWhenPushed) {
    Ground();
    Rigidbody* crate = DynamicBox("Crate", glm::vec3(0, 0.5f, 0));
    // 200 steps are 4 s of rest, enough for the body to fall asleep by itself.
    Run(200);
    EXPECT_TRUE(crate->IsSleeping());
    crate->AddForce(glm::vec3(0, 0, 50), ForceMode::Impulse);
    // The push wakes the crate at once, before a step runs; otherwise the next step could skip it.
    // Sleep and WakeUp below act at once as well.
    EXPECT_FALSE(crate->IsSleeping());
    Run(5);
    EXPECT_GT(crate->transform().Position().z, 0.5f);
    crate->Sleep();
    EXPECT_TRUE(crate->IsSleeping());
    crate->WakeUp();
    EXPECT_FALSE(crate->IsSleeping());
}

TEST_F(BodyTest, BodiesAsleepOnSceneryWakeWhenItGoesOrMoves) {
    GameObject* shelf = StaticBox("Shelf", glm::vec3(0, -0.5f, 0), glm::vec3(2, 1, 2));
    GameObject* table = StaticBox("Table", glm::vec3(5, -0.5f, 0), glm::vec3(2, 1, 2));
    Rigidbody* onShelf = DynamicBox("OnShelf", glm::vec3(0, 0.5f, 0));
    Rigidbody* onTable = DynamicBox("OnTable", glm::vec3(5, 0.5f, 0));
    Run(200);
    ASSERT_TRUE(onShelf->IsSleeping());
    ASSERT_TRUE(onTable->IsSleeping());
    // A sleeping body is not simulated, so it would hang in the air unless losing its support
    // wakes it. One support is destroyed and the other is moved 3 m down, as these are separate
    // ways to lose it.
    runtime.Destroy(shelf);
    table->transform().SetPosition(glm::vec3(5, -3.5f, 0));
    // 30 steps of free fall are about 1.8 m, from 0.5 to about -1.3. The lowered table would catch
    // its box at -2.5, so both are still falling when checked.
    Run(30);
    EXPECT_LT(onShelf->transform().Position().y, -1.0f);
    EXPECT_LT(onTable->transform().Position().y, -1.0f);
}

TEST_F(BodyTest, DisablingABodyTakesItOutAndKeepsItsVelocity) {
    Rigidbody* body = DynamicBox("Crate", glm::vec3(0, 20, 0));
    Run(10);
    body->SetEnabled(false);
    // The body leaves the world as soon as it is disabled, without waiting for a step.
    EXPECT_EQ(world.BodyCount(), 0u);
    const glm::vec3 held = body->transform().Position();
    // Read while the body is out of the world, so the component itself has to hold the velocity
    // and hand it back unchanged on enabling.
    const glm::vec3 velocity = body->Velocity();
    Run(10);
    EXPECT_EQ(body->transform().Position(), held);
    body->SetEnabled(true);
    EXPECT_EQ(body->Velocity(), velocity);
    Run(1);
    EXPECT_LT(body->transform().Position().y, held.y);
}

// A fast body's motion within a step is clamped where it would first meet scenery, so a thin plate
// does not pass through a mesh of no thickness; other bodies do not clamp it (a body stopped short
// of where its joint takes it tears the joint).
TEST_F(BodyTest, AThinFastBodyStopsOnAThinMesh) {
    GameObject* floor = runtime.CreateGameObject("Floor");
    floor->AddComponent<MeshCollider>()->SetSharedMesh(Quad(5));
    Rigidbody* flung = DynamicBox("Flung", glm::vec3(0, 2, 0), glm::vec3(1, 0.1f, 1), 60);
    // From y = 2 an unchecked step would end at -1, with the plate wholly below the mesh at 0 and
    // no overlap at either end of the step to reveal a contact.
    flung->SetVelocity({0, -150, 0});  // 3 m in a step, 30 times its thickness
    Run(5);
    // The plate is 0.1 thick, so resting on the mesh puts its centre near 0.05; the bound of -0.5
    // allows some sinking but not a passage.
    EXPECT_GT(flung->transform().Position().y, -0.5f) << "stopped on the mesh, not through it";
}

}  // namespace
}  // namespace Engine
