/*
 * Runs a small timed trick through its cool-down and checks the points paid and the texts
 * announced. Ending a trick adds its seconds to a running total and starts a cool-down of half a
 * second that holds the payout; beginning another one in that time stops the cool-down but keeps
 * the total, so the chain is paid as a whole. Once the payout is made the total returns to zero.
 * The fixture writes its own localization table, from which the announced exclamation is taken.
 */
#include "ui/tricks/TrickTextBase.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <functional>

#include "engine/core/GameObject.h"
#include "game/GameManager.h"
#include "services/AccidentalInformationManager.h"
#include "support/GameFixture.h"

namespace Kestrane {
namespace {

using ScoreType = Common::Score::ScoreType;
using States = GameManager::GameStates;

/// A timed trick as the detectors make one: each started trick holds back a pending payout, each
/// finished one adds its seconds and starts a cool-down that pays twice the chain's seconds.
class ChainTrick : public TrickTextBase {
public:
    std::string marker = "flying";

    void Begin() { StopCoolDown(); }
    void End(float seconds) {
        // The seconds are added before the payout is made, so each new payout covers the whole
        // chain: 1.5 s and then 1.0 s give 2.5 s, worth 5 points, and the stopped payout for 1.5 s
        // is never run.
        TotalAmount += seconds;
        StartCoolDown(marker, AddScore(TotalAmount));
    }
    // A coroutine whose body does not run when it is called, only once the cool-down is over. The
    // value is its own copy, so clearing TotalAmount cannot change it. The cast drops any fraction
    // of a point.
    Engine::Routine AddScore(float value) override {
        GameManager::Instance()->AddScore(static_cast<int>(value * 2), ScoreType::AirtimeScore);
        co_await Engine::NextFrame{};
    }
};

class TrickTextBaseTest : public Testing::GameFixture {
protected:
    void SetUp() override {
        std::filesystem::path tables = assetsDir / "localization";
        std::filesystem::create_directories(tables / "en");
        std::ofstream(tables / "settings.json") << R"({"Locales": ["en"]})";
        std::ofstream(tables / "en" / "AccidentInformations.json") << R"({"wow": "Wow!", "whoa": "Whoa!"})";
        // The table files have to be on disk before the localization is built from their folder.
        platform->SetLocalization(
            std::make_unique<Engine::Localization>(tables.string(), std::vector<std::string>{}));
        MakeWorld("Meadow");
        LoadScene();
        runtime.CreateGameObject("Localization")->AddComponent<Localization::AccidentalInformationManager>();
        trick = runtime.CreateGameObject("AirTime")->AddComponent<ChainTrick>();
        announcements = Manager().Messenger().Subscribe<Messages::DisplayTextMessage>(
            [this](const Messages::DisplayTextMessage& message) {
                EXPECT_EQ(message.Content.type, Messages::DisplayTextMessageType::DisplayTextMessage);
                EXPECT_EQ(message.Content.value, 0);
                senders.push_back(message.Sender().get());
                texts.push_back(message.Content.message);
            });
        Frames(1);
        Manager().SetGameState(States::Running);
    }

public:
    // These helpers are public because the scripts below reach them through a reference to this
    // class, and C++ lets a derived test use protected members only through its own type. Rounding
    // keeps a product just under a whole number from losing a frame.
    void Seconds(float seconds) { Frames(static_cast<int>(std::lround(seconds * 60))); }
    int Score() const { return GameManager::Instance()->SessionStats.AirtimeScore; }
    void SetState(States state) { Manager().SetGameState(state); }
    void SetTimeScale(float scale) { runtime.Time().SetTimeScale(scale); }

