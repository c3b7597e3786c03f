/*
 * Follows the drift counter from the first message to the payout. A start makes one instance of
 * the counter template, an end begins a short wait, and after it the points are paid and the
 * instance is removed. A new start during the wait goes on with the same counter. The last test
 * checks that the separate drift summary adds no points of its own.
 */
#include "ui/tricks/DriftTimeTextViewer.h"

#include <gtest/gtest.h>

#include "TrickFixture.h"
#include "engine/ui/Text.h"
#include "ui/tricks/DriftText.h"
#include "ui/tricks/DriftTimeText.h"

namespace Kestrane::UI::Tricks {
namespace {

using Drift = Common::Drift;

/// The viewer with a counter template: root, panel, then the label with its DriftTimeText.
class DriftTimeTextViewerTest : public Testing::TrickFixture<DriftTimeTextViewer> {
protected:
    void SetUp() override {
        TrickFixture::SetUp();
        Engine::GameObject* root = runtime.CreateGameObject("DriftCounter");
        Engine::GameObject* panel = runtime.CreateGameObject("Panel", &root->transform());
        Engine::GameObject* label = runtime.CreateGameObject("Label", &panel->transform());
        label->AddComponent<Engine::UI::Text>();
        label->AddComponent<DriftTimeText>();
        // The root serves as a template, so it stays inactive and only instances of it are seen.
        root->SetActive(false);
        trick->DriftTimeText = Engine::Ref<Engine::GameObject>(root);
    }
    // Null while no counter exists, before a drift and after the payout.
    DriftTimeText* Counter() {
        Engine::GameObject* counter = trick->TextInstance();
        return counter ? counter->GetComponentInChildren<DriftTimeText>() : nullptr;
    }
    void Drift_(Drift drift) { Send<Messages::DriftMessageSimple>(drift); }
};

TEST_F(DriftTimeTextViewerTest, ADriftOfOneAndAQuarterSecondsShowsAndPaysTen) {
    Drift_(Drift::Start);
    Frames(1);
    ASSERT_NE(Counter(), nullptr);
    Drift_(Drift::Start);  // a second start makes no second counter
    Seconds(0.2f);
    EXPECT_FALSE(Counter()->Shown()) << "hidden for the first 0.3 s";
    // Together with the frame and the 0.2 s before, this makes exactly 1.25 s of drift.
    Seconds(1.25f - 0.2f - 1.0f / 60);
    EXPECT_TRUE(Counter()->Shown());
    Drift_(Drift::End);
    Drift_(Drift::End);
    EXPECT_EQ(Counter()->Sliding(), 10);
    EXPECT_EQ(Counter()->gameObject().GetComponent<Engine::UI::Text>()->text, "DRIFT 10");
    Seconds(0.6f);
    EXPECT_EQ(Points(ScoreType::Drifting), 10);
    EXPECT_EQ(trick->TextInstance(), nullptr) << "removed";
}

TEST_F(DriftTimeTextViewerTest, AShortDriftPaysNothingAndANewDriftInTheWaitCountsOn) {
    Drift_(Drift::Start);
    Seconds(0.2f);
    Drift_(Drift::End);
    Seconds(0.6f);
    EXPECT_EQ(Points(ScoreType::Drifting), 0);
    Drift_(Drift::Start);
    Seconds(1);
    Drift_(Drift::End);
    Seconds(0.2f);
    Engine::GameObject* first = trick->TextInstance();
    Drift_(Drift::Start);
    EXPECT_EQ(trick->TextInstance(), first) << "the same counter";
    Seconds(0.5f);
    // No end message is sent in this drift. 1.25 s pay 10 points above, so 14 can't come from the
    // first second alone: the time after the new start was added.
    Send<Messages::SpeedMessage>(4);  // slowing to a crawl ends the display
    Seconds(0.6f);
    EXPECT_GE(Points(ScoreType::Drifting), 14);
}

using DriftTextTest = Testing::TrickFixture<DriftText>;

TEST_F(DriftTextTest, TheSummaryNeverPaysTheDriftASecondTime) {
    Send<Messages::DriftMessage>(Messages::DriftMessageBody(13.2f, Drift::Display));
    Send<Messages::DriftMessage>(Messages::DriftMessageBody(12.7f, Drift::NoDisplay));
    Seconds(0.5f);
    EXPECT_EQ(Points(ScoreType::Drifting), 0);
}

}  // namespace
}  // namespace Kestrane::UI::Tricks
