// The dashboard during a real run, drawn offscreen by the GL renderer at a desktop window, a phone
// held sideways and a 4:3 window, over two worlds' colours. The frames are kept as
// build/test-artifacts/hud_dashboard_<size>_<world>.png.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "app/HeadlessDriver.h"
#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/GameManager.h"
#include "tests/app/WindowedSessionTest.h"
#include "tests/support/PixelProbe.h"
#include "ui/hud/Tachometer.h"
#include "vehicle/ButtonEventTrigger.h"
#include "vehicle/VehicleController.h"

namespace Kestrane::App {
namespace {

// One screen and world to draw the dashboard in. The size and world together name both the test
// case and its pictures, so each pair may appear once in the list below; a repeated pair would
// clash in the test names and overwrite the other's pictures.
struct Look {
    const char* size;
    int width;
    int height;
    const char* platform;
    const char* world;
};

class HudDashboardRenderTest : public WindowedSessionTest<Look> {
protected:
    void SetUp() override {
        const Look& look = GetParam();
        // A skip inside SetUp also keeps the test body from running, so the driver, still null at
        // this point, is never used.
        if (!OpenWindow("Kestrane dashboard", look.width, look.height))
            GTEST_SKIP() << "no GL ES context can be made here: " << openError;
        options.seed = 11;
        options.platform = look.platform;
        options.world = look.world;
        StartSession();
        // The driver works on the session, so it can only be made once StartSession has run.
        driver = std::make_unique<HeadlessDriver>(*session, "drive");
    }
    // Sizes to the window before each frame, which driving through PlayUntil does not do here;
    // pictures are therefore taken after a call of this method.
    void Frames(int count) {
        for (int frame = 0; frame < count; ++frame) {
            SizeToWindow();
            driver->Frame();
        }
    }
    // The object must carry a RectTransform. The quad keeps its four corners, so a turned element
    // such as the needle still gives its direction, while Min and Max give the upright box around
    // it.
    static Engine::UI::ScreenQuad Rect(const Engine::GameObject& object) {
        return object.GetComponent<Engine::UI::RectTransform>()->ScreenRect();
    }

