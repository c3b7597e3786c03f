#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/Input.h"
#include "engine/core/ListenerList.h"
#include "engine/core/Ref.h"

namespace Engine::UI {

/// A call a button makes when clicked, set in data: the named operation (registered with the
/// animation system's NamedOperations) on the components of `target`, e.g. ButtonEvent's
/// "PauseButton". Without a target the call goes to the nearest object at or above the button that
/// takes it.
struct ButtonCall {
    Ref<GameObject> target;
    std::string operation;

    static void Fields(FieldList<ButtonCall> f) {
        f("target", &ButtonCall::target);
        f("operation", &ButtonCall::operation);
    }
};

/// A pressable area: the graphics at and below its object catch the pointers (each finger or the
/// mouse on its own, so two fingers hold two buttons at once). Events, in order:
/// - onPress when a pointer goes down on it (or a shortcut key is pressed);
/// - onPointerExit when a pointer that entered it leaves it (sliding off; a lifted finger also
///   leaves);
/// - onRelease when a pointer that pressed it goes up, wherever it is (or the key is released);
/// - onClick (then the data `clickCalls`) when that happens over the button.
/// A button that is not interactable, or under a group that is not, gets none of them but still
/// blocks the pointers it catches.
///
/// Keys: `shortcutKeys` names keys ("Left", "A", ...) that press and release it as a finger would;
/// `isCancel` makes Escape do so; Enter and Space act on the canvas system's selected button
/// (`selectOnEnable` selects this one whenever it comes into play). When several buttons answer a
/// key, the top-most one takes it.
class Button : public Component {
public:
    bool interactable = true;
    std::vector<std::string> shortcutKeys;
    bool isCancel = false;
    bool selectOnEnable = false;
    std::vector<ButtonCall> clickCalls;
    /// Looks for game code that swaps the button's image (no automatic transitions).
    std::string pressedSprite;
    std::string highlightedSprite;

    ListenerList<> onClick;
    ListenerList<> onPress;
    ListenerList<> onRelease;
    ListenerList<> onPointerExit;

    /// Listeners added by code belong to the button they were added to: a copy starts without them.
    static constexpr bool CopiesDeclaredFieldsOnly = true;
    static void Fields(FieldList<Button> f) {
        f("interactable", &Button::interactable);
        f("shortcutKeys", &Button::shortcutKeys);
        f("isCancel", &Button::isCancel);
        f("selectOnEnable", &Button::selectOnEnable);
        f("clickCalls", &Button::clickCalls);
        f("pressedSprite", &Button::pressedSprite);
        f("highlightedSprite", &Button::highlightedSprite);
    }

    /// Held by at least one pointer or key.
    bool IsPressed() const { return _holders > 0; }
    bool AnswersKey(Key key) const;
    /// Makes this the selected button (Enter and Space press it).
    void Select();

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class CanvasSystem;
    void ReadShortcutKeys() const;
    int _holders = 0;
    mutable std::vector<std::string> _readKeys;  // the shortcutKeys _keyMask was made from
    mutable uint32_t _keyMask = 0;
    bool _groupAllows = true;  // the canvas groups above let it interact (from the latest layout)
};

}  // namespace Engine::UI
