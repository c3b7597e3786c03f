/*
 * Compares the word with the last one handled on every update and touches the localized label only
 * when they differ.
 */
#include "ui/PauseAudioText.h"

#include "engine/core/GameObject.h"
#include "engine/ui/LocalizeStringEvent.h"

void PauseAudioText::Update() {
    if (AudioOnOffText == oldValue) return;
    // Noted before the label is looked up, so an object without a label is not searched again
    // until the word changes.
    oldValue = AudioOnOffText;
    ShowInLabel();
}

void PauseAudioText::ShowInLabel() {
    auto* label = gameObject().GetComponent<Engine::UI::LocalizeStringEvent>();
    if (!label) return;  // the words may be shown another way
    label->StringReference().SetVariable("OnOff", AudioOnOffText);
    label->RefreshString();
}
