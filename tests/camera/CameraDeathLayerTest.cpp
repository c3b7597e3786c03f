/*
 * Checks how a vehicle's death reaches the picture: a kill message makes the layer show the
 * overlay panel, and the renderer then copies the grey-scale settings found on that panel to the
 * camera's screen effects. The tests publish messages, step a frame and read the resulting values;
 * no picture is drawn. A last test covers the replacement shader, which travels to the main camera
 * from another object.
 */
#include "camera/CameraDeathLayer.h"

#include <gtest/gtest.h>

#include "camera/CRT.h"
#include "camera/Grayscale.h"
#include "camera/GrayscaleRenderer.h"
#include "engine/render/Camera.h"
#include "engine/render/ScreenEffects.h"
#include "support/GameFixture.h"

namespace Kestrane {
namespace {

using Kind = Common::BodyPartKillType;

/// The camera's death pieces on a loaded game scene: the overlay with the grey-scale settings on
/// it, the layer that shows it and the renderer that greys the picture while it shows.
class CameraDeathLayerTest : public Testing::GameFixture {
protected:
    CameraDeathLayerTest() {
        MakeWorld("Meadow");
        LoadScene();
        panel = runtime.CreateGameObject("DeathPanel");
        panel->AddComponent<Grayscale>();
        camera = runtime.CreateGameObject("Camera");
        camera->AddComponent<Engine::Camera>();
        layer = camera->AddComponent<CameraDeathLayer>();
        layer->DeathPanel = Engine::Ref<Engine::GameObject>(panel);
        // Points at the same panel as the layer does, so showing the panel is what switches the
        // grey on.
        camera->AddComponent<GrayscaleRenderer>()->Volume = Engine::Ref<Engine::GameObject>(panel);
        // Gives the components their first frame; the tests expect the panel to be hidden already
        // when they begin.
        Frames(1);
    }
    void Kill(Common::BodyPartKillType kind) {
        Manager().Messenger().Publish(std::make_shared<Messages::BodyPartKillMessage>(sender, kind));
        // The grey amount is read right after a kill, so a frame must pass for it to reach the
        // screen effects.
        Frames(1);
    }
    // The fixture adds no ScreenEffects itself: it has to come with one of the camera's
    // components, or this dereferences null.
    float Grey() const { return camera->GetComponent<Engine::ScreenEffects>()->grayscaleAmount; }

    Engine::GameObject* panel = nullptr;
    Engine::GameObject* camera = nullptr;
    CameraDeathLayer* layer = nullptr;
};

TEST_F(CameraDeathLayerTest, OnlyTheVehiclesDeathShowsTheOverlayAndGreysThePicture) {
    EXPECT_FALSE(panel->ActiveSelf()) << "hidden from the start";
    EXPECT_FLOAT_EQ(Grey(), 0.0f);
    // These kinds go first, while the panel is still hidden; once PlayerDead has shown it, they
    // could prove nothing.
    for (Kind other : {Kind::None, Kind::ForceKill, Kind::ForceKillNoMessage, Kind::ForceKillDontBreak,
                       Kind::BatteryDead, Kind::BatteryLow}) {
        Kill(other);
        EXPECT_FALSE(panel->ActiveSelf()) << static_cast<int>(other);
    }
    EXPECT_FALSE(layer->shaderEnabled);

    Kill(Kind::PlayerDead);
    EXPECT_TRUE(panel->ActiveSelf());
    EXPECT_TRUE(layer->shaderEnabled);
    EXPECT_FLOAT_EQ(Grey(), 0.5f) << "the settings' default blend";

    panel->GetComponent<Grayscale>()->blend = 3;
    Frames(1);
    EXPECT_FLOAT_EQ(Grey(), 1.0f) << "clamped";
    // The panel itself stays active here, so this tells the settings' own switch apart from the
    // overlay being hidden.
    panel->GetComponent<Grayscale>()->SetEnabled(false);
    Frames(1);
    EXPECT_FLOAT_EQ(Grey(), 0.0f) << "settings switched off grey nothing";
}

TEST_F(CameraDeathLayerTest, TheReplacementShaderGoesToTheMainCamera) {
    Engine::GameObject* other = runtime.CreateGameObject("Effects");
    auto* crt = other->AddComponent<CRT>();
    // Set on an object that has no camera, so the name must find its own way to the main one.
    crt->CurrentShader = "Scanlines";
    Frames(1);
    EXPECT_EQ(Engine::Camera::Main(runtime)->replacementShader, "Scanlines");
    EXPECT_EQ(crt->material()->name, "Scanlines");
}

}  // namespace
}  // namespace Kestrane
