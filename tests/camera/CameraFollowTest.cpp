/*
 * Checks the follow camera in its two phases. During the run it eases towards the target plus an
 * offset, with a floor under its height; after the death it waits for a message naming the wreck,
 * closes in on it for a second and then circles it at a fixed distance. The order matters: the
 * state must be Dead before the name is sent, and the circling is timed from that name.
 */
#include "camera/CameraFollow.h"

#include <gtest/gtest.h>

#include <cmath>
#include <glm/geometric.hpp>

#include "support/GameFixture.h"

namespace Kestrane {
namespace {

using States = GameManager::GameStates;

class CameraFollowTest : public Testing::GameFixture {
protected:
    CameraFollowTest() {
        MakeWorld("Meadow");
        LoadScene();
        vehicle = runtime.CreateGameObject("Vehicle");
        follow = runtime.CreateGameObject("FollowCamera")->AddComponent<Utils::CameraFollow>();
        follow->target = Engine::Ref<Engine::GameObject>(vehicle);
        follow->offset = glm::vec3(0, 3, -8);
        follow->SetFollow(true);
        Manager().SetGameState(States::Running);
        Frames(1);
    }
    void Camera(const std::string& name) {
        Manager().Messenger().Publish(std::make_shared<Messages::CameraMessage>(sender, name));
    }
    glm::vec3 Position() const { return follow->transform().Position(); }
    Engine::GameObject* vehicle = nullptr;
    Utils::CameraFollow* follow = nullptr;
};

TEST_F(CameraFollowTest, KeepsItsOffsetBehindTheTargetButNeverBelowHalfAMetre) {
    vehicle->transform().SetPosition(glm::vec3(5, 1, 20));
    Frames(120);
    // The target at (5, 1, 20) plus the offset (0, 3, -8) gives (5, 4, 12). The 120 frames leave
    // time to ease there.
    EXPECT_LT(glm::distance(Position(), glm::vec3(5, 4, 12)), 0.05f);
    vehicle->transform().SetPosition(glm::vec3(5, -10, 20));
    // The wanted height is now -10 - 3 = -13, far below the floor. The loop checks it after each
    // frame, so a brief dip on the way fails too.
    follow->offset = glm::vec3(0, -3, -8);
    for (int frame = 0; frame < 120; ++frame) {
        Frames(1);
        ASSERT_GE(Position().y, 0.5f - 1e-5f);
    }
}

TEST_F(CameraFollowTest, AfterTheDeathItCatchesUpWithTheWreckThenCircles) {
    Engine::GameObject* wreck = runtime.CreateGameObject("deadplayer");
    wreck->transform().SetPosition(glm::vec3(30, 0, 30));
    Manager().SetGameState(States::Dead);
    const glm::vec3 before = Position();
    Frames(30);
    EXPECT_EQ(Position(), before) << "it waits for the wreck to be named";

    // This name is no object to orbit. It must also not use up the one name the camera accepts, or
    // the wreck's name below would be ignored.
    Camera(std::string(Common::CAMERA_AUDIO));
    Frames(5);
    EXPECT_EQ(follow->OrbitTarget(), nullptr) << "not a wreck";
    Camera("deadplayer");
    Camera("other");
    ASSERT_EQ(follow->OrbitTarget(), wreck) << "the first real name counts, the next is not received";
    // 55 frames are just short of the second at 60 a second; the ten that follow pass it.
    for (int frame = 0; frame < 55; ++frame) {
        Frames(1);
        ASSERT_GE(Position().y, 6.0f - 1e-5f) << "never below 6 m after the death";
    }
    EXPECT_FALSE(follow->Orbiting());
    EXPECT_FLOAT_EQ(Position().x, 30.0f) << "lifting to 6 m also moves it to the wreck's x";
    Frames(10);
    ASSERT_TRUE(follow->Orbiting()) << "a second after the name";

    // The compass angle of the camera around the wreck in degrees: 0 along +z, growing towards +x.
    // Height plays no part.
    auto bearing = [&] {
        glm::vec3 away = Position() - wreck->transform().Position();
        return std::atan2(away.x, away.z) * 180.0f / 3.14159265f;
    };
    const float startBearing = bearing();
    const float startDistance = glm::distance(Position(), wreck->transform().Position());
    Frames(60);
    // The remainder wraps the difference into -180 to 180: going from 179 to -171 gives -350,
    // which becomes 10.
    EXPECT_NEAR(std::remainder(bearing() - startBearing, 360.0f), 10.0f, 0.2f) << "10 degrees a second";
    EXPECT_NEAR(glm::distance(Position(), wreck->transform().Position()), startDistance, 1e-3f);
}

}  // namespace
}  // namespace Kestrane
