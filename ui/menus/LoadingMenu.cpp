/*
 * Puts a copy of the title template under this object on Start and again on a LoadingScreenStart
 * message; without a template it does nothing.
 */
#include "ui/menus/LoadingMenu.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"

namespace Kestrane::UI {

void LoadingMenu::Start() {
    canvas = Engine::Ref<Engine::UI::Canvas>(gameObject().GetComponent<Engine::UI::Canvas>());
    _token.Subscribe<Messages::ButtonEventMessage>(
        [this](const Messages::ButtonEventMessage& message) { handleGameMessage(message); });
    ShowTitle();
}

void LoadingMenu::handleGameMessage(const Messages::ButtonEventMessage& message) {
    if (message.Content == Common::ButtonType::LoadingScreenStart) ShowTitle();
}

void LoadingMenu::ShowTitle() {
    const Engine::GameObject* title = TitleCanvas.Get();
    if (!title) return;
    // Activated explicitly, so the title shows even when the template itself is kept inactive.
    runtime().Instantiate(*title, &transform())->SetActive(true);
}

}  // namespace Kestrane::UI
