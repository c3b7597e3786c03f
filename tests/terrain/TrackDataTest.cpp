/*
 * Loads the game's real assets and checks the resulting templates directly, without starting a
 * world or running a frame. Each test builds its own LoadedAssets, which registers the components,
 * loads the templates and keeps what was written to stderr meanwhile. Track pieces and worlds are
 * recognised by the components they carry, not by a list of names, so new ones are checked as soon
 * as they are in the assets. The checks cover what the route needs from a piece, such as one end
 * marker, one wall and an inactive waypoint, and that the worlds' pools do not overlap.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

#include "content/GameContent.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/render/MeshRenderer.h"
#include "game/SpawnPoint.h"
#include "terrain/EndlessRandomRoute.h"
#include "terrain/EndlessTrackLevel.h"
#include "terrain/PowerUpBob.h"
#include "terrain/PowerUpCollider.h"
#include "terrain/TrackPart.h"
#include "terrain/TrackWaypoint.h"
#include "terrain/WrongWayBlock.h"
#include "terrain/WrongWayPortTrigger.h"

namespace Kestrane::Testing {
namespace {

/// The game's data as the game loads it, with everything the loader said on the way. The game
/// always has a sound output (headless, the null one), so the clips the templates name are there.
struct LoadedAssets {
    // The runtime is declared before the audio system because the audio system is constructed with
    // it; members are destroyed in reverse order, so the runtime also outlives it.
    Engine::Runtime runtime;
    Engine::AudioSystem audio{runtime, Engine::AudioSystem::Output::Null};
    std::string complaints;
    int templateCount = 0;

    LoadedAssets() {
        const std::filesystem::path assets = std::filesystem::path(KESTRANE_SOURCE_DIR) / "assets";
        // Components are registered before loading so that templates can refer to them. The
        // capture starts after this call, so the complaints hold only what was written during the
        // load itself.
        GameContent::RegisterComponents(runtime);
        ::testing::internal::CaptureStderr();
        templateCount = GameContent::Load(runtime, assets);
        complaints = ::testing::internal::GetCapturedStderr();
    }
};

// A template counts as a piece when its root carries an EndlessTrackLevel. The set also keeps the
// names sorted, so the pieces are checked in the same order on each run.
std::set<std::string> PieceNames(Engine::Runtime& runtime) {
    std::set<std::string> pieces;
    for (const std::string& name : runtime.Templates().Names()) {
        if (runtime.Templates().Get(name)->GetComponent<Terrain::EndlessTrackLevel>()) pieces.insert(name);
    }
    return pieces;
}

TEST(TrackData, EveryTemplateLoadsWithoutAComplaint) {
    LoadedAssets assets;
    EXPECT_EQ(assets.complaints, "");
    // Compares the number the loader reports with the number the store holds, so a template that
    // was counted but not kept would show up here.
    EXPECT_EQ(assets.templateCount, static_cast<int>(assets.runtime.Templates().Count()));
}

TEST(TrackData, EveryPieceHasWhatTheRouteReliesOn) {
    LoadedAssets assets;
    std::set<std::string> pieces = PieceNames(assets.runtime);
    // This minimum also guards the loop below, which would pass without checking anything if no
    // pieces were found.
    EXPECT_GE(pieces.size(), 12u);
    const int groundLayer = assets.runtime.Layers().NameToLayer("GROUND");
    for (const std::string& name : pieces) {
        SCOPED_TRACE(name);
        Engine::GameObject& piece = *assets.runtime.Templates().Get(name);
        auto* level = piece.GetComponent<Terrain::EndlessTrackLevel>();
        ASSERT_TRUE(level->Waypoint);
        EXPECT_FALSE(level->Waypoint->ActiveSelf()) << "the route activates one waypoint at a time";
        EXPECT_NE(level->Waypoint->GetComponent<Terrain::TrackWaypoint>(), nullptr);
        EXPECT_NE(level->Waypoint->GetComponentInChildren<Engine::Renderer>(true), nullptr);

        Engine::Transform* ground = piece.transform().Find("Ground");
        ASSERT_NE(ground, nullptr);
        // The far edge in x equals the length only because a piece starts at x = 0. If the ground
        // reaches x = 60, the end marker must stand at 60 to within 0.001, or successive pieces
        // would overlap or leave a gap.
        const float length = ground->gameObject().GetComponent<Engine::Renderer>()->WorldBounds().Max().x;
        int ends = 0;
        for (auto* part : piece.GetComponentsInChildren<Terrain::TrackPart>()) {
            // Other track parts use the same component, so only those marked TrackEnd are
            // measured.
            if (part->PropType != Common::TerrainPropType::TrackEnd) continue;
            ++ends;
            EXPECT_GT(length, 30.0f);
            EXPECT_NEAR(part->GetAdjustedPosition().x, length, 1e-3f)
                << "the next piece starts where this one ends";
        }
        // Without this count, a piece lacking an end marker would pass, since the checks inside
        // the loop would never run.
        EXPECT_EQ(ends, 1);

        auto walls = piece.GetComponentsInChildren<Terrain::WrongWayBlock>();
        // This must be an ASSERT, because walls[0] is read straight afterwards and again for the
        // port.
        ASSERT_EQ(walls.size(), 1u);
        EXPECT_EQ(walls[0]->transform().Parent()->LocalPosition().x, 0.0f)
            << "the wall's parent stands at the piece's origin, so only piece 0 keeps a start wall";
        auto ports = piece.GetComponentsInChildren<Terrain::WrongWayPortTrigger>();
        ASSERT_EQ(ports.size(), 1u);
        // The addresses are compared, so a port linked to another piece's wall fails even if the
        // two walls look alike.
        EXPECT_EQ(ports[0]->WrongWayBlock.Get(), &walls[0]->gameObject());

        EXPECT_FALSE(piece.GetComponentsInChildren<SpawnPoint>().empty());
        for (auto* pickup : piece.GetComponentsInChildren<PowerUpCollider>()) {
            EXPECT_NE(pickup->transform().Parent(), nullptr) << "a pickup sits in a holder";
            EXPECT_NE(pickup->PowerUp, Common::PowerUpType::None);
        }
        // One renderer on the ground layer is enough; the others may be on any layer.
        bool hasGround = false;
        for (auto* renderer : piece.GetComponentsInChildren<Engine::MeshRenderer>(true)) {
            hasGround = hasGround || renderer->gameObject().Layer() == groundLayer;
        }
        EXPECT_TRUE(hasGround);
    }
}

TEST(TrackData, ThreeWorldsEachWithAPoolOfTheirOwnAndFourPowerUps) {
    LoadedAssets assets;
    // The set is shared by all the worlds in the loop. Inserting a name that is already there
    // returns false, so a piece used by two worlds, or listed twice in one, fails.
    std::set<std::string> pooled;
    int worlds = 0;
    for (const std::string& name : assets.runtime.Templates().Names()) {
        auto* route = assets.runtime.Templates().Get(name)->GetComponent<Terrain::EndlessRandomRoute>();
        if (!route) continue;
        ++worlds;
        SCOPED_TRACE(name);
        EXPECT_GE(route->AvailableParts.size(), 4u);
        EXPECT_GE(route->RouteLength, 2) << "pieces 0 and 1 must exist after generation";
        for (auto& part : route->AvailableParts) {
            ASSERT_TRUE(part);
            EXPECT_TRUE(part->GetComponent<Terrain::EndlessTrackLevel>());
            EXPECT_TRUE(pooled.insert(part->Name()).second) << part->Name() << " is in two pools";
        }
    }
    EXPECT_GE(worlds, 3);

    // Four distinct values prove that each pickup grants a different power-up; if two shared a
    // kind, the size would be 3.
    std::set<Common::PowerUpType> kinds;
    for (const char* name : {"PowerUpPartFix", "PowerUpBoost", "PowerUpBattery", "PowerUpExperience"}) {
        SCOPED_TRACE(name);
        Engine::GameObject* holder = assets.runtime.Templates().Get(name);
        ASSERT_NE(holder, nullptr);
        auto* pickup = holder->GetComponentInChildren<PowerUpCollider>();
        ASSERT_NE(pickup, nullptr);
        kinds.insert(pickup->PowerUp);
        EXPECT_NE(pickup->gameObject().GetComponent<Engine::Renderer>(), nullptr);
        EXPECT_NE(pickup->gameObject().GetComponent<Terrain::PowerUpBob>(), nullptr);
    }
    EXPECT_EQ(kinds.size(), 4u);
}

}  // namespace
}  // namespace Kestrane::Testing
