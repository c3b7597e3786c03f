/*
 * Tests the dashboard's gauges in a loaded game: speed readout, rev needle, warning lamps and
 * distance, and the hiding of the whole dashboard after a death. The tests set the car's revs and
 * speed with Hold or send a game message, play a few frames and read what the scene objects show.
 * Gauges are checked after a frame, since they follow the car frame by frame, while lamps are
 * checked straight after the message that switches them.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "HudFixture.h"
#include "engine/anim/Animation.h"
#include "engine/ui/Text.h"
#include "ui/hud/DashboardLights.h"
#include "ui/hud/DashboardViewer.h"
#include "ui/hud/DistanceViewer.h"
#include "ui/hud/Speedometer.h"
#include "ui/hud/Tachometer.h"

namespace Kestrane::Testing {
namespace {

using Common::BodyPartKillType;
using Common::WarningLightType;

// Finds each gauge by its path in the scene at every call, so no test keeps a pointer to a part of
// the dashboard from the set-up.
class DashboardTest : public HudFixture {
protected:
    void SetUp() override {
        HudFixture::SetUp();
        Begin();
        Frames(30);  // the dashboard has slid in
    }
    UI::Tachometer& Tacho() { return *Ui("Hud/Dashboard/Tacho").GetComponent<UI::Tachometer>(); }
    /// The needle's turn off its resting angle, clockwise, in degrees.
    float NeedleAngle() {
        const float z = Ui("Hud/Dashboard/Tacho/Needle").transform().LocalEulerAngles().z;
        // The 370 keeps the operand positive and, with the 10 taken off again, moves the wrap away
        // from the resting angle. With a start of 135, z = 225 gives 280 - 10 = 270, and z =
        // 135.01 gives -0.01 instead of 359.99.
        return std::fmod(Tacho().startAngle - z + 370.0f, 360.0f) - 10.0f;  // within [-10, 350)
    }
    std::string Readout(const std::string& path) { return Ui(path).GetComponent<Engine::UI::Text>()->text; }
    bool Lit(const std::string& lamp) {
        return Ui("Hud/Dashboard/Tacho/Lamps/" + lamp + "/Lit").ActiveSelf();
    }
    // In the order warning, critical, battery, which the expected lists below share.
    std::vector<bool> Lamps() { return {Lit("Warning"), Lit("Critical"), Lit("Battery")}; }
};

TEST_F(DashboardTest, TheGameManagerShowsTheDashboardAndHandsItTheVehicle) {
    ASSERT_TRUE(Manager().Dashboard);
    EXPECT_TRUE(Manager().Dashboard->ActiveInHierarchy());
    EXPECT_EQ(Ui("Hud/Dashboard/Speed/Value").GetComponent<UI::Speedometer>()->vehicleController.Get(),
              &Car());
    EXPECT_EQ(Tacho().vehicleController.Get(), &Car());
    EXPECT_FLOAT_EQ(Tacho().startAngle, 135) << "the needle rests down on the left";

    // A repair puts a new vehicle in place of the old one: the gauges follow it.
    Vehicle::VehicleController* old = &Car();
    // The new car takes the place of the present one through a copy of its transform. The old
    // pointer is only compared afterwards, never followed.
    Manager().InstantiatePlayer(TransformCopy::Create(Manager().Player()->transform()));
    Frames(2);
    ASSERT_NE(&Car(), old);
    EXPECT_EQ(Ui("Hud/Dashboard/Speed/Value").GetComponent<UI::Speedometer>()->vehicleController.Get(),
              &Car());
    EXPECT_EQ(Tacho().vehicleController.Get(), &Car());
    Hold(3500, 64);
    Frames(1);
    EXPECT_EQ(Readout("Hud/Dashboard/Speed/Value"), "64");
}

TEST_F(DashboardTest, TheNeedleSweeps270DegreesAndShakesAtFullScaleWhenTheEngineOverRevs) {
    ASSERT_EQ(Car().MaxRPM, 7000);
    struct Case {
        int rpm;
        float angle;
    };
    // The angle is rpm / 7000 * 270, so 1750 rpm, a quarter of the scale, gives 67.5 degrees.
    for (const Case& c : {Case{0, 0}, Case{1750, 67.5f}, Case{3500, 135}, Case{7000, 270}}) {
        Hold(c.rpm, 40);
        Frames(2);
        EXPECT_NEAR(NeedleAngle(), c.angle, 0.01f) << c.rpm << " rpm";
    }
    // Above MaxRPM the value is held at 7000 and the needle trembles within the 5 degrees past
    // full scale.
    Hold(9500, 40);
    std::set<float> angles;
    for (int frame = 0; frame < 12; ++frame) {
        Frames(1);
        EXPECT_GE(NeedleAngle(), 270 - 0.01f);
        EXPECT_LE(NeedleAngle(), 275 + 0.01f);
        EXPECT_EQ(Tacho().rpm, 7000) << "shown at full scale";
        angles.insert(NeedleAngle());
    }
    // Eight different angles out of twelve leave room for chance repeats, yet a needle that stands
    // still or swings between two positions fails.
    EXPECT_GE(angles.size(), 8u) << "the shake changes every frame";
}

TEST_F(DashboardTest, AfterTheDeathTheNeedleFallsBackATwelfthOfFullScaleEachFrame) {
    // In the game the dashboard leaves the screen 0.2 s (12 frames) after the death; here it stays.
    Ui("Hud").GetComponent<UI::DashboardViewer>()->Dashboard = nullptr;
    Hold(7000, 40);
    Frames(2);
    ASSERT_EQ(Tacho().rpm, 7000);
    Send<Messages::BodyPartKillMessage>(BodyPartKillType::PlayerDead);
    ASSERT_TRUE(Car().IsDead());
    std::vector<int> shown;
    for (int frame = 0; frame < 14; ++frame) {
        Frames(1);
        shown.push_back(Tacho().rpm);
    }
    // 7000 / 12 is cut to 583, so twelve steps leave 7000 - 6996 = 4. The thirteenth frame must
    // stop at 0 and not go below it.
    for (size_t frame = 0; frame < 12; ++frame)
        EXPECT_EQ(shown[frame], 7000 - 583 * static_cast<int>(frame + 1));
    EXPECT_EQ(shown[12], 0);
    EXPECT_EQ(shown[13], 0);
    EXPECT_NEAR(NeedleAngle(), 0, 0.01f) << "back at rest";
}

TEST_F(DashboardTest, TheSpeedReadoutShowsWholeKilometresPerHourCutTowardZero) {
    struct Case {
        float speed;
        const char* shown;
    };
    // 87.95 tells cutting from rounding, which would show 88.
    for (const Case& c : {Case{0, "0"}, Case{0.9f, "0"}, Case{87.95f, "87"}, Case{131.2f, "131"}}) {
        Hold(2000, c.speed);
        Frames(1);
        EXPECT_EQ(Readout("Hud/Dashboard/Speed/Value"), c.shown) << c.speed << " km/h";
    }
}

TEST_F(DashboardTest, TheLampsOnlyComeOnUntilNoneClearsThemAndTheEndLightsThemAll) {
    auto& alarm = *Ui("Hud/Dashboard").GetComponent<Engine::Animation>();
    using Message = std::function<void()>;
    struct Case {
        const char* what;
        Message send;
        std::vector<bool> lit;  // warning, critical, battery
    };
    // The battery case has to stay last: the checks after the loop count on its lamp still being
    // lit and its alarm still running.
    const std::vector<Case> cases = {
        {"warning",
         [&] { Send<Messages::WarningLightMessage>(WarningLightType::Warning); },
         {true, false, false}},
        {"critical",
         [&] { Send<Messages::WarningLightMessage>(WarningLightType::Critical); },
         {false, true, false}},
        {"battery low",
         [&] { Send<Messages::BodyPartKillMessage>(BodyPartKillType::BatteryLow); },
         {false, false, true}},
    };
    for (const Case& c : cases) {
        // Lamps add up, so each case starts from a cleared row; otherwise the lamp of the case
        // before would show in the result.
        Send<Messages::WarningLightMessage>(WarningLightType::None);
        EXPECT_EQ(Lamps(), (std::vector<bool>{false, false, false})) << "None before " << c.what;
        c.send();
        EXPECT_EQ(Lamps(), c.lit) << c.what;
    }
    Send<Messages::WarningLightMessage>(WarningLightType::Warning);
    EXPECT_EQ(Lamps(), (std::vector<bool>{true, false, true})) << "lamps are only added";

    // The low battery blinks the battery lamp until the end, which lights every lamp steadily.
    EXPECT_TRUE(alarm.IsPlaying(UI::DashboardLights::BatteryAlarm));
    // A set of bools holds two entries only if the lamp was seen both lit and dark within the 40
    // frames.
    std::set<bool> seen;
    for (int frame = 0; frame < 40; ++frame) {
        Frames(1);
        seen.insert(Lit("Battery"));
    }
    EXPECT_EQ(seen.size(), 2u) << "on and off";
    Send<Messages::BodyPartKillMessage>(BodyPartKillType::BatteryDead);
    EXPECT_EQ(Lamps(), (std::vector<bool>{true, true, true})) << "battery dead";
    EXPECT_FALSE(alarm.IsPlaying());
    // Long enough for a blink that was still running to show up as a dark lamp.
    Frames(20);
    EXPECT_EQ(Lamps(), (std::vector<bool>{true, true, true})) << "steady";
    Send<Messages::WarningLightMessage>(WarningLightType::None);
    EXPECT_EQ(Lamps(), (std::vector<bool>{false, false, false})) << "None clears them";
}

TEST_F(DashboardTest, WhilePausedSpeedAndNeedleHoldButTheDistanceStillRefreshes) {
    Hold(3500, 50);
    Frames(2);
    const float distance = Ui("Hud/Dashboard/Distance/Value").GetComponent<UI::DistanceViewer>()->distance;
    Send<Messages::ButtonEventMessage>(Common::ButtonType::Pause);
    ASSERT_EQ(Manager().GameState(), GameManager::GameStates::Pause);
    // Changes the car behind the paused gauges, so a gauge that still followed it would show 120
    // and 270 degrees.
    Hold(7000, 120);
    Frames(10);
    EXPECT_EQ(Readout("Hud/Dashboard/Speed/Value"), "50");
    EXPECT_NEAR(NeedleAngle(), 135, 0.01f);
    Send<Messages::DistanceMessage>(12.5f);
    Frames(1);
    // The sum is cut, not its parts: 3.7 + 12.5 shows 16, while cutting 3.7 first would give 15.
    EXPECT_EQ(Readout("Hud/Dashboard/Distance/Value"), std::to_string(static_cast<int>(distance + 12.5f)));

    Send<Messages::ButtonEventMessage>(Common::ButtonType::PauseClose);
    Hold(7000, 120);
    Frames(2);
    EXPECT_EQ(Readout("Hud/Dashboard/Speed/Value"), "120") << "running again";
    EXPECT_NEAR(NeedleAngle(), 270, 0.01f);
}

TEST_F(DashboardTest, TheDashboardHidesOnceAFifthOfASecondAfterTheFirstDeath) {
    auto& viewer = *Ui("Hud").GetComponent<UI::DashboardViewer>();
    Engine::GameObject& dashboard = Ui("Hud/Dashboard");
    Send<Messages::BodyPartKillMessage>(BodyPartKillType::PlayerDead);
    EXPECT_TRUE(viewer.dead);
    Frames(9);  // 0.15 s
    EXPECT_TRUE(dashboard.ActiveSelf());
    Send<Messages::BodyPartKillMessage>(BodyPartKillType::PlayerDead);
    // Frame 13 after the first death, but only 4 after the second, so the hide seen here can only
    // belong to the first.
    Frames(4);  // 0.22 s after the first
    EXPECT_FALSE(dashboard.ActiveSelf());
    // Shown again by hand: a second hide started by the second death would take it away again.
    dashboard.SetActive(true);
    // A hide started by the second death, at frame 9, would fall due at about frame 21; these
    // frames play on to frame 25.
    Frames(12);
    EXPECT_TRUE(dashboard.ActiveSelf()) << "the second death starts no second hide";
}

}  // namespace
}  // namespace Kestrane::Testing
