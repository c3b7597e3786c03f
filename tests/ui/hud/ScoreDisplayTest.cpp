/*
 * Checks that awards given through the game manager reach the score label, the level bar with its
 * number, and the bouncing coin. SetUp builds these widgets on the fixture's canvas, and the tests
 * then call AddScore and read the widgets back. The label and the bar are read after a frame has
 * run, while the coin reacts within the AddScore call itself.
 */
#include <gtest/gtest.h>

#include <string>

#include "ScoreHudFixture.h"
#include "engine/anim/Animation.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "ui/hud/LevelSlider.h"
#include "ui/hud/ScoreCoinPanel.h"
#include "ui/hud/ScoreText.h"

namespace Kestrane::UI {
namespace {

using Common::Score::ScoreType;

/// The score, the level bar with its number and the coin on the game canvas, built as the
/// scene's score panel is.
class ScoreDisplayTest : public Testing::ScoreHudFixture {
protected:
    void SetUp() override {
        ScoreHudFixture::SetUp();
        Engine::GameObject* label = Child("Score");
        score = label->AddComponent<Engine::UI::Text>();
        // A text the score never produces, so the first test can tell whether ScoreText has
        // written yet.
        score->text = "-";
        label->AddComponent<::ScoreText>();
        Engine::GameObject* number = Child("LevelText");
        level = number->AddComponent<Engine::UI::Text>();
        Engine::GameObject* barObject = Child("LevelBar");
        Engine::GameObject* fill = Child("Fill");
        fill->transform().SetParent(&barObject->transform());
        bar = barObject->AddComponent<Engine::UI::Slider>();
        bar->fillRect =
            Engine::Ref<Engine::UI::RectTransform>(fill->AddComponent<Engine::UI::RectTransform>());
        barObject->AddComponent<LevelSlider>()->LevelText = Engine::Ref<Engine::GameObject>(number);
        Engine::GameObject* coinObject = Child("Coin");
        coin = coinObject->AddComponent<Engine::Animation>();
        coin->clips = {"Score Coin Add"};
        // Without automatic play the coin rests until an award starts its clip, which the bounce
        // test relies on.
        coin->playAutomatically = false;
        coinObject->AddComponent<ScoreCoinPanel>();
    }
    Engine::GameObject* Child(const std::string& name) {
        Engine::GameObject* object = runtime.CreateGameObject(name);
        object->transform().SetParent(&canvas->transform());
        object->AddComponent<Engine::UI::RectTransform>();
        return object;
    }

    Engine::UI::Text* score = nullptr;
    Engine::UI::Text* level = nullptr;
    Engine::UI::Slider* bar = nullptr;
    Engine::Animation* coin = nullptr;
};

TEST_F(ScoreDisplayTest, TheScoreShowsZeroFromTheStartAndThenThePointsOfTheRun) {
    Manager().SessionStats.Score = 0;
    EXPECT_EQ(score->text, "-") << "nothing has started yet";
    Frames(1);
    EXPECT_EQ(score->text, "0");
    // Both kinds of points count for the score, 12 + 30 = 42, although the level bar leaves Time
    // points out.
    Manager().AddScore(12, ScoreType::Looping);
    Manager().AddScore(30, ScoreType::Time);
    Frames(1);
    EXPECT_EQ(score->text, "42");
}

TEST_F(ScoreDisplayTest, TheScoreShowsZeroWithoutAGameManagerToo) {
    // The frame after this completes the removal, so the label made further down starts with no
    // manager at all.
    runtime.Destroy(&Manager().gameObject());
    Frames(1);
    ASSERT_EQ(GameManager::Instance(), nullptr);
    Engine::GameObject* label = Child("Other");
    auto* text = label->AddComponent<Engine::UI::Text>();
    label->AddComponent<::ScoreText>();
    Frames(1);
    EXPECT_EQ(text->text, "0");
}

TEST_F(ScoreDisplayTest, TheLevelBarRunsFromTheLevelsStartToItsEndWithoutTimePoints) {
    struct Case {
        int points;
        ScoreType type;
        float min, max, value;
        const char* number;
    };
    // The awards add up from row to row. Without the 40 Time points the sum runs 0, 10, 10, 31,
    // 32, 63, 64, so the bar moves to the next level exactly at 32 and at 64, not one point later.
    // The upper bound doubles each time: 32, 64, 128.
    const Case cases[] = {
        {0, ScoreType::None, 0, 32, 0, "1"},       {10, ScoreType::Looping, 0, 32, 10, "1"},
        {40, ScoreType::Time, 0, 32, 10, "1"},  // time points: a higher score, the same bar
        {21, ScoreType::Drifting, 0, 32, 31, "1"}, {1, ScoreType::Under, 32, 64, 32, "2"},
        {31, ScoreType::Rolling, 32, 64, 63, "2"}, {1, ScoreType::Under, 64, 128, 64, "3"},
    };
    Frames(1);
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "after " << c.points << " more points");
        Manager().AddScore(c.points, c.type);
        Frames(1);
        EXPECT_EQ(bar->MinValue(), c.min);
        EXPECT_EQ(bar->MaxValue(), c.max);
        EXPECT_EQ(bar->Value(), c.value);
        EXPECT_EQ(level->text, c.number);
    }
}

TEST_F(ScoreDisplayTest, EveryAwardBouncesTheCoinAnew) {
    Frames(1);
    EXPECT_FALSE(coin->IsPlaying());
    // No frame runs between the award and the check, so a bounce started by mistake would show at
    // once.
    Manager().AddScore(0, ScoreType::Looping);
    EXPECT_FALSE(coin->IsPlaying()) << "nothing awarded, no bounce";
    Manager().AddScore(5, ScoreType::Looping);
    EXPECT_TRUE(coin->IsPlaying("Score Coin Add"));
    // Twelve frames, 0.2 s, bring the clip well past its start. A restarted clip is then only
    // about one frame old at the next reading, while one that simply played on would be further
    // along than `midway`.
    Frames(12);
    const float midway = coin->State("Score Coin Add")->Time();
    Manager().AddScore(5, ScoreType::PowerUp);
    Frames(1);
    EXPECT_LT(coin->State("Score Coin Add")->Time(), midway) << "started again from its beginning";
    Frames(30);
    EXPECT_FALSE(coin->IsPlaying());
    EXPECT_FLOAT_EQ(coin->transform().LocalScale().x, 1.0f) << "back at rest";
}

}  // namespace
}  // namespace Kestrane::UI
