/*
 * Runs the endless track through whole generations and rides and checks what comes of them:
 * loading progress, pieces that join, gates that pay, and a scene that stays bounded however far
 * the car goes. The usual path is LoadWorld, Generate, the Running state, then
 * ReachCurrentWaypoint, after which Pieces() is read afresh because the route has changed. Changes
 * to a world's template or its pool come before LoadWorld. The later tests step through single
 * frames, since the route copies pieces ahead, wakes the new one and takes the old one apart over
 * many frames.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <string>

#include "TrackFixture.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneData.h"
#include "engine/physics/Collider.h"
#include "game/SpawnPoint.h"
#include "terrain/EndlessTrackLevel.h"
#include "terrain/PieceStaging.h"
#include "terrain/PowerUpCollider.h"
#include "terrain/TrackPart.h"
#include "terrain/TrackWaypoint.h"
#include "terrain/WrongWayBlock.h"

namespace Kestrane::Testing {
namespace {

using ButtonType = Common::ButtonType;
using States = GameManager::GameStates;

/// The names of the objects of `copy` whose own active flag differs from that of the same object
/// of `source` (objects the copy made for itself while running, after the source's, left out).
void CollectActiveDifferences(const Engine::GameObject& copy, const Engine::GameObject& source,
                              std::vector<std::string>& differences) {
    // ActiveSelf is the object's own flag, so one switched-off parent gives one name in the list
    // and not one for each object below it.
    if (copy.ActiveSelf() != source.ActiveSelf()) differences.push_back(copy.Name());
    const auto& copies = copy.transform().Children();
    const auto& sources = source.transform().Children();
    // Children are paired by position, so the copy must keep its source's order. With five
    // children in the copy and four in the source, the fifth is not looked at.
    for (size_t i = 0; i < sources.size() && i < copies.size(); ++i)
        CollectActiveDifferences(copies[i]->gameObject(), sources[i]->gameObject(), differences);
}

// Starts the recursion with an empty list. An empty result means that the copy is as fully awake
// as its source.
std::vector<std::string> ActiveDifferences(const Engine::GameObject& copy, const Engine::GameObject& source) {
    std::vector<std::string> differences;
    CollectActiveDifferences(copy, source, differences);
    return differences;
}

// Parts of a piece that are still held back do not count here, so the number shows how far the
// piece has woken. It equals the template's own number once the arrival has settled.
size_t LiveColliders(const Engine::GameObject& piece) {
    return piece.GetComponentsInChildren<Engine::Collider>().size();
}

/// The template a piece was copied from ("MeadowBumpy(Clone)" -> "MeadowBumpy").
std::string TemplateOf(const Engine::GameObject& piece) {
    const std::string& name = piece.Name();
    // A name without the suffix comes back whole: find then gives npos, and substr runs to the end
    // of the name.
    return name.substr(0, name.find("(Clone)"));
}

// Adds two ways to vary the input of a generation: a private copy of a piece that a test may
// alter, and a pool cut down to chosen pieces.
class EndlessRandomRouteTest : public TrackFixture {
protected:
    /// A template copy of a piece template, kept by the library (not registered under a name).
    Engine::GameObject* CopyOf(const std::string& piece, Engine::GameObject* parent = nullptr) {
        // Working on a copy leaves the registered template as it was for whatever else is built
        // from it.
        auto copies = Engine::CloneHierarchy(runtime, *runtime.Templates().Get(piece), true);
        // The root is fetched before the list is moved into the library, because `copies` can no
        // longer be read after that.
        Engine::GameObject* root = copies.front().get();
        root->SetName(piece);
        if (parent) root->transform().SetParent(&parent->transform(), false);
        runtime.Templates().Keep(std::move(copies));
        return root;
    }
    // Replaces the pool on the world's template, not on a route already loaded, so call it before
    // LoadWorld. The pieces must stay alive as long as the pool refers to them, which CopyOf sees
    // to by handing its copies to the library.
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
        // Both records are emptied for each length, so that the sum and the counts below belong to
        // one generation only.
        progress.clear();
        buttons.clear();
        LoadWorld("Meadow", length);
        Generate();
        EXPECT_NEAR(std::accumulate(progress.begin(), progress.end(), 0.0f), 100.0f, 1e-3f);
        // Three reports come on top of one for each piece: a route of 2 gives 5 and a route of 13
        // gives 16, yet the shares still add up to 100.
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
        // Stays at zero if the template has no TrackEnd part, and the check for more than 10 m
        // then fails instead of letting two pieces lie on top of each other unnoticed.
        glm::vec3 end(0.0f);
        for (auto* part : source->GetComponentsInChildren<Terrain::TrackPart>()) {
            if (part->PropType == Common::TerrainPropType::TrackEnd) end = part->GetAdjustedPosition();
        }
        EXPECT_GT(end.x, 10.0f) << source->Name();
        // Compared exactly, without a tolerance: the next origin must be this origin plus the
        // template's end offset, so no gap can build up along the track.
        EXPECT_EQ(pieces[i + 1]->transform().Position(), pieces[i]->transform().Position() + end);
        EXPECT_EQ(pieces[i]->GetComponent<Terrain::EndlessTrackLevel>()->PartIndex(), static_cast<int>(i));
    }

    auto starts = [](Engine::GameObject& piece) {
        int count = 0;
        for (auto* point : piece.GetComponentsInChildren<SpawnPoint>(true))
            count += point->PlayerStart ? 1 : 0;
        return count;
    };
    // Piece 0 lies behind the car as road already passed, so it must offer no player start, and
    // piece 1 must offer exactly one. Two starts would leave the car's place open to chance.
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
        const int scoreBefore = Manager().SessionStats.PointsByType[ScoreType::Waypoint];
        ReachCurrentWaypoint();
        std::vector<Engine::GameObject*> pieces = Pieces();
        ASSERT_EQ(pieces.size(), 3u);
        // The window slides by one index for each gate. After the first gate the three pieces are
        // 1, 2 and 3, after the sixth 6, 7 and 8.
        EXPECT_EQ(pieces.front()->GetComponent<Terrain::EndlessTrackLevel>()->PartIndex(), reached);
        EXPECT_EQ(pieces.back()->GetComponent<Terrain::EndlessTrackLevel>()->PartIndex(), reached + 2);
        // (The car put on the gate may also take a pickup standing there.)
        EXPECT_EQ(Manager().SessionStats.PointsByType[ScoreType::Waypoint] - scoreBefore,
                  Common::Score::TrackScore + Common::Score::TrackScore);
        // The current gate belongs to the second piece of the window, so one passed piece stays
        // behind the car.
        EXPECT_EQ(Route().CurrentWaypoint(),
                  pieces[1]->GetComponent<Terrain::EndlessTrackLevel>()->Waypoint.Get());
    }
    // Six gates at 12 points make 72. The total also shows that nothing was paid for a waypoint
    // before the first gate.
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
    // The handler is called directly, with the car itself and in the Running state, so being off
    // screen is the only reason left for the gate to refuse.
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
            // Each gate adds one piece at the back, so the names gathered here list the whole
            // track in order, including pieces that have since been removed.
            sequence.push_back(TemplateOf(*Pieces().back()));
            // The baseline is taken after ten gates, when pieces have already been coming and
            // going for a while, and not straight after loading.
            if (reached == 10) objectsAfterTen = runtime.ObjectCount();
        }
        for (size_t i = 1; i < sequence.size(); ++i) EXPECT_NE(sequence[i], sequence[i - 1]) << "piece " << i;
        // Pieces differ in size, so the count moves a little, but never grows with the distance.
        EXPECT_LT(runtime.ObjectCount(), objectsAfterTen + 60);
        EXPECT_LT(runtime.ObjectCount(), 400u);
    }
}

TEST_F(EndlessRandomRouteTest, APoolOfOneRepeatsItsTemplateAndAPieceWithoutEndMarkerStaysPut) {
    // Every part of this copy loses its type, so no TrackEnd is left to say where the next piece
    // belongs.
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
        // Two pieces and three gates leave indices 3 and 4 on the track. Index 4 stands four steps
        // from the origin: 4 * 48 = 192 m for MeadowBumpy, and 0 for the piece without an end.
        EXPECT_EQ(pieces[1]->transform().Position().x, 4 * c.step);
    }
}

TEST_F(EndlessRandomRouteTest, APredefinedFirstPieceIsKeptWithoutPickupsAndLeavesLikeAnyOther) {
    Engine::GameObject* world = runtime.Templates().Get("Meadow");
    Engine::GameObject* kept = CopyOf("MeadowStraight", world);
    // The flag is set on a copy placed inside the world's template, so the piece is already there
    // when the world is loaded from it.
    kept->GetComponent<Terrain::EndlessTrackLevel>()->Predefined = true;
    LoadWorld("Meadow", 2);
    Generate();
    std::vector<Engine::GameObject*> pieces = Pieces();
    // The kept piece comes on top of the route length: one of the world's own and two new ones.
    ASSERT_EQ(pieces.size(), 3u);
    EXPECT_EQ(pieces[0]->Name(), "MeadowStraight") << "the kept piece is the world's own";
    EXPECT_TRUE(pieces[0]->GetComponentsInChildren<PowerUpCollider>().empty()) << "its pickups are hidden";
    EXPECT_EQ(pieces[1]->transform().Position(), glm::vec3(40, 0, 0));
    EXPECT_NE(TemplateOf(*pieces[1]), Route().AvailableParts[0]->Name())
        << "the first new piece is never pool entry 0";
    for (auto& pickup : Route().PowerUps()) EXPECT_TRUE(pickup);
    // Only the two new pieces add to the list, as the kept piece's hidden pickups must not be
    // pointed at.
    EXPECT_EQ(Route().PowerUps().size(), pieces[1]->GetComponentsInChildren<PowerUpCollider>().size() +
                                             pieces[2]->GetComponentsInChildren<PowerUpCollider>().size());

    Manager().SetGameState(States::Running);
    ReachCurrentWaypoint();
    pieces = Pieces();
    ASSERT_EQ(pieces.size(), 3u);
    // The kept piece had index 0 and is gone after one gate, so the window now runs from 1 to 3.
    EXPECT_EQ(pieces[0]->GetComponent<Terrain::EndlessTrackLevel>()->PartIndex(), 1);
}

TEST_F(EndlessRandomRouteTest, APieceCopiedAheadArrivesAsACopyMadeThenWould) {
    LoadWorld("Meadow");
    Generate();
    const int pool = static_cast<int>(Route().AvailableParts.size());
    Frames(pool);
    EXPECT_EQ(Route().PreparedPieceCount(), pool) << "one copy a frame";
    Manager().SetGameState(States::Running);
    // Called by hand, because the count has to be read after the gate is reached and before the
    // next frame runs.
    Route().WaypointReached();  // as the gate's trigger does, between two frames here
    EXPECT_EQ(Route().PreparedPieceCount(), pool) << "the new piece comes in the next frame";
    Frames(1);
    EXPECT_EQ(Route().PreparedPieceCount(), pool - 1) << "the new piece took its copy";
    Engine::GameObject* arrived = Pieces().back();
    const int index = arrived->GetComponent<Terrain::EndlessTrackLevel>()->PartIndex();

    // The same piece copied now, as the route did before it copied ahead, its parts held back as the
    // route holds them: no difference, field for field, object for object.
    auto copies = Engine::CloneHierarchy(runtime, *runtime.Templates().Get(TemplateOf(*arrived)), false);
    Engine::GameObject& root = *copies.front();
    // The position is set before the walls are told to open, since that step depends on whether
    // the piece stands at the origin.
    root.transform().SetPosition(arrived->transform().Position());
    for (auto* block : root.GetComponentsInChildren<Terrain::WrongWayBlock>()) block->OpenUnlessAtOrigin();
    Terrain::PieceStaging held;
    held.HoldBack(root);
    Engine::GameObject* fresh = runtime.InstantiatePrepared(
        std::move(copies), arrived->transform().Position(), glm::quat(1, 0, 0, 0));
    fresh->transform().SetParent(&Route().transform(), true);
    // The index has to match as well, or the two dumps would differ for a reason that has nothing
    // to do with copying ahead.
    fresh->GetComponent<Terrain::EndlessTrackLevel>()->SetPartIndex(index);
    EXPECT_EQ(Engine::SceneData::Dump(*arrived), Engine::SceneData::Dump(*fresh));
    // The comparison piece was hung below the route, so it goes before more frames run with it
    // there.
    runtime.DestroyImmediate(fresh);

    int frames = 0;
    // The limit of 200 frames ends the test with a failure, not a hang, if the arrival never
    // settles.
    for (; frames < 200 && !Route().ArrivalSettled(); ++frames) Frames(1);
    Frames(1);
    EXPECT_EQ(Route().PreparedPieceCount(), pool) << "copied again once the arrival has settled";
}

TEST_F(EndlessRandomRouteTest, ANewPieceWakesAndTheOldOneLeavesAPartAFrame) {
    LoadWorld("Dunes");
    Generate();
    Manager().SetGameState(States::Running);
    // Used only as an address to compare with, never read through, because the piece may be
    // destroyed while the gate is being reached.
    Engine::GameObject* oldest = Pieces().front();
    const size_t objectsBefore = runtime.ObjectCount();
    ReachCurrentWaypoint();
    ASSERT_EQ(Pieces().size(), 3u) << "the old piece left the route at once";
    EXPECT_NE(Pieces().front(), oldest);
    ASSERT_FALSE(Route().ArrivalSettled());
    Engine::GameObject* arrived = Pieces().back();
    const Engine::GameObject& source = *runtime.Templates().Get(TemplateOf(*arrived));
    EXPECT_LE(LiveColliders(*arrived), 3u) << "the gate's frames woke no more than three parts";

    std::vector<size_t> liveByFrame;
    for (int frame = 0; frame < 200 && !Route().ArrivalSettled(); ++frame) {
        Frames(1);
        liveByFrame.push_back(LiveColliders(*arrived));
    }
    ASSERT_TRUE(Route().ArrivalSettled());
    EXPECT_GT(liveByFrame.size(), 10u) << "spread over many frames";
    // The counts are unsigned, so a drop between two frames wraps to a huge number and fails too.
    // From 7 to 11 passes, from 7 to 12 or to 6 does not.
    for (size_t i = 1; i < liveByFrame.size(); ++i) EXPECT_LE(liveByFrame[i] - liveByFrame[i - 1], 4u);
    // Whole as its template: every object active as it is there.
    EXPECT_THAT(ActiveDifferences(*arrived, source), ::testing::IsEmpty());
    EXPECT_EQ(LiveColliders(*arrived), LiveColliders(source));
    Frames(1);
    EXPECT_LT(runtime.ObjectCount(), objectsBefore + 60) << "the old piece is gone";
    const auto& pickups = Route().PowerUps();
    EXPECT_EQ(
        static_cast<size_t>(std::count_if(pickups.begin(), pickups.end(), [](auto& p) { return bool(p); })),
        Route().gameObject().GetComponentsInChildren<PowerUpCollider>().size())
        << "the new piece's pickups are on the compass's list";
}

TEST_F(EndlessRandomRouteTest, AnArrivalBeforeTheLastHasSettledFinishesItFirst) {
    LoadWorld("Glacier");
    Generate();
    Manager().SetGameState(States::Running);
    // A Ref and not a plain pointer, because it is tested after the object's destruction and then
    // reads as false.
    Engine::Ref<Engine::GameObject> leaving(Pieces().front());
    ReachCurrentWaypoint();
    Frames(2);
    // This piece has index 3 here. After the second gate the track holds 2, 3 and 4, which makes
    // it the second piece, the one with the current gate.
    Engine::GameObject* waking = Pieces().back();
    ReachCurrentWaypoint();
    Frames(1);  // the frame's end destroys what was still to go
    EXPECT_FALSE(leaving) << "the piece taken apart is gone";
    // The current gate is switched on in the live piece but not in the template, so its name is
    // the one difference allowed. An empty list would pass as well.
    EXPECT_THAT(ActiveDifferences(*waking, *runtime.Templates().Get(TemplateOf(*waking))),
                ::testing::Each(Route().CurrentWaypoint()->Name()))
        << "the piece that was waking is whole (and its gate the current one)";
    EXPECT_EQ(Pieces().size(), 3u);
}

}  // namespace
}  // namespace Kestrane::Testing
