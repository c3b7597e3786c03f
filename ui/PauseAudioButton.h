#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

/// The pause menu's audio switch: a click turns the sound off or on, saves the setting (which sets
/// the master volume), swaps the icon of AudioIcon and writes "ON" or "OFF" to the PauseAudioText
/// below the button. The icon keeps the sprite it was given until the first click.
class PauseAudioButton : public Engine::Component {
public:
    std::string AudioOn;    // icon sprite while sound is on
    std::string AudioMute;  // icon sprite while sound is off
    Engine::Ref<Engine::GameObject> AudioIcon;

    // Found on start.
    Engine::Ref<Engine::UI::Image> audioImage;
    Engine::Ref<Engine::UI::Button> audioButton;
    std::string AudioOnOffText;

    static void Fields(Engine::FieldList<PauseAudioButton> f) {
        f("AudioOn", &PauseAudioButton::AudioOn);
        f("AudioMute", &PauseAudioButton::AudioMute);
        f("AudioIcon", &PauseAudioButton::AudioIcon);
    }

    /// Listens to the button on its object, finds the icon's image and writes the words; each of
    /// the three on its own, so a missing part is reported and the others still happen.
    void Start() override;
    /// Inverts the audio setting, saves the settings and shows the new state.
    void AudioClick();
    /// AudioOnOffText from the setting, copied to the PauseAudioText below (failure reported).
    void SetAudioString();
    /// SetAudioString(), then the icon of the setting (failure reported).
    void SetAudioText();
};
