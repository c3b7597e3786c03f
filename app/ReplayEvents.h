#pragma once

#include <optional>

#include "engine/core/Input.h"
#include "replay/Replay.h"

namespace Kestrane::App {

/// The engine's input calls as the replay file's events, and back.
struct ReplayEvents {
    /// The codes of a Session event.
    static constexpr uint8_t WentToBackground = 0;
    static constexpr uint8_t PhysicsSynced = 1;

    static Replay::Event FromCall(const Engine::InputCall& call);
    /// The input call an event feeds; none for the events the app handles itself (the screen size,
    /// the background) and for a key or axis this build does not know.
    static std::optional<Engine::InputCall> ToCall(const Replay::Event& event);
    /// Every event of the frames is one this build can feed (a forged file could name a key past
    /// the last).
    static bool Known(const Replay::Event& event);
};

}  // namespace Kestrane::App
