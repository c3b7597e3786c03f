// The menus' own flow with the game's panel templates: the main menu and the terms, the pause
// panel in a run and as the menu's settings, the about panel, and the vehicle chooser.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/anim/NamedOperations.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneData.h"
#include "engine/render/RenderComponents.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "support/GameFixture.h"
#include "ui/menus/ButtonEvent.h"
#include "ui/menus/CarButton.h"
#include "ui/menus/CarContentListButton.h"
#include "ui/menus/MainMenu.h"
#include "ui/menus/MenuComponents.h"
#include "ui/menus/PauseMenu.h"
#include "ui/menus/TOSPanel.h"
#include "vehicle/VehicleController.h"

namespace Kestrane::UI {
namespace {

using GameStates = GameManager::GameStates;
using ButtonType = Common::ButtonType;

/// A menu canvas as the scene has it (MainMenu and PauseMenu with the game's templates), started.
class MenuFlowTest : public Testing::GameFixture {
protected:
    MenuFlowTest() {
        // The chooser test needs a vehicle other than the one on the start, and finds it by this
        // name.
        runtime.Templates()
            .Create("Truck")
            ->AddComponent<Vehicle::VehicleController>();        // before the chooser names it
        Engine::RegisterRenderComponents(runtime.Components());  // the dead flag is a 3-D object
        Engine::SceneData::LoadTemplates(runtime, KESTRANE_SOURCE_DIR "/assets/templates/menus");
        MakeWorld("Meadow");
        LoadScene();
        // ButtonEvent, MainMenu and PauseMenu share this canvas. The about panel's test reaches
        // ButtonEvent by searching upwards from the panel, so the handler has to sit above it.
        Engine::GameObject* canvas = runtime.CreateGameObject("MenuUI");
        canvas->AddComponent<Engine::UI::Canvas>();
        canvas->AddComponent<ButtonEvent>();
        menu = canvas->AddComponent<MainMenu>();
        // These fields hold templates, set before the first frame runs the menus. What is on
        // screen is held in other fields: `panel`, `tos`, `changerPanel` and `about`, which test
        // false while there is no such panel.
        menu->mainPanel = Engine::Ref<Engine::GameObject>(runtime.Templates().Get("MainPanel"));
        menu->countdownPanel = Engine::Ref<Engine::GameObject>(runtime.Templates().Get("CountdownPanel"));
        menu->TOSPanel = Engine::Ref<Engine::GameObject>(runtime.Templates().Get("TermsPanel"));
        menu->CarChangerPanel = Engine::Ref<Engine::GameObject>(runtime.Templates().Get("CarChangerPanel"));
        pause = canvas->AddComponent<PauseMenu>();
        pause->pausePanel = Engine::Ref<Engine::GameObject>(runtime.Templates().Get("PausePanel"));
        pause->aboutPanel = Engine::Ref<Engine::GameObject>(runtime.Templates().Get("AboutPanel"));
        Frames(1);
    }

