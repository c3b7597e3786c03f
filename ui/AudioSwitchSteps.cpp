/*
 * Gives the audio switches a common guard and common lookups: Require turns a missing part into an
 * exception and Run catches it, which skips the rest of that step but keeps what it had already
 * done.
 */
#include "ui/AudioSwitchSteps.h"

#include <exception>

#include "engine/core/Component.h"
#include "engine/core/Runtime.h"
#include "game/GameManager.h"

namespace Kestrane::UI::AudioSwitchSteps {
void Run(Engine::Component& owner, std::string_view where, const std::function<void()>& step) {
    // Exceptions not derived from std::exception still pass through to the caller.
    try {
        step();
    } catch (const std::exception& error) {
        owner.runtime().Platform().CrashReporter().RecordException(error, where);
    }
}

GameManager& RequireManager() {
    return Require(GameManager::Instance(), "game manager");
}

bool AudioEnabled() {
    return RequireManager().GameSettings.AudioEnable;
}

std::string OnOffText(bool enabled) {
    return enabled ? "ON" : "OFF";
}

}  // namespace Kestrane::UI::AudioSwitchSteps
