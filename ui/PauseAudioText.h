#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Fields.h"

/// The words of the pause menu's audio switch ("ON" or "OFF"), written by PauseAudioButton. When
/// they change, it puts them into the variable "OnOff" of the localized string on its object (if it
/// has one), so the label reads "Sound ON"; it draws nothing itself.
class PauseAudioText : public Engine::Component {
public:
    std::string AudioOnOffText;
    std::string oldValue;

    static void Fields(Engine::FieldList<PauseAudioText> f) {
        f("AudioOnOffText", &PauseAudioText::AudioOnOffText);
        f("oldValue", &PauseAudioText::oldValue);
    }

    void Update() override;

private:
    void ShowInLabel();
};
