#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Fields.h"
#include "engine/core/Ref.h"
#include "terrain/TrackEvent.h"
#include "ui/tricks/TrickTextBase.h"

namespace Engine {
class Animation;
class BoxCollider;
}  // namespace Engine

namespace Kestrane::Terrain {

/// A gate on the track that the vehicle drives through. The first time the vehicle enters it
/// during a run it pays the track score and tells its listeners. Its trigger volume is live only
/// while the gate is on screen, so a waypoint off screen cannot be reached.
class TrackWaypoint : public TrickTextBase {
public:
    enum class TrackWaypointType : int32_t { None = 0, Start = 1, End = 2, Waypoint = 3 };
    /// Listeners take the waypoint's object name.
    using trackWaypointReached = TrackEvent<const std::string&>;

    trackWaypointReached OnTrackWaypointReached;
    TrackWaypointType WaypointType = TrackWaypointType::None;

    static void Fields(Engine::FieldList<TrackWaypoint> f) {
        TrickTextBase::Fields(f);
        f("WaypointType", &TrackWaypoint::WaypointType);
    }

    /// Copies start with no listeners: listeners belong to the live waypoint they were added to.
    TrackWaypoint() = default;
    TrackWaypoint(const TrackWaypoint& other) : TrickTextBase(other), WaypointType(other.WaypointType) {}

    /// Another collider's object entered the gate's trigger volume.
    void OnObjectEnter(const Engine::GameObject& other);
    using TrickTextBase::AddScore;
    /// Pays the track score for driving through.
    Engine::Routine AddScore(int value) override;
    /// The trigger volume (the box collider on the gate's object) follows visibility; false while
    /// off screen.
    bool TriggerEnabled() const;

    void Start() override;
    /// A gate that comes back into play is armed again, so a hand-placed route that starts over
    /// can be driven again.
    void OnEnable() override { _alive = true; }
    void Update() override;
    void OnTriggerEnter(Engine::Collider& other) override;

private:
    bool _alive = true;
    Engine::Ref<Engine::BoxCollider> _collider;
    /// The gate's effects, on its object and below: they play only while it is on screen.
    std::vector<Engine::Ref<Engine::Animation>> _animations;
};

}  // namespace Kestrane::Terrain
