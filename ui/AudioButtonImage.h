#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

namespace Kestrane::UI {

/// The icon of the settings panel's audio switch: a speaker while sound is on, a muted speaker
/// while it is off, set on start and on every click of the button on its object.
class AudioButtonImage : public Engine::Component {
public:
    std::string AudioOnNormal;     // sprite while sound is on
    std::string AudioMutedNormal;  // sprite while sound is off
    Engine::Ref<Engine::UI::Image> image;

    Engine::Ref<Engine::UI::Button> button;  // found on start

    static void Fields(Engine::FieldList<AudioButtonImage> f) {
        f("AudioOnNormal", &AudioButtonImage::AudioOnNormal);
        f("AudioMutedNormal", &AudioButtonImage::AudioMutedNormal);
        f("image", &AudioButtonImage::image);
    }

    /// Listens to its button's clicks (a missing button is reported) and shows the setting once.
    void Start() override;
    /// Shows the sprite of the audio setting (a failure is reported).
    void ButtonClick();
};

}  // namespace Kestrane::UI
