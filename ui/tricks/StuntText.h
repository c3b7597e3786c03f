#pragma once

#include <functional>

#include "engine/core/Component.h"
#include "ui/tricks/StuntTextEvent.h"

namespace Kestrane::UI::Tricks {

/// On the child "ActualStuntText" of a text item: its clip "StuntTextAnimate" ends with an
/// animation event that calls StuntTextAnimationFinished, which tells the item it may go.
class StuntText : public Engine::Component {
public:
    StuntTextEvent animationFinishedEvent;

    /// The listener last handed over. Setting one adds it to animationFinishedEvent; earlier
    /// listeners stay.
    const std::function<void()>& EventAction() const { return eventAction; }
    void SetEventAction(std::function<void()> action);

    /// Called by the closing animation event of the text's clip.
    void StuntTextAnimationFinished();

private:
    std::function<void()> eventAction;
};

}  // namespace Kestrane::UI::Tricks
