#pragma once

#include <cstddef>
#include <vector>

#include "engine/core/Ref.h"

namespace Engine {
class GameObject;
class Runtime;
}  // namespace Engine

namespace Kestrane::Terrain {

/// Spreads a track piece's coming into play and its going over the frames after its arrival, one
/// part a frame, so that no single frame wakes a whole piece (its colliders joining the physics,
/// its components waking) or takes one apart. A part is a child of the piece that carries
/// components (the road, a ramp, the ground), or, for a child that only groups others (the props,
/// the pickups, the guards), each of its children in the same way. A new piece lies a whole piece
/// ahead of the vehicle, and the piece taken apart behind it, so neither is within reach while
/// this goes on.
class PieceStaging {
public:
    /// Holds the active parts of a piece not yet in the scene inactive; Step wakes them in order.
    void HoldBack(Engine::GameObject& piece);
    /// Takes a piece apart: its parts in reverse order (what stands on the ground before the
    /// ground), then the piece itself.
    void TakeApart(Engine::GameObject& piece);
    /// One part of the work: the next part woken, or else the next part destroyed (at the end of
    /// the frame). False when there was nothing left to do.
    bool Step(Engine::Runtime& runtime);
    /// Everything still held back woken, now.
    void WakeAll();
    /// That, and everything still to go destroyed (at the end of the frame).
    void Finish(Engine::Runtime& runtime);
    bool Waking() const { return _nextToWake < _held.size(); }
    bool Idle() const { return !Waking() && _leaving.empty(); }

private:
    void WakeNext();
    void DestroyNext(Engine::Runtime& runtime);

    std::vector<Engine::Ref<Engine::GameObject>> _held;  // in the piece's order
    size_t _nextToWake = 0;
    std::vector<Engine::Ref<Engine::GameObject>> _leaving;  // the last one goes first
};

}  // namespace Kestrane::Terrain
