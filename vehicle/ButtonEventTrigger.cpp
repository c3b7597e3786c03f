/*
 * Passes presses of a canvas button on as steering events. While enabled, it listens to the Button
 * on its own object; the pointer calls pick left or right by buttonType, and each path ends in
 * Raise, which decides whether the event goes out. With ButtonType::None nothing is raised.
 */
#include "vehicle/ButtonEventTrigger.h"

#include <memory>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "game/GameManager.h"

using Kestrane::GameManager;

void ButtonEventTrigger::OnEnable() {
    auto* button = gameObject().GetComponent<Engine::UI::Button>();
    if (!button) return;
    _button = Engine::Ref<Engine::UI::Button>(button);
    // The listeners capture this component by raw pointer, so OnDisable has to remove them by the
    // ids kept here.
    _pressId = button->onPress.AddListener([this] { OnPointerDown(); });
    _releaseId = button->onRelease.AddListener([this] { OnPointerUp(); });
    _exitId = button->onPointerExit.AddListener([this] { OnPointerExit(); });
}

void ButtonEventTrigger::OnDisable() {
    if (Engine::UI::Button* button = _button.Get()) {
        button->onPress.RemoveListener(_pressId);
        button->onRelease.RemoveListener(_releaseId);
        button->onPointerExit.RemoveListener(_exitId);
    }
    _button.Reset();
}

void ButtonEventTrigger::OnPointerDown() {
    if (buttonType == ButtonType::Left)
        TurnLeft();
    else if (buttonType == ButtonType::Right)
        TurnRight();
}

void ButtonEventTrigger::OnPointerUp() {
    Release();
}

// Sliding the finger off a held button lets go of it, as lifting the finger would.
void ButtonEventTrigger::OnPointerExit() {
    Release();
}

// No pressed state is kept, so each call raises a release, whether or not a press came before it.
void ButtonEventTrigger::Release() {
    if (buttonType == ButtonType::Left)
        ReleaseLeft();
    else if (buttonType == ButtonType::Right)
        ReleaseRight();
}

void ButtonEventTrigger::Raise(Kestrane::Common::ButtonType button) {
    GameManager* manager = GameManager::Instance();
    // This holds for releases too: a button let go after the run has stopped sends no release
    // event.
    if (!manager || manager->GameState() != GameManager::GameStates::Running ||
        OnButtonEvent.ListenerCount() == 0)
        return;
    // shared_from_this needs this component to be owned by a shared pointer.
    OnButtonEvent.Invoke(Kestrane::Messages::ButtonEventMessage(shared_from_this(), button));
}
