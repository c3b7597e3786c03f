/*
 * Writes a result through the label's localized string if it has one, otherwise into its plain
 * text; a label with neither is left unchanged.
 */
#include "ui/menus/ResultLabel.h"

#include "engine/core/GameObject.h"
#include "engine/ui/LocalizeStringEvent.h"
#include "engine/ui/Text.h"

namespace Kestrane::UI::ResultLabel {

void Show(Engine::GameObject& label, const std::string& value) {
    if (auto* localized = label.GetComponent<Engine::UI::LocalizeStringEvent>()) {
        localized->StringReference().SetVariable("value", value);
        localized->RefreshString();
        return;
    }
    if (auto* text = label.GetComponent<Engine::UI::Text>()) text->text = value;
}

}  // namespace Kestrane::UI::ResultLabel
