/*
 * Ties names to code for the menu screens: one function registers component types by name, the
 * other registers the member functions that buttons and clips call by name. They fill two separate
 * registries, so a new component whose methods are to be called by name needs an entry in both.
 */
#include "ui/menus/MenuComponents.h"

#include "engine/anim/NamedOperations.h"
#include "engine/core/ComponentRegistry.h"
#include "ui/AudioButton.h"
#include "ui/AudioButtonImage.h"
#include "ui/menus/ButtonEvent.h"
#include "ui/menus/ButtonFader.h"
#include "ui/menus/CarButton.h"
#include "ui/menus/CarChangeButton.h"
#include "ui/menus/CarContentList.h"
#include "ui/menus/CarContentListButton.h"
#include "ui/menus/DeadFlag.h"
#include "ui/menus/GameEndHighScoreText.h"
#include "ui/menus/GameEndLoader.h"
#include "ui/menus/GameEndScoreText.h"
#include "ui/menus/GameEndScreen.h"
#include "ui/menus/GameEndTimeText.h"
#include "ui/menus/GameEndTotalScore.h"
#include "ui/menus/LoadingMenu.h"
#include "ui/menus/LoadingScreen.h"
#include "ui/menus/MainMenu.h"
#include "ui/menus/MainPanelHandler.h"
#include "ui/menus/PauseMenu.h"
#include "ui/menus/RaceStartCountdown.h"
#include "ui/menus/ReasonText.h"
#include "ui/menus/ResultPanelScore.h"
#include "ui/menus/TOSPanel.h"
#include "ui/menus/VersionText.h"

