#include "ui/hud/LevelUpTextViewer.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "ScoreHudFixture.h"
#include "engine/core/Runtime.h"
#include "game/GameHub.h"
#include "ui/tricks/OutstandingTextViewer.h"

namespace Kestrane::UI {
namespace {

using Messages::DisplayTextMessageType;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

/// The banner viewers on a child of the game canvas, with the shipped banners: the track banner
/// plays 1.8 s, the level-up banner 2.2 s, the outstanding banner 1.6 s.
class LevelUpTextViewerTest : public Testing::ScoreHudFixture {
protected:
    void SetUp() override {
        ScoreHudFixture::SetUp();
        Engine::GameObject* banners = runtime.CreateGameObject("Banners");
        banners->transform().SetParent(&canvas->transform());
        viewer = banners->AddComponent<LevelUpTextViewer>();
        viewer->LevelText = Engine::Ref<Engine::GameObject>(runtime.Templates().Get("LevelUpBanner"));
        viewer->TrackLevelText =
            Engine::Ref<Engine::GameObject>(runtime.Templates().Get("TrackCompletedBanner"));
        outstanding = banners->AddComponent<Tricks::OutstandingTextViewer>();
        outstanding->OutstandingText =
            Engine::Ref<Engine::GameObject>(runtime.Templates().Get("OutstandingBanner"));
        Frames(1);
    }
    void Track(int section) { Display(DisplayTextMessageType::DisplayTextTrackCompleted, section); }
    void Trick(const std::string& text) { Display(DisplayTextMessageType::DisplayTextMessage, 0, text); }

