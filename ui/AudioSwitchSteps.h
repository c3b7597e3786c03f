#pragma once

#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace Engine {
class Component;
}
namespace Kestrane {
class GameManager;
}

namespace Kestrane::UI::AudioSwitchSteps {

/// Runs one step of an audio switch; an exception it throws is reported to the crash-reporting
/// service (as happening in `where`) and swallowed, so the switch's next step still runs.
void Run(Engine::Component& owner, std::string_view where, const std::function<void()>& step);

/// `found`, or throws for the guard around the step: a switch put together without one of its
/// parts reports it and carries on without that part.
template <class T>
T& Require(T* found, std::string_view what) {
    if (!found) throw std::runtime_error("no " + std::string(what));
    return *found;
}

/// The game manager, which keeps the settings; throws without one.
GameManager& RequireManager();
/// The audio setting (GameSettings.AudioEnable); throws without a game manager.
bool AudioEnabled();
/// The words the switches show: "ON" or "OFF".
std::string OnOffText(bool enabled);

}  // namespace Kestrane::UI::AudioSwitchSteps
