/*
 * Collects the buttons below it, listens to each and keeps the last vehicle clicked. Every choice
 * runs SetSelected again, which renews both frames and listeners.
 */
#include "ui/menus/CarContentList.h"

#include "engine/core/GameObject.h"
#include "game/GameManager.h"

namespace Kestrane::UI {

void CarContentList::Start() {
    carButtons.clear();
    for (CarButton* button : gameObject().GetComponentsInChildren<CarButton>(true))
        carButtons.emplace_back(button);
    if (GameManager* manager = GameManager::Instance()) _selectedCar = manager->CurrentPlayerCar;
    SetSelected();
}

void CarContentList::SetSelected() {
    // Old listeners go first; otherwise each choice would add another and one click would report
    // several times.
    Unbind();
    for (auto& ref : carButtons) {
        CarButton* button = ref.Get();
        if (!button) {
            // A 0 holds the place of a vanished button, so that ids and buttons keep the same
            // index: with the second of three gone, the ids are {a, 0, c}.
            _listenerIds.push_back(0);
            continue;
        }
        // The keyboard's choice stays on the confirm button: the chosen vehicle shows by its frame.
        button->ShowSelected(button->Vehicle && button->Vehicle == _selectedCar);
        _listenerIds.push_back(
            button->OnSelectCar.AddListener([this](Engine::GameObject* vehicle) { OnSelectCar(vehicle); }));
    }
}

void CarContentList::OnSelectCar(Engine::GameObject* vehicle) {
    _selectedCar = Engine::Ref<Engine::GameObject>(vehicle);
    SetSelected();
}

void CarContentList::Unbind() {
    for (size_t index = 0; index < _listenerIds.size() && index < carButtons.size(); ++index) {
        if (CarButton* button = carButtons[index].Get(); button && _listenerIds[index])
            button->OnSelectCar.RemoveListener(_listenerIds[index]);
    }
    _listenerIds.clear();
}

void CarContentList::OnDestroy() {
    // The listeners capture this list, so they must go before it does.
    Unbind();
}

}  // namespace Kestrane::UI
