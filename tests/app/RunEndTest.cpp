// Every way a run ends, in the real game scene with the headless driver: a car that never moves is
// ended by the stall timer, one that drives into water by the water, one that drives off the land
// by the height limit. Each goes through Dead and the camera's turn to the wreck.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <glm/geometric.hpp>
#include <stdexcept>
#include <string>

#include "RunEndLog.h"
#include "app/GameSession.h"
#include "app/HeadlessDriver.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/EulerAngles.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Rigidbody.h"
#include "game/GameManager.h"
#include "vehicle/VehicleBody.h"

namespace Kestrane::App {
namespace {

using States = GameManager::GameStates;
constexpr float FrameSeconds = HeadlessDriver::FrameSeconds;

class RunEndTest : public ::testing::Test {
protected:
    RunEndTest() {
        std::string pattern = (std::filesystem::temp_directory_path() / "kestrane-run-end-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("cannot create a temporary folder");
        options.dataDir = pattern;
        options.headless = true;
        options.seed = 3;
        options.autopilot = "idle";  // nobody steers; on a phone the car drives itself straight on
    }
    ~RunEndTest() override {
        EndSession();
        std::filesystem::remove_all(options.dataDir);
    }

    /// The session goes before its data folder.
    void EndSession() {
        log.reset();
        driver.reset();
        session.reset();
    }

    /// Plays the session up to the start of the run, however its screens get there.
    void StartRun() {
        session.emplace(options);
        driver.emplace(*session, options.autopilot);
        for (int frame = 0; frame < 60 * 60 && State() != States::Running; ++frame) driver->Frame();
        ASSERT_EQ(State(), States::Running);
        startedAt = Runtime().Time().time();
        log.emplace(Runtime());
    }

    /// Frames until the camera has turned to the wreck, or `seconds` have passed.
    void PlayUntilTheOrbit(float seconds) {
        for (int frame = 0; frame < static_cast<int>(seconds / FrameSeconds) && !log->orbitAt; ++frame) {
            driver->Frame();
            log->Frame();
        }
    }

    /// Puts the live car at `position`, heading along `yaw` degrees, at res
    void Teleport(const glm::vec3& position, float yaw) {
        Engine::GameObject* car = Manager().Player();
        car->transform().SetPosition(position);
        car->transform().SetRotation(Engine::QuaternionFromEuler({0, yaw, 0}));
        if (auto* body = car->GetComponent<Engine::Rigidbody>()) {
            body->SetVelocity(glm::vec3(0));
            body->SetAngularVelocity(glm::vec3(0));
        }
    }

    /// The run went through Dead to the camera's orbit of the wreck a second later, and the vehicle
    /// was switched off.
    void ExpectTheEndOfARun(const std::string& reason) {
        ASSERT_TRUE(log->deadAt) << "the run did not end";
        EXPECT_EQ(log->Reason(), reason);
        EXPECT_EQ(State(), States::Dead);
        ASSERT_TRUE(log->orbitAt) << "the camera never turned to the wreck";
        EXPECT_NEAR(*log->orbitAt - *log->deadAt, 1.0f, 2 * FrameSeconds);
        EXPECT_EQ(log->orbitTarget, "deadplayer");
        EXPECT_EQ(Manager().SessionStats.Reason, reason) << "the end named itself before the vehicle died";
        EXPECT_FALSE(Manager().Player()->ActiveSelf()) << "the wreck's vehicle object is switched off";
    }

    Engine::Runtime& Runtime() { return session->Runtime(); }
    GameManager& Manager() { return *GameManager::Instance(); }
    States State() { return GameManager::Instance() ? Manager().GameState() : States::None; }

    AppOptions options;
    std::optional<GameSession> session;
    std::optional<HeadlessDriver> driver;
    std::optional<Testing::RunEndLog> log;
    float startedAt = 0;
};

TEST_F(RunEndTest, ACarThatNeverMovesIsEndedByTheStallTimer8_25SecondsIntoTheRun) {
    StartRun();  // desktop: no throttle without a key
    const glm::vec3 start = Manager().Player()->transform().Position();
    auto* effects = Runtime().Find("AudioManager")->GetComponent<Engine::AudioSource>();
    int ticksHeard = 0;
    for (int frame = 0; frame < 12 * 60 && !log->deadAt; ++frame) {
        const size_t asked = log->clips.size();
        driver->Frame();
        log->Frame();
        // The effect player has the tick on its source in the frame it is asked for.
        if (log->clips.size() > asked && log->clips.back() == "Tick" && effects->isPlaying() &&
            effects->clip && effects->clip->name == "Tick")
            ++ticksHeard;
    }
    ASSERT_TRUE(log->deadAt);
    EXPECT_NEAR(*log->deadAt - startedAt, 8.25f, 3 * FrameSeconds);
    EXPECT_LT(glm::length(Manager().Player()->transform().Position() - start), 0.2f) << "the car never moved";
    EXPECT_EQ(std::count(log->clips.begin(), log->clips.end(), "Tick"), 3) << "a tick with each warning";
    EXPECT_EQ(ticksHeard, 3);
    PlayUntilTheOrbit(2);
    ExpectTheEndOfARun("stall");
}

TEST_F(RunEndTest, DrivingIntoWaterAndOffTheLandEndTheRunWithTheirReasons) {
    options.platform = "android";  // the car drives itself
    struct Case {
        const char* name;
        const char* world;
        std::function<void()> place;
        const char* reason;
        std::function<void(int scoreBefore)> check;
    };
    const Case cases[] = {
        {"rolling off the Glacier's ramp into the water below", "Glacier",
         [this] {
             // A water jump of the Glacier's pool, away from the route's own pieces.
             const glm::vec3 piece(0, 0, 300);
             Runtime().Instantiate(*Runtime().Templates().Get("GlacierWaterJump"), piece,
                                   glm::quat(1, 0, 0, 0));
             Teleport(piece + glm::vec3(18, 3.5f, 0), 90);
         },
         "water",
         [this](int scoreBefore) {
             EXPECT_EQ(Manager().SessionStats.Score - scoreBefore, Common::Score::Water);
             ASSERT_TRUE(log->allRemovedAt);
             EXPECT_NEAR(*log->allRemovedAt - *log->deadAt, 0.0f, FrameSeconds) << "death on the removal";
             EXPECT_EQ(log->removals, std::vector<std::string>{"all"}) << "the car dies in one piece";
             EXPECT_EQ(std::count(log->clips.begin(), log->clips.end(), "Splash"), 1);
             EXPECT_NE(Runtime().Find("WaterSplash(Clone)"), nullptr);
         }},
        {"driving off the edge of the land into the void", "Meadow",
         [this] {
             Teleport({30, -0.9f, 62}, 0);
         },  // on the land beside the road, facing out
         "height",
         [this](int) {
             EXPECT_LT(Manager().Player()->transform().Position().y, -20.0f);
             EXPECT_GE(log->removals.size(), 9u) << "the forced kill broke the parts off";
         }},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        options.world = test.world;
        StartRun();
        const int scoreBefore = Manager().SessionStats.Score;
        test.place();
        PlayUntilTheOrbit(15);
        ExpectTheEndOfARun(test.reason);
        test.check(scoreBefore);
        EndSession();
    }
}

}  // namespace
}  // namespace Kestrane::App
