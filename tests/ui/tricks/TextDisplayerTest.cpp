/*
 * Sends display messages to a text displayer on a canvas and watches frame by frame what is on
 * screen. During the run a message becomes an inactive item under the canvas, which waits in the
 * queue until the texts before it have played out. An event at the end of the label's clip
 * finishes the text, and the item then removes itself. Frames last a sixtieth of a second, which
 * turns the clip lengths into the frame counts expected below.
 */
#include "ui/tricks/TextDisplayer.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "content/GameComponents.h"
#include "engine/anim/Animation.h"
#include "engine/anim/AnimationSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneData.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiComponents.h"
#include "game/GameManager.h"
#include "support/GameFixture.h"
#include "ui/tricks/InfoText.h"
#include "ui/tricks/ScoreAddViewer.h"
#include "ui/tricks/StuntText.h"

namespace Kestrane::UI::Tricks {
namespace {

using States = GameManager::GameStates;
using ::testing::ElementsAre;

/// The game canvas with its text displayer and the text item template, whose label plays a clip
/// of half a second that ends with the event of a finished text; a run going on.
class TextDisplayerTest : public Testing::GameFixture {
protected:
    void SetUp() override {
        RegisterGameOperations(animations.Operations());
        Engine::UI::RegisterUiAnimatableProperties(animations.Properties());
        Engine::AnimationClip clip;
        clip.name = "StuntTextAnimate";
        clip.length = 0.5f;
        // The event sits exactly at the clip's length, so a text lasts the whole clip. Without it
        // the first item would have nothing to end it and those behind it would keep waiting.
        clip.events.push_back({0.5f, "StuntTextAnimationFinished"});
        animations.Clips().Add(clip);

        Engine::GameObject* itemTemplate = runtime.Templates().Create("PlainInfoText");
        itemTemplate->AddComponent<Tricks::InfoText>();
        Engine::GameObject* label = runtime.Templates().CreateChild(*itemTemplate, "ActualStuntText");
        label->AddComponent<Engine::UI::Text>();
        label->AddComponent<StuntText>();
        auto* animation = label->AddComponent<Engine::Animation>();
        animation->clips = {"StuntTextAnimate"};
        animation->playAutomatically = false;
        MakeWorld("Meadow");
        LoadScene();
        canvas = runtime.CreateGameObject("GameUI");
        canvas->AddComponent<Engine::UI::Canvas>();
        displayer = canvas->AddComponent<TextDisplayer>();
        displayer->InfoText = Engine::Ref<Engine::GameObject>(itemTemplate);
        Frames(1);
        // Texts sent in the menu, a pause, the countdown or after death are dropped, so the run
        // has to be on before a test calls Show.
        Manager().SetGameState(States::Running);
    }
    void Show(const std::string& text) {
        Messages::DisplayTextMessageContent content;
        content.message = text;
        Manager().Messenger().Publish(std::make_shared<Messages::DisplayTextMessage>(sender, content));
    }
    /// Labels of the items on the canvas that are showing now.
    std::vector<std::string> Showing() const {
        std::vector<std::string> labels;
        // Without an argument the search passes over inactive objects, which leaves out the
        // waiting items. The check below leaves out an item already destroyed but still found
        // under the canvas.
        for (InfoText* item : canvas->GetComponentsInChildren<InfoText>()) {
            if (!item->IsDestroyed()) labels.push_back(item->LabelText());
        }
        return labels;
    }

