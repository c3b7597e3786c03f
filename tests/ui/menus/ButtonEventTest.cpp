/*
 * Checks what each button handler does in each game state, by recording the button messages and
 * click sounds that go through the messenger. A table gives the expected effect for a handler and
 * a state, and one test walks through all the combinations. The remaining tests cover what the
 * table cannot express: settings that must survive a reload, the logged withdrawal, the reloaded
 * scene, the listener's volume and a missing button clip. The handlers are called directly, so no
 * canvas click is involved.
 */
#include "ui/menus/ButtonEvent.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "audio/AudioManager.h"
#include "engine/core/GameObject.h"
#include "support/GameFixture.h"

namespace Kestrane {
namespace {

using GameStates = GameManager::GameStates;
using ButtonType = Common::ButtonType;
using Handler = void (ButtonEvent::*)();

// The table test covers just the states listed here, so a new game state has to be added by hand
// to be checked.
constexpr GameStates AllStates[] = {
    GameStates::None,          GameStates::StartCountdown, GameStates::Running,  GameStates::Water,
    GameStates::Dead,          GameStates::Pause,          GameStates::MainMenu, GameStates::LoadingScreen,
    GameStates::GameEndScreen, GameStates::GameRestart,    GameStates::TOS};

/// What a press does in one state: whether the click sounds and which buttons it publishes.
struct Effect {
    // The two are independent: StartGame publishes without a click, and AudioButton clicks without
    // publishing. The order in `published` counts, since the recorded list is compared as a whole.
    bool click = false;
    std::vector<ButtonType> published;
};

/// One handler and what it does in each state; none where it does nothing at all.
struct HandlerCase {
    const char* name;
    Handler handler;
    // No value means the press must leave no trace, whereas an Effect with an empty list still
    // stands for a press that acted, for instance with the click alone.
    std::function<std::optional<Effect>(GameStates)> effect;
};

// Gives the one effect shared by all the listed states and no value for any other. A handler whose
// effect differs between states needs a branch of its own before calling this.
std::optional<Effect> In(GameStates state, std::initializer_list<GameStates> states, Effect effect) {
    for (GameStates acting : states)
        if (acting == state) return effect;
    return std::nullopt;
}

// Each lambda answers for a single state. PauseButton, for example, yields PauseClose in Pause,
// Pause in Running and MainMenu, and nothing in the other eight states.
const HandlerCase Cases[] = {
    {"TurnLeft", &ButtonEvent::TurnLeft,
     [](GameStates s) {
         return In(s, {GameStates::Running}, {false, {ButtonType::Left}});
     }},
    {"TurnRight", &ButtonEvent::TurnRight,
     [](GameStates s) {
         return In(s, {GameStates::Running}, {false, {ButtonType::Right}});
     }},
    {"TurnNone", &ButtonEvent::TurnNone,
     [](GameStates s) {
         // Letting go of the steering is a message too: None is published as a button, which is
         // not the same as publishing nothing.
         return In(s, {GameStates::Running}, {false, {ButtonType::None}});
     }},
    {"PauseButton", &ButtonEvent::PauseButton,
     [](GameStates s) {
         if (s == GameStates::Pause)
             return std::optional<Effect>({true, {ButtonType::PauseClose}});  // resumes
         return In(s, {GameStates::Running, GameStates::MainMenu}, {true, {ButtonType::Pause}});
     }},
    {"PauseClose", &ButtonEvent::PauseClose,
     [](GameStates s) {
         return In(s, {GameStates::Pause, GameStates::MainMenu}, {true, {ButtonType::PauseClose}});
     }},
    {"RestartGame", &ButtonEvent::RestartGame,
     [](GameStates s) {
         if (s == GameStates::MainMenu)
             return std::optional<Effect>({true, {ButtonType::PauseClose}});  // closes
         return In(s, {GameStates::Pause}, {true, {ButtonType::GameRestart}});
     }},
    {"AboutShow", &ButtonEvent::AboutShow,
     [](GameStates s) {
         return In(s, {GameStates::Pause, GameStates::MainMenu}, {true, {ButtonType::PauseCloseAbout}});
     }},
    {"AboutClose", &ButtonEvent::AboutClose,
     [](GameStates s) {
         return In(s, {GameStates::Pause, GameStates::MainMenu}, {true, {ButtonType::AboutClose}});
     }},
    {"StartGame", &ButtonEvent::StartGame,
     [](GameStates s) {
         // Acts without the click, unlike the other menu handlers in this table.
         return In(s, {GameStates::MainMenu}, {false, {ButtonType::MainMenuClose}});
     }},
    {"CarChangerOpen", &ButtonEvent::CarChangerOpen,
     [](GameStates s) {
         return In(s, {GameStates::MainMenu}, {true, {ButtonType::CarChangerStart}});
     }},
    {"CarChangerClose", &ButtonEvent::CarChangerClose,
     [](GameStates s) {
         return In(s, {GameStates::MainMenu}, {true, {ButtonType::CarChangerClose}});
     }},
    {"GameEndClose", &ButtonEvent::GameEndClose,
     [](GameStates s) {
         return In(s, {GameStates::Dead}, {true, {ButtonType::EndScreenClose}});
     }},
    {"EarnCoinsButton", &ButtonEvent::EarnCoinsButton,
     [](GameStates s) {
         return In(s, {GameStates::Dead}, {true, {}});
     }},
    {"AudioButton", &ButtonEvent::AudioButton,
     [](GameStates s) {
         return In(s, {GameStates::MainMenu, GameStates::Pause}, {true, {}});
     }},
    {"HomepageButton", &ButtonEvent::HomepageButton,
     [](GameStates s) {
         return In(s, {GameStates::MainMenu}, {true, {}});
     }},
    {"PrivacyButton", &ButtonEvent::PrivacyButton,
     [](GameStates s) {
         // The only entry that acts in the TOS state, so the privacy button also works before the
         // terms are accepted.
         return In(s, {GameStates::MainMenu, GameStates::TOS}, {true, {}});
     }},
    {"OpenMusicUrl", &ButtonEvent::OpenMusicUrl,
     [](GameStates s) {
         return In(s, {GameStates::Pause, GameStates::MainMenu}, {true, {}});
     }},
    {"OpenFontUrl", &ButtonEvent::OpenFontUrl,
     [](GameStates s) {
         return In(s, {GameStates::Pause, GameStates::MainMenu}, {true, {}});
     }},
    {"WithdrawPrivacyButton", &ButtonEvent::WithdrawPrivacyButton,
     [](GameStates s) {
         // In the menu the settings panel closes and the terms panel is asked for; paused, the scene reloads.
         if (s == GameStates::MainMenu)
             return std::optional<Effect>({true, {ButtonType::PauseClose, ButtonType::TOSPanel}});
         return In(s, {GameStates::Pause}, {true, {}});
     }},
    {"BoostSliderFinished", &ButtonEvent::BoostSliderFinished,
     [](GameStates) {
         // Ignores the state: the end of the boost is reported in all of them, and silently.
         return std::optional<Effect>({false, {ButtonType::BoostFinished}});
     }},
};

/// The game manager with the terms accepted, an audio manager with one button clip, a ButtonEvent,
/// and a record of what is published.
class ButtonEventTest : public Testing::GameFixture {
protected:
    ButtonEventTest() {
        MakeWorld("Meadow");
        LoadScene();
        // WithdrawPrivacyButton does nothing unless the terms are accepted, so the tests start
        // from accepted terms.
        Manager().GameSettings.TOSAccepted = true;
        Manager().GameSettings.AudioEnable = true;
        auto* audio = runtime.CreateGameObject("AudioManager")->AddComponent<AudioManager>();
        // With a single clip in the list, whichever one is picked is called "Click", and the tests
        // can compare names.
        audio->ButtonClips = {std::make_shared<Engine::AudioClip>("Click", 44100, std::vector<float>(10))};
        events = runtime.CreateGameObject("Canvas")->AddComponent<ButtonEvent>();
        // The callbacks write into this fixture's vectors, and the tokens are kept as members
        // beside them. The sound callback reads the clip's name, so each recorded sound message
        // must carry a clip.
        buttonToken = Manager().Messenger().Subscribe<Messages::ButtonEventMessage>(
            [this](const Messages::ButtonEventMessage& message) { published.push_back(message.Content); });
        soundToken = Manager().Messenger().Subscribe<AudioSourceMessage>(
            [this](const AudioSourceMessage& message) { clicks.push_back(message.Content.audioClip->name); });
    }

