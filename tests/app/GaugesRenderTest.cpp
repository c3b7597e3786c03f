// The battery and boost gauges of a real run drawn by the GL renderer, offscreen, at a desktop
// window's, a phone's and a 4:3 window's size over the worlds: the battery gauge green under the
// run clock, the boost gauge with its icon and the sparks while boosting, the low-battery warning.
// The frames are kept as hud_gauges_<size>_<world>_<moment>.png.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/HeadlessDriver.h"
#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "game/GameHub.h"
#include "game/GameManager.h"
#include "tests/app/WindowedSessionTest.h"
#include "tests/support/PixelProbe.h"

namespace Kestrane::App {
namespace {

using Engine::Testing::PixelAt;
using Engine::Testing::SaveArtifact;

struct Case {
    const char* name;
    int width;
    int height;
    const char* world;
};

class GaugesRenderTest : public WindowedSessionTest<Case> {
protected:
    void SetUp() override {
        if (!OpenWindow("Kestrane gauges", GetParam().width, GetParam().height))
            GTEST_SKIP() << "no GL ES context can be made here: " << openError;
        options.seed = 4;
        options.world = GetParam().world;
        options.autopilot = "drive";
        StartSession();
        driver = std::make_unique<HeadlessDriver>(*session, options.autopilot);
    }

    void Frames(int count) {
        for (int frame = 0; frame < count; ++frame) {
            SizeToWindow();
            driver->Frame();
        }
    }
    Engine::Image Shot(const std::string& moment) {
        Frames(1);
        Engine::Image image = gl->ReadPixels();
        SaveArtifact(image, "hud_gauges_" + std::string(GetParam().name) + "_" + GetParam().world + "_" +
                                moment + ".png");
        return image;
    }
    Engine::GameObject& Part(const std::string& path) {
        return session->Runtime().Find("GameUI/Hud/Gauges")->transform().Find("Panel/" + path)->gameObject();
    }
    glm::vec4 ColorAt(const Engine::Image& image, const std::string& path, glm::vec2 where = {0.5f, 0.5f}) {
        const Engine::UI::ScreenQuad& quad =
            Part(path).GetComponent<Engine::UI::RectTransform>()->ScreenRect();
        const glm::vec2 point = quad.Min() + (quad.Max() - quad.Min()) * where;
        return PixelAt(image, glm::ivec2(point));
    }

    std::unique_ptr<HeadlessDriver> driver;
};

TEST_P(GaugesRenderTest, TheGaugesShowUnderTheRunClockOverTheWorld) {
    ASSERT_TRUE(driver->PlayUntil(GameManager::GameStates::Running, 30 * 60));
    Frames(3 * 60);
    ASSERT_EQ(GameManager::Instance()->GameState(), GameManager::GameStates::Running);
    // A boost, as a pickup gives it: the boost gauge shows with its icon, the battery throws sparks.
    Publish<Messages::PowerUpMessage>(std::make_shared<int>(0),
                                      Messages::PowerUpMessageBody(Common::PowerUpType::Boost));
    Frames(40);
    const Engine::Image boosting = Shot("boost");
    const glm::vec4 battery = ColorAt(boosting, "Battery/BatterySlider/Fill", {0.2f, 0.5f});
    EXPECT_GT(battery.g, battery.r + 0.2f) << "a green battery, drawn where its gauge is laid out";
    const glm::vec4 boost = ColorAt(boosting, "Boost/Bar/Fill", {0.2f, 0.5f});
    EXPECT_GT(boost.r, boost.b + 0.4f) << "an orange boost gauge";
    const Engine::UI::ScreenQuad clock =
        session->Runtime().Find("GameUI/RunTime")->GetComponent<Engine::UI::RectTransform>()->ScreenRect();
    const Engine::UI::ScreenQuad gauges =
        Part("Battery").GetComponent<Engine::UI::RectTransform>()->ScreenRect();
    EXPECT_LE(gauges.Max().y, clock.Min().y) << "under the run clock";

    // A third of the battery left: the warning shows and the gauge flashes red.
    Part("Battery/BatterySlider").GetComponent<Engine::UI::Slider>()->SetValue(8);
    Frames(10);
    const Engine::Image low = Shot("low");
    ASSERT_TRUE(Part("Battery/LowBattery").ActiveSelf());
    const glm::vec4 warning = ColorAt(low, "Battery/LowBattery", {0.05f, 0.5f});
    EXPECT_GT(warning.r, warning.g + 0.3f) << "a red warning";
}

INSTANTIATE_TEST_SUITE_P(Sizes, GaugesRenderTest,
                         ::testing::Values(Case{"desktop", 1280, 720, "Meadow"},
                                           Case{"phone", 2400, 1080, "Glacier"},
                                           Case{"window", 1024, 768, "Dunes"}),
                         [](const ::testing::TestParamInfo<Case>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
}  // namespace Kestrane::App