    Engine::AnimationSystem animations{runtime};
    Engine::GameObject* canvas = nullptr;
    TextDisplayer* displayer = nullptr;
};

TEST_F(TextDisplayerTest, TextsAreShownOneAtATimeInOrderOfArrival) {
    Show("Wow!");
    Show("");
    Show("Whoa!");
    // No frame has run since the messages were sent, so the items must be made while Publish is
    // running.
    EXPECT_EQ(displayer->Queue().size(), 3u) << "each message makes one waiting item";
    EXPECT_TRUE(Showing().empty()) << "the items wait inactive";
    std::vector<std::string> shown;  // the label on screen, each time another one comes
    int framesShowing = 0;
    for (int frame = 0; frame < 150; ++frame) {
        Frames(1);
        std::vector<std::string> showing = Showing();
        ASSERT_LE(showing.size(), 1u) << "one text at a time";
        if (showing.empty()) continue;
        ++framesShowing;
        // A label is noted only when it differs from the last one, so some 30 frames of one text
        // give one entry. Two equal texts in a row would merge, so the three sent here differ.
        if (shown.empty() || shown.back() != showing[0]) shown.push_back(showing[0]);
    }
    EXPECT_THAT(shown, ElementsAre("Wow!", "", "Whoa!"));
    // Half a second is 30 frames and one more is allowed for each text: 93 expected, 90 to 96
    // accepted.
    EXPECT_NEAR(framesShowing, 3 * 31, 3) << "each for the length of its clip";
    EXPECT_TRUE(displayer->Queue().empty());
    EXPECT_TRUE(displayer->CanAddMessage());
    EXPECT_TRUE(crashes->Errors.empty());
}

TEST_F(TextDisplayerTest, TextsOutsideTheRunAreDroppedNotKept) {
    for (States state : {States::MainMenu, States::Pause, States::Dead, States::StartCountdown}) {
        Manager().SetGameState(state);
        Show("Wow!");
    }
    Manager().SetGameState(States::Running);
    Frames(2);
    EXPECT_TRUE(displayer->Queue().empty());
    EXPECT_TRUE(Showing().empty());
    // Showing sees active items only; the child list would also give away one that was kept
    // waiting inactive.
    EXPECT_TRUE(canvas->transform().Children().empty());
}

TEST_F(TextDisplayerTest, AFinishedItemTellsItsListenersThenRemovesItself) {
    std::vector<std::string> calls;
    // Made straight from the template, past the queue, and held by a reference that turns false
    // once the object is destroyed.
    Engine::Ref<Engine::GameObject> item(runtime.Instantiate(*displayer->InfoText, &canvas->transform()));
    auto* info = item->GetComponent<InfoText>();
    info->RollIn("Nice one!", [&] { calls.push_back("first"); });
    info->animationFinished.AddListener([&] { calls.push_back("second"); });
    Frames(1);  // first activation hooks the child's event
    EXPECT_EQ(info->LabelText(), "Nice one!");
    item->GetComponentInChildren<StuntText>()->StuntTextAnimationFinished();
    EXPECT_THAT(calls, ElementsAre("first", "second"));
    Frames(1);
    EXPECT_FALSE(item) << "the item removes itself";
}

TEST_F(TextDisplayerTest, TheShippedTextItemAndPopUpPlayTheirClipsAndGo) {
    const std::filesystem::path assets = KESTRANE_SOURCE_DIR "/assets";
    Engine::AnimationClipLibrary shipped;
    shipped.LoadFolder(assets / "clips");
    for (const char* clip : {"StuntTextAnimate", "ScoreAddFloat"}) {
        ASSERT_NE(shipped.Get(clip), nullptr) << clip;
        animations.Clips().Add(*shipped.Get(clip));  // in place of the fixture's short clip
    }
    ASSERT_GE(Engine::SceneData::LoadTemplates(runtime, assets / "templates" / "ui"), 2);
    ASSERT_NE(runtime.Templates().Get("ScoreAdd"), nullptr);
    // An item is made as soon as its message arrives, so the shipped template has to be in place
    // before the first Show.
    displayer->InfoText = Engine::Ref<Engine::GameObject>(runtime.Templates().Get("InfoText"));
    Show("Wow!");
    Show("Whoa!");
    int framesShowing = 0;
    // Two clips of 1.4 s need 2.8 s; 240 frames are 4 s and leave time for the queue to empty.
    for (int frame = 0; frame < 240; ++frame) {
        Frames(1);
        framesShowing += !Showing().empty();
    }
    EXPECT_NEAR(framesShowing, 2 * 84, 4) << "each text for its clip's 1.4 s";
    EXPECT_TRUE(displayer->Queue().empty());

    // Both this template and the button press below must come before AddScore, because the pop-up
    // is expected under the canvas at once, with no frame in between.
    Manager().ScoreAddViewer = Engine::Ref<Engine::GameObject>(runtime.Templates().Get("ScoreAdd"));
    Press(Common::ButtonType::LevelLoadDone);  // finds the game canvas
    Manager().AddScore(6, Common::Score::ScoreType::Waypoint);
    ASSERT_EQ(canvas->GetComponentsInChildren<ScoreAddViewer>().size(), 1u);
    Frames(70);
    // Passing true takes in inactive objects too, so a pop-up that was merely hidden would fail
    // here.
    EXPECT_TRUE(canvas->GetComponentsInChildren<ScoreAddViewer>(true).empty())
        << "gone at the end of its clip";
    EXPECT_TRUE(crashes->Errors.empty());
}

}  // namespace
}  // namespace Kestrane::UI::Tricks
