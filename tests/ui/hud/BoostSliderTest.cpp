// The boost gauge as the boost's clock, in the real game scene on a car that stands still: a boost
// shows the gauge full and ends 5 s later (at 0.1 s left) with BoostEnd, which switches the
// vehicle's boost off; a second boost during a boost refills the gauge without an end in between;
// a repair of a damaged car ends the boost at once, a repair pick-up on a whole car does not.
#include "ui/hud/BoostSlider.h"

#include <gtest/gtest.h>

#include "GaugeRun.h"
#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "vehicle/VehicleBody.h"

namespace Kestrane::UI {
namespace {

using Common::PowerUpType;
using Testing::GaugeRun;
constexpr float Frame = App::HeadlessDriver::FrameSeconds;

TEST(BoostSliderTest, ABoostEndsAfterItsFiveSecondsAndASecondOneRefillsIt) {
    struct Case {
        const char* name;
        std::vector<float> boosts;  // seconds into the run
        float endsAt;
    };
    const Case cases[] = {
        {"one boost", {1}, 1 + 4.9f},
        {"a second boost 3 s into the first", {1, 4}, 4 + 4.9f},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        GaugeRun run({.withoutStallTimer = true});
        Engine::GameObject& gauge = run.Gauges().transform().Find("Boost")->gameObject();
        auto* boost = gauge.GetComponent<::BoostSlider>();
        auto* group = gauge.GetComponent<Engine::UI::CanvasGroup>();
        auto* slider = gauge.GetComponent<Engine::UI::Slider>();
        Engine::GameObject& icon = *boost->SliderIcon;
        Vehicle::VehicleController& vehicle = run.Vehicle();
        EXPECT_FLOAT_EQ(group->alpha, 0.0f) << "hidden before a boost";
        EXPECT_FALSE(icon.ActiveSelf());

        size_t next = 0;
        float lastBoost = 0;
        bool boostedThroughout = true;
        run.Until(
            [&] {
                if (!run.TimesOf(PowerUpType::BoostEnd).empty()) return true;
                if (next < test.boosts.size() && run.Now() >= test.boosts[next]) {
                    run.Take(PowerUpType::Boost);
                    lastBoost = run.Now();
                    ++next;
                    EXPECT_FLOAT_EQ(slider->Value(), vehicle.BoostSpeedTime()) << "full at each boost";
                }
                if (next > 0) boostedThroughout &= vehicle.BoostSpeedEnabled();
                if (next > 0 && run.Now() > lastBoost + 0.3f) {  // each boost shows the gauge anew
                    EXPECT_FLOAT_EQ(group->alpha, 1.0f);
                    EXPECT_TRUE(icon.ActiveSelf());
                    EXPECT_TRUE(slider->Enabled());
                }
                return false;
            },
            12);
        ASSERT_EQ(run.TimesOf(PowerUpType::BoostEnd).size(), 1u);
        EXPECT_NEAR(run.TimesOf(PowerUpType::BoostEnd).front(), test.endsAt, 2 * Frame);
        EXPECT_TRUE(boostedThroughout);
        EXPECT_FALSE(vehicle.BoostSpeedEnabled()) << "BoostEnd switched the boost off";
        run.Seconds(0.6f);
        EXPECT_FLOAT_EQ(group->alpha, 0.0f) << "faded out";
        EXPECT_FALSE(icon.ActiveSelf());
        EXPECT_EQ(run.TimesOf(PowerUpType::BoostEnd).size(), 1u);
    }
}

TEST(BoostSliderTest, ARepairOfTheDamagedCarEndsTheBoostAndAWholeCarKeepsIt) {
    for (const bool damaged : {true, false}) {
        SCOPED_TRACE(damaged ? "damaged car" : "whole car");
        GaugeRun run({.withoutStallTimer = true});
        run.Until([&] { return run.Now() >= 1; }, 3);
        run.Take(PowerUpType::Boost);
        run.Seconds(1);
        Engine::GameObject* boostedCar = run.Manager().Player();
        auto* body = boostedCar->GetComponentInChildren<::VehicleBody>();
        ASSERT_NE(body, nullptr);
        if (damaged) body->removedBodyParts.push_back("Antenna");
        const float repairAt = run.Now();
        run.Take(PowerUpType::PartFix);
        run.Seconds(0.5f);
        EXPECT_EQ(run.Manager().Player() != boostedCar, damaged) << "the manager repairs only a damaged car";
        if (damaged) {
            ASSERT_EQ(run.TimesOf(PowerUpType::BoostEnd).size(), 1u) << "the repair ends the boost";
            EXPECT_NEAR(run.TimesOf(PowerUpType::BoostEnd).front(), repairAt, 2 * Frame);
        } else {
            EXPECT_TRUE(run.TimesOf(PowerUpType::BoostEnd).empty()) << "the boost goes on";
            EXPECT_TRUE(run.Vehicle().BoostSpeedEnabled());
        }
    }
}

}  // namespace
}  // namespace Kestrane::UI