    LevelUpTextViewer* viewer = nullptr;
    Tricks::OutstandingTextViewer* outstanding = nullptr;
};

/// One step of a banner story: what happens, then what is on screen and how much waits.
struct Step {
    enum Kind { Track, Trick, LevelUp, Wait } kind;
    float value;  // the section, or the seconds waited
    std::vector<std::string> showing;
    size_t queued;
    bool busy;
};

struct Story {
    const char* name;
    std::vector<Step> steps;
};

void PrintTo(const Story& story, std::ostream* out) {
    *out << story.name;
}

class BannerQueueTest : public LevelUpTextViewerTest, public ::testing::WithParamInterface<Story> {};

TEST_P(BannerQueueTest, BannersShowOneAtATimeAndQueuedMessagesLeaveOnePerRemoval) {
    for (const Step& step : GetParam().steps) {
        switch (step.kind) {
            case Step::Track:
                Track(static_cast<int>(step.value));
                break;
            case Step::Trick:
                Trick("Whoa!");
                break;
            case Step::LevelUp:
                Manager().SessionStats.Level = 3;  // as the award that raised it left it
                Display(DisplayTextMessageType::DisplayTextLevelUp);
                break;
            case Step::Wait:
                Seconds(step.value);
                break;
        }
        Frames(1);  // a new banner's text is filled in once its table has loaded
        SCOPED_TRACE(::testing::Message()
                     << "after a step of kind " << step.kind << " (" << step.value << ")");
        EXPECT_EQ(Showing(), step.showing);
        EXPECT_EQ(viewer->Queue().size(), step.queued);
        EXPECT_EQ(viewer->Busy(), step.busy);
    }
    EXPECT_TRUE(crashes->Errors.empty());
}

const std::vector<std::string> None;
const std::vector<std::string> Section1{"Section 1 cleared!"};
const std::vector<std::string> Section2{"Section 2 cleared!"};
const std::vector<std::string> Section3{"Section 3 cleared!"};

INSTANTIATE_TEST_SUITE_P(
    Stories, BannerQueueTest,
    ::testing::Values(
        // The second section's banner waits for the first one's removal and shows in that very
        // step, although the first banner is only destroyed at the end of the frame.
        Story{"SecondSectionWaitsForTheFirstBanner",
              {{Step::Track, 1, Section1, 0, true},
               {Step::Wait, 0.5f, Section1, 0, true},
               {Step::Track, 2, Section1, 1, true},
               {Step::Wait, 1.3f, Section2, 0, true},
               {Step::Wait, 1.85f, None, 0, false},
               {Step::Track, 3, Section3, 0, true}}},
        // Trick texts that arrive meanwhile wait too, and each removal drops one; the section
        // behind them waits for a later removal.
        Story{"TrickTextsAreQueuedAndDroppedOneByOne",
              {{Step::Track, 1, Section1, 0, true},
               {Step::Trick, 0, Section1, 1, true},
               {Step::Trick, 0, Section1, 2, true},
               {Step::Track, 2, Section1, 3, true},
               {Step::Wait, 1.8f, None, 2, false},
               {Step::Track, 3, Section3, 2, true},
               {Step::Wait, 1.8f, None, 1, false},
               {Step::Track, 1, Section1, 1, true},
               {Step::Wait, 1.8f, Section2, 0, true},
               {Step::Wait, 1.8f, None, 0, false}}},
        // Messages that arrive while the viewer is free and show nothing change nothing.
        Story{"TrickTextsWhileFreeAreIgnored",
              {{Step::Trick, 0, None, 0, false}, {Step::Track, 2, Section2, 0, true}}},
        // A level-up during a section's banner follows it, naming the level just completed.
        Story{"ALevelUpFollowsTheSectionBanner",
              {{Step::Track, 1, Section1, 0, true},
               {Step::LevelUp, 0, Section1, 1, true},
               {Step::Wait, 1.8f, {"Level 2 complete!"}, 0, true},
               {Step::Wait, 2.25f, None, 0, false}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(LevelUpTextViewerTest, AnAwardThatRaisesTheLevelAnnouncesTheLevelCompleted) {
    Manager().AddScore(31, Common::Score::ScoreType::Looping);
    Frames(2);
    EXPECT_THAT(Showing(), IsEmpty()) << "31 points are still level 1";
    Manager().AddScore(1, Common::Score::ScoreType::Looping);
    Frames(2);
    EXPECT_EQ(Manager().SessionStats.Level, 2);
    EXPECT_THAT(Showing(), ElementsAre("Level 1 complete!"));
    // A slow-motion moment ends with the banner: the game runs at full speed again.
    Manager().SetTimeScale(0.5f);
    Seconds(2.3f / 0.5f);  // the banner's clip runs on game time
    EXPECT_THAT(Showing(), IsEmpty());
    EXPECT_FALSE(viewer->Busy());
    EXPECT_FLOAT_EQ(runtime.Time().TimeScale(), 1.0f);
}

/// Presses the pause button during the frame's updates, as the canvas does with a click: after
/// the frame's time was taken, before its animations advance.
class PauseDuringUpdate : public Engine::Component {
public:
    void Update() override {
        Kestrane::Publish<Messages::ButtonEventMessage>(*this, Common::ButtonType::Pause);
    }
};

TEST_F(LevelUpTextViewerTest, ABannerEndingInTheFrameOfAPauseLeavesTheGamePaused) {
    Track(1);
    auto* presser = runtime.CreateGameObject("PauseButton")->AddComponent<PauseDuringUpdate>();
    for (int frame = 0; frame < 3 * 60 && !Showing().empty(); ++frame) {
        Press(Common::ButtonType::PauseClose);  // resumed between frames, paused again in the next
        Frames(1);
    }
    ASSERT_THAT(Showing(), IsEmpty()) << "the banner ended in a frame with a press on pause";
    EXPECT_FALSE(viewer->Busy());
    EXPECT_EQ(runtime.Time().TimeScale(), 0.0f) << "still paused";
    runtime.Destroy(&presser->gameObject());
}

TEST_F(LevelUpTextViewerTest, TwoOutstandingTricksInQuickSuccessionShowOneBannerWithItsSound) {
    Display(DisplayTextMessageType::DisplayTextMessageRight, 0, "looping");
    Frames(1);
    Engine::GameObject* first = outstanding->TextInstance();
    ASSERT_NE(first, nullptr);
    EXPECT_THAT(Showing(), ElementsAre("OUTSTANDING!"));
    Seconds(0.3f);
    Display(DisplayTextMessageType::DisplayTextMessageRight);
    Frames(1);
    EXPECT_EQ(outstanding->TextInstance(), first) << "the second request is dropped";
    EXPECT_THAT(Showing(), ElementsAre("OUTSTANDING!"));
    EXPECT_EQ(std::count(sounds->played.begin(), sounds->played.end(), "Outstanding"), 1);
    EXPECT_FALSE(viewer->Busy()) << "the outstanding banner is not the top banners' business";

    Seconds(1.4f);
    EXPECT_EQ(outstanding->TextInstance(), nullptr) << "gone at the end of its clip";
    EXPECT_THAT(Showing(), IsEmpty());
    Display(DisplayTextMessageType::DisplayTextMessageRight);
    Frames(1);
    EXPECT_NE(outstanding->TextInstance(), nullptr) << "the next trick gets its own banner";
    EXPECT_EQ(std::count(sounds->played.begin(), sounds->played.end(), "Outstanding"), 2);
}

TEST_F(LevelUpTextViewerTest, AMissingTemplateIsReportedAndLeavesTheViewerFree) {
    viewer->TrackLevelText = {};
    Track(1);
    EXPECT_FALSE(viewer->Busy()) << "no banner, so no removal would ever free it";
    ASSERT_EQ(crashes->Errors.size(), 1u);
    viewer->TrackLevelText = Engine::Ref<Engine::GameObject>(runtime.Templates().Get("TrackCompletedBanner"));
    Track(2);
    Frames(1);
    EXPECT_THAT(Showing(), ElementsAre("Section 2 cleared!"));
}

}  // namespace
}  // namespace Kestrane::UI
