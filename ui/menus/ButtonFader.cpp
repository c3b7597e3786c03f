/*
 * Sets the image to full alpha on start, then runs the fade on each GamestartMessage and each
 * PauseClose. Both subscriptions end in FadeOut.
 */
#include "ui/menus/ButtonFader.h"

#include "engine/anim/Animation.h"
#include "engine/core/GameObject.h"

namespace Kestrane {

void ButtonFader::Start() {
    image = Engine::Ref<Engine::UI::Image>(gameObject().GetComponent<Engine::UI::Image>());
    SetButtonAlpha(1);
    _token.Subscribe<Messages::GamestartMessage>(
        [this](const Messages::GamestartMessage& message) { handleGameMessage(message); });
    _buttonToken.Subscribe<Messages::ButtonEventMessage>(
        [this](const Messages::ButtonEventMessage& message) { handleButtonMessage(message); });
}

void ButtonFader::SetButtonAlpha(float alpha) {
    if (Engine::UI::Image* live = image.Get()) live->color.a = alpha;
}

void ButtonFader::FadeOut() {
    // Full alpha comes first, so without an Animation the button simply stays visible.
    SetButtonAlpha(1);
    if (auto* animation = gameObject().GetComponent<Engine::Animation>()) animation->Play();
}

void ButtonFader::handleGameMessage(const Messages::GamestartMessage&) {
    FadeOut();
}

void ButtonFader::handleButtonMessage(const Messages::ButtonEventMessage& message) {
    // ButtonEvent also publishes PauseClose from the main menu, so closing the settings there
    // fades the button too.
    if (message.Content == Common::ButtonType::PauseClose) FadeOut();
}

}  // namespace Kestrane
