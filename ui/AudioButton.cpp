/*
 * Keeps the switch's label in step with the audio setting. Start() finds the parts and hooks up
 * the button, then calls ButtonClick() itself, so the first display and later clicks share one
 * path.
 */
#include "ui/AudioButton.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/LocalizeStringEvent.h"
#include "engine/ui/Text.h"
#include "ui/AudioButtonText.h"
#include "ui/AudioSwitchSteps.h"

namespace Kestrane::UI {

using AudioSwitchSteps::Require;
using AudioSwitchSteps::Run;

void AudioButton::Start() {
    Run(*this, "AudioButton.Start", [this] {
        audioButtonText = Engine::Ref<AudioButtonText>(&Require(
            gameObject().GetComponentInChildren<AudioButtonText>(), "AudioButtonText below the switch"));
    });
    // Each lookup has its own Run(), so a missing part costs only its own step.
    Run(*this, "AudioButton.Start", [this] {
        audioText = Engine::Ref<Engine::UI::Text>(
            &Require(gameObject().GetComponentInChildren<Engine::UI::Text>(), "text label below the switch"));
    });
    Run(*this, "AudioButton.Start", [this] {
        auto& found = Require(gameObject().GetComponentInChildren<Engine::UI::LocalizeStringEvent>(),
                              "localized string below the switch");
        localizeStringEvent = Engine::Ref<Engine::UI::LocalizeStringEvent>(&found);
        // Taken before BindOnOff() replaces the variables, so it keeps the string as it was set
        // up.
        originalLocalizedString = found.StringReference();
        BindOnOff();
    });
    Run(*this, "AudioButton.Start", [this] {
        auto& own = Require(gameObject().GetComponent<Engine::UI::Button>(), "button on the switch");
        button = Engine::Ref<Engine::UI::Button>(&own);
        Engine::Ref<AudioButton> self(this);
        // The listener may outlive this component, so it holds a Ref and checks it before each
        // call.
        own.onClick.AddListener([self] {
            if (self) self->ButtonClick();
        });
    });
    ButtonClick();
}

void AudioButton::ButtonClick() {
    Run(*this, "AudioButton.ButtonClick", [this] {
        onoff.OnOff = AudioSwitchSteps::OnOffText(AudioSwitchSteps::AudioEnabled());
        // Has to come before the refresh, which would otherwise show the old word; it also
        // requires the label that the next line dereferences.
        BindOnOff();
        localizeStringEvent->RefreshString();
    });
}

void AudioButton::BindOnOff() {
    Engine::LocalizedString& string =
        Require(localizeStringEvent.Get(), "localized string below the switch").StringReference();
    string.ClearVariables();
    string.SetVariable("OnOff", onoff.OnOff);
}

}  // namespace Kestrane::UI
