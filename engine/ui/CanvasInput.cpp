// CanvasSystem: pointers and keys turned into button events over the latest layout.

#include <algorithm>

#include "engine/anim/AnimationSystem.h"
#include "engine/core/Runtime.h"
#include "engine/platform/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasSystem.h"
#include "engine/ui/EnabledComponent.h"
#include "engine/ui/Graphic.h"

namespace Engine::UI {

Button* CanvasSystem::ButtonAt(glm::vec2 screenPoint) const {
    for (auto element = _elements.rbegin(); element != _elements.rend(); ++element) {
        if (!element->alive) continue;
        if (!element->graphic->raycastTarget || !element->frame.blocksRaycasts) continue;
        if (!element->quad.Contains(screenPoint)) continue;
        for (Transform* node = &element->object->transform(); node; node = node->Parent()) {
            if (auto* button = EnabledComponent<Button>(node->gameObject())) return button;
            if (EnabledComponent<Canvas>(node->gameObject())) break;
        }
        return nullptr;  // caught by a graphic that is no button's
    }
    return nullptr;
}

bool CanvasSystem::Usable(const Button* button) const {
    return button && button->IsActiveAndEnabled() && button->interactable && button->_groupAllows;
}

void CanvasSystem::Fire(Button& button, ListenerList<>& listeners) {
    auto keepAlive = button.shared_from_this();  // a listener may destroy the button's object at once
    listeners.Invoke();
}

void CanvasSystem::Press(Button& button) {
    ++button._holders;
    Fire(button, button.onPress);
}

void CanvasSystem::Release(Button& button, bool over) {
    auto keepAlive = button.shared_from_this();
    button._holders = std::max(0, button._holders - 1);
    Fire(button, button.onRelease);
    if (!over || !Usable(&button)) return;
    Fire(button, button.onClick);
    if (!button.IsDestroyed()) MakeClickCalls(button);
}

void CanvasSystem::MakeClickCalls(Button& button) {
    auto* animation = _runtime.FindSystem<AnimationSystem>();
    for (const ButtonCall& call : button.clickCalls) {
        if (button.IsDestroyed()) return;  // an earlier call took the button away
        AnimationEvent event;
        event.functionName = call.operation;
        int taken = 0;
        if (GameObject* target = call.target.Get(); target && animation) {
            taken = animation->Operations().Invoke(*target, event);
        } else if (animation) {
            // No target: the nearest object at or above the button that takes the call (a panel
            // template cannot refer to the scene object that handles its buttons).
            for (Transform* node = &button.transform(); node && taken == 0; node = node->Parent())
                taken = animation->Operations().Invoke(node->gameObject(), event);
        }
        if (taken == 0) {
            Log::Warning("Button on " + button.gameObject().Name() + ": nothing took the call \"" +
                         call.operation + "\"");
        }
    }
}

void CanvasSystem::MoveHover(PointerState& state, Button* now) {
    Button* before = state.hovered.Get();
    if (before == now) return;
    state.hovered = Ref<Button>(now);
    if (before && Usable(before)) Fire(*before, before->onPointerExit);
}

void CanvasSystem::HandlePointer(const PointerEvent& event) {
    PointerState& state = _pointers[event.pointerId];
    Button* under = ButtonAt(event.position);
    switch (event.kind) {
        case PointerEvent::Kind::Down:
            MoveHover(state, under);
            if (Usable(under)) {
                state.pressed = Ref<Button>(under);
                Press(*under);
            }
            break;
        case PointerEvent::Kind::Move:
            MoveHover(state, under);
            break;
        case PointerEvent::Kind::Up: {
            MoveHover(state, under);
            Button* pressed = state.pressed.Get();
            state.pressed.Reset();
            if (pressed) Release(*pressed, pressed == under);
            // A lifted finger is gone; the mouse stays where it is.
            if (event.pointerId != Input::MousePointer) {
                MoveHover(state, nullptr);
                _pointers.erase(event.pointerId);
            }
            break;
        }
    }
}

Button* CanvasSystem::KeyTarget(Key key) const {
    if ((key == Key::Enter || key == Key::Space) && Usable(_selected.Get())) return _selected.Get();
    for (auto ref = _buttons.rbegin(); ref != _buttons.rend(); ++ref) {
        Button* button = ref->Get();
        if (Usable(button) && button->AnswersKey(key)) return button;
    }
    return nullptr;
}

void CanvasSystem::PressByKey(Key key) {
    Button* target = KeyTarget(key);
    if (!target) return;
    _keyHolders[static_cast<size_t>(key)] = Ref<Button>(target);
    Press(*target);
}

void CanvasSystem::ReleaseByKey(Key key) {
    Ref<Button>& holder = _keyHolders[static_cast<size_t>(key)];
    Button* button = holder.Get();
    holder.Reset();
    if (button) Release(*button, true);
}

void CanvasSystem::HandleKey(Input& input, Key key) {
    const bool down = input.GetKeyDown(key);
    const bool up = input.GetKeyUp(key);
    if (down && up) {
        // Both within the frame: held now means it was let go and pressed again.
        if (input.GetKey(key)) {
            ReleaseByKey(key);
            PressByKey(key);
        } else {
            PressByKey(key);
            ReleaseByKey(key);
        }
    } else if (down) {
        PressByKey(key);
    } else if (up) {
        ReleaseByKey(key);
    }
}

void CanvasSystem::HandleInput(Input& input) {
    bool anyKey = false;
    for (size_t key = 0; key < static_cast<size_t>(Key::Count); ++key)
        anyKey |= input.GetKeyDown(static_cast<Key>(key)) || input.GetKeyUp(static_cast<Key>(key));
    if (input.PointerEvents().empty() && !anyKey) return;  // most frames: nothing to hit-test
    // Hit tests meet the canvas as it stands now, after the physics steps of this frame.
    LayOut();
    for (const PointerEvent& event : input.PointerEvents()) HandlePointer(event);
    for (size_t key = 0; key < static_cast<size_t>(Key::Count); ++key)
        HandleKey(input, static_cast<Key>(key));
}

}  // namespace Engine::UI
