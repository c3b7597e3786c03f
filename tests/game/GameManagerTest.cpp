/*
 * Drives the game manager through loaded scenes and checks start-up, world choice, pausing, the
 * run clock, vehicle placement, scores and saved files. A test first prepares world templates and
 * any stored files, because the manager reads them as the scene loads. It then presses buttons
 * through the message hub or calls the manager directly and inspects state, disk and the recorded
 * analytics and crash reports. Reloading the scene stands for a new run: the old manager saves its
 * stats and the new one loads them.
 */
#include "game/GameManager.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/core/EulerAngles.h"
#include "game/SpawnPoint.h"
#include "support/GameFixture.h"
#include "terrain/RouteBase.h"
#include "vehicle/VehicleController.h"

namespace Kestrane {
namespace {

using ButtonType = Common::ButtonType;
using States = GameManager::GameStates;
using ::testing::Contains;
using ::testing::ElementsAre;
using Testing::GameFixture;

/// Records the button events that reach the hub after the game manager.
struct ButtonLog {
    std::vector<ButtonType> seen;
    std::shared_ptr<GameMessenger::GameMessageSubscriptionToken> token;
    explicit ButtonLog(GameManager& manager) {
        token = manager.Messenger().Subscribe<Messages::ButtonEventMessage>(
            [this](const Messages::ButtonEventMessage& message) { seen.push_back(message.Content); });
    }
};

class GameManagerTest : public GameFixture {};

TEST_F(GameManagerTest, StartUpBecomesTheInstanceAndCreatesTheWorld) {
    MakeWorld("Meadow");
    LoadScene();
    GameManager& manager = Manager();
    EXPECT_EQ(manager.GameState(), States::None);
    ASSERT_TRUE(manager.CurrentGameWorld);
    // The world in play is an instance of the template, hence the "(Clone)" suffix. The stored
    // LastWorld keeps that suffix too, which is why the save files written by these tests use it.
    EXPECT_EQ(manager.CurrentGameWorld->Name(), "Meadow(Clone)");
    EXPECT_EQ(manager.SessionStats.LastWorld, "Meadow(Clone)");
    EXPECT_EQ(manager.SessionStats.Level, 1) << "the per-run values are reset";
    EXPECT_TRUE(std::filesystem::exists(dataDir / "user" / "savegame.json"))
        << "saved right after the choice";
    EXPECT_TRUE(std::filesystem::exists(dataDir / "user" / "gamesettings.json"))
        << "first start writes defaults";
    EXPECT_EQ(runtime.Listener().Volume(), 1.0f) << "audio is on at first start";
    EXPECT_EQ(manager.CurrentPlayerCar.Get(), car) << "no stored vehicle: the first selectable one";
}

TEST_F(GameManagerTest, ASecondGameManagerRemovesItself) {
    MakeWorld("Meadow");
    LoadScene();
    GameManager* first = &Manager();
    // Held through a Ref, which reads as null once the object is gone. A raw pointer would tell
    // nothing after the frame below.
    Engine::Ref<Engine::GameObject> second(runtime.CreateGameObject("Second"));
    second->AddComponent<GameManager>();
    EXPECT_EQ(GameManager::Instance(), first);
    // The removal takes effect with the frame. The instance is checked before and after it, so
    // neither the arrival nor the end of the second manager may replace the first.
    Frames(1);
    EXPECT_EQ(second.Get(), nullptr) << "the second manager's object is gone";
    EXPECT_EQ(GameManager::Instance(), first);
}

TEST_F(GameManagerTest, ARunNeverUsesTheLastWorld) {
    MakeWorld("Meadow");
    MakeWorld("Dunes");
    MakeWorld("Glacier");
    LoadScene();
    std::string previous = Manager().SessionStats.LastWorld;
    // The last world reaches the next manager through the saved stats. Thirty runs make a lucky
    // pass unlikely: if three worlds were drawn evenly with repeats allowed, all runs would differ
    // from their predecessor with a chance of (2/3)^30, about 5 in a million.
    for (int run = 0; run < 30; ++run) {
        runtime.LoadScene("GameScene");
        Frames(1);
        std::string current = Manager().SessionStats.LastWorld;
        ASSERT_NE(current, previous) << "run " << run;
        previous = current;
    }
}

// Leaving out the last world would leave nothing to choose from here, so the rule against repeats
// has to give way when there is a single world.
TEST_F(GameManagerTest, OneWorldIsUsedEveryTime) {
    MakeWorld("Meadow");
    LoadScene();
    for (int run = 0; run < 3; ++run) {
        runtime.LoadScene("GameScene");
        Frames(1);
        EXPECT_EQ(Manager().CurrentGameWorld->Name(), "Meadow(Clone)");
    }
}

TEST_F(GameManagerTest, AStoredWorldNameThatMatchesNothingKeepsTheFirstDraw) {
    MakeWorld("Meadow");
    MakeWorld("Dunes");
    std::filesystem::create_directories(dataDir / "user");
    std::ofstream(dataDir / "user" / "savegame.json") << R"json({"LastWorld": "Volcano(Clone)"})json";
    // A second generator with the same seed predicts the draw made during loading. The runtime's
    // generator must be seeded right before the scene loads, and the world choice must be its
    // first use, or the two would drift apart.
    Engine::Random twin(1234);
    runtime.Random().InitState(1234);
    LoadScene();
    // The upper bound is exclusive, so the draw is 0 or 1 and picks a world in the order they were
    // made above.
    const char* expected = twin.Range(0, 2) == 0 ? "Meadow(Clone)" : "Dunes(Clone)";
    EXPECT_EQ(Manager().CurrentGameWorld->Name(), expected);
}

TEST_F(GameManagerTest, PauseInTheMainMenuChangesTimeAndNotTheState) {
    MakeWorld("Meadow");
    LoadScene();
    Manager().SetGameState(States::MainMenu);
    Press(ButtonType::Pause);
    EXPECT_EQ(runtime.Time().TimeScale(), 0.0f);
    EXPECT_EQ(Manager().GameState(), States::MainMenu);
    Press(ButtonType::PauseClose);
    EXPECT_EQ(runtime.Time().TimeScale(), 1.0f);
    Press(ButtonType::Pause);
    // Pauses once more and leaves the pause by a restart, which must also bring time back to full
    // speed.
    Press(ButtonType::GameRestart);
    EXPECT_EQ(runtime.Time().TimeScale(), 1.0f);
}

// With 60 frames to the second, the clock runs for 1 s, stands for 2 s and runs for another 0.5 s,
// which gives 1.5 s. The start message then drops the first second, so just the 0.5 s since the
// last resume remain.
TEST_F(GameManagerTest, TheRunClockLeavesOutThePause) {
    MakeWorld("Meadow");
    LoadScene();
    Manager().SetGameState(States::Running);
    Frames(60);
    Press(ButtonType::Pause);
    Manager().SetGameState(States::Pause);  // as the pause menu does
    Frames(120);
    Press(ButtonType::PauseClose);
    Manager().SetGameState(States::Running);
    Frames(30);
    EXPECT_NEAR(Manager().GameTime(), 1.5f, 1e-3f);
    Messages::GamestartMessage start(sender, 0);
    Manager().handleGameMessage(start);
    EXPECT_NEAR(Manager().GameTime(), 0.5f, 1e-3f) << "a new run forgets the time before its last pause";
}

TEST_F(GameManagerTest, LoadingScreenCloseShowsTheMenuOrTheTermsAndCountsTheArrival) {
    MakeWorld("Meadow");
    LoadScene();
    ButtonLog log(Manager());
    Press(ButtonType::LoadingScreenClose);
    // The game manager publishes from inside the delivery: the nested message arrives first.
    EXPECT_THAT(log.seen, ElementsAre(ButtonType::TOSPanel, ButtonType::LoadingScreenClose));
    EXPECT_THAT(analytics->events, Contains("app_open"));
    // Goes from 0 to 1 with this single press, so showing the terms instead of the menu still
    // counts as an arrival.
    EXPECT_EQ(Manager().GameSettings.ReviewRunCount, 1);

    Manager().GameSettings.TOSAccepted = true;
    log.seen.clear();
    Press(ButtonType::LoadingScreenClose);
    EXPECT_THAT(log.seen, ElementsAre(ButtonType::MainMenuStart, ButtonType::LoadingScreenClose));
}

TEST_F(GameManagerTest, TheReviewIsRequestedAtGrowingIntervals) {
    MakeWorld("Meadow");
    LoadScene();
    // The first two numbers are stored before the press and the last two are expected after it.
    // Below the threshold the count just rises by one, 0 to 1. At or above it, the threshold
    // doubles and the count becomes the old threshold plus one: 9 of 6 gives 7 of 12, not 10 of
    // 12.
    struct Case {
        int count;
        int next;
        int countAfter;
        int nextAfter;
    };
    // The 4th arrival (count 3 of next 3) asks; a stored count above next asks at once.
    for (const Case& c : {Case{0, 3, 1, 3}, Case{3, 3, 4, 6}, Case{6, 6, 7, 12}, Case{9, 6, 7, 12}}) {
        Manager().GameSettings.ReviewRunCount = c.count;
        Manager().GameSettings.ReviewRunCountNext = c.next;
        Press(ButtonType::LoadingScreenClose);
        EXPECT_EQ(Manager().GameSettings.ReviewRunCount, c.countAfter) << c.count << "/" << c.next;
        EXPECT_EQ(Manager().GameSettings.ReviewRunCountNext, c.nextAfter) << c.count << "/" << c.next;
    }
    // The arrival is saved.
    std::ifstream saved(dataDir / "user" / "gamesettings.json");
    // The extra parentheses around the first argument keep this a variable; without them the line
    // would declare a function.
    std::string text((std::istreambuf_iterator<char>(saved)), std::istreambuf_iterator<char>());
    // Matches what the last case left in memory, so the file must have been written by the final
    // press.
    EXPECT_NE(text.find("\"ReviewRunCountNext\": 12"), std::string::npos) << text;
}

TEST_F(GameManagerTest, LevelLoadDonePlacesTheVehicleOnThePlayerStart) {
    MakeWorld("Meadow", {3, 1, 7});
    LoadScene();
    Press(ButtonType::LevelLoadDone);
    ASSERT_NE(Manager().Player(), nullptr);
    EXPECT_EQ(Manager().Player()->Name(), "Buggy(Clone)");
    EXPECT_EQ(Manager().Player()->transform().Position(), glm::vec3(3, 1, 7));
    // Remembers the first vehicle in a way that shows its end. The second press creates another
    // vehicle at once, and the frame after it lets the old one disappear, leaving exactly one
    // object tagged as the player.
    Engine::Ref<Engine::GameObject> first(Manager().Player());
    Press(ButtonType::LevelLoadDone);
    Frames(1);
    EXPECT_FALSE(first) << "the old vehicle goes";
    EXPECT_EQ(runtime.FindGameObjectsWithTag("Player").size(), 1u);
}

TEST_F(GameManagerTest, AWorldWithoutPlayerStartIsReportedAndPlacesNothing) {
    // The template is built by hand so that it has a route but no spawn point.
    Engine::GameObject* world = runtime.Templates().Create("Bare");
    world->AddComponent<Terrain::RouteBase>();
    worlds.push_back(world);
    LoadScene();
    Press(ButtonType::LevelLoadDone);
    EXPECT_EQ(Manager().Player(), nullptr);
    EXPECT_THAT(crashes->Descriptions(),
                Contains("LevelLoadDone: the world has no player start spawn point"));
}

// Counts calls to the track generation and can be told to fail. The count rises before the
// exception is thrown, so a failed attempt is counted as well.
struct RecordingRoute : Terrain::RouteBase {
    int generated = 0;
    bool fail = false;
    void GenerateTrack() override {
        ++generated;
        if (fail) throw std::runtime_error("no pieces");
    }
};

TEST_F(GameManagerTest, LevelLoadStartGeneratesTheTrackAndReportsItsFailure) {
    runtime.Components().Register<RecordingRoute>("RecordingRoute");
    Engine::GameObject* world = runtime.Templates().Create("Tested");
    world->AddComponent(std::make_shared<RecordingRoute>());
    worlds.push_back(world);
    LoadScene();
    // The route is looked up on the world in play, because that is a copy of the template; setting
    // the failure flag on the template's own route would not reach it.
    auto* route = Manager().CurrentGameWorld->GetComponent<RecordingRoute>();
    Press(ButtonType::LevelLoadStart);
    EXPECT_EQ(route->generated, 1);
    route->fail = true;
    // The exception must not escape from the press. The manager catches it and passes it to the
    // crash reports, and exactly one entry there shows that the successful first call reported
    // nothing.
    Press(ButtonType::LevelLoadStart);
    EXPECT_EQ(route->generated, 2);
    ASSERT_EQ(crashes->Errors.size(), 1u);
    EXPECT_NE(crashes->Descriptions()[0].find("no pieces"), std::string::npos);
}

TEST_F(GameManagerTest, ReplacingAnUpsideDownVehicleKeepsHeadingAndSteering) {
    MakeWorld("Meadow");
    LoadScene();
    Press(ButtonType::LevelLoadDone);
    Engine::GameObject* old = Manager().Player();
    // Yaw 40 with a roll of 180 degrees lays the vehicle on its roof. The replacement must keep
    // the yaw and lose the roll.
    old->transform().SetRotation(Engine::QuaternionFromEuler({0, 40, 180}));
    auto* controller = old->GetComponent<Vehicle::VehicleController>();
    controller->LeftPressed = true;
    controller->TurnWheelState = ButtonType::Left;

    // The copy still carries the upside-down rotation, with a new position set on the next line.
    // The manager corrects the rotation in the same object, which the last check of the test
    // relies on.
    auto copy = TransformCopy::Create(old->transform());
    copy->position = {5, 2, 5};
    Manager().InstantiatePlayer(copy);
    Engine::GameObject* fresh = Manager().Player();
    // The old pointer serves for this comparison alone; nothing is read through it after the
    // replacement.
    ASSERT_NE(fresh, old);
    glm::vec3 euler = fresh->transform().EulerAngles();
    EXPECT_NEAR(euler.y, 40, 1e-3);
    EXPECT_NEAR(fresh->transform().Up().y, 1, 1e-5) << "upright";
    EXPECT_EQ(fresh->transform().Position(), glm::vec3(5, 2, 5));
    auto* freshController = fresh->GetComponent<Vehicle::VehicleController>();
    EXPECT_TRUE(freshController->LeftPressed);
    EXPECT_FALSE(freshController->RightPressed);
    EXPECT_EQ(freshController->TurnWheelState, ButtonType::Left);
    // A quaternion and its negative describe the same rotation, so the absolute value of the dot
    // product is compared with 1.
    EXPECT_NEAR(std::abs(glm::dot(copy->rotation, fresh->transform().Rotation())), 1, 1e-6)
        << "the caller's copy gets the heading";
}

TEST_F(GameManagerTest, ChangingTheVehicleRemembersItsName) {
    MakeWorld("Meadow");
    Engine::GameObject* truck = runtime.Templates().Create("Truck");
    truck->AddComponent<Vehicle::VehicleController>();
    // The truck has to be in the manager's list of cars, since the stored name is looked up there
    // when the next run starts.
    LoadScene([truck](GameManager& manager) { manager.PlayerCars.emplace_back(truck); });
    Manager().ChangeAndInstantiatePlayer(truck);
    EXPECT_EQ(Manager().Player()->Name(), "Truck(Clone)");
    // The template's name is stored, not that of the instance with its "(Clone)" suffix.
    EXPECT_EQ(Manager().SessionStats.SelectedVehicle, "Truck");
    runtime.LoadScene("GameScene");
    Frames(1);
    EXPECT_EQ(Manager().CurrentPlayerCar.Get(), truck) << "the next run starts with it";
}

TEST_F(GameManagerTest, AStoredVehicleThatNoLongerExistsKeepsTheScenesTemplate) {
    MakeWorld("Meadow");
    std::filesystem::create_directories(dataDir / "user");
    std::ofstream(dataDir / "user" / "savegame.json")
        << R"({"SelectedVehicle": "Hovercraft", "HighScore": 99})";
    // The scene's template is set explicitly, so the unknown stored name has something to fall
    // back to. The high score from the same file must still be loaded, which shows that one
    // unusable entry does not discard the rest.
    LoadScene(
        [this](GameManager& manager) { manager.CurrentPlayerCar = Engine::Ref<Engine::GameObject>(car); });
    EXPECT_EQ(Manager().CurrentPlayerCar.Get(), car);
    EXPECT_EQ(Manager().SessionStats.HighScore, 99);
}

TEST_F(GameManagerTest, SpawnPointsRegisterInOrderAndTheStatsAreSavedOnDestroy) {
    MakeWorld("Meadow");
    LoadScene();
    Frames(1);  // the world's spawn point starts and registers
    // An entry pairs the point with a flag that tells whether it is reserved. The one entry here
    // is the player start, and it registers as not reserved.
    ASSERT_EQ(Manager().spawnPoints.size(), 1u);
    EXPECT_TRUE(Manager().spawnPoints[0].first->StartPosition);
    EXPECT_FALSE(Manager().spawnPoints[0].second);

    // Changed in memory without a save call, so the value can reach the next manager just through
    // the save made when the old one is destroyed.
    Manager().SessionStats.HighScore = 1234;
    runtime.LoadScene("GameScene");
    Frames(1);
    EXPECT_EQ(Manager().SessionStats.HighScore, 1234) << "saved by the old manager, loaded by the new";
}

TEST_F(GameManagerTest, PointsPaidOutAfterTheRunEndedReachTheDiskAtOnce) {
    MakeWorld("Meadow");
    LoadScene();
    GameManager& manager = Manager();
    manager.SetGameState(States::Running);
    manager.AddScore(10, Common::Score::ScoreType::TerrainProp);
    // Opens and parses the file anew at each call, so it sees what is on disk and not what the
    // manager holds. A missing entry gives -1, which no expected value here equals.
    const auto savedHighScore = [&] {
        std::ifstream file(dataDir / "user" / "savegame.json");
        return nlohmann::json::parse(file).value("HighScore", -1);
    };
    manager.SetGameState(States::Dead);
    EXPECT_EQ(savedHighScore(), 10) << "saved as the run ends";
    // The run is already over, so no later state change would save these points; adding them has
    // to write the file itself.
    manager.AddScore(5, Common::Score::ScoreType::TerrainProp);
    EXPECT_EQ(savedHighScore(), 15) << "a prop's points arriving after the end";
}

TEST_F(GameManagerTest, InSlowMotionAFrameTakesAsManyPhysicsStepsAsAtFullSpeed) {
    MakeWorld("Meadow");
    LoadScene();
    // Runs 60 frames and returns how many physics steps they took, as a difference so that steps
    // from loading do not count.
    auto stepsInASecond = [this] {
        const int64_t before = runtime.Time().FixedStepCount();
        Frames(60);
        return runtime.Time().FixedStepCount() - before;
    };
    const int64_t fullSpeed = stepsInASecond();
    // With no steps at all, the equalities below would hold without showing anything.
    ASSERT_GT(fullSpeed, 0);
    // Sixty frames now advance the game by 0.25 s instead of 1 s. The step length has to shrink by
    // the same factor for the count to stay the same; with the old length it would fall to about a
    // quarter.
    Manager().SetTimeScale(0.25f);
    EXPECT_EQ(runtime.Time().TimeScale(), 0.25f);
    EXPECT_EQ(stepsInASecond(), fullSpeed) << "a quarter of the game time, in steps a quarter as long";
    Manager().SetTimeScale(1);
    EXPECT_EQ(stepsInASecond(), fullSpeed);
}

TEST_F(GameManagerTest, AudioOffInTheSettingsSilencesTheListener) {
    MakeWorld("Meadow");
    LoadScene();
    Manager().GameSettings.AudioEnable = false;
    // The flag alone is not what silences the sound in this test: the volume is read after the
    // settings have been saved.
    Manager().SaveGameSettings();
    EXPECT_EQ(runtime.Listener().Volume(), 0.0f);
}

TEST_F(GameManagerTest, AndroidSetsUpAnalyticsWithAFreshUserId) {
    // The fixture's platform is replaced before the scene loads, because the manager sets up
    // analytics at start-up from the platform the runtime has then.
    platform = std::make_unique<Engine::Platform>(
        Engine::DataFolders(assetsDir.string(), (dataDir / "user").string()),
        Engine::PlatformIdentity(Engine::PlatformKind::Android));
    auto recording = std::make_unique<Testing::RecordingAnalytics>();
    // Taken before ownership moves to the platform. The pointer stays usable as long as the
    // platform keeps the recorder.
    analytics = recording.get();
    platform->SetAnalytics(std::move(recording));
    runtime.SetPlatform(*platform);
    MakeWorld("Meadow");
    LoadScene();
    ASSERT_EQ(analytics->setup.size(), 4u);
    EXPECT_EQ(analytics->setup[0], "Collection on");
    EXPECT_EQ(analytics->setup[1], "UserProperty sign_up_method=Google");
    // The id is random, so its length is checked and not its text: 7 characters for "UserId " and
    // 32 for the id give 39.
    EXPECT_EQ(analytics->setup[2].size(), std::string("UserId ").size() + 32);
    EXPECT_EQ(analytics->setup[3], "SessionTimeout 1800");
}

}  // namespace
}  // namespace Kestrane