    // Belongs to this class and not the base, so it is destroyed before the inherited session it
    // works on.
    std::unique_ptr<HeadlessDriver> driver;
};

TEST_P(HudDashboardRenderTest, TheDashboardShowsTheRunBetweenTheSteeringButtons) {
    ASSERT_TRUE(driver->PlayUntil(GameManager::GameStates::Running, 60 * 60));
    GameManager& manager = *GameManager::Instance();
    // Up to speed on the road, revving.
    Frames(4 * 60);
    ASSERT_EQ(manager.GameState(), GameManager::GameStates::Running);
    // No frame runs between this one and the checks down to the lamps, so the pixels, texts and
    // rectangles compared there all belong to the same moment.
    Frames(1);
    const Engine::Image frame = gl->ReadPixels();
    Engine::Testing::SaveArtifact(
        frame, std::string("hud_dashboard_") + GetParam().size + "_" + GetParam().world + ".png");

    Engine::GameObject& dashboard = *manager.Dashboard;
    ASSERT_TRUE(dashboard.ActiveInHierarchy());
    auto* car = manager.Player()->GetComponent<Vehicle::VehicleController>();
    const std::string speed =
        dashboard.transform().Find("Speed/Value")->gameObject().GetComponent<Engine::UI::Text>()->text;
    // The cast drops the fraction, so a speed of 27.9 must read 27, not 28.
    EXPECT_EQ(speed, std::to_string(static_cast<int>(car->Speed())));
    EXPECT_GT(std::stoi(speed), 5) << "driving";

    // The needle points at the revolutions shown: clockwise from 0 at the lower left; its tip is
    // drawn where it points.
    auto* tacho = dashboard.transform().Find("Tacho")->gameObject().GetComponent<UI::Tachometer>();
    const Engine::UI::ScreenQuad needle = Rect(*tacho->TachoDial);
    const glm::vec2 pointing = glm::normalize(needle.corners[1] - needle.corners[0]);
    // The angle is measured clockwise from straight up, hence sine for x and cosine for y below. 0
    // rpm gives -135 degrees (lower left), 3500 gives 0 (straight up) and 7000 gives 135 (lower
    // right). A dot product above 0.99 allows about 8 degrees either way, some 210 rpm.
    const float clockwise = glm::radians(-135 + 270.0f * static_cast<float>(tacho->rpm) / 7000);
    EXPECT_GT(glm::dot(pointing, glm::vec2(std::sin(clockwise), std::cos(clockwise))), 0.99f)
        << "at " << tacho->rpm << " rpm";
    // The box around a turned rectangle has the same centre as the rectangle, so this holds at
    // every needle angle. The pixel is taken at 0.6 of the half length from there, inside the
    // needle and short of its end.
    const glm::vec2 centre = (needle.Min() + needle.Max()) / 2.0f;
    const float radius = glm::length(needle.corners[1] - needle.corners[0]) / 2;
    const glm::vec4 tip = Engine::Testing::PixelAt(frame, centre + pointing * radius * 0.6f);
    EXPECT_GT(tip.r, 0.7f) << "the orange needle";
    EXPECT_LT(tip.b, 0.35f) << "the orange needle";

    // On screen, at the bottom, clear of the steering buttons and of the run clock.
    const Engine::UI::ScreenQuad panel = Rect(dashboard);
    const glm::vec2 screen = window->DrawableSize();
    EXPECT_GE(panel.Min().y, 0);
    // Screen y grows upward from the bottom edge, so the bottom third is the low values: on a 720
    // pixel high window the panel must end below 240.
    EXPECT_LT(panel.Max().y, screen.y / 3) << "in the bottom third";
    EXPECT_NEAR((panel.Min().x + panel.Max().x) / 2, screen.x / 2, 1) << "centred";
    for (auto* trigger : manager.GameUI->GetComponentsInChildren<ButtonEventTrigger>(true)) {
        const Engine::UI::ScreenQuad button = Rect(trigger->gameObject());
        // Only the horizontal ranges are compared, so a button must stand wholly left or right of
        // the panel; one directly above it would fail too.
        EXPECT_TRUE(button.Max().x < panel.Min().x || button.Min().x > panel.Max().x)
            << "the dashboard and the steering button " << trigger->gameObject().Name() << " overlap";
    }

    // Damage and a low battery light the lamps.
    auto sender = std::make_shared<int>(0);
    Kestrane::Publish<Messages::WarningLightMessage>(sender, Common::WarningLightType::Warning);
    Kestrane::Publish<Messages::WarningLightMessage>(sender, Common::WarningLightType::Critical);
    Kestrane::Publish<Messages::BodyPartKillMessage>(sender, Common::BodyPartKillType::BatteryLow);
    // The messages are followed by one frame so that the picture is drawn after them. Nothing is
    // asserted about the lamps: this picture is for looking at.
    Frames(1);
    Engine::Testing::SaveArtifact(gl->ReadPixels(), std::string("hud_dashboard_") + GetParam().size + "_" +
                                                        GetParam().world + "_lamps.png");
}

INSTANTIATE_TEST_SUITE_P(Screens, HudDashboardRenderTest,
                         ::testing::Values(Look{"desktop", 1280, 720, "desktop", "Meadow"},
                                           Look{"desktop", 1280, 720, "desktop", "Glacier"},
                                           Look{"phone", 2400, 1080, "android", "Dunes"},
                                           Look{"phone", 2400, 1080, "android", "Glacier"},
                                           Look{"4x3", 1024, 768, "desktop", "Meadow"},
                                           Look{"4x3", 1024, 768, "desktop", "Dunes"}),
                         [](const ::testing::TestParamInfo<Look>& info) {
                             // GoogleTest accepts only letters, digits and underscores in these
                             // names, which is why the size is written 4x3 and not 4:3.
                             return std::string(info.param.size) + "_" + info.param.world;
                         });

}  // namespace
}  // namespace Kestrane::App
