/*
 * Passes a click on to its listeners with the vehicle template as argument; the frame changes only
 * when ShowSelected is called from outside.
 */
#include "ui/menus/CarButton.h"

#include "engine/core/GameObject.h"

namespace Kestrane::UI {
namespace {

constexpr std::string_view SelectedFrame = "Selected";

}  // namespace

void CarButton::Start() {
    button = Engine::Ref<Engine::UI::Button>(gameObject().GetComponent<Engine::UI::Button>());
}

void CarButton::OnClick() {
    if (!button) return;
    OnSelectCar.Invoke(Vehicle.Get());
}

void CarButton::ShowSelected(bool selected) {
    // Looks at direct children only; a frame nested deeper is not found.
    for (Engine::Transform* child : transform().Children()) {
        if (child->gameObject().Name() == SelectedFrame) child->gameObject().SetActive(selected);
    }
}

}  // namespace Kestrane::UI
