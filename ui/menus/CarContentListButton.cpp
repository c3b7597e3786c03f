#include "ui/menus/CarContentListButton.h"

#include "engine/core/GameObject.h"
#include "game/GameManager.h"
#include "ui/menus/ButtonEvent.h"
#include "ui/menus/CarContentList.h"

namespace Kestrane::UI {

void CarContentListButton::OnClick() {
    const Engine::GameObject* holder = ContentList.Get();
    auto* list = holder ? holder->GetComponentInChildren<CarContentList>(true) : nullptr;
    if (!list) return;
    GameManager* manager = GameManager::Instance();
    Engine::GameObject* chosen = list->selectedCar();
    if (manager && chosen && manager->CurrentPlayerCar != chosen) manager->ChangeAndInstantiatePlayer(chosen);
    // The close of the chooser's own close button: its click and CarChangerClose, in the main menu.
    if (auto* events = gameObject().GetComponentInParent<ButtonEvent>()) events->CarChangerClose();
}

}  // namespace Kestrane::UI
