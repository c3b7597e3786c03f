/*
 * Checks the colour tint that fades in after the vehicle's death, from the message that triggers
 * it to the values the screen pass draws with. Each test sends kill messages or calls Activate,
 * plays a counted number of frames to get past the delay, then reads the tint's own state and the
 * camera's ScreenEffects. Because the fade moves a fixed share per frame, the frame counts are
 * part of what is tested.
 */
#include "ui/hud/ColorShader.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/render/ScreenEffects.h"
#include "support/GameFixture.h"

namespace Kestrane::UI {
namespace {

using Kind = Common::BodyPartKillType;

/// The tint on a camera object of a loaded game scene (frames of 1/60 s).
class ColorShaderTest : public Testing::GameFixture {
protected:
    // The shader is named before the first frame, and that frame is played here so that each test
    // begins with a tint that is already running.
    ColorShaderTest() {
        MakeWorld("Meadow");
        LoadScene();
        camera = runtime.CreateGameObject("Camera");
        tint = camera->AddComponent<ColorShader>();
        tint->CurrentShader = ColorShader::TintShader;
        Frames(1);
    }
    // Takes effect during the call: the tests read FadePending straight afterwards, without a
    // frame in between.
    void Kill(Common::BodyPartKillType kind) {
        Manager().Messenger().Publish(std::make_shared<Messages::BodyPartKillMessage>(sender, kind));
    }
    const Engine::ScreenEffects& Effects() const { return *camera->GetComponent<Engine::ScreenEffects>(); }

    Engine::GameObject* camera = nullptr;
    ColorShader* tint = nullptr;
};

TEST_F(ColorShaderTest, TheDeathStartsTheFadeOnceAfterItsDelayAndASecondDeathDoesNotRestartIt) {
    Kill(Kind::BatteryLow);
    Kill(Kind::ForceKill);
    EXPECT_FALSE(tint->FadePending()) << "only the vehicle's death starts it";

    Kill(Kind::PlayerDead);
    EXPECT_TRUE(tint->FadePending());
    EXPECT_EQ(tint->TintColor, tint->TintStart);
    Frames(12);  // 0.2 s
    Kill(Kind::PlayerDead);
    // 12 + 6 frames make 0.3 s. Had the second death restarted the delay, only 0.1 s of it would
    // have passed and the fade would still be pending.
    Frames(6);  // 0.3 s after the first death
    EXPECT_TRUE(tint->shaderEnabled) << "the first death's delay held";
    EXPECT_FALSE(tint->FadePending());
    EXPECT_FLOAT_EQ(Effects().channelMix, 1.0f);
}

TEST_F(ColorShaderTest, EachFrameClosesFivePercentOfTheWayToTheEndTint) {
    tint->Activate();
    Frames(18);
    ASSERT_TRUE(tint->shaderEnabled);
    for (int frame = 0; frame < 40; ++frame) {
        const glm::vec4 before = tint->TintColor;
        Frames(1);
        for (int channel = 0; channel < 3; ++channel) {
            // A channel 0.4 away from its end value is 0.38 away one frame later, so the fade
            // slows down as it nears the end.
            const float expected = before[channel] + (tint->TintEnd[channel] - before[channel]) * 0.05f;
            EXPECT_NEAR(tint->TintColor[channel], expected, 1e-6f) << "frame " << frame;
        }
    }
    // The screen pass draws with the tint of the frame: the weights of its channels.
    EXPECT_FLOAT_EQ(Effects().channelWeights.r, tint->TintColor.r);
    EXPECT_FLOAT_EQ(Effects().channelWeights.b, tint->TintColor.b);
    // About 0.129, so with the 10 percent of slack at most some 14 percent of the green difference
    // may be left. The bound needs a start tint with more green than the end tint.
    const float remaining = std::pow(0.95f, 40.0f);  // of the difference at the fade's first frame
    EXPECT_LT(std::abs(tint->TintColor.g - tint->TintEnd.g),
              (tint->TintStart.g - tint->TintEnd.g) * remaining * 1.1f);
}

TEST_F(ColorShaderTest, WithoutAShaderOrWhenDisabledNoPassIsDrawn) {
    tint->CurrentShader = "";
    Kill(Kind::PlayerDead);
    Frames(30);
    // The fade runs its course without a shader; only the drawing depends on one.
    EXPECT_TRUE(tint->shaderEnabled);
    EXPECT_EQ(tint->material(), nullptr);
    EXPECT_FALSE(Effects().AnyActive()) << "the image is only copied";

    tint->CurrentShader = ColorShader::TintShader;
    Frames(1);
    ASSERT_NE(tint->material(), nullptr);
    EXPECT_FLOAT_EQ(tint->material()->GetFloat("_enabled"), 1.0f);
    EXPECT_TRUE(Effects().AnyActive());
    // No frame is played after this, so the pass has to be taken off within the call itself.
    tint->SetEnabled(false);
    EXPECT_FALSE(Effects().AnyActive()) << "switched off, the pass goes with it";
}

}  // namespace
}  // namespace Kestrane::UI
