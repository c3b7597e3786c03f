#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/ListenerList.h"
#include "engine/core/Ref.h"
#include "ui/menus/CarButton.h"

namespace Kestrane::UI {

/// The chooser's list of vehicles: remembers the vehicle chosen in it (the one in use at first)
/// and marks its button. Nothing changes in the game until the confirm button takes the choice.
class CarContentList : public Engine::Component {
public:
    /// The vehicle template now chosen in the list, or null.
    Engine::GameObject* selectedCar() const { return _selectedCar.Get(); }
    std::vector<Engine::Ref<CarButton>> carButtons;  // the buttons below it, found on start

    /// Marks the chosen vehicle's button and makes sure every button reports to the list once.
    void SetSelected();
    void OnSelectCar(Engine::GameObject* vehicle);

    void Start() override;
    void OnDestroy() override;

private:
    void Unbind();

    Engine::Ref<Engine::GameObject> _selectedCar;
    std::vector<Engine::ListenerList<Engine::GameObject*>::Id> _listenerIds;  // by index of carButtons
};

}  // namespace Kestrane::UI
