#pragma once

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "game/Messages.h"

/// A steering button of the in-game canvas. It does not publish through the hub: it raises its own
/// event, OnButtonEvent, whose only listener is the live vehicle's controller. Pressing, releasing
/// and sliding the finger off the button arrive as the three pointer calls below (the canvas makes
/// them). Nothing is raised unless the run is going and someone listens.
class ButtonEventTrigger : public Engine::Component {
public:
    enum class ButtonType : int32_t { None = 0, Left = 1, Right = 2 };
    using Listener = std::function<void(const Kestrane::Messages::ButtonEventMessage&)>;

    ButtonType buttonType = ButtonType::None;

    static void Fields(Engine::FieldList<ButtonEventTrigger> f) {
        f("buttonType", &ButtonEventTrigger::buttonType);
    }

    ButtonEventTrigger() = default;
    /// A copy keeps the button's kind; listeners belong to the live button only.
    ButtonEventTrigger(const ButtonEventTrigger& other)
        : Engine::Component(other), buttonType(other.buttonType) {}

    /// OnButtonEvent: listeners are called in the order they were added. The id removes one.
    int AddListener(Listener listener);
    void RemoveListener(int id);
    size_t ListenerCount() const { return _listeners.size(); }

    void OnPointerDown();
    void OnPointerUp();
    void OnPointerExit();

    void TurnLeft() { Raise(Kestrane::Common::ButtonType::Left); }
    void TurnRight() { Raise(Kestrane::Common::ButtonType::Right); }
    void ReleaseLeft() { Raise(Kestrane::Common::ButtonType::LeftRelease); }
    void ReleaseRight() { Raise(Kestrane::Common::ButtonType::RightRelease); }

private:
    void Release();
    void Raise(Kestrane::Common::ButtonType button);

    std::vector<std::pair<int, Listener>> _listeners;
    int _nextListenerId = 1;
};
