/*
 * Checks what accompanies the vehicle without driving it: wheel dust, boost flames, wheel models
 * and the compass. The tests build their own world, place the car, then drive it, publish hub
 * messages or call a component directly, and read particle systems and positions back. Nothing is
 * shared between tests, so their order is free. The compass is tried on one template, the others
 * on both.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/GameObject.h"
#include "engine/physics/WheelCollider.h"
#include "engine/render/ParticleSystem.h"
#include "support/VehicleWorld.h"
#include "tests/support/RecordingCrashReporter.h"
#include "vehicle/Compass.h"
#include "vehicle/SpeedParticle.h"
#include "vehicle/VehiclePartCollision.h"
#include "vehicle/WheelParticle.h"

namespace Kestrane {
namespace {

using Common::BodyPartKillType;
using Common::PowerUpType;
using Common::WheelOffGround;
using Testing::VehicleWorld;

// Holds no state; it carries the template name that GetParam() hands to the world of the test.
class VehicleAccessoriesTest : public ::testing::TestWithParam<const char*> {};

INSTANTIATE_TEST_SUITE_P(Templates, VehicleAccessoriesTest, ::testing::Values("Buggy", "Truck"));

// Looks the dust up by its path from the vehicle's root, so "WheelRearLeft" needs a child
// "WheelRearLeft/Dust" with a particle system on it. The reference lasts no longer than the world.
Engine::ParticleSystem& DustOf(VehicleWorld& world, const char* wheel) {
    auto* dust = world.Vehicle().transform().Find(std::string(wheel) + "/Dust");
    EXPECT_NE(dust, nullptr);
    return *dust->gameObject().GetComponent<Engine::ParticleSystem>();
}

TEST_P(VehicleAccessoriesTest,
       TheDustFlowsBetweenAbout3And71KmhOnTheGroundAndStopsForGoodWhenTheWheelComesOff) {
    VehicleWorld world(GetParam());
    world.Place({0, 0.3f, 0});
    Engine::ParticleSystem& dust = DustOf(world, "WheelRearLeft");
    auto* wheelDust = dust.gameObject().GetComponent<WheelParticle>();
    // The cases sit close on either side of both limits: 2 km/h makes 1.4 and is too slow where
    // 2.1 flows, and 49.7 still flows where 50.4 does not.
    struct Case {
        int kmh;
        bool flows;
    };
    // The dust's share of the speed is 0.7: 3 km/h makes 2.1, 71 makes 49.7, 72 makes 50.4. The
    // controller reports the real speed every frame, so the table speaks to the dust directly.
    for (const Case& c : {Case{2, false}, Case{3, true}, Case{71, true}, Case{72, false}, Case{75, false}}) {
        SCOPED_TRACE(c.kmh);
        wheelDust->handleGameMessage(Messages::SpeedMessage(world.sender, c.kmh));
        wheelDust->Update();  // starts the dust
        wheelDust->Update();  // and gives it its speed
        EXPECT_EQ(dust.IsPlaying(), c.flows);
        if (c.flows) {
            EXPECT_NEAR(dust.startSpeed, c.kmh * 0.7f, 1e-4f);
        }
    }
    // Driving: the dust flows once the car rolls, and stops while the rear wheels are in the air.
    world.StartRun();
    // The last case of the table left the dust stopped, so dust playing after this drive was
    // started by the controller's own speed reports.
    world.Seconds(2);
    EXPECT_TRUE(dust.IsPlaying());
    // The speed is cut to whole km/h, as in the table's messages. The tolerance of 1.5 is about 2
    // km/h of car speed, which leaves room for the car to change speed between the report and this
    // reading.
    EXPECT_NEAR(dust.startSpeed, static_cast<int>(world.Controller().Speed()) * 0.7f, 1.5f);
    world.Publish<Messages::WheelsOffGroundMessage>(
        Messages::WheelsOffGroundMessageBody(WheelOffGround::RearStart));
    // Updated by hand, so no world frame passes between the message and the check.
    wheelDust->Update();
    EXPECT_FALSE(dust.IsPlaying()) << "the rear wheels are in the air";
    world.Publish<Messages::WheelsOffGroundMessage>(
        Messages::WheelsOffGroundMessageBody(WheelOffGround::RearEnd));
    world.Frames(1);
    EXPECT_TRUE(dust.IsPlaying());

    // The rear right wheel hangs on its fender alone: breaking it takes the wheel off.
    Engine::ParticleSystem& offDust = DustOf(world, "WheelRearRight");
    // The dust has to be flowing before the wheel goes, or finding it stopped afterwards would
    // prove nothing.
    ASSERT_TRUE(offDust.IsPlaying());
    auto* fender = world.Vehicle()
                       .transform()
                       .Find("Body/FenderRearRight")
                       ->gameObject()
                       .GetComponent<Vehicle::VehiclePartCollision>();
    // The fender is broken rather than the wheel, so the loss has to travel from part to wheel to
    // dust, and gets two frames to do it.
    fender->KillPart(false, false, false);
    world.Frames(2);
    EXPECT_FALSE(offDust.IsPlaying());
    // Dust in the air stops too but comes back; the cleared flag tells a lost wheel from a lifted
    // one.
    EXPECT_FALSE(offDust.gameObject().GetComponent<WheelParticle>()->alive);
    EXPECT_TRUE(dust.IsPlaying()) << "the other wheel's dust flows on";
}

// The checks follow the messages with no frame between them, so the flames have to react while the
// message is being delivered.
TEST_P(VehicleAccessoriesTest, TheBoostFlamesBurnFromTheBoostToItsEndAndNeverAfterTheVehiclesDeath) {
    VehicleWorld world(GetParam());
    world.Place({0, 0.3f, 0});
    auto* flames = world.Vehicle().GetComponentInChildren<Vehicle::SpeedParticle>();
    ASSERT_NE(flames, nullptr);
    auto& effect = *flames->gameObject().GetComponent<Engine::ParticleSystem>();
    EXPECT_FALSE(effect.IsPlaying());
    world.Publish<Messages::PowerUpMessage>(Messages::PowerUpMessageBody(PowerUpType::Boost));
    EXPECT_TRUE(effect.IsPlaying());
    // Another pickup during the boost must leave the flames burning; BoostEnd is what puts them
    // out.
    world.Publish<Messages::PowerUpMessage>(Messages::PowerUpMessageBody(PowerUpType::Battery));
    EXPECT_TRUE(effect.IsPlaying());
    world.Publish<Messages::PowerUpMessage>(Messages::PowerUpMessageBody(PowerUpType::BoostEnd));
    EXPECT_FALSE(effect.IsPlaying());
    // The flames are already out when the vehicle dies, so the boost published next is what could
    // light them, and must not.
    world.Publish<Messages::BodyPartKillMessage>(BodyPartKillType::PlayerDead);
    world.Publish<Messages::PowerUpMessage>(Messages::PowerUpMessageBody(PowerUpType::Boost));
    EXPECT_FALSE(effect.IsPlaying());
}

TEST_P(VehicleAccessoriesTest, TheWheelModelsStayOnTheGroundUnderTheirWheels) {
    VehicleWorld world(GetParam());
    world.Place({0, 0.3f, 0});
    world.StartRun();
    world.Seconds(3);
    for (auto* wheel : world.Vehicle().GetComponentsInChildren<Engine::WheelCollider>()) {
        SCOPED_TRACE(wheel->gameObject().Name());
        Engine::WheelHit hit;
        // Without ground contact the hit would hold no road height to compare with, so the test
        // stops here for a wheel in the air.
        ASSERT_TRUE(wheel->GetGroundHit(hit));
        // The model is taken as the wheel's first child; putting another child before it would
        // make this measure the wrong object.
        const glm::vec3 model = wheel->transform().GetChild(0).Position();
        // The model's centre less the radius is the bottom of the tyre. With a radius of 0.4 on a
        // road at height 0, the centre has to be at 0.4, within a centimetre.
        EXPECT_NEAR(model.y - wheel->radius, hit.point.y, 0.01f) << "the tyre touches the road";
    }
}

TEST(CompassTest, ThePowerUpNearestWithin40MetresIsPointedAtAndATieKeepsTheFirst) {
    VehicleWorld world("Buggy");
    auto reporter = std::make_unique<Engine::Testing::RecordingCrashReporter>();
    // Taken before the move below hands the reporter to the platform, which owns it from then on.
    auto* crashes = reporter.get();
    world.platform->SetCrashReporter(std::move(reporter));
    world.Place({0, 0.3f, 0});
    auto* compass = world.Vehicle().GetComponentInChildren<Vehicle::Compass>();
    ASSERT_NE(compass, nullptr);
    const glm::vec3 car = world.Vehicle().transform().Position();
    // Distances are laid out along x from the car position read above, so they hold as long as no
    // frame runs and moves the car.
    auto at = [&](const char* name, float distance) {
        Engine::GameObject* object = world.runtime.CreateGameObject(name);
        object->transform().SetPosition(car + glm::vec3(distance, 0, 0));
        return object;
    };
    // The limit is inclusive: 40 m is still found, 40.1 m is not, even when nothing else is in the
    // list.
    Engine::GameObject* near40 = at("At40", 40.0f);
    Engine::GameObject* far = at("At40.1", 40.1f);
    EXPECT_EQ(compass->GetByDistance({near40, far}), near40);
    EXPECT_EQ(compass->GetByDistance({far}), nullptr);
    Engine::GameObject* first = at("First", 12.0f);
    Engine::GameObject* second = at("Second", 12.0f);
    EXPECT_EQ(compass->GetByDistance({first, second, far}), first);
    // One error in total: the tie is reported, while the earlier lookups reported nothing. The
    // assertion also guards the index below.
    ASSERT_EQ(crashes->Errors.size(), 1u);
    EXPECT_NE(crashes->Errors[0].Message.find("two power-ups"), std::string::npos);
}

}  // namespace
}  // namespace Kestrane
