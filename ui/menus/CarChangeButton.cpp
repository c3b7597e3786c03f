/*
 * Takes both sprites from the button once on start, then compares the image with the wanted one
 * each frame, so a change of `Change` shows at the next Update.
 */
#include "ui/menus/CarChangeButton.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"

namespace Kestrane::UI {

void CarChangeButton::Start() {
    _button = Engine::Ref<Engine::UI::Button>(gameObject().GetComponent<Engine::UI::Button>());
    if (!_button) return;
    PressedSprite = _button->pressedSprite;
    NormalSprite = _button->highlightedSprite;
}

void CarChangeButton::Update() {
    ChangeImage(Change);
}

void CarChangeButton::ChangeImage(bool change) {
    auto* image = gameObject().GetComponent<Engine::UI::Image>();
    if (!image) return;
    const std::string& wanted = change ? PressedSprite : NormalSprite;
    // Writes only on a difference, which spares the image a string assignment every frame.
    if (image->sprite != wanted) image->sprite = wanted;
}

}  // namespace Kestrane::UI
