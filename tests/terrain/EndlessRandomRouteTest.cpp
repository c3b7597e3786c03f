#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <numeric>
#include <string>

#include "TrackFixture.h"
#include "engine/core/GameObject.h"
#include "game/SpawnPoint.h"
#include "terrain/EndlessTrackLevel.h"
#include "terrain/TrackPart.h"
#include "terrain/TrackWaypoint.h"

namespace Kestrane::Testing {
namespace {

using ButtonType = Common::ButtonType;
using States = GameManager::GameStates;

/// The template a piece was copied from ("MeadowBumpy(Clone)" -> "MeadowBumpy").
std::string TemplateOf(const Engine::GameObject& piece) {
    const std::string& name = piece.Name();
    return name.substr(0, name.find("(Clone)"));
}

class EndlessRandomRouteTest : public TrackFixture {};

TEST_F(EndlessRandomRouteTest, OneGenerationReportsExactlyAHundredPercentThenLevelLoadDone) {
    for (int length : {2, 3, 5, 8, 13}) {
        SCOPED_TRACE("RouteLength " + std::to_string(length));
        progress.clear();
        buttons.clear();
        LoadWorld("Meadow", length);
        Generate();
        EXPECT_NEAR(std::accumulate(progress.begin(), progress.end(), 0.0f), 100.0f, 1e-3f);
        EXPECT_EQ(progress.size(), static_cast<size_t>(length + 3));
        EXPECT_THAT(buttons, ::testing::ElementsAre(ButtonType::LevelLoadStart, ButtonType::LevelLoadDone));
        EXPECT_EQ(Pieces().size(), static_cast<size_t>(length));
    }
}

TEST_F(EndlessRandomRouteTest, PiecesJoinEndToEndAndTheVehicleStartsInPieceOne) {
    LoadWorld("Dunes");
    Generate();
    std::vector<Engine::GameObject*> pieces = Pieces();
    ASSERT_GE(pieces.size(), 2u);
    for (size_t i = 0; i + 1 < pieces.size(); ++i) {
        Engine::GameObject* source = runtime.Templates().Get(TemplateOf(*pieces[i]));
        ASSERT_NE(source, nullptr);
        glm::vec3 end(0.0f);
        for (auto* part : source->GetComponentsInChildren<Terrain::TrackPart>()) {
            if (part->PropType == Common::TerrainPropType::TrackEnd) end = part->GetAdjustedPosition();
        }
        EXPECT_GT(end.x, 10.0f) << source->Name();
        EXPECT_EQ(pieces[i + 1]->transform().Position(), pieces[i]->transform().Position() + end);
        EXPECT_EQ(pieces[i]->GetComponent<Terrain::EndlessTrackLevel>()->PartIndex(), static_cast<int>(i));
    }

    auto starts = [](Engine::GameObject& piece) {
        int count = 0;
        for (auto* point : piece.GetComponentsInChildren<SpawnPoint>(true))
            count += point->PlayerStart ? 1 : 0;
        return count;
    };
    EXPECT_EQ(starts(*pieces[0]), 0);
    EXPECT_EQ(starts(*pieces[1]), 1);
    SpawnPoint* start = pieces[1]->GetComponentInChildren<SpawnPoint>();
    ASSERT_NE(Manager().Player(), nullptr);
    EXPECT_EQ(Manager().Player()->transform().Position(), start->transform().Position());
    EXPECT_EQ(Route().CurrentWaypoint(),
              pieces[1]->GetComponent<Terrain::EndlessTrackLevel>()->Waypoint.Get());
    EXPECT_TRUE(Route().CurrentWaypoint()->ActiveSelf());
}

TEST_F(EndlessRandomRouteTest, EachReachedWaypointMovesTheTrackOnByOnePieceAndPaysTwelve) {
    LoadWorld("Glacier", 3);
    Generate();
    Manager().SetGameState(States::Running);
    for (int reached = 1; reached <= 6; ++reached) {
        SCOPED_TRACE("waypoint " + std::to_string(reached));
        const int scoreBefore = Manager().SessionStats.Score;
        ReachCurrentWaypoint();
        std::vector<Engine::GameObject*> pieces = Pieces();
        ASSERT_EQ(pieces.size(), 3u);
        EXPECT_EQ(pieces.front()->GetComponent<Terrain::EndlessTrackLevel>()->PartIndex(), reached);
        EXPECT_EQ(pieces.back()->GetComponent<Terrain::EndlessTrackLevel>()->PartIndex(), reached + 2);
        EXPECT_EQ(Manager().SessionStats.Score - scoreBefore,
                  Common::Score::TrackScore + Common::Score::TrackScore);
        EXPECT_EQ(Route().CurrentWaypoint(),
                  pieces[1]->GetComponent<Terrain::EndlessTrackLevel>()->Waypoint.Get());
    }
    EXPECT_EQ(Manager().SessionStats.PointsByType[ScoreType::Waypoint], 6 * 12);
}

TEST_F(EndlessRandomRouteTest, AWaypointIsNotReachedOutsideARunOrOffScreen) {
    LoadWorld("Meadow");
    Generate();
    Engine::GameObject* first = Route().CurrentWaypoint();
    ReachCurrentWaypoint();  // state is not Running yet
    EXPECT_EQ(Route().CurrentWaypoint(), first);

    Manager().SetGameState(States::Running);
    LookAt(glm::vec3(-5000, 0, 0));
    Frames(1);
    first->GetComponent<Terrain::TrackWaypoint>()->OnObjectEnter(*Manager().Player());
    EXPECT_EQ(Route().CurrentWaypoint(), first) << "off screen, the gate's trigger is off";
    EXPECT_EQ(Manager().SessionStats.Score, 0);
}

TEST_F(EndlessRandomRouteTest, NoTwoNewPiecesInARowShareATemplateAndTheSceneStaysBounded) {
    for (const char* world : {"Meadow", "Dunes", "Glacier"}) {
        SCOPED_TRACE(world);
        LoadWorld(world);
        Generate();
        Manager().SetGameState(States::Running);
        std::vector<std::string> sequence;
        for (auto* piece : Pieces()) sequence.push_back(TemplateOf(*piece));
        size_t objectsAfterTen = 0;
        for (int reached = 1; reached <= 60; ++reached) {
            ReachCurrentWaypoint();
            sequence.push_back(TemplateOf(*Pieces().back()));
            if (reached == 10) objectsAfterTen = runtime.ObjectCount();
        }
        for (size_t i = 1; i < sequence.size(); ++i) EXPECT_NE(sequence[i], sequence[i - 1]) << "piece " << i;
        // Pieces differ in size, so the count moves a little, but never grows with the distance.
        EXPECT_LT(runtime.ObjectCount(), objectsAfterTen + 60);
        EXPECT_LT(runtime.ObjectCount(), 400u);
    }
}

}  // namespace
}  // namespace Kestrane::Testing
