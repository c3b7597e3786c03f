#include "ui/tricks/TextDisplayer.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "game/GameManager.h"
#include "support/GameFixture.h"
#include "ui/tricks/InfoText.h"
#include "ui/tricks/StuntText.h"

namespace Kestrane::UI::Tricks {
namespace {

using States = GameManager::GameStates;
using ::testing::ElementsAre;

/// The game canvas with its text displayer and the text item template, a run going on.
class TextDisplayerTest : public Testing::GameFixture {
protected:
    void SetUp() override {
        Engine::GameObject* itemTemplate = runtime.Templates().Create("InfoText");
        itemTemplate->AddComponent<Tricks::InfoText>();
        runtime.Templates().CreateChild(*itemTemplate, "ActualStuntText")->AddComponent<StuntText>();
        MakeWorld("Meadow");
        LoadScene();
        canvas = runtime.CreateGameObject("GameUI");
        displayer = canvas->AddComponent<TextDisplayer>();
        displayer->InfoText = Engine::Ref<Engine::GameObject>(itemTemplate);
        Frames(1);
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
        for (InfoText* item : canvas->GetComponentsInChildren<InfoText>()) {
            if (!item->IsDestroyed()) labels.push_back(item->LabelText());
        }
        return labels;
    }
    /// The closing event of the showing item's clip.
    void FinishClip() {
        auto items = canvas->GetComponentsInChildren<InfoText>();
        ASSERT_EQ(items.size(), 1u);
        items[0]->gameObject().GetComponentInChildren<StuntText>()->StuntTextAnimationFinished();
    }

    Engine::GameObject* canvas = nullptr;
    TextDisplayer* displayer = nullptr;
};

TEST_F(TextDisplayerTest, TextsAreShownOneAtATimeInOrderOfArrival) {
    Show("Wow!");
    Show("");
    Show("Whoa!");
    EXPECT_EQ(displayer->Queue().size(), 3u) << "each message makes one waiting item";
    EXPECT_TRUE(Showing().empty()) << "the items wait inactive";
    struct Step {
        std::vector<std::string> showing;
        size_t waiting;
    };
    const Step steps[] = {{{"Wow!"}, 2}, {{""}, 1}, {{"Whoa!"}, 0}};
    for (const Step& step : steps) {
        Frames(1);
        EXPECT_EQ(Showing(), step.showing);
        EXPECT_EQ(displayer->Queue().size(), step.waiting);
        Frames(5);
        EXPECT_EQ(Showing(), step.showing) << "the next waits for the clip to end";
        FinishClip();
        Frames(1);  // the finished item goes at the end of the frame, the next shows in the following
    }
    Frames(1);
    EXPECT_TRUE(Showing().empty());
    EXPECT_TRUE(displayer->CanAddMessage());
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
    EXPECT_TRUE(canvas->transform().Children().empty());
}

TEST_F(TextDisplayerTest, AFinishedItemTellsItsListenersThenRemovesItself) {
    std::vector<std::string> calls;
    Engine::GameObject* item = runtime.Instantiate(*displayer->InfoText, &canvas->transform());
    auto* info = item->GetComponent<InfoText>();
    info->RollIn("Nice one!", [&] { calls.push_back("first"); });
    info->animationFinished.AddListener([&] { calls.push_back("second"); });
    Frames(1);  // first activation hooks the child's event
    EXPECT_EQ(info->LabelText(), "Nice one!");
    item->GetComponentInChildren<StuntText>()->StuntTextAnimationFinished();
    EXPECT_THAT(calls, ElementsAre("first", "second"));
    Frames(1);
    EXPECT_TRUE(item->IsDestroyed());
}

}  // namespace
}  // namespace Kestrane::UI::Tricks