namespace Kestrane::UI {
namespace {

// T is deduced from the member pointer, so a call need not name the class a second time. The
// member must take no arguments and return void; a handler with parameters does not fit and needs
// a registration of its own.
template <class T>
void On(Engine::NamedOperations& operations, const char* name, void (T::*operation)()) {
    // The lambda copies the member pointer, so the registered function stays valid after the
    // caller's variables are gone. Writing out the std::function type hands Register that exact
    // type instead of a closure.
    operations.Register<T>(name,
                           std::function<void(T&)>([operation](T& component) { (component.*operation)(); }));
}

void RegisterButtonHandlers(Engine::NamedOperations& operations) {
    using Kestrane::ButtonEvent;
    // The pair type holds every row to a ButtonEvent method without parameters. In each row the
    // string equals the method's name, but the compiler does not check this: after renaming a
    // method, the string must still be the one the buttons use.
    const std::pair<const char*, void (ButtonEvent::*)()> handlers[] = {
        {"TurnLeft", &ButtonEvent::TurnLeft},
        {"TurnRight", &ButtonEvent::TurnRight},
        {"TurnNone", &ButtonEvent::TurnNone},
        {"PauseButton", &ButtonEvent::PauseButton},
        {"PauseClose", &ButtonEvent::PauseClose},
        {"RestartGame", &ButtonEvent::RestartGame},
        {"AboutShow", &ButtonEvent::AboutShow},
        {"AboutClose", &ButtonEvent::AboutClose},
        {"StartGame", &ButtonEvent::StartGame},
        {"CarChangerOpen", &ButtonEvent::CarChangerOpen},
        {"CarChangerClose", &ButtonEvent::CarChangerClose},
        {"GameEndClose", &ButtonEvent::GameEndClose},
        {"EarnCoinsButton", &ButtonEvent::EarnCoinsButton},
        {"AudioButton", &ButtonEvent::AudioButton},
        {"HomepageButton", &ButtonEvent::HomepageButton},
        {"PrivacyButton", &ButtonEvent::PrivacyButton},
        {"OpenMusicUrl", &ButtonEvent::OpenMusicUrl},
        {"OpenFontUrl", &ButtonEvent::OpenFontUrl},
        {"WithdrawPrivacyButton", &ButtonEvent::WithdrawPrivacyButton},
        {"BoostSliderFinished", &ButtonEvent::BoostSliderFinished},
    };
    // Each row becomes one registration for ButtonEvent; "TurnLeft", for example, gets a function
    // that calls TurnLeft on the component it is given.
    for (const auto& [name, handler] : handlers) On(operations, name, handler);
}

}  // namespace

void RegisterMenuComponents(Engine::ComponentRegistry& registry) {
    // In this list each string equals the class name without its namespace. Renaming a class does
    // not change its string, which has to keep matching the name that is looked up.
    registry.Register<Kestrane::ButtonEvent>("ButtonEvent");
    registry.Register<Kestrane::ButtonFader>("ButtonFader");
    registry.Register<MainMenu>("MainMenu");
    registry.Register<MainPanelHandler>("MainPanelHandler");
    registry.Register<LoadingScreen>("LoadingScreen");
    registry.Register<LoadingMenu>("LoadingMenu");
    registry.Register<TOSPanel>("TOSPanel");
    registry.Register<CarContentList>("CarContentList");
    registry.Register<CarButton>("CarButton");
    registry.Register<CarContentListButton>("CarContentListButton");
    registry.Register<CarChangeButton>("CarChangeButton");
    registry.Register<VersionText>("VersionText");
    registry.Register<PauseMenu>("PauseMenu");
    registry.Register<RaceStartCountdown>("RaceStartCountdown");
    registry.Register<GameEndLoader>("GameEndLoader");
    registry.Register<DeadFlag>("DeadFlag");
    registry.Register<GameEndScreen>("GameEndScreen");
    registry.Register<GameEndTotalScore>("GameEndTotalScore");
    registry.Register<GameEndScoreText>("GameEndScoreText");
    registry.Register<GameEndHighScoreText>("GameEndHighScoreText");
    registry.Register<GameEndTimeText>("GameEndTimeText");
    registry.Register<ResultPanelScore>("ResultPanelScore");
    registry.Register<ReasonText>("ReasonText");
}

void RegisterMenuOperations(Engine::NamedOperations& operations) {
    RegisterButtonHandlers(operations);
    On(operations, "OkClick", &TOSPanel::OkClick);
    On(operations, "CancelClick", &TOSPanel::CancelClick);
    // CarButton and CarContentListButton share the name "OnClick". Register receives the type as
    // well as the name, and each entry calls its own class's method.
    On(operations, "OnClick", &CarButton::OnClick);
    On(operations, "OnClick", &CarContentListButton::OnClick);
    // Through this name the opening clip's event reaches the loading screen, which then publishes
    // LevelLoadStart. DeadFlag uses the same name further down for its own method.
    On(operations, "OnAnimationFinished", &LoadingScreen::OnAnimationFinished);
    // The end of the fade clip arrives here and starts the delayed destruction; without this
    // entry, a loading screen with an Animation would not be removed by its clip.
    On(operations, "FadeoutFinished", &LoadingScreen::FadeoutFinished);
    On(operations, "MainPanelPlayAnimation", &MainPanelHandler::MainPanelPlayAnimation);
    On(operations, "CountdownStepOne", &RaceStartCountdown::CountdownStepOne);
    On(operations, "CountdownStepTwo", &RaceStartCountdown::CountdownStepTwo);
    On(operations, "CountdownStepThree", &RaceStartCountdown::CountdownStepThree);
    On(operations, "CountdownGamestart", &RaceStartCountdown::CountdownGamestart);
    On(operations, "OnAnimationFinished", &DeadFlag::OnAnimationFinished);
    On(operations, "PlayAudio", &GameEndScreen::PlayAudio);
    // The settings panel's audio switch: after the toggle, the label and the icon show the new state.
    On(operations, "ButtonClick", &AudioButton::ButtonClick);
    On(operations, "ButtonClick", &AudioButtonImage::ButtonClick);
}

}  // namespace Kestrane::UI
