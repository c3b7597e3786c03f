/*
 * Leads the vehicle through a route by switching its child waypoints on and off. Enabling rebuilds
 * the lists, listens to each gate and calls Restart, which shows the first waypoint. A gate's
 * event arrives in WaypointReached, which moves on to the next child or ends in Finish. The
 * `running` flag makes reports after the finish go unheard.
 */
#include "terrain/TrackRoute.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "game/ListExtensions.h"
#include "services/TrackNamesManager.h"
#include "terrain/TrackGuid.h"
#include "terrain/TrackWaypoint.h"

namespace Kestrane {

void TrackRoute::Start() {
    // TrackRouteManager finds a finished route by its object name, so the GUID keeps two routes
    // from answering to the same one.
    gameObject().SetName("TrackRoue-" + Terrain::NewGuid(runtime()));
    if (auto* names = Localization::TrackNamesManager::Instance())
        SetLocalizedName(names->GetLocalizedString(""));
}

void TrackRoute::OnEnable() {
    trackWaypoints.clear();
    for (Engine::Transform* child : transform().Children()) trackWaypoints.emplace_back(&child->gameObject());
    if (trackWaypoints.empty()) return;
    for (auto& waypoint : trackWaypoints) {
        if (auto* gate = waypoint->GetComponent<Terrain::TrackWaypoint>()) {
            // Paired with the Remove in OnDisable, which takes off one listener per gate; without
            // that, each enabling would add another and a single pass would advance the route more
            // than once.
            gate->OnTrackWaypointReached.Add(this,
                                             [this](const std::string& name) { OnWaypointReached(name); });
        } else {
            runtime().Platform().CrashReporter().RecordError("a route waypoint has no TrackWaypoint", "",
                                                             gameObject().Name());
        }
        waypoint->SetActive(false);
    }
    if (TrackType == RouteType::Random) {
        RandomWaypoints.clear();
        for (int i = 0; i < static_cast<int>(trackWaypoints.size()); ++i) RandomWaypoints.push_back(i);
        Extensions::ListExtensions::Shuffle(RandomWaypoints, runtime().Platform().CryptoRandomSource());
    }
    Restart();
}

void TrackRoute::OnDisable() {
    for (auto& waypoint : trackWaypoints) {
        if (!waypoint) continue;
        if (auto* gate = waypoint->GetComponent<Terrain::TrackWaypoint>())
            gate->OnTrackWaypointReached.Remove(this);
    }
}

bool TrackRoute::TakeRandomIndex(int& index) {
    if (RandomWaypoints.empty()) return false;
    index = RandomWaypoints.front();
    RandomWaypoints.erase(RandomWaypoints.begin());
    return true;
}

// On a Random route each call uses up one index, and within this class only OnEnable refills the
// list.
void TrackRoute::Restart() {
    if (trackWaypoints.empty()) return;
    for (auto& waypoint : trackWaypoints) {
        if (waypoint) waypoint->SetActive(false);
    }
    int index = 0;
    if (TrackType == RouteType::Random && !TakeRandomIndex(index)) {
        Finish();
        return;
    }
    SetCurrentWaypoint(trackWaypoints[index].Get());
    if (CurrentWaypoint()) CurrentWaypoint()->SetActive(true);
    running = true;
    if (OnWaypointChanged.IsSet()) OnWaypointChanged.Invoke(CurrentWaypoint());
}

void TrackRoute::OnWaypointReached(const std::string&) {
    WaypointReached();
}

void TrackRoute::WaypointReached() {
    if (!running) return;
    Engine::GameObject* current = CurrentWaypoint();
    int next = 0;
    for (size_t i = 0; i < trackWaypoints.size(); ++i) {
        // The first child with the current name wins, so names have to differ;
        // TrackWaypoint::Start sees to that with a GUID.
        if (current && trackWaypoints[i] && trackWaypoints[i]->Name() == current->Name()) {
            next = static_cast<int>(i) + 1;
            break;
        }
    }
    if (current) current->SetActive(false);
    if (next >= static_cast<int>(trackWaypoints.size())) {
        Finish();
        return;
    }
    // In random order the position found above only tells whether the last child was reached; the
    // index is then overwritten. With three children shuffled to 1, 0, 2, reaching child 1 gives
    // 2, which is replaced by 0.
    if (TrackType == RouteType::Random && !TakeRandomIndex(next)) {
        Finish();
        return;
    }
    SetCurrentWaypoint(trackWaypoints[next].Get());
    if (CurrentWaypoint()) CurrentWaypoint()->SetActive(true);
    if (OnWaypointChanged.IsSet()) OnWaypointChanged.Invoke(CurrentWaypoint());
}

void TrackRoute::Finish() {
    // Must come before the event: the manager's listener may draw this same route again and
    // restart it during the call, and clearing the flag afterwards would leave the new round deaf
    // to its gates.
    running = false;
    if (OnTrackRouteFinished.IsSet()) OnTrackRouteFinished.Invoke(gameObject().Name());
}

}  // namespace Kestrane
