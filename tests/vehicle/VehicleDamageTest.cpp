/*
 * Runs a simulated vehicle into walls, onto its roof, onto a thin road and through kill messages,
 * and checks which parts come off, what gets announced and when the vehicle dies. Every case
 * builds a fresh VehicleWorld, places the vehicle, starts the run and then steps time. Impacts are
 * staged by setting the pose and velocities of the chassis, so the contact speed is known. Message
 * logs are opened just before the events they should count. Pointers to parts are fetched before a
 * break, since a lost part has no parent and can no longer be reached from the vehicle.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>

#include "engine/anim/Animator.h"
#include "engine/core/EulerAngles.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/FixedJoint.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"
#include "engine/render/MeshRenderer.h"
#include "support/MessageLog.h"
#include "support/VehicleWorld.h"
#include "vehicle/Drifter.h"
#include "vehicle/FrontCollider.h"
#include "vehicle/VehicleBody.h"
#include "vehicle/VehiclePartCollision.h"

namespace Kestrane {
namespace {

using Common::BodyPartKillType;
using Common::WarningLightType;
using States = GameManager::GameStates;
using Testing::MessageLog;
using Testing::VehicleWorld;
using Vehicle::VehiclePartCollision;

// Searches downward from the object holding VehicleBody, so a part that has lost its parent is not
// in the result. A test that wants to inspect parts after a break has to call this first and keep
// the pointers.
std::vector<VehiclePartCollision*> Parts(VehicleWorld& world) {
    return world.Vehicle()
        .GetComponentInChildren<VehicleBody>()
        ->gameObject()
        .GetComponentsInChildren<VehiclePartCollision>();
}

/// Every part that carries a breakable joint, whether still on or already flown off.
std::vector<VehiclePartCollision*> AllParts(VehicleWorld& world) {
    std::vector<VehiclePartCollision*> parts;
    // The search goes by tag and not by hierarchy, because a part that flew off is no longer below
    // the vehicle. Other objects share the tag, so those without the part component are passed
    // over.
    for (Engine::GameObject* object : world.runtime.FindGameObjectsWithTag(Common::TAG_PLAYER)) {
        if (auto* part = object->GetComponent<VehiclePartCollision>()) parts.push_back(part);
    }
    return parts;
}

// The parameter is the name of the vehicle template, handed to VehicleWorld, so each TEST_P has to
// hold for both the Buggy and the Truck.
class VehicleDamageTest : public ::testing::TestWithParam<const char*> {};

INSTANTIATE_TEST_SUITE_P(Templates, VehicleDamageTest, ::testing::Values("Buggy", "Truck"));

TEST_P(VehicleDamageTest, TheTemplateHasItsPartsOnFixedJointsAndSurvivesNormalDriving) {
    VehicleWorld world(GetParam());
    world.Place({0, 0.3f, 0}, {0, 180, 0});
    auto parts = Parts(world);
    // A lower bound that both templates must meet. The exact number is compared with the body's
    // own count further down.
    EXPECT_GE(parts.size(), 9u);
    for (VehiclePartCollision* part : parts) {
        auto* joint = part->gameObject().GetComponent<Engine::FixedJoint>();
        ASSERT_NE(joint, nullptr) << part->gameObject().Name();
        // Compares pointers: each part must hang on the chassis itself, not on another part, or
        // losing one part would carry others away with it.
        EXPECT_EQ(joint->ConnectedBody(), world.Vehicle().GetComponent<Engine::Rigidbody>());
        EXPECT_EQ(part->gameObject().Tag(), "Player");
    }
    EXPECT_EQ(world.Vehicle().GetComponentInChildren<VehicleBody>()->bodyPartsCount,
              static_cast<int>(parts.size()));
    world.StartRun();
    // Each steering state lasts 2.5 s, so the four of them make up the ten seconds named in the
    // failure text. A release comes between left and right.
    for (auto button : {Common::ButtonType::Left, Common::ButtonType::LeftRelease, Common::ButtonType::Right,
                        Common::ButtonType::RightRelease}) {
        world.Press(button);
        world.Seconds(2.5f);
    }
    EXPECT_FALSE(world.Vehicle().GetComponentInChildren<VehicleBody>()->IsDamaged())
        << "ten seconds of driving";
}

/// Each wheel is on the vehicle exactly while some live part still holds it.
void ExpectWheelsHeldByTheirParts(VehicleWorld& world) {
    for (Engine::GameObject* object : world.runtime.FindGameObjectsWithTag(Common::TAG_PLAYER)) {
        auto* wheel = object->GetComponent<Engine::WheelCollider>();
        if (!wheel) continue;
        // A wheel may be held by more than one part, so the holders are counted. With two holders,
        // losing one leaves a count of 1 and the wheel must stay; losing the second gives 0 and it
        // must come off.
        int holders = 0;
        for (auto* part : AllParts(world)) {
            // Pointing at the wheel is not enough to hold it: the part must also still have a
            // parent, which is how a part on the vehicle is told from one that flew off.
            if (part->AttachedWheel.Get() == &wheel->gameObject() && part->transform().Parent()) ++holders;
        }
        // Comparing the two conditions for equality catches both errors, a wheel that stays on
        // with no holder and one that drops while a part still holds it.
        EXPECT_EQ(wheel->transform().Parent() != nullptr, holders > 0) << wheel->gameObject().Name();
    }
}

TEST_P(VehicleDamageTest, HardImpactsTearPartsOffUntilTheVehicleDies) {
    VehicleWorld world(GetParam());
    world.Place({0, 0.3f, 80});
    // The throws below land it sliding sideways, which the drift detector would push along; this
    // measures the impacts alone.
    world.Vehicle().GetComponent<Drifter>()->AllowDrift = false;
    VehicleBody& body = *world.Vehicle().GetComponentInChildren<VehicleBody>();
    // Read before the first impact, so the thresholds at the end work from the full number of
    // parts.
    const int registered = body.bodyPartsCount;
    MessageLog<Messages::WarningLightMessage> lights(world.Manager());
    MessageLog<Messages::BodyPartMessageRemove> removals(world.Manager());
    MessageLog<Messages::BodyPartMessageDisplay> displays(world.Manager());
    MessageLog<Messages::CameraMessage> cameras(world.Manager());
    world.StartRun();

    // Driven into the wall (z = 249) at full speed.
    while (world.Vehicle().transform().Position().z < 240) world.Frames(1);
    // Taken at z = 240, before the nose reaches the wall, so the crash has not yet slowed the
    // vehicle.
    const float impactSpeed = world.Controller().Speed();
    world.Seconds(1.5f);
    // Saved apart from the later total, to show that a crash at driving speed breaks joints
    // without the help of the throws.
    const size_t lostToTheWall = removals.seen.size();
    ExpectWheelsHeldByTheirParts(world);

    // Then thrown at it at 50 km/h through the air (so the tyres do not brake it) backwards, on each
    // side and head on, and dropped on its roof, until it dies.
    struct Impact {
        const char* what;
        glm::vec3 position;
        // Degrees, passed on as the y and z Euler angles. The velocity keeps pointing along +z, so
        // it is the yaw that chooses which side meets the wall.
        float yaw, roll;
        glm::vec3 velocity;
    };
    // 50 km/h is about 13.9 m/s. From z = 244.5 the origin is 4.5 m from the wall, a distance
    // covered in about a third of a second, well within the 1.5 s simulated after each throw.
    const float v = 50 / 3.6f;
    // The side throws start closer to the wall, at 246 instead of 244.5. The roof case has no
    // starting velocity and is set at z = 200, away from the wall, so that gravity alone makes the
    // impact.
    const Impact impacts[] = {
        {"rear", {0, 1.2f, 244.5f}, 180, 0, {0, 0, v}},    {"left side", {0, 1.2f, 246}, 90, 0, {0, 0, v}},
        {"right side", {0, 1.2f, 246}, -90, 0, {0, 0, v}}, {"roof", {0, 6, 200}, 0, 180, {0, 0, 0}},
        {"front", {0, 1.2f, 244.5f}, 0, 0, {0, 0, v}},
    };
    // Three rounds of five impacts allow at most 15 throws. A vehicle that outlives them all fails
    // the check for the Dead state below.
    for (int round = 0; round < 3 && world.Manager().GameState() == States::Running; ++round) {
        for (const Impact& impact : impacts) {
            // Death can come in the middle of a round, so the state is checked before each throw
            // as well as before each round. Otherwise a dead vehicle would be thrown again.
            if (world.Manager().GameState() != States::Running) break;
            SCOPED_TRACE(impact.what);
            Engine::Rigidbody& chassis = *world.Vehicle().GetComponent<Engine::Rigidbody>();
            world.Vehicle().transform().SetPositionAndRotation(
                impact.position, Engine::QuaternionFromEuler({0, impact.yaw, impact.roll}));
            chassis.SetVelocity(impact.velocity);
            // Clears the spin left by the previous impact, so that the vehicle meets the wall with
            // the side the case names.
            chassis.SetAngularVelocity(glm::vec3(0.0f));
            world.Seconds(1.5f);
            ExpectWheelsHeldByTheirParts(world);
        }
    }
    std::printf("[ tuning ] %s: wall at %.1f km/h tore off %zu parts; %zu of %d lost before it died\n",
                GetParam(), impactSpeed, lostToTheWall, removals.seen.size(), registered);
    EXPECT_GT(impactSpeed, 30) << "full speed at the wall";
    EXPECT_GE(lostToTheWall, 1u) << "joints broke by force";
    ASSERT_FALSE(lights.seen.empty());
    EXPECT_EQ(lights.seen.front(), WarningLightType::Warning) << "the first loss lights the warning lamp";
    // Critical from the loss that leaves fewer than a third (12 - 9 = 3 < 4), which also kills it.
    auto critical = std::find(lights.seen.begin(), lights.seen.end(), WarningLightType::Critical);
    // Must pass before the count below, which uses this iterator as the end of its range. Without
    // a Critical message the count would silently run over the whole log.
    ASSERT_NE(critical, lights.seen.end());
    // For 12 registered parts this is 12 - 4 + 1 = 9 warnings ahead of the first Critical, which
    // fits one warning for each loss including the fatal ninth. The division rounds down, so 10
    // parts give 10 - 3 + 1 = 8.
    EXPECT_EQ(std::count(lights.seen.begin(), critical, WarningLightType::Warning),
              registered - registered / 3 + 1);
    // The break that kills the vehicle is announced but not shown: the death silences every part.
    EXPECT_GE(displays.seen.size() + 1, removals.seen.size()) << "natural breaks show the part-lost text";
    EXPECT_EQ(world.Manager().GameState(), States::Dead) << "fewer than a third of the parts left";
    EXPECT_TRUE(world.Controller().IsDead());
    // Death must release the parts that no impact had torn off, so the tagged search is used to
    // cover those lost early and those lost at the end.
    for (auto* part : AllParts(world)) {
        EXPECT_EQ(part->transform().Parent(), nullptr) << part->gameObject().Name() << " flew off";
    }
    ExpectWheelsHeldByTheirParts(world);
    // The camera message is looked for only after this further wait. Its log was opened before the
    // run, so the match may lie anywhere among the camera messages.
    world.Seconds(1.2f);
    EXPECT_THAT(cameras.seen, ::testing::Contains("deadplayer"));
}

TEST_P(VehicleDamageTest, ABumpAtTownSpeedHoldsButAHardHitTearsTheBumperOff) {
    const std::pair<float, bool> cases[] = {{20, false}, {45, true}};  // km/h, bumper lost
    for (auto [speed, lost] : cases) {
        SCOPED_TRACE(speed);
        VehicleWorld world(GetParam());
        world.Place({0, 0.3f, 200});
        world.StartRun();
        world.Seconds(1);
        // Opened after the first second of the run, so that only losses caused by the throw are
        // counted.
        MessageLog<Messages::BodyPartMessageRemove> removals(world.Manager());
        // Thrown nose first at the wall, clear of the ground so the tyres do not brake it.
        world.Vehicle().transform().SetPositionAndRotation({0, 1.2f, 244.5f}, glm::quat(1, 0, 0, 0));
        auto& chassis = *world.Vehicle().GetComponent<Engine::Rigidbody>();
        // The two cases give about 5.6 m/s and 12.5 m/s, which puts the strength of the bumper's
        // joint between those speeds.
        chassis.SetVelocity({0, 0, speed / 3.6f});
        chassis.SetAngularVelocity(glm::vec3(0.0f));
        world.Seconds(1.5f);
        // The hard hit only needs the bumper among the lost parts and lets others go too. The mild
        // one must cost no part at all.
        if (lost) {
            EXPECT_THAT(removals.seen, ::testing::Contains("FrontBumper"));
        } else {
            EXPECT_THAT(removals.seen, ::testing::IsEmpty());
        }
    }
}

TEST(VehiclePartFlashTest, APartTornOffByAnImpactFlashesOneBrokenOnRequestDoesNot) {
    struct Case {
        const char* what;
        bool batteryLowFirst;  // a BatteryLow message before the impact
        bool flashes;
    };
    const Case cases[] = {{"torn off by the wall", false, true}, {"after a battery warning", true, false}};
    for (const Case& test : cases) {
        SCOPED_TRACE(test.what);
        VehicleWorld world("Buggy");
        world.Place({0, 0.3f, 200});
        world.StartRun();
        world.Seconds(1);
        // The message breaks nothing by itself, as the kill table further down also checks, but a
        // part torn off afterwards must no longer flash.
        if (test.batteryLowFirst) world.Publish<Messages::BodyPartKillMessage>(BodyPartKillType::BatteryLow);
        // Looked up while the bumper is still attached, because the path from the vehicle stops
        // leading to it once it loses its parent. The reference stays usable for the checks after
        // the break.
        Engine::GameObject& bumper = world.Vehicle().transform().Find("Body/FrontBumper")->gameObject();
        auto* animator = bumper.GetComponent<Engine::Animator>();
        ASSERT_NE(animator, nullptr);
        EXPECT_FALSE(animator->Enabled()) << "off until the part breaks";
        world.Vehicle().transform().SetPositionAndRotation({0, 1.2f, 244.5f}, glm::quat(1, 0, 0, 0));
        auto& chassis = *world.Vehicle().GetComponent<Engine::Rigidbody>();
        chassis.SetVelocity({0, 0, 45 / 3.6f});
        chassis.SetAngularVelocity(glm::vec3(0.0f));
        // Keeps the peak of the flash, since the value is back at 0 by the end and a single
        // reading there could not tell the two cases apart.
        float brightest = 0;
        // 90 frames are 1.5 s at 60 frames a second, sampled after each one so that a short peak
        // is not missed.
        for (int frame = 0; frame < 90; ++frame) {
            world.Frames(1);
            brightest = std::max(brightest, bumper.GetComponent<Engine::MeshRenderer>()->material().GetFloat(
                                                Vehicle::VehiclePartCollision::FlashAmount));
        }
        ASSERT_EQ(bumper.transform().Parent(), nullptr) << "the bumper came off";
        EXPECT_EQ(animator->Enabled(), test.flashes);
        // An exact comparison: the flash has to reach full strength in some sampled frame, and
        // without a flash the value may not leave zero even once.
        EXPECT_EQ(brightest, test.flashes ? 1.0f : 0.0f);
        EXPECT_EQ(bumper.GetComponent<Engine::MeshRenderer>()->material().GetFloat(
                      Vehicle::VehiclePartCollision::FlashAmount),
                  0.0f)
            << "the flash ends restored";
    }
}

TEST_P(VehicleDamageTest, LandingOnTheRoofFromSixMetresTearsTheRoofOff) {
    VehicleWorld world(GetParam());
    // A roll of 180 degrees puts the roof underneath, so it takes the landing first. The log is
    // opened before any time passes, and the 3 s cover both the fall and the landing.
    world.Place({0, 6.0f, -60}, {0, 0, 180});
    MessageLog<Messages::BodyPartMessageRemove> removals(world.Manager());
    world.StartRun();
    world.Seconds(3);
    std::printf("[ tuning ] %s: roof landing from 6 m tore off %zu parts\n", GetParam(),
                removals.seen.size());
    EXPECT_THAT(removals.seen, ::testing::Contains("Roof"));
}

TEST_P(VehicleDamageTest, LandingOnAThinRoadAtTopSpeedItStaysOnTop) {
    // A road of two triangles (no thickness) 10 m up, and the car thrown onto it at 80 km/h, on its
    // wheels falling at up to 22 m/s or on its roof: the parts welded to it are swept as they move.
    struct Throw {
        bool onTheRoof;
        float fallSpeed;
    };
    // (Landing on its roof any faster, the truck still ends up under such a road: Bullet sweeps no
    // body of several colliders, and the roof tears off first.)
    const Throw throws[] = {{false, 6}, {false, 14}, {false, 22}, {true, 6}};
    for (const Throw& thrown : throws) {
        SCOPED_TRACE(std::string(thrown.onTheRoof ? "on its roof at " : "on its wheels at ") +
                     std::to_string(thrown.fallSpeed));
        VehicleWorld world(GetParam());
        const float roadHeight = 10;
        auto mesh = std::make_shared<Engine::Mesh>();
        // A flat square of 60 by 60 m around the object's origin. With the road placed at z = 100
        // it reaches from z = 70 to z = 130.
        mesh->vertices = {{-30, 0, -30}, {-30, 0, 30}, {30, 0, 30}, {30, 0, -30}};
        mesh->triangles = {0, 1, 2, 0, 2, 3};
        mesh->MarkChanged();
        Engine::GameObject* road = world.runtime.CreateGameObject("ThinRoad");
        road->transform().SetPosition({0, roadHeight, 100});
        road->SetLayer(world.runtime.Layers().NameToLayer("GROUND"));
        road->AddComponent<Engine::MeshCollider>()->SetSharedMesh(mesh);
        // The car starts on the ordinary ground, away from the road, and gets one second there
        // before it is moved above the road and thrown.
        world.Place({0, 0.3f, 0});
        world.Vehicle().GetComponent<Drifter>()->AllowDrift = false;
        world.StartRun();
        world.Seconds(1);
        world.Vehicle().transform().SetPositionAndRotation(
            {0, roadHeight + 1.5f, 90},
            Engine::QuaternionFromEuler({0, 0, thrown.onTheRoof ? 180.0f : 0.0f}));
        auto& chassis = *world.Vehicle().GetComponent<Engine::Rigidbody>();
        // 80 km/h is 22.2 m/s, or about 33 m in the 1.5 s that follow. From z = 90 that ends near
        // 123, still short of the road's far edge at 130. Falling at 22 m/s it drops about 0.37 m
        // in a sixtieth of a second, far more than the thickness of the road.
        chassis.SetVelocity({0, -thrown.fallSpeed, 80 / 3.6f});
        chassis.SetAngularVelocity(glm::vec3(0.0f));
        world.Seconds(1.5f);
        // Standing, the car's origin is a little under the road (its wheels' centres are above it).
        EXPECT_GT(world.Vehicle().transform().Position().y, roadHeight - 0.5f);
        if (thrown.onTheRoof) continue;  // parts torn off a roof landing may still fall through
        // Uses the tagged search so that a part knocked off by a landing on the wheels must have
        // stayed above the road as well.
        for (auto* part : AllParts(world)) {
            EXPECT_GT(part->transform().Position().y, roadHeight - 0.5f) << part->gameObject().Name();
        }
    }
}

TEST(VehiclePartKillTest, EveryKillKindDoesWhatItSays) {
    struct Case {
        BodyPartKillType kind;
        bool partsBreak;  // unparented and loose
        bool partsDead;   // IsAlive cleared
        bool announced;   // BodyPartMessageRemove for each
        bool batteryDead;
    };
    // The rows separate effects that might seem to go together. ForceKillNoMessage breaks the
    // parts without announcing them, ForceKillDontBreak clears IsAlive but leaves the parts in
    // place, and the two battery kinds do not touch the parts.
    const Case cases[] = {
        {BodyPartKillType::ForceKill, true, true, true, false},
        {BodyPartKillType::None, true, true, true, false},
        {BodyPartKillType::PlayerDead, true, true, true, false},
        {BodyPartKillType::ForceKillNoMessage, true, true, false, false},
        {BodyPartKillType::ForceKillDontBreak, false, true, false, false},
        {BodyPartKillType::BatteryDead, false, false, false, true},
        {BodyPartKillType::BatteryLow, false, false, false, false},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(static_cast<int>(test.kind));
        VehicleWorld world("Buggy");
        world.Place({0, 0.3f, 0});
        world.StartRun();
        world.Seconds(0.5f);
        // Collected before the message, because after a breaking kill the same search would find
        // nothing and the checks below would pass without testing anything.
        auto parts = Parts(world);
        MessageLog<Messages::BodyPartMessageRemove> removals(world.Manager());
        MessageLog<Messages::BodyPartMessageDisplay> displays(world.Manager());
        world.Publish<Messages::BodyPartKillMessage>(test.kind);
        world.Frames(2);
        for (VehiclePartCollision* part : parts) {
            EXPECT_EQ(part->transform().Parent() == nullptr, test.partsBreak) << part->gameObject().Name();
            EXPECT_EQ(!part->IsAlive, test.partsDead) << part->gameObject().Name();
            EXPECT_EQ(part->gameObject().GetComponent<Engine::FixedJoint>() == nullptr, test.partsBreak);
            EXPECT_FALSE(part->gameObject().GetComponent<Engine::Animator>()->Enabled())
                << "no flash on request";
        }
        // Once two thirds are gone the body dies and the rest fall off silently.
        if (test.announced) {
            // A lower bound, since the parts that fall after the death are not announced. With 12
            // parts at least 12 - 4 = 8 removals are required.
            EXPECT_GE(removals.seen.size(), parts.size() - parts.size() / 3);
        } else {
            EXPECT_TRUE(removals.seen.empty());
        }
        // Death follows the announced losses and not the breaking as such: ForceKillNoMessage
        // strips the vehicle bare and the game state must still not be Dead.
        EXPECT_EQ(world.Manager().GameState() == States::Dead, test.announced);
        EXPECT_TRUE(displays.seen.empty()) << "breaks on request never show the part-lost text";
        EXPECT_EQ(world.Controller().batteryDead, test.batteryDead);
        if (test.partsBreak) {
            // Counts the wheels still found below the vehicle. A wheel that came off has no parent
            // and is not reached, so zero means that all of them went.
            int looseWheels = 0;
            for (auto* wheel : world.Vehicle().GetComponentsInChildren<Engine::WheelCollider>(true)) {
                (void)wheel;
                ++looseWheels;
            }
            EXPECT_EQ(looseWheels, 0) << "every wheel went with its parts";
        }
    }
}

TEST(VehiclePartKillTest, APartThatBrokeByItsJointIsNotBrokenAgainInTheSameFrame) {
    VehicleWorld world("Buggy");
    world.Place({0, 0.3f, 0});
    world.StartRun();
    world.Seconds(0.5f);
    MessageLog<Messages::BodyPartMessageRemove> removals(world.Manager());
    // The first part found. The test relies only on its being one of the body's parts, not on
    // which one it is.
    VehiclePartCollision* bumper = Parts(world).front();
    // As the physics step does: the break callback comes while the broken joint is still there.
    bumper->OnJointBreak(200000);
    // No frame runs between the joint callback and this message, so the part meets both reasons to
    // break within one frame.
    world.Publish<Messages::BodyPartKillMessage>(BodyPartKillType::ForceKill);
    // ForceKill announces other parts too, so only entries with this part's name are counted. A
    // count of 2 would mean that it was broken twice.
    EXPECT_EQ(std::count(removals.seen.begin(), removals.seen.end(), bumper->gameObject().Name()), 1);
    EXPECT_FALSE(bumper->IsAlive);
}

TEST(FrontColliderTest, StuckAgainstTheStepItReversesForASecond) {
    VehicleWorld world("Buggy");
    world.Place({-36, 0.3f, 0}, {0, -90, 0});
    world.StartRun();
    bool reversed = false;
    float reverseSpeed = 0;
    // Waits up to 8 s and leaves at the first frame of reversing, so that the times below are
    // measured from the start of the manoeuvre.
    for (int frame = 0; frame < 8 * 60 && !reversed; ++frame) {
        world.Frames(1);
        reversed = world.Controller().IsReversing();
    }
    ASSERT_TRUE(reversed) << "the nose rests against the step";
    world.Seconds(0.8f);
    // Projecting the velocity on the forward axis gives a signed speed, so that backing away reads
    // as negative.
    reverseSpeed = glm::dot(world.Vehicle().GetComponent<Engine::Rigidbody>()->Velocity(),
                            world.Vehicle().transform().Forward());
    EXPECT_LT(reverseSpeed, 0) << "backing away";
    // Brings the time since the start of reversing to 0.8 + 0.4 = 1.2 s, just past the one second
    // it may last.
    world.Seconds(0.4f);
    EXPECT_FALSE(world.Controller().IsReversing()) << "one second of reverse";
    EXPECT_EQ(world.Controller().Throttle(), 1);
}

TEST(FrontColliderTest, OnlyStaticSceneryBelowFiveKilometresAnHourAsksForReverse) {
    struct Case {
        const char* what;
        const char* other;  // object path in the world, or "own" for the vehicle's front bumper
        float speed;
        bool reverses;
    };
    // The values 4.9 and 5.0 pin the limit as strictly below 5. The bumper case stands still,
    // which shows that a low speed alone does not start a reverse.
    const Case cases[] = {
        {"the step at 4.9 km/h", "Step", 4.9f, true},
        {"the step at 5.0 km/h", "Step", 5.0f, false},
        {"its own bumper", "own", 0.0f, false},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.what);
        VehicleWorld world("Buggy");
        world.Place({0, 0.3f, 0});
        world.StartRun();
        world.Frames(2);
        auto& controller = world.Controller();
        // Sets the speed by hand. No frame runs between this and the trigger call, so the collider
        // decides on exactly this value and not on one measured from the motion.
        controller.SetPhysics(0, 0, glm::vec3(0.0f), glm::vec3(0.0f), test.speed,
                              world.Vehicle().transform().Position(), 0);
        // "own" is a marker and not a path. It is turned into a std::string because comparing two
        // char pointers would compare addresses instead of text.
        Engine::GameObject* other =
            std::string(test.other) == "own"
                ? &world.Vehicle().transform().Find("Body/FrontBumper")->gameObject()
                : &world.Manager().CurrentGameWorld->transform().Find(test.other)->gameObject();
        auto* nose =
            world.Vehicle().transform().Find("Nose")->gameObject().GetComponent<Vehicle::FrontCollider>();
        // Calls the handler directly, so no real contact is needed. Either object must carry a
        // BoxCollider, since the result of the lookup is dereferenced.
        nose->OnTriggerStay(*other->GetComponent<Engine::BoxCollider>());
        EXPECT_EQ(controller.IsReversing(), test.reverses);
    }
}

}  // namespace
}  // namespace Kestrane
