#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/Ref.h"
#include "engine/platform/LocalizedString.h"
#include "engine/ui/Button.h"
#include "engine/ui/LocalizeStringEvent.h"
#include "engine/ui/Text.h"
#include "ui/AudioButtonText.h"

namespace Kestrane::UI {

/// The label of the settings panel's audio switch: puts "ON" or "OFF" (the audio setting) into the
/// variable "OnOff" of the localized string below it ("Sound {OnOff}"), on start and on every click
/// of the button on its object. It only shows the setting: the panel's toggle has to run first on
/// the same click for the label to show the new state.
class AudioButton : public Engine::Component {
public:
    /// What the localized string's variable "OnOff" shows.
    struct Data {
        std::string OnOff;

        static void Fields(Engine::FieldList<Data> f) { f("OnOff", &Data::OnOff); }
    };

    /// Not read by the switch.
    std::string localizedText;
    Data onoff;

    // Found on start.
    Engine::Ref<Engine::UI::Button> button;
    Engine::Ref<Engine::UI::Text> audioText;
    Engine::Ref<Engine::UI::LocalizeStringEvent> localizeStringEvent;
    Engine::LocalizedString originalLocalizedString;
    Engine::Ref<AudioButtonText> audioButtonText;

    static void Fields(Engine::FieldList<AudioButton> f) {
        f("localizedText", &AudioButton::localizedText);
        f("onoff", &AudioButton::onoff);
    }

    /// Finds its parts, binds "OnOff" into the localized string, listens to its button's clicks and
    /// shows the setting once. Each part that is missing is reported and the rest still runs.
    void Start() override;
    /// Shows the audio setting as "ON" or "OFF" in the label (a failure is reported).
    void ButtonClick();

private:
    /// Replaces the localized string's variables by "OnOff" with the current words.
    void BindOnOff();
};

}  // namespace Kestrane::UI