    ChainTrick* trick = nullptr;
    std::shared_ptr<GameMessenger::GameMessageSubscriptionToken> announcements;
    std::vector<std::string> texts;
    std::vector<void*> senders;
};

TEST_F(TrickTextBaseTest, AChainOfTricksIsPaidOnceWhenItsCoolDownRunsOut) {
    struct Case {
        const char* name;
        std::function<void(TrickTextBaseTest&)> script;
        int score;
        size_t announced;
    };
    const Case cases[] = {
        {"one trick pays half a second after it ends",
         [](TrickTextBaseTest& t) {
             t.trick->End(1.5f);
             // 27 frames stay short of the 30 that make half a second; the 6 frames after them go
             // past it.
             t.Seconds(0.45f);
             EXPECT_EQ(t.Score(), 0);
             EXPECT_TRUE(t.trick->IsCooling());
             t.Seconds(0.1f);
         },
         3, 1},
        {"a trick within the cool-down extends the chain",
         [](TrickTextBaseTest& t) {
             t.trick->End(1.5f);
             t.Seconds(0.3f);
             t.trick->Begin();
             EXPECT_FLOAT_EQ(t.trick->TotalAmount, 1.5f) << "held back, not lost";
             // By now 0.7 s have passed since the first trick ended, so its cool-down would have
             // paid had Begin not stopped it.
             t.Seconds(0.4f);
             EXPECT_EQ(t.Score(), 0) << "the first trick is not paid on its own";
             t.trick->End(1.0f);
             t.Seconds(0.6f);
         },
         5, 1},
        {"a trick after the cool-down is a chain of its own",
         [](TrickTextBaseTest& t) {
             // The two payouts of 3 and 2 points sum to the same 5 as the chain above, so only the
             // count of announcements tells the cases apart.
             t.trick->End(1.5f);
             t.Seconds(0.6f);
             t.trick->End(1.0f);
             t.Seconds(0.6f);
         },
         5, 2},
        {"an empty marker announces nothing and still pays",
         [](TrickTextBaseTest& t) {
             t.trick->marker = "";
             t.trick->End(2.0f);
             t.Seconds(0.6f);
         },
         4, 0},
        {"a cool-down that ends after the run is paid without a text",
         [](TrickTextBaseTest& t) {
             t.trick->End(2.0f);
             t.SetState(States::Dead);
             t.Seconds(0.6f);
         },
         4, 0},
        {"a pause holds the cool-down",
         [](TrickTextBaseTest& t) {
             t.trick->End(2.0f);
             t.Seconds(0.25f);
             // With time standing still, 2 s of frames count for nothing: 0.25 s before and 0.3 s
             // after make 0.55 s, just past the cool-down.
             t.SetTimeScale(0);
             t.Seconds(2.0f);
             EXPECT_EQ(t.Score(), 0);
             t.SetTimeScale(1);
             t.Seconds(0.3f);
         },
         4, 1},
        {"a stopped cool-down pays nothing",
         [](TrickTextBaseTest& t) {
             t.trick->End(2.0f);
             t.trick->StopCoolDown();
             EXPECT_FALSE(t.trick->IsCooling());
             t.Seconds(1.0f);
         },
         0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Manager().SessionStats.Reset();
        Manager().SetGameState(States::Running);
        // One trick component serves all the cases, and a stopped cool-down leaves its seconds in
        // the total, so they must be cleared or the next case would be paid for them.
        trick->TotalAmount = 0;
        trick->marker = "flying";
        texts.clear();
        senders.clear();
        c.script(*this);
        EXPECT_EQ(Score(), c.score);
        EXPECT_EQ(texts.size(), c.announced);
        for (const std::string& text : texts)
            EXPECT_EQ(text, "Wow!") << "from the exclamation table, never the marker";
        // A case without points is left out here, since stopping the cool-down keeps the total at
        // 2 s.
        if (c.score > 0) {
            EXPECT_FLOAT_EQ(trick->TotalAmount, 0) << "the total starts afresh after a payout";
            EXPECT_FALSE(trick->IsCooling());
        }
        trick->StopCoolDown();
    }
}

TEST_F(TrickTextBaseTest, WithoutItsTableTheExclamationIsEmpty) {
    // Destroyed at once rather than at the end of a frame, so the table is gone before the trick
    // ends. The announcement is still sent, once.
    runtime.DestroyImmediate(runtime.Find("Localization"));
    trick->End(2.0f);
    Seconds(0.6f);
    EXPECT_THAT(texts, ::testing::ElementsAre(""));
}

TEST_F(TrickTextBaseTest, TheBasePayoutsWaitAFrameAndAddNothing) {
    TrickTextBase* base = runtime.CreateGameObject("Plain")->AddComponent<TrickTextBase>();
    base->TotalAmount = 3;
    // Covers both forms of StartCoolDown, with a marker and with a duration of its own. The total
    // is cleared even though the base payout adds no points.
    base->StartCoolDown("flying", base->TrickTextBase::AddScore(base->TotalAmount));
    base->StartCoolDown(base->TrickTextBase::AddScore(7), 0.2f);
    Seconds(1);
    EXPECT_EQ(Manager().SessionStats.Score, 0);
    EXPECT_FLOAT_EQ(base->TotalAmount, 0);
}

TEST_F(TrickTextBaseTest, ThePlayerIsLookedUpByItsTagAndKept) {
    // The look-up fails until the level has been reported as loaded.
    EXPECT_FALSE(trick->UpdatePlayer());
    Press(Common::ButtonType::LevelLoadDone);
    EXPECT_TRUE(trick->UpdatePlayer());
}

}  // namespace
}  // namespace Kestrane
