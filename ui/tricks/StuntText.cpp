/*
 * Passes the end of a clip on to the listeners of animationFinishedEvent.
 */
#include "ui/tricks/StuntText.h"

namespace Kestrane::UI::Tricks {

void StuntText::SetEventAction(std::function<void()> action) {
    // Copied first, because the next line moves from action.
    eventAction = action;
    animationFinishedEvent.AddListener(std::move(action));
}

void StuntText::StuntTextAnimationFinished() {
    animationFinishedEvent.Invoke();
}

}  // namespace Kestrane::UI::Tricks
