/*
 * Checks what one AddScore call changes: the session totals, the level, the coin message, the
 * sound and the pop-up over the vehicle. SetUp builds a single run with recorders for sounds and
 * coin messages, and the table tests compare values taken before and after each call, because
 * pop-ups and counts carry over from case to case. Whole-number amounts are points; float amounts
 * go to the seconds and metres and stay silent.
 */
#include <gtest/gtest.h>

#include <optional>

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/GameManager.h"
#include "support/GameFixture.h"
#include "support/SoundLog.h"
#include "ui/tricks/ScoreAddViewer.h"

namespace Kestrane {
namespace {

using ScoreType = Common::Score::ScoreType;
using Testing::GameFixture;

/// A run in progress: the vehicle placed, the game canvas found, a pop-up template and a camera.
class ScoringTest : public GameFixture {
protected:
    void SetUp() override {
        MakeWorld("Meadow", {4, 0, 9});
        // The viewer and the text sit on the child "Label", not on the template's root, so a test
        // that finds a viewer has to go up one parent to reach the copied pop-up itself.
        Engine::GameObject* popUp = runtime.Templates().Create("ScoreAdd");
        Engine::GameObject* label = runtime.Templates().CreateChild(*popUp, "Label");
        label->AddComponent<UI::ScoreAddViewer>();
        label->AddComponent<Engine::UI::Text>();
        LoadScene([popUp](GameManager& manager) {
            manager.ScoreAddViewer = Engine::Ref<Engine::GameObject>(popUp);
        });
        canvas = runtime.CreateGameObject("GameUI");
        canvas->AddComponent<Engine::UI::Canvas>()->referenceResolution = {800, 600};
        Engine::GameObject* cameraObject = runtime.CreateGameObject("Camera");
        cameraObject->SetTag("MainCamera");
        cameraObject->transform().SetPosition({4, 2, -10});
        camera = cameraObject->AddComponent<Engine::Camera>();
        camera->SetPixelSize(1600, 1200);  // two pixels per canvas unit
        // The canvas and the camera are in the scene before this press. The sound log and the coin
        // subscription follow it, so nothing the press sets off is counted as the result of an
        // award.
        Press(Common::ButtonType::LevelLoadDone);
        sounds.emplace(runtime, Manager());
        coins = Manager().Messenger().Subscribe<Messages::ScoreMessage>(
            [this](const Messages::ScoreMessage& message) {
                EXPECT_EQ(message.Content, Common::ScoreMessageType::Coin);
                ++coinMessages;
            });
    }

    std::vector<UI::ScoreAddViewer*> PopUps() const {
        return canvas->GetComponentsInChildren<UI::ScoreAddViewer>(true);
    }

