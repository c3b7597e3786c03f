/*
 * Keeps one child route active and swaps it for another random one when it finishes. Start listens
 * to every child that has a TrackRoute, switches them all off and then enables one. A route's
 * finish event comes back to OnTrackRouteFinished, which retires it, starts the next, tells its
 * own listeners and pays the bonus.
 */
#include "terrain/TrackRouteManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "game/GameManager.h"
#include "terrain/TrackRoute.h"
#include "terrain/TrackScoring.h"

namespace Kestrane {

void TrackRouteManager::Start() {
    trackRoutes.clear();
    for (Engine::Transform* child : transform().Children()) {
        Engine::GameObject& route = child->gameObject();
        trackRoutes.emplace_back(&route);
        if (auto* component = route.GetComponent<TrackRoute>()) {
            component->OnTrackRouteFinished.Add(
                this, [this](const std::string& name) { OnTrackRouteFinished(name); });
        } else {
            runtime().Platform().CrashReporter().RecordError("a managed route has no TrackRoute", "",
                                                             route.Name());
        }
        route.SetActive(false);
    }
    SetCurrentRoute(RandomRoute());
    if (CurrentRoute()) CurrentRoute()->SetActive(true);
    gameObject().SetName("TrackRouteManager");
}

void TrackRouteManager::OnDestroy() {
    // The listeners hold a bare `this`, so they have to come off before the manager is gone, or a
    // finishing route would call into a dead object.
    for (auto& route : trackRoutes) {
        if (!route) continue;
        if (auto* component = route->GetComponent<TrackRoute>()) component->OnTrackRouteFinished.Remove(this);
    }
}

Engine::GameObject* TrackRouteManager::RandomRoute() {
    if (trackRoutes.empty()) return nullptr;
    // The result is used as an index unchecked, so the upper bound has to be exclusive: three
    // routes give 0, 1 or 2.
    int index = runtime().Random().Range(0, static_cast<int>(trackRoutes.size()));
    return trackRoutes[index].Get();
}

void TrackRouteManager::OnTrackRouteFinished(const std::string& name) {
    // Stays 0 if no route has this name; the next route starts all the same, with a bonus of 0.
    int waypointCount = 0;
    for (auto& route : trackRoutes) {
        if (!route || route->Name() != name) continue;
        if (auto* component = route->GetComponent<TrackRoute>()) {
            waypointCount = static_cast<int>(component->trackWaypoints.size());
        }
        // Done before the draw, because the same route may be picked again: it then goes off and
        // on, and enabling rebuilds its waypoint lists.
        route->SetActive(false);
    }
    SetCurrentRoute(RandomRoute());
    if (Engine::GameObject* next = CurrentRoute()) {
        next->SetActive(true);
        if (auto* component = next->GetComponent<TrackRoute>()) component->Restart();
    }
    if (OnTrackRouteChanged.IsSet()) OnTrackRouteChanged.Invoke();
    const int bonus = waypointCount * Common::Score::TrackScore;
    StartCoroutine(AddScore(bonus));
    Publish<Messages::DisplayTextMessage>(Messages::DisplayTextMessageContent{
        Messages::DisplayTextMessageType::DisplayTextTrackCompleted, "", bonus});
}

Engine::Routine TrackRouteManager::AddScore(int value) {
    Terrain::AwardPoints(value, Common::Score::ScoreType::Drifting);
    co_await Engine::NextFrame{};
}

}  // namespace Kestrane
