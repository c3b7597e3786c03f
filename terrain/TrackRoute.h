#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Fields.h"
#include "engine/core/Ref.h"
#include "game/MonoBase.h"
#include "terrain/TrackEvent.h"

namespace Kestrane {

/// A hand-placed route: its child objects are waypoints, visited in order or in a shuffled order.
/// One waypoint is active at a time; reaching the route's last child finishes the route.
class TrackRoute : public MonoBase {
public:
    enum class RouteType : int32_t { Sequantial = 1, Random = 2 };
    using trackRouteFinished = Terrain::TrackEvent<const std::string&>;
    using trackWaypointChanged = Terrain::TrackEvent<Engine::GameObject*>;

    trackRouteFinished OnTrackRouteFinished;
    trackWaypointChanged OnWaypointChanged;
    RouteType TrackType = RouteType::Sequantial;
    std::vector<Engine::Ref<Engine::GameObject>> trackWaypoints;  // the direct children, in order
    std::vector<int> RandomWaypoints;                             // indices still to visit (Random)

    static void Fields(Engine::FieldList<TrackRoute> f) { f("TrackType", &TrackRoute::TrackType); }

    /// Copies start with no listeners and no lists; enabling fills them.
    TrackRoute() = default;
    TrackRoute(const TrackRoute& other) : MonoBase(other), TrackType(other.TrackType) {}

    Engine::GameObject* CurrentWaypoint() const { return _currentWaypoint.Get(); }
    void SetCurrentWaypoint(Engine::GameObject* waypoint) {
        _currentWaypoint = Engine::Ref<Engine::GameObject>(waypoint);
    }
    const std::string& LocalizedName() const { return _localizedName; }
    void SetLocalizedName(std::string name) { _localizedName = std::move(name); }

    void Restart();
    void OnWaypointReached(const std::string& name);
    void WaypointReached();

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    /// The next index of a random route; an exhausted list finishes the route instead.
    bool TakeRandomIndex(int& index);
    void Finish();

    Engine::Ref<Engine::GameObject> _currentWaypoint;
    std::string _localizedName;
};

}  // namespace Kestrane
