/*
 * Tests the two buttons that show and change the sound setting, one for the settings panel and one
 * for the pause panel. The fixture writes small string tables, builds both switches in code and
 * leaves them unstarted, so a test can still alter them before its first frames. A tap travels
 * from the input queue through the canvas to the button's listeners, which update the setting, the
 * icon and the word put into the localized label. The pause switch toggles and saves by itself,
 * whereas the settings switch only shows the setting and needs another listener to change it. The
 * checks read the label, the sprite name, the listener's volume, the saved file and the list of
 * reported errors.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>

#include "engine/core/GameObject.h"
#include "engine/core/Image.h"
#include "engine/core/SceneData.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/LocalizeStringEvent.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "support/GameFixture.h"
#include "ui/AudioButton.h"
#include "ui/AudioButtonImage.h"
#include "ui/AudioButtonText.h"
#include "ui/PauseAudioButton.h"
#include "ui/PauseAudioText.h"

namespace Kestrane::UI {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

/// A canvas with both audio switches as their panels will hold them, not started yet:
/// - the settings switch: a button with its icon (AudioButtonImage) and the label switch
///   (AudioButton), and below it the label "Sound {OnOff}" (Text, LocalizeStringEvent, AudioButtonText);
/// - the pause switch: a button with PauseAudioButton, its icon child and its label child
///   (Text, LocalizeStringEvent, PauseAudioText).
/// The string tables are English and German; sound starts on, as on a first start.
class AudioSwitchTest : public Testing::GameFixture {
protected:
    AudioSwitchTest() {
        // The tables are written before the Localization object is built on their folder. The
        // {OnOff} placeholder is the part of each text that the switches fill in.
        WriteAsset("localization/settings.json", R"({"Locales": ["en", "de"], "DefaultLocale": "en"})");
        WriteAsset("localization/en/Localizables.json", R"({"sound": "Sound {OnOff}"})");
        WriteAsset("localization/de/Localizables.json", R"({"sound": "Ton {OnOff}"})");
        platform->SetLocalization(std::make_unique<Engine::Localization>(
            (assetsDir / "localization").string(), std::vector<std::string>{}));
        MakeWorld("Meadow");
        LoadScene();
        // Saved as well as set, so the stored file and the manager agree before the first tap.
        Manager().GameSettings.AudioEnable = true;
        Manager().SaveGameSettings();

        canvases.Sprites().LoadFolder(KESTRANE_SOURCE_DIR "/assets/sprites");
        // A sprite name that neither switch uses for a state, so an icon still showing it has not
        // been touched by its switch.
        canvases.Sprites().Add("EditorIcon", std::make_shared<Engine::Image>(1, 1));
        canvas = runtime.CreateGameObject("Panel");
        canvas->AddComponent<Engine::UI::Canvas>();
        // The two buttons are 100 wide and their positions lie 300 apart, so a tap in the middle
        // of one cannot hit the other.
        settingsSwitch = MakeButton("AudioSwitch", *canvas, {-150, 0});
        settingsIcon = settingsSwitch->AddComponent<AudioButtonImage>();
        settingsIcon->AudioOnNormal = "SpeakerOn";
        settingsIcon->AudioMutedNormal = "SpeakerMuted";
        // The icon of this switch is the button's own image, unlike the pause switch, which draws
        // its icon on a child object.
        settingsIcon->image =
            Engine::Ref<Engine::UI::Image>(settingsSwitch->GetComponent<Engine::UI::Image>());
        // Added after AudioButtonImage. The error list in the missing-part test follows the same
        // order, icon first and label second.
        settingsLabelSwitch = settingsSwitch->AddComponent<AudioButton>();
        settingsLabel = MakeLabel(*settingsSwitch);
        settingsLabel->AddComponent<AudioButtonText>();

        pauseSwitch = MakeButton("PauseAudio", *canvas, {150, 0});
        pauseButton = pauseSwitch->AddComponent<PauseAudioButton>();
        pauseButton->AudioOn = "PauseSpeakerOn";
        pauseButton->AudioMute = "PauseSpeakerMuted";
        pauseIcon = runtime.CreateGameObject("Icon", &pauseSwitch->transform());
        pauseIcon->AddComponent<Engine::UI::Image>()->sprite = "EditorIcon";
        pauseButton->AudioIcon = Engine::Ref<Engine::GameObject>(pauseIcon);
        pauseLabel = MakeLabel(*pauseSwitch);
        pauseText = pauseLabel->AddComponent<PauseAudioText>();
    }

    // The canvas parameter hides the fixture's member of the same name, so the button goes under
    // whichever object the caller passes.
    Engine::GameObject* MakeButton(const std::string& name, Engine::GameObject& canvas, glm::vec2 position) {
        Engine::GameObject* object = runtime.CreateGameObject(name, &canvas.transform());
        auto* rect = object->AddComponent<Engine::UI::RectTransform>();
        rect->anchoredPosition = position;
        rect->sizeDelta = {100, 100};
        object->AddComponent<Engine::UI::Image>();
        object->AddComponent<Engine::UI::Button>();
        return object;
    }
    // Builds only what both labels share. The caller adds AudioButtonText or PauseAudioText, which
    // decides the switch the label belongs to.
    Engine::GameObject* MakeLabel(Engine::GameObject& parent) {
        Engine::GameObject* label = runtime.CreateGameObject("Label", &parent.transform());
        label->AddComponent<Engine::UI::Text>();
        auto* localized = label->AddComponent<Engine::UI::LocalizeStringEvent>();
        localized->tableName = "Localizables";
        localized->entryKey = "sound";
        return label;
    }
    /// A finger tapping the middle of the object's rectangle, handled by the canvas in the next frame.
    void Tap(Engine::GameObject& object) {
        // The rectangle is read at the moment of the call, so the tests run frames before tapping
        // to have the canvas lay the button out first.
        const Engine::UI::ScreenQuad& rect = object.GetComponent<Engine::UI::RectTransform>()->ScreenRect();
        const glm::vec2 middle = (rect.Min() + rect.Max()) * 0.5f;
        // Down and up carry the same pointer number and position, which makes them one click and
        // not a drag or two separate touches.
        runtime.Input().AddPointerEvent({Engine::PointerEvent::Kind::Down, 1, middle});
        runtime.Input().AddPointerEvent({Engine::PointerEvent::Kind::Up, 1, middle});
        Frames(2);  // the click, then the label's refresh
    }
    static std::string Label(Engine::GameObject& label) {
        return label.GetComponent<Engine::UI::Text>()->text;
    }
    static std::string Sprite(Engine::GameObject& object) {
        return object.GetComponent<Engine::UI::Image>()->sprite;
    }
    // Loads the settings through a new store instead of asking the manager, so it shows what was
    // really written and not what is held in memory.
    bool SavedAudioEnable() {
        return Settings::GameFilesStore(platform->Folders(), *crashes).LoadGameSettings().AudioEnable;
    }

    Engine::UI::CanvasSystem canvases{runtime};
    Engine::GameObject* canvas = nullptr;
    Engine::GameObject* settingsSwitch = nullptr;
    AudioButtonImage* settingsIcon = nullptr;
    AudioButton* settingsLabelSwitch = nullptr;
    Engine::GameObject* settingsLabel = nullptr;
    Engine::GameObject* pauseSwitch = nullptr;
    PauseAudioButton* pauseButton = nullptr;
    Engine::GameObject* pauseIcon = nullptr;
    Engine::GameObject* pauseLabel = nullptr;
    PauseAudioText* pauseText = nullptr;
};

TEST_F(AudioSwitchTest, ThePauseSwitchMutesSavesAndShowsTheStateThroughItsText) {
    // The sprite checks in these tests compare names only and would pass for a picture that does
    // not exist. This loop makes sure the four names belong to sprites that were loaded.
    for (const char* shipped : {"SpeakerOn", "SpeakerMuted", "PauseSpeakerOn", "PauseSpeakerMuted"}) {
        EXPECT_NE(canvases.Sprites().Get(shipped), nullptr) << shipped;
    }
    Frames(2);
    // The word is held both by the button and by the text component on its label. Checking the two
    // separately shows where it got lost if the label is wrong.
    EXPECT_EQ(pauseButton->AudioOnOffText, "ON");
    EXPECT_EQ(pauseText->AudioOnOffText, "ON");
    EXPECT_EQ(Label(*pauseLabel), "Sound ON");
    EXPECT_EQ(Sprite(*pauseIcon), "EditorIcon") << "the icon keeps its own sprite until the first click";

    Tap(*pauseSwitch);
    EXPECT_FALSE(Manager().GameSettings.AudioEnable);
    // The setting in memory, the saved file and the listener's volume are three separate results
    // of one tap, so each has its own check.
    EXPECT_FALSE(SavedAudioEnable());
    EXPECT_EQ(runtime.Listener().Volume(), 0.0f);
    EXPECT_EQ(pauseText->AudioOnOffText, "OFF");
    EXPECT_EQ(pauseText->oldValue, "OFF");
    EXPECT_EQ(Label(*pauseLabel), "Sound OFF");
    EXPECT_EQ(Sprite(*pauseIcon), "PauseSpeakerMuted");

    // The second tap must bring back the sound and the word. The icon does not return to its first
    // sprite, though: from the first click on it shows one of the two state sprites.
    Tap(*pauseSwitch);
    EXPECT_TRUE(SavedAudioEnable());
    EXPECT_EQ(runtime.Listener().Volume(), 1.0f);
    EXPECT_EQ(Label(*pauseLabel), "Sound ON");
    EXPECT_EQ(Sprite(*pauseIcon), "PauseSpeakerOn");
    EXPECT_THAT(crashes->Descriptions(), IsEmpty());
}

TEST_F(AudioSwitchTest, TheSettingsSwitchShowsTheNewStateWhenTheToggleRunsFirst) {
    // The settings panel's toggle, first on the button as the panel wires it.
    settingsSwitch->GetComponent<Engine::UI::Button>()->onClick.AddListener([this] {
        // Added before the first frame, while the switches have not started, so it runs ahead of
        // their own listeners. They read the setting when clicked. In the opposite order they
        // would show the state from before the tap.
        Manager().GameSettings.AudioEnable = !Manager().GameSettings.AudioEnable;
        Manager().SaveGameSettings();
    });
    Frames(2);
    EXPECT_EQ(Label(*settingsLabel), "Sound ON");
    EXPECT_EQ(settingsLabelSwitch->onoff.OnOff, "ON");
    EXPECT_EQ(Sprite(*settingsSwitch), "SpeakerOn");
    EXPECT_EQ(settingsLabel->GetComponent<AudioButtonText>()->OnOff, "");

    Tap(*settingsSwitch);
    EXPECT_FALSE(SavedAudioEnable());
    EXPECT_EQ(runtime.Listener().Volume(), 0.0f);
    EXPECT_EQ(Label(*settingsLabel), "Sound OFF");
    EXPECT_EQ(Sprite(*settingsSwitch), "SpeakerMuted");
    // Filling in the word must not replace the text's key, or the label could no longer be looked
    // up again for another word or language.
    EXPECT_EQ(settingsLabelSwitch->originalLocalizedString.EntryKey(), "sound");
    EXPECT_THAT(crashes->Descriptions(), IsEmpty());
}

TEST_F(AudioSwitchTest, BothSwitchesShowTheSettingInTheSelectedLanguage) {
    Frames(2);
    struct Case {
        bool audioEnable;
        const char* locale;
        const char* label;
        const char* settingsSprite;
        const char* pauseSprite;
    };
    // The sound starts on and each row flips it, so every row needs a real change of label and
    // icons. The words ON and OFF stay the same in German; only the text around them comes from
    // the table.
    const Case cases[] = {
        {false, "en", "Sound OFF", "SpeakerMuted", "PauseSpeakerMuted"},
        {true, "en", "Sound ON", "SpeakerOn", "PauseSpeakerOn"},
        {false, "de", "Ton OFF", "SpeakerMuted", "PauseSpeakerMuted"},
        {true, "de", "Ton ON", "SpeakerOn", "PauseSpeakerOn"},
    };
    for (const Case& c : cases) {
        platform->Localization().SetSelectedLocale(c.locale);
        // Changed in memory only, without saving, because this test is about what is shown.
        Manager().GameSettings.AudioEnable = c.audioEnable;
        settingsSwitch->GetComponent<Engine::UI::Button>()->onClick.Invoke();  // shows, does not toggle
        // Called directly because a click on the pause button would toggle the setting, while this
        // only shows it.
        pauseButton->SetAudioText();
        Frames(2);
        SCOPED_TRACE(std::string(c.locale) + (c.audioEnable ? " on" : " off"));
        EXPECT_EQ(Label(*settingsLabel), c.label);
        EXPECT_EQ(Label(*pauseLabel), c.label);
        EXPECT_EQ(Sprite(*settingsSwitch), c.settingsSprite);
        EXPECT_EQ(Sprite(*pauseIcon), c.pauseSprite);
        // Confirms that refreshing both switches left the setting as the row had put it.
        EXPECT_EQ(Manager().GameSettings.AudioEnable, c.audioEnable);
    }
    EXPECT_THAT(crashes->Descriptions(), IsEmpty());
}

TEST_F(AudioSwitchTest, AMissingPartIsReportedAndTheNextStepsStillRun) {
    // Cleared before the first frame, so the button already starts without its icon.
    pauseButton->AudioIcon = nullptr;
    // A settings switch without its icon image, its label's AudioButtonText and localized string.
    Engine::GameObject* broken = MakeButton("BrokenSwitch", *canvas, {0, 200});
    broken->AddComponent<AudioButtonImage>();
    broken->AddComponent<AudioButton>();
    runtime.CreateGameObject("Label", &broken->transform())->AddComponent<Engine::UI::Text>();
    // Nobody has clicked yet, but ButtonClick already appears in the reports: both settings
    // components run it once on start to show the current state. The pause button comes first
    // because it was created before the broken switch.
    Frames(2);
    EXPECT_THAT(crashes->Descriptions(),
                ElementsAre("PauseAudioButton.Start: no AudioIcon",
                            "AudioButtonImage.ButtonClick: no image to switch",
                            "AudioButton.Start: no AudioButtonText below the switch",
                            "AudioButton.Start: no localized string below the switch",
                            "AudioButton.ButtonClick: no localized string below the switch"));
    EXPECT_EQ(pauseText->AudioOnOffText, "ON") << "the words after the missing icon";
    EXPECT_EQ(broken->GetComponent<AudioButton>()->onoff.OnOff, "ON");
    // Emptied so that the next comparison, which must match the whole list, sees only what the tap
    // reports.
    crashes->Errors.clear();

    Tap(*broken);
    // The messages from Start do not come again; a tap repeats only the ones that belong to the
    // click.
    EXPECT_THAT(crashes->Descriptions(),
                ElementsAre("AudioButtonImage.ButtonClick: no image to switch",
                            "AudioButton.ButtonClick: no localized string below the switch"))
        << "both listen to the button despite their missing parts";
    crashes->Errors.clear();
    Tap(*pauseSwitch);
    // The tap toggles and saves the setting before it gets to the icon, so the missing icon costs
    // only the picture. The word for the label is still updated as well.
    EXPECT_FALSE(SavedAudioEnable()) << "the click listener came before the missing icon";
    EXPECT_EQ(pauseText->AudioOnOffText, "OFF");
    EXPECT_THAT(crashes->Descriptions(), ElementsAre("PauseAudioButton.SetAudioText: no image on AudioIcon"));
}

TEST_F(AudioSwitchTest, ThePanelsCanDescribeTheSwitchesInData) {
    // The path leads to a templates folder beside the localization folder, the one loaded below.
    // AudioIcon names a child object, and in the second template the image "." means the object
    // itself. In both labels the text component stands before LocalizeStringEvent, the reverse of
    // the order in which the fixture adds them, so the switches must not depend on that order.
    WriteAsset("localization/../templates/PauseAudio.json", R"({"name": "PauseAudio", "components": [
        {"type": "Button"},
        {"type": "PauseAudioButton", "AudioOn": "PauseSpeakerOn", "AudioMute": "PauseSpeakerMuted",
         "AudioIcon": "Icon"}],
      "children": [{"name": "Icon", "components": [{"type": "Image"}]},
                   {"name": "Label", "components": [
                       {"type": "Text"}, {"type": "PauseAudioText"},
                       {"type": "LocalizeStringEvent", "tableName": "Localizables", "entryKey": "sound"}]}]})");
    WriteAsset("localization/../templates/AudioSwitch.json", R"({"name": "AudioSwitch", "components": [
        {"type": "Image"}, {"type": "Button"},
        {"type": "AudioButtonImage", "AudioOnNormal": "SpeakerOn", "AudioMutedNormal": "SpeakerMuted",
         "image": "."},
        {"type": "AudioButton", "onoff": {"OnOff": ""}}],
      "children": [{"name": "Label", "components": [{"type": "Text"}, {"type": "AudioButtonText"},
          {"type": "LocalizeStringEvent", "tableName": "Localizables", "entryKey": "sound"}]}]})");
    // The returned number is the count of templates loaded, so a template that fails to load stops
    // the test here, before Get is used.
    ASSERT_EQ(Engine::SceneData::LoadTemplates(runtime, assetsDir / "templates"), 2);
    Engine::GameObject* pause =
        runtime.Instantiate(*runtime.Templates().Get("PauseAudio"), &canvas->transform());
    Engine::GameObject* settings =
        runtime.Instantiate(*runtime.Templates().Get("AudioSwitch"), &canvas->transform());
    // Starts with the sound off so that the click on the pause switch turns it on, which makes ON
    // in the checks below the result of that click.
    Manager().GameSettings.AudioEnable = false;
    Frames(2);
    // The templates have no RectTransform to tap, so the click events are raised directly. The
    // pause switch must go first: it changes the setting, and the settings switch then only shows
    // what it finds. The other way round, the settings label would still read OFF.
    pause->GetComponent<Engine::UI::Button>()->onClick.Invoke();
    settings->GetComponent<Engine::UI::Button>()->onClick.Invoke();
    Frames(2);
    EXPECT_EQ(Label(pause->transform().Find("Label")->gameObject()), "Sound ON");
    EXPECT_EQ(Sprite(pause->transform().Find("Icon")->gameObject()), "PauseSpeakerOn");
    EXPECT_EQ(Label(settings->transform().Find("Label")->gameObject()), "Sound ON");
    EXPECT_EQ(Sprite(*settings), "SpeakerOn");
    EXPECT_THAT(crashes->Descriptions(), IsEmpty());
}

}  // namespace
}  // namespace Kestrane::UI
