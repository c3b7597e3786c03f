#include <gtest/gtest.h>

#include <string>

#include "engine/core/EulerAngles.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "support/MessageLog.h"
#include "support/VehicleWorld.h"
#include "terrain/PowerUpCollider.h"
#include "ui/tricks/RotationTrick.h"
#include "vehicle/VehicleBody.h"
#include "vehicle/VehiclePartCollision.h"

namespace Kestrane {
namespace {

using Testing::VehicleWorld;

/// A repair kit from its template, dropped over the standing vehicle with a camera above both, so
/// its trigger volume comes alive and the vehicle's own colliders take it.
void DropRepairKitOnto(VehicleWorld& world, Engine::GameObject& vehicle) {
    const glm::vec3 where = vehicle.transform().Position() - glm::vec3(0, 1, 0);
    Engine::GameObject* camera = world.runtime.CreateGameObject("Camera");
    auto* view = camera->AddComponent<Engine::Camera>();
    view->orthographic = true;
    view->orthographicSize = 20;
    view->farClipPlane = 500;
    camera->transform().SetPosition(where + glm::vec3(0, 100, 0));
    camera->transform().SetRotation(Engine::QuaternionFromEuler({90, 0, 0}));
    world.runtime.Instantiate(*world.runtime.Templates().Get("PowerUpPartFix"), where, glm::quat(1, 0, 0, 0));
}

TEST(VehicleRepairTest, ARepairKitReplacesADamagedVehicleInPlaceUprightWithItsHeadingAndSteering) {
    for (bool damaged : {true, false}) {
        SCOPED_TRACE(damaged ? "damaged" : "intact");
        VehicleWorld world("Buggy", 1, Engine::PlatformKind::Desktop);  // no auto-throttle: it stands
        world.Place({0, 0.3f, 0}, {0, 37, 0});
        world.StartRun();
        world.Seconds(1);
        world.Press(Common::ButtonType::Left);
        Engine::GameObject& before = world.Vehicle();
        Engine::Ref<Engine::GameObject> old(&before);
        if (damaged) {
            before.GetComponentInChildren<Vehicle::VehiclePartCollision>()->KillPart(false, true, false);
            world.Frames(1);
        }
        ASSERT_EQ(world.Controller().IsDamaged(), damaged);
        const glm::vec3 position = before.transform().Position();
        const float heading = world.Yaw();

        DropRepairKitOnto(world, before);
        world.Seconds(0.5f);

        EXPECT_EQ(static_cast<bool>(old), !damaged) << "only a damaged vehicle is replaced";
        Engine::GameObject& after = world.Vehicle();
        EXPECT_FALSE(world.Controller().IsDamaged());
        EXPECT_NEAR(after.transform().Position().x, position.x, 0.3f);
        EXPECT_NEAR(after.transform().Position().z, position.z, 0.3f);
        EXPECT_GT(after.transform().Up().y, 0.99f) << "upright";
        EXPECT_NEAR(world.Yaw(), heading, 1.0f);
        EXPECT_EQ(world.Controller().TurnWheelState, Common::ButtonType::Left);
        EXPECT_TRUE(world.Controller().LeftPressed);
    }
}

// The parts a car loses keep its "Player" tag, and those of a replaced car come before the new car
// among the tagged objects: a trick that looked the car up by its tag followed a lost part, and a
// bumper spinning on the road was paid as a flip every few frames.
TEST(VehicleRepairTest, AfterARepairTheTricksFollowTheNewCarNotAPartTheOldOneLost) {
    VehicleWorld world("Buggy", 1, Engine::PlatformKind::Desktop);
    world.Place({0, 0.3f, 0});
    world.StartRun();
    auto* flips = world.runtime.CreateGameObject("Tricks")->AddComponent<UI::Tricks::TrickVerticalLoopRoll>();
    world.Seconds(1);
    auto* lost = world.Vehicle().GetComponentInChildren<Vehicle::VehiclePartCollision>();
    lost->KillPart(false, true, false);
    world.Frames(1);
    DropRepairKitOnto(world, world.Vehicle());
    world.Seconds(0.5f);
    ASSERT_NE(lost->gameObject().transform().Parent(), &world.Vehicle().transform()) << "a new car";

    Testing::MessageLog<Messages::DisplayTextMessage> texts(world.Manager());
    world.Publish<Messages::WheelsOffGroundMessage>(
        Messages::WheelsOffGroundMessageBody(Common::WheelOffGround::FrontStart, 0, 0, 0));
    auto* tumbling = lost->gameObject().GetComponent<Engine::Rigidbody>();
    for (int frame = 0; frame < 60; ++frame) {
        tumbling->SetAngularVelocity(lost->gameObject().transform().Right() * 20.0f);
        world.Frames(1);
    }
    EXPECT_TRUE(texts.seen.empty()) << "the standing car made no flip";
    EXPECT_TRUE(flips->IsTracking()) << "it was counting";
}

}  // namespace
}  // namespace Kestrane
