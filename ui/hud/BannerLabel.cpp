/*
 * Sets one variable on each localized label the search finds under a banner and refreshes that
 * label right after; with no labels found, nothing happens.
 */
#include "ui/hud/BannerLabel.h"

#include "engine/core/GameObject.h"
#include "engine/ui/LocalizeStringEvent.h"

namespace Kestrane::UI::BannerLabel {

void Show(Engine::GameObject& banner, const std::string& name, const std::string& value) {
    for (auto* label : banner.GetComponentsInChildren<Engine::UI::LocalizeStringEvent>(true)) {
        label->StringReference().SetVariable(name, value);
        label->RefreshString();
    }
}

}  // namespace Kestrane::UI::BannerLabel
