#include "ui/menus/ReasonText.h"

#include "engine/core/GameObject.h"
#include "engine/ui/LocalizeStringEvent.h"
#include "engine/ui/Text.h"
#include "game/GameManager.h"

namespace Kestrane::UI {

void ReasonText::Start() {
    GameManager* manager = GameManager::Instance();
    std::string reason = manager ? manager->SessionStats.Reason : std::string();
    // At the moment of death only a wreck has not named itself yet (the body does so a second later).
    if (reason.empty() && manager) reason = "random";
    if (auto* localized = gameObject().GetComponent<Engine::UI::LocalizeStringEvent>()) {
        localized->entryKey = reason;
        localized->RefreshString();
    } else if (auto* text = gameObject().GetComponent<Engine::UI::Text>()) {
        text->text = reason;
    }
}

}  // namespace Kestrane::UI