    // Both components belong to the canvas object, so the pointers are good only as long as it
    // exists.
    MainMenu* menu = nullptr;
    PauseMenu* pause = nullptr;
};

// The same button leads either to the terms or to the menu, depending on TOSAccepted. Once they
// are accepted, no terms panel may be made on the way.
TEST_F(MenuFlowTest, TheTermsPanelWithTheTermsAcceptedGoesStraightToTheMenu) {
    Manager().GameSettings.TOSAccepted = true;
    Press(ButtonType::TOSPanel);
    EXPECT_EQ(Manager().GameState(), GameStates::MainMenu);
    EXPECT_TRUE(menu->panel);
    EXPECT_FALSE(menu->tos);
}

TEST_F(MenuFlowTest, OnlyTheFirstTapOnTheTermsCountsAndAcceptingStoresThePolicyAndLoadsAgain) {
    Manager().GameSettings.TOSAccepted = false;
    Press(ButtonType::TOSPanel);
    ASSERT_EQ(Manager().GameState(), GameStates::TOS);
    ASSERT_TRUE(menu->tos);
    // The pointer is used only before the next frame, in which the scene is loaded again. All
    // three clicks therefore reach the same panel while the first accept is still waiting for its
    // load.
    auto* terms = menu->tos->GetComponent<TOSPanel>();
    const int loads = runtime.SceneLoadCount();
    terms->OkClick();
    terms->OkClick();
    terms->CancelClick();
    EXPECT_FALSE(runtime.QuitRequested()) << "the decline after the accept does nothing";
    Frames(1);
    EXPECT_EQ(runtime.SceneLoadCount(), loads + 1) << "one new load";
    EXPECT_TRUE(Manager().GameSettings.TOSAccepted);
    EXPECT_EQ(Manager().GameSettings.PolicyVersion, 1) << "the shipped policy, so the next start keeps it";
}

// The settings stay as the fixture gives them. The assert ends the test early if no terms panel
// came up, before the null panel would be used.
TEST_F(MenuFlowTest, DecliningTheTermsQuits) {
    Press(ButtonType::TOSPanel);
    ASSERT_TRUE(menu->tos);
    menu->tos->GetComponent<TOSPanel>()->CancelClick();
    EXPECT_TRUE(runtime.QuitRequested());
}

// In a run the same button changes the state to Pause. From the menu the state has to stay
// MainMenu, so the stopped clock is the sign that the panel holds the game, and closing it has to
// set the time scale back to 1.
TEST_F(MenuFlowTest, TheSettingsPanelInTheMenuKeepsTheStateButStopsTime) {
    Manager().SetGameState(GameStates::MainMenu);
    Press(ButtonType::Pause);
    EXPECT_EQ(Manager().GameState(), GameStates::MainMenu);
    EXPECT_TRUE(pause->panel);
    EXPECT_EQ(runtime.Time().TimeScale(), 0.0f);
    Press(ButtonType::GameRestart);  // the restart button in the menu only closes the panel
    EXPECT_EQ(Manager().GameState(), GameStates::MainMenu);
    EXPECT_FALSE(pause->panel);
    EXPECT_EQ(runtime.Time().TimeScale(), 1.0f);
}

TEST_F(MenuFlowTest, ResumingWhileTheAboutPanelIsUpLeavesItOnScreenAndItsCloseNoLongerActs) {
    Manager().SetGameState(GameStates::Running);
    Press(ButtonType::Pause);
    ASSERT_EQ(Manager().GameState(), GameStates::Pause);
    // Here the button opens the about panel. The pause panel is only switched off and still
    // exists, so its ActiveSelf is read and not whether the reference is set.
    Press(ButtonType::PauseCloseAbout);
    ASSERT_TRUE(pause->about);
    EXPECT_FALSE(pause->panel->ActiveSelf()) << "the about panel in the pause panel's place";
    Press(ButtonType::PauseClose);
    EXPECT_EQ(Manager().GameState(), GameStates::Running);
    EXPECT_FALSE(pause->panel);
    EXPECT_TRUE(pause->about);
    // The state is Running by now, so the call must change nothing. The frame after it gives a
    // delayed removal time to show up.
    pause->about->GetComponentInParent<ButtonEvent>()->AboutClose();
    Frames(1);
    EXPECT_TRUE(pause->about) << "AboutClose acts only paused or in the menu";
}

// Three rounds with the chooser: confirming without a choice, choosing without confirming, then
// both. Only the last may replace the player's vehicle. A frame follows each opening and closing,
// so that panels and vehicles are made or removed before they are looked at.
TEST_F(MenuFlowTest, TheChooserChangesTheVehicleOnlyWhenAnotherIsConfirmed) {
    Manager().SetGameState(GameStates::MainMenu);
    Press(ButtonType::LevelLoadDone);  // the vehicle on the start
    Press(ButtonType::CarChangerStart);
    Frames(1);
    ASSERT_TRUE(menu->changerPanel);
    // Compared by address later, so putting a new copy of the same vehicle on the start would be
    // noticed as well.
    Engine::GameObject* first = Manager().Player();
    auto* confirm = menu->changerPanel->transform()
                        .Find("Box/ConfirmButton")
                        ->gameObject()
                        .GetComponent<CarContentListButton>();
    confirm->OnClick();  // the vehicle in use: the chooser only closes
    Frames(1);
    EXPECT_FALSE(menu->changerPanel);
    EXPECT_EQ(Manager().Player(), first);

    Press(ButtonType::CarChangerStart);
    Frames(1);
    // The buttons are looked up again after each opening, since closing has removed the panel they
    // belonged to. Those without a vehicle are passed over.
    for (auto* button : menu->changerPanel->GetComponentsInChildren<CarButton>())
        if (button->Vehicle && button->Vehicle->Name() == "Truck") button->OnClick();
    Press(ButtonType::CarChangerClose);  // chosen, not confirmed
    Frames(1);
    EXPECT_EQ(Manager().Player(), first) << "a choice not confirmed changes nothing";

    Press(ButtonType::CarChangerStart);
    Frames(1);
    for (auto* button : menu->changerPanel->GetComponentsInChildren<CarButton>())
        if (button->Vehicle && button->Vehicle->Name() == "Truck") button->OnClick();
    menu->changerPanel->transform()
        .Find("Box/ConfirmButton")
        ->gameObject()
        .GetComponent<CarContentListButton>()
        ->OnClick();
    Frames(1);
    ASSERT_NE(Manager().Player(), nullptr);
    // The object on the start is an instance and carries the suffix, while the statistics keep the
    // plain name of the template.
    EXPECT_EQ(Manager().Player()->Name(), "Truck(Clone)") << "the other vehicle on the start";
    EXPECT_EQ(Manager().SessionStats.SelectedVehicle, "Truck");
    EXPECT_FALSE(menu->changerPanel);
}

/// Keeps the addresses the game hands to the browser.
struct RecordingOpener : Engine::IUrlOpener {
    // Not owned. It points to a local vector of the test, so nothing may be opened through this
    // object after the test body has ended.
    std::vector<std::string>* opened;
    explicit RecordingOpener(std::vector<std::string>* log) : opened(log) {}
    bool Open(const std::string& url) noexcept override {
        opened->push_back(url);
        // Reports success, so the caller takes the address as opened.
        return true;
    }
};

/// Makes a button's click calls as the canvas does: each goes to the nearest object at or above the
/// button that has the operation.
void ClickCalls(Engine::UI::Button& button) {
    Engine::NamedOperations operations;
    RegisterMenuOperations(operations);
    for (const Engine::UI::ButtonCall& call : button.clickCalls) {
        Engine::AnimationEvent event;
        event.functionName = call.operation;
        int taken = 0;
        // Climbs from the button towards the root and stops at the first object where Invoke
        // reports a call taken. Objects further up with the same operation are not called.
        for (Engine::Transform* node = &button.transform(); node && taken == 0; node = node->Parent())
            taken = operations.Invoke(node->gameObject(), event);
        // Still zero at the root means that nothing handles the operation, a button that would do
        // nothing in the game; the message names it.
        EXPECT_GT(taken, 0) << call.operation;
    }
}

TEST_F(MenuFlowTest, TheAboutPanelsLinksOpenTheGamesLinkTableThroughThePlatform) {
    // The game's link table and pages, in the fixture's read-only folder.
    const std::filesystem::path shipped = std::filesystem::path(KESTRANE_SOURCE_DIR) / "assets";
    std::ifstream table(shipped / "links.json");
    WriteAsset("links.json", (std::ostringstream() << table.rdbuf()).str());
    std::filesystem::copy(shipped / "pages", assetsDir / "pages");
    std::vector<std::string> opened;
    // Has to be in place before the clicks, so that the addresses go into the vector and no
    // browser starts.
    platform->SetUrlOpener(std::make_unique<RecordingOpener>(&opened));

    Manager().GameSettings.TOSAccepted = true;
    Press(ButtonType::TOSPanel);
    ASSERT_EQ(Manager().GameState(), GameStates::MainMenu);
    Press(ButtonType::PauseCloseAbout);
    ASSERT_TRUE(pause->about);
    for (const char* name : {"HomepageButton", "MusicButton", "FontButton", "PrivacyButton"}) {
        Engine::Transform* child = pause->about->transform().Find(std::string("Box/") + name);
        ASSERT_TRUE(child) << name;
        ClickCalls(*child->gameObject().GetComponent<Engine::UI::Button>());
    }
    // canonical gives an absolute path with symbolic links resolved and throws if the folder is
    // missing, so it can only be called after the pages were copied.
    const std::string pages = "file://" + std::filesystem::canonical(assetsDir / "pages").string();
    // The whole vector is compared, so each of the four buttons must open exactly one page, in the
    // order in which they were clicked.
    EXPECT_EQ(opened, (std::vector<std::string>{pages + "/index.html", pages + "/credits.html",
                                                pages + "/DejaVu-licence.txt", pages + "/privacy.html"}));
    EXPECT_TRUE(crashes->Errors.empty());
}

}  // namespace
}  // namespace Kestrane::UI
