// The low-battery warning in the real game scene, on a car that stands still (the stall timer taken
// out, so the battery alone counts): it starts with a third of the battery left, repeats each time
// its clip has played while the battery stays low, goes with a battery pick-up and comes back only
// when the battery has run down to a third again. A panel that starts before any vehicle is there
// keeps its threshold of 3 s.
#include "ui/hud/BatteryPanel.h"

#include <gtest/gtest.h>

#include "GaugeRun.h"
#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "support/GameFixture.h"

namespace Kestrane::UI {
namespace {

using Common::BodyPartKillType;
using Testing::GaugeRun;
constexpr float Frame = App::HeadlessDriver::FrameSeconds;

TEST(BatteryPanelTest, TheWarningRepeatsWhileTheBatteryIsLowAndAPickUpHidesIt) {
    GaugeRun run({.withoutStallTimer = true});
    auto* panel = run.Gauges().GetComponentInChildren<BatteryPanel>();
    ASSERT_NE(panel, nullptr);
    EXPECT_NEAR(panel->batteryLowThreshold, 25.0f / 3, 1e-4f) << "a third of the vehicle's capacity";
    Engine::GameObject& warning = *panel->LowBatteryPanel;
    auto lows = [&] { return run.TimesOf(BodyPartKillType::BatteryLow); };

    run.Seconds(16.5f);
    EXPECT_TRUE(lows().empty());
    EXPECT_FALSE(warning.ActiveSelf());
    run.Until([] { return false; }, 4.5f);  // to 21 s
    // 8.33 s left at 16.67 s; the clip "BatteryLow" lasts a second, and the next warning comes in
    // the frame after it has finished.
    ASSERT_EQ(lows().size(), 5u);
    EXPECT_NEAR(lows().front(), 25.0f - 25.0f / 3, 2 * Frame);
    for (size_t index = 1; index < lows().size(); ++index)
        EXPECT_NEAR(lows()[index] - lows()[index - 1], 1.0f + Frame, Frame / 2) << "warning " << index + 1;
    EXPECT_TRUE(warning.ActiveSelf());

    run.Take(Common::PowerUpType::Battery);
    run.Frame();
    EXPECT_FALSE(warning.ActiveSelf()) << "a battery hides the warning";
    const float pickedUp = run.Now();
    run.Seconds(16.5f);
    EXPECT_EQ(lows().size(), 5u) << "no warning while the new battery is above a third";
    EXPECT_FALSE(warning.ActiveSelf());
    run.Seconds(0.5f);
    ASSERT_EQ(lows().size(), 6u);
    EXPECT_NEAR(lows().back() - pickedUp, 25.0f - 25.0f / 3, 3 * Frame) << "at a third again";
    EXPECT_TRUE(warning.ActiveSelf());
}

class BatteryPanelBeforeTheVehicleTest : public Testing::GameFixture {};

TEST_F(BatteryPanelBeforeTheVehicleTest, KeepsItsThresholdOfThreeSeconds) {
    MakeWorld("Meadow");
    LoadScene();  // no level loaded yet: no vehicle
    Engine::GameObject* battery = runtime.CreateGameObject("Battery");
    auto* panel = battery->AddComponent<BatteryPanel>();
    Engine::GameObject* gauge = runtime.CreateGameObject("BatterySlider");
    gauge->transform().SetParent(&battery->transform());
    auto* slider = gauge->AddComponent<Engine::UI::Slider>();
    slider->SetMaxValue(25);
    slider->SetValue(25);
    int lows = 0;
    auto token = Manager().Messenger().Subscribe<Messages::BodyPartKillMessage>(
        [&lows](const Messages::BodyPartKillMessage& message) {
            if (message.Content == BodyPartKillType::BatteryLow) ++lows;
        });
    Frames(1);
    EXPECT_FLOAT_EQ(panel->batteryLowThreshold, 3.0f);
    Manager().SetGameState(GameManager::GameStates::Running);
    slider->SetValue(3.5f);
    Frames(1);
    EXPECT_EQ(lows, 0);
    slider->SetValue(3.0f);
    Frames(1);
    EXPECT_EQ(lows, 1) << "warns at 3 s left";
}

}  // namespace
}  // namespace Kestrane::UI
