#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <numeric>
#include <string>

#include "TrackFixture.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneData.h"
#include "game/SpawnPoint.h"
#include "terrain/EndlessTrackLevel.h"
#include "terrain/PowerUpCollider.h"
#include "terrain/TrackPart.h"
#include "terrain/TrackWaypoint.h"
#include "terrain/WrongWayBlock.h"

namespace Kestrane::Testing {
namespace {

using ButtonType = Common::ButtonType;
using States = GameManager::GameStates;

/// The template a piece was copied from ("MeadowBumpy(Clone)" -> "MeadowBumpy").
std::string TemplateOf(const Engine::GameObject& piece) {
    const std::string& name = piece.Name();
    return name.substr(0, name.find("(Clone)"));
}

class EndlessRandomRouteTest : public TrackFixture {
protected:
    /// A template copy of a piece template, kept by the library (not registered under a name).
    Engine::GameObject* CopyOf(const std::string& piece, Engine::GameObject* parent = nullptr) {
        auto copies = Engine::CloneHierarchy(runtime, *runtime.Templates().Get(piece), true);
        Engine::GameObject* root = copies.front().get();
        root->SetName(piece);
        if (parent) root->transform().SetParent(&parent->transform(), false);
        runtime.Templates().Keep(std::move(copies));
        return root;
    }
    void UsePool(const std::string& world, std::vector<Engine::GameObject*> pool) {
        auto& parts =
            runtime.Templates().Get(world)->GetComponent<Terrain::EndlessRandomRoute>()->AvailableParts;
        parts.clear();
        for (Engine::GameObject* piece : pool) parts.emplace_back(piece);
    }
};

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

TEST_F(EndlessRandomRouteTest, APoolOfOneRepeatsItsTemplateAndAPieceWithoutEndMarkerStaysPut) {
    Engine::GameObject* endless = CopyOf("GlacierNarrow");
    for (auto* part : endless->GetComponentsInChildren<Terrain::TrackPart>())
        part->PropType = Common::TerrainPropType::None;
    struct Case {
        Engine::GameObject* piece;
        float step;  // metres between piece origins
    };
    const Case cases[] = {{runtime.Templates().Get("MeadowBumpy"), 48.0f}, {endless, 0.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.piece->Name());
        UsePool("Glacier", {c.piece});
        LoadWorld("Glacier", 2);
        Generate();
        Manager().SetGameState(States::Running);
        for (int reached = 0; reached < 3; ++reached) ReachCurrentWaypoint();
        std::vector<Engine::GameObject*> pieces = Pieces();
        ASSERT_EQ(pieces.size(), 2u);
        EXPECT_EQ(TemplateOf(*pieces[0]), TemplateOf(*pieces[1]));
        EXPECT_EQ(pieces[1]->transform().Position().x, 4 * c.step);
    }
}

TEST_F(EndlessRandomRouteTest, APredefinedFirstPieceIsKeptWithoutPickupsAndLeavesLikeAnyOther) {
    Engine::GameObject* world = runtime.Templates().Get("Meadow");
    Engine::GameObject* kept = CopyOf("MeadowStraight", world);
    kept->GetComponent<Terrain::EndlessTrackLevel>()->Predefined = true;
    LoadWorld("Meadow", 2);
    Generate();
    std::vector<Engine::GameObject*> pieces = Pieces();
    ASSERT_EQ(pieces.size(), 3u);
    EXPECT_EQ(pieces[0]->Name(), "MeadowStraight") << "the kept piece is the world's own";
    EXPECT_TRUE(pieces[0]->GetComponentsInChildren<PowerUpCollider>().empty()) << "its pickups are hidden";
    EXPECT_EQ(pieces[1]->transform().Position(), glm::vec3(40, 0, 0));
    EXPECT_NE(TemplateOf(*pieces[1]), Route().AvailableParts[0]->Name())
        << "the first new piece is never pool entry 0";
    for (auto& pickup : Route().PowerUps()) EXPECT_TRUE(pickup);
    EXPECT_EQ(Route().PowerUps().size(), pieces[1]->GetComponentsInChildren<PowerUpCollider>().size() +
                                             pieces[2]->GetComponentsInChildren<PowerUpCollider>().size());

    Manager().SetGameState(States::Running);
    ReachCurrentWaypoint();
    pieces = Pieces();
    ASSERT_EQ(pieces.size(), 3u);
    EXPECT_EQ(pieces[0]->GetComponent<Terrain::EndlessTrackLevel>()->PartIndex(), 1);
}

TEST_F(EndlessRandomRouteTest, APieceCopiedAheadArrivesAsACopyMadeThenWould) {
    LoadWorld("Meadow");
    Generate();
    const int pool = static_cast<int>(Route().AvailableParts.size());
    Frames(pool);
    EXPECT_EQ(Route().PreparedPieceCount(), pool) << "one copy a frame";
    Manager().SetGameState(States::Running);
    Route().WaypointReached();  // as the gate's trigger does, between two frames here
    EXPECT_EQ(Route().PreparedPieceCount(), pool - 1) << "the new piece took its copy";
    Engine::GameObject* arrived = Pieces().back();
    const int index = arrived->GetComponent<Terrain::EndlessTrackLevel>()->PartIndex();

    // The same piece copied now, as the route did before it copied ahead: no difference, field for
    // field, object for object.
    Engine::GameObject* fresh = runtime.Instantiate(*runtime.Templates().Get(TemplateOf(*arrived)),
                                                    arrived->transform().Position(), glm::quat(1, 0, 0, 0));
    fresh->transform().SetParent(&Route().transform(), true);
    fresh->GetComponent<Terrain::EndlessTrackLevel>()->SetPartIndex(index);
    for (auto* block : fresh->GetComponentsInChildren<Terrain::WrongWayBlock>()) block->OpenUnlessAtOrigin();
    EXPECT_EQ(Engine::SceneData::Dump(*arrived), Engine::SceneData::Dump(*fresh));
    runtime.DestroyImmediate(fresh);

    Frames(1);
    EXPECT_EQ(Route().PreparedPieceCount(), pool) << "copied again on the next quiet frame";
}

}  // namespace
}  // namespace Kestrane::Testing
