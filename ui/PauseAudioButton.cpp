/*
 * Ties a click to the stored audio setting and then to what the player sees. The setting in the
 * game manager is the one source: the click inverts and saves it, and the display methods read it
 * back instead of being handed a value. Work is cut into separately guarded steps, so a failure
 * ends its own step and leaves the following ones to run.
 */
#include "ui/PauseAudioButton.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/GameManager.h"
#include "ui/AudioSwitchSteps.h"
#include "ui/PauseAudioText.h"

using Kestrane::UI::AudioSwitchSteps::Require;
using Kestrane::UI::AudioSwitchSteps::Run;

void PauseAudioButton::Start() {
    Run(*this, "PauseAudioButton.Start", [this] {
        auto& own = Require(gameObject().GetComponent<Engine::UI::Button>(), "button on the switch");
        audioButton = Engine::Ref<Engine::UI::Button>(&own);
        Engine::Ref<PauseAudioButton> self(this);
        own.onClick.AddListener([self] {
            if (self) self->AudioClick();
        });
    });
    // A second guarded step, so a missing button does not keep the icon's image from being found.
    Run(*this, "PauseAudioButton.Start", [this] {
        Engine::GameObject& icon = Require(AudioIcon.Get(), "AudioIcon");
        audioImage = Engine::Ref<Engine::UI::Image>(
            &Require(icon.GetComponent<Engine::UI::Image>(), "image on AudioIcon"));
    });
    SetAudioString();
}

void PauseAudioButton::AudioClick() {
    Run(*this, "PauseAudioButton.AudioClick", [] {
        Kestrane::GameManager& manager = Kestrane::UI::AudioSwitchSteps::RequireManager();
        // Inverted before the save, so the new state is what gets stored.
        manager.GameSettings.AudioEnable = !manager.GameSettings.AudioEnable;
        manager.SaveGameSettings();
    });
    // Runs even if the step above failed, and then shows whatever the manager holds. After a click
    // that turns true into false, that is "OFF" and the AudioMute sprite.
    SetAudioText();
}

void PauseAudioButton::SetAudioString() {
    Run(*this, "PauseAudioButton.SetAudioString", [this] {
        // Stored before the child is looked up, so this copy is current even when no
        // PauseAudioText is found.
        AudioOnOffText =
            Kestrane::UI::AudioSwitchSteps::OnOffText(Kestrane::UI::AudioSwitchSteps::AudioEnabled());
        Require(gameObject().GetComponentInChildren<PauseAudioText>(), "PauseAudioText below the switch")
            .AudioOnOffText = AudioOnOffText;
    });
}

void PauseAudioButton::SetAudioText() {
    SetAudioString();
    Run(*this, "PauseAudioButton.SetAudioText", [this] {
        const bool enabled = Kestrane::UI::AudioSwitchSteps::AudioEnabled();
        Require(audioImage.Get(), "image on AudioIcon").sprite = enabled ? AudioOn : AudioMute;
    });
}
