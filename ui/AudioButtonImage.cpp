/*
 * Shows the stored audio setting as an icon without ever changing it: the start and each click
 * read the setting afresh and pick the sprite from it.
 */
#include "ui/AudioButtonImage.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "ui/AudioSwitchSteps.h"

namespace Kestrane::UI {

using AudioSwitchSteps::Require;
using AudioSwitchSteps::Run;

void AudioButtonImage::Start() {
    Run(*this, "AudioButtonImage.Start", [this] {
        auto& own = Require(gameObject().GetComponent<Engine::UI::Button>(), "button on the switch");
        button = Engine::Ref<Engine::UI::Button>(&own);
        // The listener tests this Ref first, so a click does nothing once it no longer leads to a
        // component.
        Engine::Ref<AudioButtonImage> self(this);
        own.onClick.AddListener([self] {
            if (self) self->ButtonClick();
        });
    });
    // Outside the guarded step, so the icon is set even when the button is missing.
    ButtonClick();
}

void AudioButtonImage::ButtonClick() {
    Run(*this, "AudioButtonImage.ButtonClick", [this] {
        const bool enabled = AudioSwitchSteps::AudioEnabled();
        Require(image.Get(), "image to switch").sprite = enabled ? AudioOnNormal : AudioMutedNormal;
    });
}

}  // namespace Kestrane::UI
