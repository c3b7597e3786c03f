#pragma once

#include "engine/core/Fields.h"
#include "engine/core/ListenerList.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"

namespace Kestrane::UI {

/// One vehicle of the chooser: clicking it chooses its vehicle template in the list above it.
/// Its child "Selected" (a frame) shows while its vehicle is the chosen one.
class CarButton : public Engine::Component {
public:
    Engine::ListenerList<Engine::GameObject*> OnSelectCar;
    Engine::Ref<Engine::GameObject> Vehicle;  // one of the game manager's PlayerCars
    Engine::Ref<Engine::UI::Button> button;   // found on start

    CarButton() = default;
    /// A copy stands for the same vehicle; listeners belong to the live button.
    CarButton(const CarButton& other) : Engine::Component(other), Vehicle(other.Vehicle) {}

    static void Fields(Engine::FieldList<CarButton> f) { f("Vehicle", &CarButton::Vehicle); }

    void OnClick();
    /// Shows or hides the "Selected" frame.
    void ShowSelected(bool selected);

    void Start() override;
};

}  // namespace Kestrane::UI
