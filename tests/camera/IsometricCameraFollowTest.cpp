/*
 * Checks the orthographic camera that zooms with the vehicle's speed and trails its position.
 * Speed messages set a direction of 1, -1 or 0, and the frames that follow move the orthographic
 * size towards MaxDistance while speeding up and towards MinDistance otherwise. The game manager
 * supplies the vehicle to follow, and the death ends the trailing and zooms back in.
 */
#include "camera/IsometricCameraFollow.h"

#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "camera/CameraFollow.h"
#include "engine/render/Camera.h"
#include "support/GameFixture.h"

namespace Kestrane {
namespace {

using States = GameManager::GameStates;

class IsometricCameraFollowTest : public Testing::GameFixture {
protected:
    IsometricCameraFollowTest() {
        MakeWorld("Meadow");
        LoadScene();
        Engine::GameObject* object = runtime.CreateGameObject("Camera");
        camera = object->AddComponent<Engine::Camera>();
        camera->orthographic = true;
        follow = object->AddComponent<IsometricCameraFollow>();
        follow->SetFollow(true);
        // The first frame sets the zoom to MinDistance, where the zoom test starts from.
        Frames(1);
    }
    void Speed(int kilometresPerHour) {
        Manager().Messenger().Publish(std::make_shared<Messages::SpeedMessage>(sender, kilometresPerHour));
    }
    void Camera(const std::string& name) {
        Manager().Messenger().Publish(std::make_shared<Messages::CameraMessage>(sender, name));
    }
    Engine::Camera* camera = nullptr;
    IsometricCameraFollow* follow = nullptr;
};

TEST_F(IsometricCameraFollowTest, EqualSpeedsKeepTheDirectionUnlessStopped) {
    // The second 35 keeps 1 and the second 20 keeps -1. The first 0 is still a slowdown from 20,
    // so it gives -1; only the repeated 0 counts as stopped and gives 0.
    const std::pair<int, int> steps[] = {{30, 1}, {35, 1}, {35, 1}, {20, -1}, {20, -1}, {0, -1}, {0, 0}};
    for (auto [speed, direction] : steps) {
        Speed(speed);
        EXPECT_EQ(follow->SpeedDirection(), direction) << "after " << speed << " km/h";
    }
}

TEST_F(IsometricCameraFollowTest, ZoomsOutWhileSpeedingUpAndBackInOtherwise) {
    EXPECT_FLOAT_EQ(camera->orthographicSize, follow->MinDistance) << "set on start";
    for (int frame = 0; frame < 600; ++frame) {
        // Integer division raises the speed by 1 every ten frames, from 0 to 59. Nine of ten
        // messages repeat the last speed, so the zoom only gets out if equal speeds keep the
        // direction.
        Speed(frame / 10);
        Frames(1);
    }
    EXPECT_NEAR(camera->orthographicSize, follow->MaxDistance, 0.05f);
    for (int frame = 0; frame < 600; ++frame) {
        // Starts at 60, one above the last speed, so the first ten frames still count as speeding
        // up; then it falls to 1.
        Speed(60 - frame / 10);
        Frames(1);
    }
    EXPECT_NEAR(camera->orthographicSize, follow->MinDistance, 0.05f);

    // One message is enough: with no further speed sent, the direction stays at 1 through all 120
    // frames.
    Speed(70);
    Frames(120);
    // Makes sure the camera is well zoomed out, or the check after the death would pass without
    // any movement.
    EXPECT_GT(camera->orthographicSize, 9.0f);
    Manager().Messenger().Publish(
        std::make_shared<Messages::BodyPartKillMessage>(sender, Common::BodyPartKillType::PlayerDead));
    Manager().SetGameState(States::Dead);
    Frames(600);
    EXPECT_NEAR(camera->orthographicSize, follow->MinDistance, 0.05f) << "the death zooms back in";
}

TEST_F(IsometricCameraFollowTest, TheGameManagerHandsOverEachVehicleAndTheCameraTrailsIt) {
    EXPECT_FALSE(follow->PlayerChanged);
    // The test never gives the camera a target; InstantiatePlayer has to do it.
    Manager().InstantiatePlayer(glm::vec3(10, 0, 5), glm::quat(1, 0, 0, 0));
    ASSERT_TRUE(follow->Player());
    EXPECT_FALSE(follow->PlayerChanged) << "the first vehicle replaces nobody";
    Manager().InstantiatePlayer(glm::vec3(10, 0, 5), glm::quat(1, 0, 0, 0));
    EXPECT_TRUE(follow->PlayerChanged);

    // Read after the second call, so this is the replacement and not the first vehicle.
    Engine::GameObject* vehicle = follow->Player();
    Frames(30);
    EXPECT_LT(glm::distance(follow->transform().Position(), vehicle->transform().Position()), 0.01f);
    Manager().SetGameState(States::Dead);
    // Moved only after the death: a camera still trailing would head for (50, 0, 50) instead of
    // staying where the vehicle was.
    vehicle->transform().SetPosition(glm::vec3(50, 0, 50));
    Frames(30);
    EXPECT_LT(glm::distance(follow->transform().Position(), glm::vec3(10, 0, 5)), 0.01f)
        << "it stops at the death";
}

TEST_F(IsometricCameraFollowTest, OnlyTheFirstCameraMessageCounts) {
    // Both names belong to real objects, so the second is turned down for coming late and not for
    // being unknown.
    runtime.CreateGameObject("deadplayer");
    runtime.CreateGameObject("other");
    Camera("deadplayer");
    Camera("other");
    ASSERT_TRUE(follow->OrbitTarget());
    EXPECT_EQ(follow->OrbitTarget()->Name(), "deadplayer");
}

}  // namespace
}  // namespace Kestrane
