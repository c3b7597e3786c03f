// The track's scripted features on their own: the boost ramp's volume, the under-ramp, the loop's
// sensors and model, the see-saw, the chasing lights and the tunnel.
#include <gtest/gtest.h>

#include <memory>

#include "engine/anim/Animation.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/MeshRenderer.h"
#include "support/GameFixture.h"
#include "support/MessageLog.h"
#include "terrain/LoopTheLoopModel.h"
#include "terrain/LoopTheLoopTrigger.h"
#include "terrain/RampBridgeRotator.h"
#include "terrain/RampCollider.h"
#include "terrain/RampUnderCollider.h"
#include "terrain/StuntRampColorAnimator.h"
#include "terrain/Tunnel.h"

namespace Kestrane {
namespace {

using Loop = Common::RampLoopType;

// Tests start in the Running state without playing through a start sequence: the world is made
// before the scene loads, and one frame passes before the state is set by hand. Trigger handlers
// are then called directly or messages published, so a test controls the exact moment of each
// touch.
class RampAndLoopTest : public Testing::GameFixture {
protected:
    void SetUp() override {
        UsePhysics();
        MakeWorld("Meadow");
        LoadScene();
        Frames(1);
        Manager().SetGameState(GameManager::GameStates::Running);
    }
    // Adding 0.5 before the cast rounds to the nearest whole frame. Seconds(0.21f) gives 12.6 +
    // 0.5 = 13.1, so 13 frames; plain truncation would give 12, which is just 0.2 s and sits on
    // the edge of the lights' step.
    void Seconds(float seconds) { Frames(static_cast<int>(seconds * 60 + 0.5f)); }
    /// A collider of the vehicle's (tagged "Player") at `position`.
    Engine::Collider& Car(const glm::vec3& position) {
        // Each call makes another object, so a car from an earlier call stays in the world beside
        // the new one.
        Engine::GameObject* car = runtime.CreateGameObject("Car");
        car->SetTag("Player");
        car->transform().SetPosition(position);
        return *car->AddComponent<Engine::BoxCollider>();
    }
    void Sensor(Loop kind) {
        // Publishing the message directly leaves out the real trigger component, so its own 0.8 s
        // hold-off cannot swallow a message meant for the model.
        Manager().Messenger().Publish(std::make_shared<LoopTheLoopTriggerMessage>(sender, kind));
    }
};

TEST_F(RampAndLoopTest, ABoostRampBoostsOnlyOverGroundButAlwaysEndsTheBoostItRecorded) {
    Testing::MessageLog<Messages::BoostMessage> boosts(Manager());
    auto* ramp = runtime.CreateGameObject("BoostZone")->AddComponent<RampCollider>();
    Engine::Collider& flying = Car({0, 50, 0});  // nothing at all below
    ramp->OnTriggerEnter(flying);
    ramp->OnTriggerExit(flying);
    // The enter over empty space published nothing, yet the exit still published an end, so the
    // log holds that single entry.
    EXPECT_EQ(boosts.seen, std::vector<Common::BoostType>{Common::BoostType::BoostEnd});
    // The ground is added only now because the first half needs empty space under the car.
    runtime.CreateGameObject("Ground")->AddComponent<Engine::BoxCollider>()->SetSize({100, 1, 100});
    Frames(1);
    Engine::Collider& driving = Car({0, 2, 0});
    ramp->OnTriggerEnter(driving);
    ramp->OnTriggerEnter(driving);  // a second collider of the car
    EXPECT_EQ(boosts.seen.back(), Common::BoostType::BoostStart);
    // The two entries are the earlier BoostEnd and one BoostStart; the repeated enter added none.
    EXPECT_EQ(boosts.seen.size(), 2u);
}

TEST_F(RampAndLoopTest, PassingUnderARampPaysOncePerQuietPeriod) {
    auto* under = runtime.CreateGameObject("UnderZone")->AddComponent<Terrain::RampUnderCollider>();
    Engine::Collider& car = Car({0, 0, 0});
    Frames(1);
    // The exits fall at 0, 1, 2 and 3 s and the count is read at 4 s. Together they pay once,
    // because each later exit comes before the quiet period is over.
    for (int exit = 0; exit < 4; ++exit) {
        under->OnTriggerExit(car);
        Seconds(1);
    }
    EXPECT_EQ(Manager().SessionStats.PointsByType[ScoreType::Under], 1);
    // With the second that ended the loop's last round, 4 s separate the next exit from the one
    // before it.
    Seconds(3);
    under->OnTriggerExit(car);
    Seconds(0.6f);
    EXPECT_EQ(Manager().SessionStats.PointsByType[ScoreType::Under], 2) << "after 3 s without exits";
}

TEST_F(RampAndLoopTest, ALoopIsCompletedWhenItsSensorsFireWithinASecond) {
    runtime.CreateGameObject("LoopModel")->AddComponent<LoopTheLoopModel>();
    Frames(1);
    Testing::MessageLog<LoopTheLoopTriggerMessage> loop(Manager());
    // The model announces completion with the same message type the sensors use, so the log also
    // holds the messages sent by Sensor and only the LoopComplete entries may be counted.
    auto completions = [&] { return std::count(loop.seen.begin(), loop.seen.end(), Loop::LoopComplete); };
    // The messages fall at 0, 1.2, 1.7, 2.0 and 2.9 s. The gap of 1.2 s is too long, so the second
    // message opens a window that the third closes after 0.5 s. The fourth opens another, closed
    // after 0.9 s.
    Sensor(Loop::LoopStartEnter);
    Seconds(1.2f);
    Sensor(Loop::LoopEndEnter);  // too late: it opens a new window
    EXPECT_EQ(completions(), 0);
    Seconds(0.5f);
    // Here the end sensor came first and the start sensor second, so a loop driven in either
    // direction counts.
    Sensor(Loop::LoopStartEnter);
    EXPECT_EQ(completions(), 1);
    Seconds(0.3f);
    Sensor(Loop::LoopEndEnter);
    EXPECT_EQ(completions(), 1) << "the third opens a new window";
    Seconds(0.9f);
    Sensor(Loop::LoopStartEnter);
    EXPECT_EQ(completions(), 2) << "which lasts a full second";
}

TEST_F(RampAndLoopTest, ALoopSensorFiresForAnythingAtMostOnceIn0Point8Seconds) {
    Testing::MessageLog<LoopTheLoopTriggerMessage> loop(Manager());
    auto* sensor = runtime.CreateGameObject("LoopStart")->AddComponent<Terrain::LoopTheLoopTrigger>();
    sensor->TriggerType = Loop::LoopStartEnter;
    Engine::GameObject* part = runtime.CreateGameObject("LoosePart");
    Engine::Collider& collider = *part->AddComponent<Engine::BoxCollider>();
    // Two enters in the same instant give one message, and the one 0.9 s later gives the second.
    // The part was never tagged "Player", which shows that the sensor does not filter by tag.
    sensor->OnTriggerEnter(collider);
    sensor->OnTriggerEnter(collider);
    Seconds(0.9f);
    sensor->OnTriggerEnter(collider);
    EXPECT_EQ(loop.seen, (std::vector<Loop>{Loop::LoopStartEnter, Loop::LoopStartEnter}));
}

TEST_F(RampAndLoopTest, TheSeeSawTiltsBetweenItsRangeAndItsStartingAngle) {
    Engine::GameObject* bridge = runtime.CreateGameObject("Bridge");
    bridge->transform().SetEulerAngles({0, 90, 0});
    auto* rotator = bridge->AddComponent<RampBridgeRotator>();
    rotator->Speed = 2;
    rotator->RotationRange = 6;
    // The highest value starts far below the range, so the check near 0 can pass only on a tilt
    // that was really read. The lowest starts at 0 and fails the check near -6 if the bridge never
    // moves.
    float lowest = 0, highest = -100;
    for (int frame = 0; frame < 60 * 8; ++frame) {
        Frames(1);
        lowest = std::min(lowest, rotator->Tilt());
        highest = std::max(highest, rotator->Tilt());
    }
    EXPECT_NEAR(lowest, -6, 0.05f);
    EXPECT_NEAR(highest, 0, 0.05f);
    EXPECT_NEAR(bridge->transform().EulerAngles().y, 90, 0.01f) << "about its own x only";
}

TEST_F(RampAndLoopTest, TheChasingLightsMoveTheirMaterialsOnEveryFifthOfASecond) {
    Engine::GameObject* lights = runtime.CreateGameObject("RampLights");
    auto* renderer = lights->AddComponent<Engine::MeshRenderer>();
    for (int i = 0; i < 3; ++i) renderer->sharedMaterials.push_back(std::make_shared<Engine::Material>());
    // This is a copy of the list, not a reference, so it keeps the starting order while the
    // animator rearranges the renderer's own list.
    const auto first = renderer->sharedMaterials;
    lights->AddComponent<StuntRampColorAnimator>();
    Frames(1);
    Seconds(0.21f);
    EXPECT_EQ(renderer->sharedMaterials.front(), first.back()) << "the last became the first";
    // Counting the starting materials as 0, 1, 2, the first step gives 2, 0, 1 and the second
    // gives 1, 2, 0. If the timer followed scaled time, material 2 would still be in front.
    runtime.Time().SetTimeScale(0);
    Seconds(0.21f);
    EXPECT_EQ(renderer->sharedMaterials.front(), first[1]) << "real time: the pause does not hold it";
}

TEST_F(RampAndLoopTest, TheTunnelFadesItsCoverForTheVehicleOnly) {
    Engine::GameObject* inside = runtime.CreateGameObject("TunnelInside");
    inside->AddComponent<Engine::Animation>();
    auto* tunnel = inside->AddComponent<UI::Tunnel>();
    Frames(1);
    Engine::GameObject* other = runtime.CreateGameObject("Crate");
    // The crate has no "Player" tag. The tunnel object is given no collider here, so its state
    // changes only through these direct calls.
    tunnel->OnTriggerEnter(*other->AddComponent<Engine::BoxCollider>());
    EXPECT_FALSE(tunnel->PlayerInside());
    Engine::Collider& car = Car({0, 0, 0});
    tunnel->OnTriggerEnter(car);
    EXPECT_TRUE(tunnel->PlayerInside());
    tunnel->OnTriggerExit(car);
    EXPECT_FALSE(tunnel->PlayerInside());
}

}  // namespace
}  // namespace Kestrane