    ButtonEvent* events = nullptr;
    std::vector<ButtonType> published;
    std::vector<std::string> clicks;
    std::shared_ptr<GameMessenger::GameMessageSubscriptionToken> buttonToken;
    std::shared_ptr<GameMessenger::GameMessageSubscriptionToken> soundToken;
};

// Runs 20 handlers through 11 states on one and the same scene, so everything a press may change
// has to be reset or allowed for before the next one.
TEST_F(ButtonEventTest, EveryHandlerActsOnlyInItsStatesWithOrWithoutTheClick) {
    for (const HandlerCase& handlerCase : Cases) {
        for (GameStates state : AllStates) {
            SCOPED_TRACE(std::string(handlerCase.name) + " in " + std::string(GameManager::StateName(state)));
            Manager().SetGameState(state);
            // Withdrawing takes the acceptance back, so without this line the handler would act in
            // Pause and then do nothing in MainMenu.
            Manager().GameSettings.TOSAccepted = true;
            published.clear();
            clicks.clear();
            // Taken anew for each press because AudioButton flips the setting. It acts in Pause
            // and then in MainMenu, so the sound goes off and on again, and the later handlers
            // start with it switched on.
            const bool audioBefore = Manager().GameSettings.AudioEnable;
            (events->*handlerCase.handler)();
            const std::optional<Effect> expected = handlerCase.effect(state);
            // A state in which the handler must not act: the messages, the click and the audio
            // setting are all checked, as AudioButton changes the setting without publishing a
            // button.
            if (!expected) {
                EXPECT_TRUE(published.empty()) << "nothing is published";
                EXPECT_TRUE(clicks.empty()) << "not even the click sounds";
                EXPECT_EQ(Manager().GameSettings.AudioEnable, audioBefore);
                continue;
            }
            EXPECT_EQ(published, expected->published);
            EXPECT_EQ(clicks,
                      expected->click ? std::vector<std::string>{"Click"} : std::vector<std::string>{});
            // The table holds only clicks and buttons, so the changes two handlers make to the
            // settings are checked separately.
            if (handlerCase.handler == &ButtonEvent::AudioButton) {
                EXPECT_NE(Manager().GameSettings.AudioEnable, audioBefore) << "the sound is switched";
            }
            if (handlerCase.handler == &ButtonEvent::WithdrawPrivacyButton) {
                EXPECT_FALSE(Manager().GameSettings.TOSAccepted) << "the acceptance is taken back";
            }
        }
    }
    // Puts the time scale back to normal, whatever the presses left it at.
    runtime.Time().SetTimeScale(1);
}

TEST_F(ButtonEventTest, WithdrawingConsentNeedsAcceptedTermsAndIsLoggedInTheMenu) {
    Manager().SetGameState(GameStates::MainMenu);
    // The state alone would allow the withdrawal here, so only the missing acceptance can hold it
    // back.
    Manager().GameSettings.TOSAccepted = false;
    events->WithdrawPrivacyButton();
    EXPECT_TRUE(published.empty());
    EXPECT_TRUE(clicks.empty());

    Manager().GameSettings.TOSAccepted = true;
    events->WithdrawPrivacyButton();
    EXPECT_EQ(analytics->events.back(), Common::Analytics::ConsentWithdraw);
    // Loading replaces the settings in memory with the stored ones, so the check that follows sees
    // what the handler saved and not merely what it set.
    Manager().LoadGameSettings();
    EXPECT_FALSE(Manager().GameSettings.TOSAccepted) << "saved";

    // The first half has left the terms withdrawn, and a second withdrawal acts only when they are
    // accepted again.
    Manager().GameSettings.TOSAccepted = true;
    Manager().SetGameState(GameStates::Pause);
    // Time is stopped by hand, so a scale of 1 after the press can only come from the handler.
    runtime.Time().SetTimeScale(0);
    const int loads = runtime.SceneLoadCount();
    events->WithdrawPrivacyButton();
    EXPECT_EQ(runtime.Time().TimeScale(), 1.0f) << "time runs again for the next scene";
    // The load count is compared after a frame, which gives the requested scene load its chance to
    // take place.
    Frames(1);
    EXPECT_EQ(runtime.SceneLoadCount(), loads + 1) << "a paused run loads the scene again";
}

TEST_F(ButtonEventTest, TheAudioSwitchTwiceLeavesTheSoundAsItWasAndSavesEachTime) {
    Manager().SetGameState(GameStates::Pause);
    events->AudioButton();
    // The second press starts from the reloaded settings, so the test also shows that a stored
    // "off" can be switched on again.
    Manager().LoadGameSettings();
    EXPECT_FALSE(Manager().GameSettings.AudioEnable) << "the first press is saved";
    // The switch is more than a stored flag: the listener's volume follows it, 0 when off and 1
    // when on.
    EXPECT_EQ(runtime.Listener().Volume(), 0.0f);
    events->AudioButton();
    Manager().LoadGameSettings();
    EXPECT_TRUE(Manager().GameSettings.AudioEnable);
    EXPECT_EQ(runtime.Listener().Volume(), 1.0f);
}

// The click is only an accompaniment: with an empty clip list the handler must still publish its
// button, and no sound message may appear.
TEST_F(ButtonEventTest, WithoutButtonClipsTheHandlersStillActSilently) {
    AudioManager::Instance()->ButtonClips.clear();
    Manager().SetGameState(GameStates::Dead);
    events->GameEndClose();
    EXPECT_EQ(published, std::vector<ButtonType>{ButtonType::EndScreenClose});
    EXPECT_TRUE(clicks.empty());
}

}  // namespace
}  // namespace Kestrane
