// The battery gauge as the run's clock, in the real game scene: a drive that finds no battery ends
// by the battery 25 s after the car starts (the car brakes to a stop, then the end screen), a
// battery taken while the car coasts revives it, boosting drains it 1.5 times as fast, and with the
// battery switched off for the run the gauge stands still while the vehicle still hears it.
#include "ui/hud/BatterySlider.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "GaugeRun.h"
#include "app/SessionTally.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/UIParticle.h"

namespace Kestrane::UI {
namespace {

using Common::BodyPartKillType;
using Common::PowerUpType;
using GameStates = GameManager::GameStates;
using Testing::GaugeRun;
// The tolerances below are multiples of this step: an event can only be seen at a frame's end, so
// an exact time may be met a frame or two late.
constexpr float Frame = App::HeadlessDriver::FrameSeconds;

// Looks the gauge up by its path below the gauges object, so the scene must keep the names
// "Battery" and "BatterySlider". The reference belongs to the run and must not outlive it.
Engine::UI::Slider& BatteryGauge(GaugeRun& run) {
    return *run.Gauges()
                .transform()
                .Find("Battery/BatterySlider")
                ->gameObject()
                .GetComponent<Engine::UI::Slider>();
}

TEST(BatterySliderTest, ADriveThatFindsNoBatteryEndsByTheBattery25SecondsInBrakingToAStop) {
    // GaugeRun switches off battery and boost pick-ups before each frame, so nothing on the road
    // can refill the gauge. The stall timer stays in, since this car drives.
    GaugeRun run({.autopilot = "drive", .withoutPickups = true});
    Engine::UI::Slider& gauge = BatteryGauge(run);
    Vehicle::VehicleController& vehicle = run.Vehicle();
    EXPECT_FLOAT_EQ(gauge.MaxValue(), vehicle.BatteryLife()) << "the gauge holds the vehicle's capacity";

    run.Seconds(10);
    // Now() counts from the start-up battery, not from the start of the session, which is why the
    // two add up to 25: at 10 s about 15 s are left.
    EXPECT_NEAR(gauge.Value(), 25 - run.Now(), 2 * Frame) << "a second of battery per second of driving";
    EXPECT_FLOAT_EQ(vehicle.BatteryLifeCurrent, gauge.Value()) << "the vehicle hears what is left";

    // Ten seconds are already played, so the limit reaches to about 30 s and leaves 5 s of slack
    // beyond the expected end.
    ASSERT_TRUE(run.Until([&] { return !run.TimesOf(BodyPartKillType::BatteryDead).empty(); }, 20));
    EXPECT_NEAR(run.TimesOf(BodyPartKillType::BatteryDead).front(), 25.0f, 2 * Frame)
        << "empty at 0.1 s left, dead 0.1 s later";
    // A flat battery does not end the run by itself: the state has to stay Running while the car
    // brakes, and the next loop waits for it to change.
    ASSERT_EQ(run.Manager().GameState(), GameStates::Running);
    const float speedAtPowerOut = vehicle.Speed();
    EXPECT_GT(speedAtPowerOut, 10.0f) << "the car was driving when the battery died";

    // Holds the lowest speed so far, not that of the last frame, so a slow creep upwards is caught
    // as well. With a minimum of 8, a frame at 8.9 passes and one at 9.1 fails.
    float slowest = speedAtPowerOut;
    bool slowedDown = true;
    bool noTorque = true;
    int frames = 0;
    // The lambda runs before each frame and once more after the last, so it samples every frame of
    // the braking, starting with the one in which the battery died.
    ASSERT_TRUE(run.Until(
        [&] {
            slowedDown &= vehicle.Speed() <= slowest + 1.0f;  // bumps aside, it only slows down
            slowest = std::min(slowest, vehicle.Speed());
            // Checked only after the minimum is updated, so the speed at the moment of death
            // counts in the check for a full stop below.
            if (run.Manager().GameState() != GameStates::Running) return true;
            // From the first physics step on the flat battery.
            if (++frames > 2) noTorque &= vehicle.CurrentTorque() == 0;
            return false;
        },
        15));
    EXPECT_TRUE(noTorque) << "no throttle on a flat battery";
    EXPECT_TRUE(slowedDown);
    EXPECT_EQ(run.Manager().GameState(), GameStates::Dead);
    EXPECT_LE(slowest, 2.0f) << "braked to a stop before it died";
    EXPECT_EQ(run.Manager().SessionStats.Reason, "battery");

    // The summary line is written later than the change to Dead, so it needs a wait of its own.
    ASSERT_TRUE(run.Until([&] { return !run.driver.FinishedRuns().empty(); }, 20)) << "the end screen came";
    nlohmann::json line = nlohmann::json::parse(run.driver.FinishedRuns().front());
    EXPECT_EQ(line["reason"], "battery");
    // The battery the vehicle gets at its start, which sets the run's clock to zero, is not
    // counted as a pick-up.
    EXPECT_EQ(line["batteryPickups"], 0);
    EXPECT_EQ(line["boosts"], 0);
}

TEST(BatterySliderTest, ABatteryTakenWhileTheDeadCarCoastsRevivesItAndRefillsTheGauge) {
    GaugeRun run({.autopilot = "drive", .withoutPickups = true});
    Vehicle::VehicleController& vehicle = run.Vehicle();
    // The battery dies at about 25 s, so 27 s is enough, and the car still has speed to roll into
    // the new battery.
    ASSERT_TRUE(run.Until([&] { return vehicle.batteryDead; }, 27));
    ASSERT_GT(vehicle.Speed(), 10.0f);
    // Where the coasting car will be in a moment.
    Engine::GameObject* car = run.Manager().Player();
    const glm::vec3 velocity = car->GetComponent<Engine::Rigidbody>()->Velocity();
    // 0.3 s of travel at the present velocity: at 20 units per second the battery lies 6 units
    // ahead, near enough that braking and steering hardly matter.
    const glm::vec3 ahead = car->transform().Position() + velocity * 0.3f;
    // It has to be laid through the run: Lay() notes the object as an exception, while any other
    // battery would be switched off before the next frame.
    Engine::Ref<Engine::GameObject> battery(run.Lay("PowerUpBattery", ahead));
    ASSERT_TRUE(run.Until([&] { return !vehicle.batteryDead; }, 3)) << "driven into the battery";
    EXPECT_FALSE(vehicle.Handbrake());
    EXPECT_NEAR(BatteryGauge(run).Value(), 25.0f, 2 * Frame) << "full again";

    // The speed at the moment of revival. Three seconds later the car must be faster, which
    // coasting alone would not give.
    const float slowest = vehicle.Speed();
    run.Seconds(3);
    EXPECT_EQ(run.Manager().GameState(), GameStates::Running) << "revived";
    EXPECT_GT(vehicle.Speed(), slowest) << "and driving again";
    EXPECT_NEAR(BatteryGauge(run).Value(), 22.0f, 0.2f) << "counting down again";
    // The run is still going, so the summary is made from the tally as it stands now instead of
    // being taken from the finished runs.
    nlohmann::json line = nlohmann::json::parse(run.session.SummaryLine(run.driver.Tally()));
    EXPECT_EQ(line["batteryPickups"], 1);
}

TEST(BatterySliderTest, BoostingDrainsItInTwoThirdsOfTheTimeAndSwitchedOffItStandsStill) {
    struct Case {
        const char* name;
        bool battery;
        bool boosting;  // a boost taken every 4 s keeps the boost on
        float deadAt;   // 0: never
    };
    // Boosting, the 24.9 s of charge above the empty mark drain at 1.5 per second in 16.6 s; the
    // 0.1 s from empty to dead is not shortened, which gives 16.7 s.
    const Case cases[] = {
        {"boosting all the way", true, true, (25.0f - 0.1f) / 1.5f + 0.1f},
        {"the battery off for the run", false, true, 0},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        GaugeRun run({.battery = test.battery, .withoutStallTimer = true});
        Engine::UI::Slider& gauge = BatteryGauge(run);
        auto* sparks = gauge.gameObject().GetComponentInChildren<Engine::UI::UIParticle>(true);
        ASSERT_NE(sparks, nullptr);
        EXPECT_FALSE(sparks->IsPlaying()) << "no sparks before a boost";
        Vehicle::VehicleController& vehicle = run.Vehicle();
        bool heard = true;
        float nextBoost = 0;
        // The result is ignored on purpose: the first case stops at the dead battery, the second
        // has to last the full 30 s.
        run.Until(
            [&] {
                if (!run.TimesOf(BodyPartKillType::BatteryDead).empty()) return true;
                if (run.Now() >= nextBoost) {
                    run.Take(PowerUpType::Boost);
                    // Adding to the planned time, not to Now(), keeps the boosts at 0, 4, 8 s and
                    // so on without drift. Four seconds is less than a boost lasts, so none runs
                    // out.
                    nextBoost += 4;
                }
                if (gauge.gameObject().GetComponent<BatterySlider>()->SliderEnabled()) {
                    heard &= vehicle.BatteryLifeCurrent == gauge.Value();
                    // The -1 is a marker no gauge value equals: the comparison in the next frame
                    // holds only if the gauge has written the value again.
                    vehicle.BatteryLifeCurrent = -1;  // rewritten every frame while it counts
                }
                return false;
            },
            30);
        EXPECT_TRUE(heard) << "the vehicle hears the gauge every frame";
        EXPECT_TRUE(run.TimesOf(PowerUpType::BoostEnd).empty()) << "each boost refilled the one before";
        if (test.deadAt > 0) {
            ASSERT_FALSE(run.TimesOf(BodyPartKillType::BatteryDead).empty());
            EXPECT_NEAR(run.TimesOf(BodyPartKillType::BatteryDead).front(), test.deadAt, 2 * Frame);
        } else {
            EXPECT_TRUE(run.TimesOf(BodyPartKillType::BatteryDead).empty());
            EXPECT_FLOAT_EQ(gauge.Value(), 25.0f) << "the gauge never moved";
            // The last boost was taken at 28 s and the loop ended at 30 s, so it is still on here;
            // 5 s more take the run well past its end.
            EXPECT_TRUE(sparks->IsPlaying()) << "sparks while boosting";
            EXPECT_GT(sparks->ParticleCount(), 5);
            run.Seconds(5);  // the last boost ends
            EXPECT_FALSE(sparks->IsPlaying()) << "and none after";
        }
    }
}

}  // namespace
}  // namespace Kestrane::UI
