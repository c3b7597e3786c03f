#pragma once

#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "terrain/TrackEvent.h"
#include "ui/tricks/TrickTextBase.h"

namespace Kestrane {

/// Runs one of its child routes at a time, chosen at random, and pays a bonus of the track score
/// per waypoint each time a route is finished before starting the next.
class TrackRouteManager : public TrickTextBase {
public:
    using trackRouteChanged = Terrain::TrackEvent<>;

    trackRouteChanged OnTrackRouteChanged;
    std::vector<Engine::Ref<Engine::GameObject>> trackRoutes;  // the direct children, in order

    TrackRouteManager() = default;
    TrackRouteManager(const TrackRouteManager& other) : TrickTextBase(other) {}

    Engine::GameObject* CurrentRoute() const { return _currentRoute.Get(); }
    void SetCurrentRoute(Engine::GameObject* route) {
        _currentRoute = Engine::Ref<Engine::GameObject>(route);
    }

    Engine::GameObject* RandomRoute();
    void OnTrackRouteFinished(const std::string& name);
    using TrickTextBase::AddScore;
    /// Pays the route bonus.
    Engine::Routine AddScore(int value) override;

    void Start() override;
    void OnDestroy() override;

private:
    Engine::Ref<Engine::GameObject> _currentRoute;
};

}  // namespace Kestrane
