#pragma once

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/ListenerList.h"
#include "engine/core/Ref.h"
#include "game/Messages.h"

namespace Engine::UI {
class Button;
}

/// A steering button of the in-game canvas. It does not publish through the hub: it raises its own
/// event, OnButtonEvent, whose only listener is the live vehicle's controller. Pressing, releasing
/// and sliding the finger off the button arrive from the canvas Button on the same object (or from
/// the three pointer calls below). Nothing is raised unless the run is going and someone listens.
class ButtonEventTrigger : public Engine::Component {
public:
    enum class ButtonType : int32_t { None = 0, Left = 1, Right = 2 };

    ButtonType buttonType = ButtonType::None;
    /// The listeners of this button, called in the order they were added.
    Engine::ListenerList<const Kestrane::Messages::ButtonEventMessage&> OnButtonEvent;

    static void Fields(Engine::FieldList<ButtonEventTrigger> f) {
        f("buttonType", &ButtonEventTrigger::buttonType);
    }

    ButtonEventTrigger() = default;
    /// A copy keeps the button's kind; listeners belong to the live button only.
    ButtonEventTrigger(const ButtonEventTrigger& other)
        : Engine::Component(other), buttonType(other.buttonType) {}

    void OnPointerDown();
    void OnPointerUp();
    void OnPointerExit();

    void TurnLeft() { Raise(Kestrane::Common::ButtonType::Left); }
    void TurnRight() { Raise(Kestrane::Common::ButtonType::Right); }
    void ReleaseLeft() { Raise(Kestrane::Common::ButtonType::LeftRelease); }
    void ReleaseRight() { Raise(Kestrane::Common::ButtonType::RightRelease); }

    void OnEnable() override;
    void OnDisable() override;

private:
    void Release();
    void Raise(Kestrane::Common::ButtonType button);

    Engine::Ref<Engine::UI::Button> _button;
    Engine::ListenerList<>::Id _pressId = 0, _releaseId = 0, _exitId = 0;
};
