/*
 * Tests the order in which a route offers its gates and what it pays when it is finished. Each
 * test builds a small route under a manager, then repeatedly moves a weightless driver into
 * whichever gate is current and back out again. The gate scores through the physics trigger, the
 * route picks the next gate, and the tests follow this through the visited positions and the
 * session's scores. Frames must run after building the route and after each move, since that is
 * when the components and the physics react.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TrackFixture.h"
#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Renderer.h"
#include "terrain/TrackRoute.h"
#include "terrain/TrackRouteManager.h"
#include "terrain/TrackWaypoint.h"

namespace Kestrane::Testing {
namespace {

class TrackRouteTest : public TrackFixture {
protected:
    void SetUp() override {
        LoadWorld("Meadow");
        Manager().SetGameState(GameManager::GameStates::Running);
        driver = runtime.CreateGameObject("Driver");
        driver->SetTag("Player");
        driver->transform().SetPosition({0, 30, 0});
        // Without gravity the driver stays where it is put: 30 up, well clear of the gates at
        // height 2, until a test moves it.
        driver->AddComponent<Engine::Rigidbody>()->SetUseGravity(false);
        driver->AddComponent<Engine::BoxCollider>();
    }

    /// A manager with one route of `count` gates in a row along x, 10 m apart.
    TrackRoute& MakeRoute(int count, TrackRoute::RouteType type = TrackRoute::RouteType::Sequantial) {
        manager = runtime.CreateGameObject("Routes");
        Engine::GameObject* route = runtime.CreateGameObject("Route", &manager->transform());
        for (int i = 0; i < count; ++i) {
            Engine::GameObject* gate =
                runtime.CreateGameObject("Gate" + std::to_string(i), &route->transform());
            gate->transform().SetPosition({10.0f * i, 2, 0});
            gate->AddComponent<Engine::Renderer>()->localBounds.extents = glm::vec3(1);
            gate->AddComponent<Engine::BoxCollider>()->SetIsTrigger(true);
            gate->AddComponent<Terrain::TrackWaypoint>();
        }
        auto* component = route->AddComponent<TrackRoute>();
        // The type is set before any frame runs, so the route starts with it already in place.
        component->TrackType = type;
        manager->AddComponent<TrackRouteManager>();
        Frames(2);
        return *route->GetComponent<TrackRoute>();
    }

    /// Puts the driver into the route's current gate; returns the gate's position in the route.
    int DriveThroughCurrent(TrackRoute& route) {
        // A route must have a current gate that is also in trackWaypoints, because the search for
        // its position has no other end.
        Engine::GameObject* gate = route.CurrentWaypoint();
        int index = 0;
        while (route.trackWaypoints[index].Get() != gate) ++index;
        driver->transform().SetPosition(gate->transform().Position());
        // Out again as soon as the gate has noticed it (one physics step at most per frame), so
        // that a gate the route brings back at once is not entered again.
        const int paid = Manager().SessionStats.PointsByType[ScoreType::Waypoint];
        // Waits for the score to change, but for three frames at most. If the gate never pays, the
        // helper still returns its position and the caller's score checks fail.
        for (int frame = 0; frame < 3 && Manager().SessionStats.PointsByType[ScoreType::Waypoint] == paid;
             ++frame)
            Frames(1);
        driver->transform().SetPosition({0, 30, 0});
        // Lets the physics see that the driver has left before the next gate is entered.
        Frames(2);
        return index;
    }

    Engine::GameObject* driver = nullptr;
    Engine::GameObject* manager = nullptr;
};

TEST_F(TrackRouteTest, ASequentialRouteVisitsItsGatesInOrderThenPaysItsLengthAndStartsAgain) {
    TrackRoute& route = MakeRoute(3);
    // The object was created as "Routes", so the manager component has renamed it.
    EXPECT_EQ(manager->Name(), "TrackRouteManager");
    std::vector<int> visited;
    for (int i = 0; i < 3; ++i) {
        ASSERT_NE(route.CurrentWaypoint(), nullptr);
        int active = 0;
        for (auto& gate : route.trackWaypoints) active += gate->ActiveSelf() ? 1 : 0;
        EXPECT_EQ(active, 1) << "one gate at a time";
        visited.push_back(DriveThroughCurrent(route));
    }
    EXPECT_EQ(visited, (std::vector<int>{0, 1, 2}));
    // Three gates of 6 points each, then the route bonus of 3 x 6 counted as drifting points.
    EXPECT_EQ(Manager().SessionStats.PointsByType[ScoreType::Waypoint], 18);
    // The bonus goes to the drift score and not to the waypoint points, which is why both read 18
    // and neither reads 36.
    EXPECT_EQ(Manager().SessionStats.DriftScore, 18);
    EXPECT_TRUE(route.IsRunning()) << "the only route starts again";
    EXPECT_EQ(route.CurrentWaypoint(), route.trackWaypoints[0].Get());
    // Gate 0 has to react to the driver a second time. Position 0 alone would not prove that, so
    // the next check requires the route to have moved on to gate 1.
    EXPECT_EQ(DriveThroughCurrent(route), 0) << "its gates are armed again";
    EXPECT_EQ(route.CurrentWaypoint(), route.trackWaypoints[1].Get());
}

TEST_F(TrackRouteTest, ARandomRouteVisitsEachGateAtMostOnceAndEndsWithItsLastChild) {
    TrackRoute& route = MakeRoute(5, TrackRoute::RouteType::Random);
    std::vector<int> visited;
    const int bonusBefore = Manager().SessionStats.DriftScore;
    // The rise in drift score marks the end of the route, since the bonus is paid there. The limit
    // of ten visits stops the loop if the bonus never comes.
    while (Manager().SessionStats.DriftScore == bonusBefore && visited.size() < 10) {
        visited.push_back(DriveThroughCurrent(route));
    }
    ASSERT_LE(visited.size(), 5u);
    // Must be checked before the sort below, which would move the highest position to the back
    // whatever the real order was.
    EXPECT_EQ(visited.back(), 4) << "reaching the last child finishes the route";
    std::sort(visited.begin(), visited.end());
    // After sorting, equal positions stand side by side, so finding no equal neighbours means that
    // no gate came twice.
    EXPECT_EQ(std::adjacent_find(visited.begin(), visited.end()), visited.end());
    // The bonus counts the gates in the route, not those visited: a run through gates 1, 3 and 4
    // is still paid for five.
    EXPECT_EQ(Manager().SessionStats.DriftScore - bonusBefore, 5 * Common::Score::TrackScore);
}

}  // namespace
}  // namespace Kestrane::Testing