    Engine::GameObject* canvas = nullptr;
    Engine::Camera* camera = nullptr;
    // Optional because the log needs the GameManager, which exists only once SetUp has loaded the
    // scene.
    std::optional<Testing::SoundLog> sounds;
    std::shared_ptr<GameMessenger::GameMessageSubscriptionToken> coins;
    int coinMessages = 0;
};

TEST_F(ScoringTest, EachKindOfPointsIsCountedAndShownByItsRules) {
    struct Case {
        ScoreType type;
        bool ownField;  // counted in a field of its own besides Score
        bool sound;
        bool popUp;
    };
    // The three flags vary independently: Time has a field but neither sound nor pop-up, PowerUp
    // shows a pop-up without a sound, and Waypoint and Through give both without a field of their
    // own.
    const Case cases[] = {
        {ScoreType::None, false, true, false},        {ScoreType::Drifting, true, true, false},
        {ScoreType::AirtimeScore, true, true, false}, {ScoreType::TwoWheels, true, true, false},
        {ScoreType::Looping, true, true, false},      {ScoreType::Rolling, true, true, false},
        {ScoreType::Under, true, true, false},        {ScoreType::LoopTheLoop, true, true, false},
        {ScoreType::PartRemove, true, true, false},   {ScoreType::Time, true, false, false},
        {ScoreType::TerrainProp, true, true, false},  {ScoreType::Waypoint, false, true, true},
        {ScoreType::PowerUp, false, false, true},     {ScoreType::Through, false, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.type));
        // This has to be a copy: AddScore changes SessionStats in place, so a reference would show
        // the new values on both sides of the comparisons.
        GameSessionStats before = Manager().SessionStats;
        const size_t popUpsBefore = PopUps().size();
        const int coinsBefore = coinMessages;
        sounds->played.clear();

        Manager().AddScore(3, c.type);

        const GameSessionStats& after = Manager().SessionStats;
        EXPECT_EQ(after.Score, before.Score + 3);
        EXPECT_EQ(after.HighScore, after.Score) << "the record follows the run at once";
        // For a type without a field of its own, the value must stay the same before and after,
        // even though Score itself rises by 3.
        EXPECT_EQ(after.GetScoreForType(c.type), before.GetScoreForType(c.type) + (c.ownField ? 3 : 0));
        EXPECT_EQ(coinMessages, coinsBefore + 1);
        EXPECT_EQ(sounds->played, c.sound ? std::vector<std::string>{"Score"} : std::vector<std::string>{});
        // An assertion that ends the test, since back() below needs at least one pop-up in the
        // list.
        ASSERT_EQ(PopUps().size(), popUpsBefore + (c.popUp ? 1 : 0));
        if (c.popUp) {
            // Relies on the newest pop-up being the last in the canvas's child order.
            UI::ScoreAddViewer* shown = PopUps().back();
            EXPECT_EQ(shown->gameObject().GetComponent<Engine::UI::Text>()->text, "3");
            Engine::GameObject& copy = shown->transform().Parent()->gameObject();
            EXPECT_EQ(copy.transform().Parent(), &canvas->transform());
            EXPECT_TRUE(copy.ActiveSelf());
            glm::vec3 screen = camera->WorldToScreenPoint(Manager().Player()->transform().Position());
            auto* rect = copy.GetComponent<Engine::UI::RectTransform>();
            ASSERT_NE(rect, nullptr);
            EXPECT_EQ(rect->anchorMin, glm::vec2(0));
            // Screen pixels become canvas units by halving, as the camera is 1600 x 1200 pixels
            // and the canvas 800 x 600 units. The anchor at the lower left corner makes the
            // anchored position count from the same origin: a vehicle at pixel (800, 600) would
            // put the pop-up at (400, 300).
            EXPECT_EQ(rect->anchoredPosition, glm::vec2(screen.x, screen.y) / 2.0f) << "over the vehicle";
        }
    }
}

TEST_F(ScoringTest, LevelsRiseOneAtATimeAndTimePointsDoNotCount) {
    struct Award {
        int points;
        ScoreType type;
    };
    struct Case {
        const char* name;
        std::vector<Award> awards;
        int level;
        int score;
    };
    // The level starts at 1, and each award raises it by one at most. An award of 200 stops at
    // level 2, and a single further point, even of type None, brings the run to 3. Two Time awards
    // of 100 make the score 200 but leave the level at 1.
    const Case cases[] = {
        {"31 points and one more reach 32", {{31, ScoreType::Drifting}, {1, ScoreType::Looping}}, 2, 32},
        {"a big award raises one level", {{200, ScoreType::Looping}}, 2, 200},
        {"the next award catches up", {{200, ScoreType::Looping}, {1, ScoreType::None}}, 3, 201},
        {"time points count for the score only", {{100, ScoreType::Time}, {100, ScoreType::Time}}, 1, 200},
        {"an award of nothing changes nothing", {{0, ScoreType::Waypoint}}, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Manager().SessionStats.Reset();
        // The record is cleared separately so that it cannot outlast its case: the third case
        // leaves 201, which would hide the 200 expected from the fourth.
        Manager().SessionStats.HighScore = 0;
        const size_t popUpsBefore = PopUps().size();
        const int coinsBefore = coinMessages;
        sounds->played.clear();
        int nonZero = 0;
        for (const Award& award : c.awards) {
            Manager().AddScore(award.points, award.type);
            // The comparison adds 1 for an award with points and 0 for an empty one, which must
            // send no coin message.
            nonZero += award.points != 0;
        }
        EXPECT_EQ(Manager().SessionStats.Level, c.level);
        EXPECT_EQ(Manager().SessionStats.Score, c.score);
        EXPECT_EQ(Manager().SessionStats.HighScore, c.score);
        EXPECT_EQ(coinMessages, coinsBefore + nonZero);
        if (c.score == 0) {
            EXPECT_EQ(PopUps().size(), popUpsBefore);
            EXPECT_TRUE(sounds->played.empty());
        }
    }
}

TEST_F(ScoringTest, SecondsAndMetresAreAddedSilently) {
    Manager().AddScore(1.5f, ScoreType::DriveTime);
    Manager().AddScore(20.25f, ScoreType::Distance);
    Manager().AddScore(0.75f, ScoreType::AirTime);
    // Looping counts whole-number points, so this shows that the amount's type decides: 9.0f
    // leaves both Score and LoopScore at 0.
    Manager().AddScore(9.0f, ScoreType::Looping);
    const GameSessionStats& stats = Manager().SessionStats;
    EXPECT_FLOAT_EQ(stats.DriveTime, 1.5f);
    EXPECT_FLOAT_EQ(stats.Distance, 20.25f);
    EXPECT_FLOAT_EQ(stats.AirTime, 0.75f);
    EXPECT_EQ(stats.Score, 0) << "a float amount is never points";
    EXPECT_EQ(stats.LoopScore, 0);
    EXPECT_EQ(coinMessages, 0);
    EXPECT_TRUE(sounds->played.empty());
    EXPECT_TRUE(PopUps().empty());
}

}  // namespace
}  // namespace Kestrane
