/*
 * Tests how the gates, pickups and walls of a track treat their looping effects and which objects
 * they accept as the vehicle. The fixture loads a world, puts the game into the running state and
 * registers one clip, which the helpers then attach to hand-built trigger volumes. The effect
 * tests steer the camera towards or away from these volumes and run frames before looking at what
 * plays. The last test leaves physics out: it hands a body part straight to the enter handlers and
 * reads the outcome from the session's points and the pickup's state.
 */
#include <gtest/gtest.h>

#include <string>

#include "TrackFixture.h"
#include "engine/anim/Animation.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Renderer.h"
#include "services/TrackNamesManager.h"
#include "terrain/PowerUpCollider.h"
#include "terrain/PowerUpColliderV2.h"
#include "terrain/TrackPart.h"
#include "terrain/TrackRoute.h"
#include "terrain/TrackWaypoint.h"
#include "terrain/WrongWayBlock.h"
#include "vehicle/VehiclePartCollision.h"

namespace Kestrane::Testing {
namespace {

using Common::PowerUpType;
using Vehicle::VehiclePartCollision;

/// The track's gates, pickups and walls with their effects, and what they take for the vehicle.
class TrackLooksAndVisitorsTest : public TrackFixture {
protected:
    // Serves both as the name the clip is registered under and as the name EffectOn asks for, so
    // the two cannot drift apart.
    static constexpr const char* Effect = "Shimmer";

    void SetUp() override {
        LoadWorld("Meadow");
        Manager().SetGameState(GameManager::GameStates::Running);
        // The clip loops so that it cannot run out by itself: when a test finds an effect stopped,
        // something has stopped it.
        Engine::AnimationClip shimmer;
        shimmer.name = Effect;
        shimmer.length = 1;
        shimmer.wrapMode = Engine::ClipWrapMode::Loop;
        animation.Clips().Add(shimmer);
    }

    /// An object with a box trigger and a renderer at `where`, its effect (if any) on `effectOn`.
    Engine::GameObject* Volume(const std::string& name, const glm::vec3& where) {
        Engine::GameObject* object = runtime.CreateGameObject(name);
        object->transform().SetPosition(where);
        // The renderer gets bounds of its own because the object has no mesh, and the effect tests
        // depend on whether it is in the camera's view.
        object->AddComponent<Engine::Renderer>()->localBounds.extents = glm::vec3(1);
        object->AddComponent<Engine::BoxCollider>()->SetIsTrigger(true);
        return object;
    }
    // Only attaches the animation and names its clip. Whether it plays is left to the gate, pickup
    // or wall component that the test adds.
    Engine::Animation* EffectOn(Engine::GameObject& object) {
        auto* effect = object.AddComponent<Engine::Animation>();
        effect->clip = Effect;
        return effect;
    }
    /// A body part of the vehicle, tagged "Player", hanging under a stand-in body.
    VehiclePartCollision* Part() {
        // The body itself stays untagged, so the link that a test keeps or cuts is the part's
        // place in the hierarchy, while its tag remains the same in every case.
        Engine::GameObject* body = runtime.CreateGameObject("Body");
        Engine::GameObject* part = runtime.CreateGameObject("Bumper", &body->transform());
        part->SetTag(std::string(Common::TAG_PLAYER));
        return part->AddComponent<VehiclePartCollision>();
    }
};

TEST_F(TrackLooksAndVisitorsTest, GateAndPickupEffectsPlayOnlyWhileOnScreen) {
    // All four volumes share one position, so a single LookAt brings them all into view or takes
    // them all out of it.
    const glm::vec3 where(10, 2, 0);
    Engine::GameObject* gate = Volume("Gate", where);
    Engine::Animation* banner = EffectOn(*runtime.CreateGameObject("Banner", &gate->transform()));
    gate->AddComponent<Terrain::TrackWaypoint>();
    Engine::GameObject* kit = Volume("Kit", where);
    Engine::Animation* spin = EffectOn(*kit);
    kit->AddComponent<PowerUpCollider>()->PowerUp = PowerUpType::PartFix;
    Engine::GameObject* battery = Volume("Battery", where);
    auto* flicker = battery->AddComponent<Engine::Animator>();
    battery->AddComponent<PowerUpCollider>()->PowerUp = PowerUpType::Battery;
    Engine::GameObject* boost = Volume("Boost", where);
    Engine::Animation* below = EffectOn(*runtime.CreateGameObject("Model", &boost->transform()));
    boost->AddComponent<Terrain::PowerUpColliderV2>()->PowerUp = PowerUpType::Boost;

    // Checks the four effects together. They cover the places an effect can sit: on a child of the
    // gate, on the pickup itself, as an animator where there is no animation, and on a child of
    // the second kind of pickup. The animator is judged by its enabled flag, the others by whether
    // they play.
    auto expectEffects = [&](bool on, const char* when) {
        SCOPED_TRACE(when);
        EXPECT_EQ(banner->IsPlaying(), on) << "the gate's effect, below it";
        EXPECT_EQ(spin->IsPlaying(), on) << "the first pickup's own animation";
        EXPECT_EQ(flicker->Enabled(), on) << "the first pickup's animator, with no animation";
        EXPECT_EQ(below->IsPlaying(), on) << "the second pickup looks below itself";
    };
    // The camera turns away before the first frame runs, so the components start off screen and
    // the first check covers the stop on start, not a later scroll out of view.
    LookAt(glm::vec3(-5000, 0, 0));
    Frames(2);
    expectEffects(false, "never seen: stopped on start");
    LookAt(where);
    Frames(2);
    expectEffects(true, "on screen");
    LookAt(glm::vec3(-5000, 0, 0));
    Frames(2);
    expectEffects(false, "scrolled off");
    LookAt(where);
    Frames(2);
    expectEffects(true, "back on screen");
}

TEST_F(TrackLooksAndVisitorsTest, ThePiecesGateBannerFloatsWhileTheGateIsOnScreen) {
    Engine::GameObject* piece =
        runtime.Instantiate(*runtime.Templates().Get("MeadowStraight"), glm::vec3(0), glm::quat(1, 0, 0, 0));
    Engine::Transform* gate = piece->transform().Find("Waypoint");
    ASSERT_NE(gate, nullptr);
    Engine::Transform* banner = gate->Find("Banner");
    ASSERT_NE(banner, nullptr);
    // Read before any frame has run, so this is the height the template gives the banner and the
    // base for both limits below.
    const float rest = banner->LocalPosition().y;
    // The test activates the gate itself, so the outcome does not hang on whether the template
    // leaves it active.
    gate->gameObject().SetActive(true);
    LookAt(gate->Position());
    Frames(30);  // half a second: on its way up
    // The banner must have risen by more than 0.05 but by no more than 0.2. The extra 1e-4 only
    // absorbs float rounding at the top of the movement.
    EXPECT_GT(banner->LocalPosition().y, rest + 0.05f);
    EXPECT_LE(banner->LocalPosition().y, rest + 0.2f + 1e-4f);
    LookAt(glm::vec3(-5000, 0, 0));
    Frames(1);
    // One frame passes first so that the gate can notice it has left the view. From then on the
    // height must stay exactly equal over ten frames, so even a tiny movement fails the test.
    const float held = banner->LocalPosition().y;
    Frames(10);
    EXPECT_EQ(banner->LocalPosition().y, held) << "off screen it rests";
}

TEST_F(TrackLooksAndVisitorsTest, TheWallsEffectIsStoppedAndRoutesTakeTheirNameFromTheTable) {
    Engine::GameObject* wall = Volume("Wall", {0, 0, 0});
    Engine::Animation* effect = EffectOn(*wall);
    wall->AddComponent<Terrain::WrongWayBlock>();
    auto* names = runtime.CreateGameObject("Names")->AddComponent<Localization::TrackNamesManager>();
    Frames(2);
    EXPECT_FALSE(effect->IsPlaying());

    Engine::GameObject* route = runtime.CreateGameObject("Route");
    // The gate is hung under the route and given its waypoint before TrackRoute is added, so the
    // route already has a gate when it first runs.
    Volume("Gate", {0, 0, 0})->transform().SetParent(&route->transform());
    route->transform().GetChild(0).gameObject().AddComponent<Terrain::TrackWaypoint>();
    auto* component = route->AddComponent<TrackRoute>();
    Frames(1);
    // Without this check the next one would also pass if both names came back empty.
    EXPECT_FALSE(component->LocalizedName().empty());
    EXPECT_EQ(component->LocalizedName(), names->GetLocalizedString(""));
}

TEST_F(TrackLooksAndVisitorsTest, ABodyPartCountsAsTheVehicleOnlyWhileItIsOnTheVehicle) {
    struct Case {
        const char* state;
        bool brokenOnRequest;  // KillPart: no longer alive (it has no joint here, so it stays on)
        bool tornOff;          // its joint broke: it left the vehicle, still "alive"
        bool gatesAndMarkersTakeIt;
        bool pickupsTakeIt;
    };
    // The middle row separates the two rules: a part that is no longer alive but still hangs on
    // the body counts for gates and markers, yet a pickup refuses it. Leaving the body, as in the
    // last row, rules the part out for all three even though it was never killed.
    const Case cases[] = {
        {"on the vehicle", false, false, true, true},
        {"broken on request, still on", true, false, true, false},
        {"torn off", false, true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.state);
        VehiclePartCollision* part = Part();
        // Gives the new part a frame to start before it is broken or torn off.
        Frames(1);
        if (c.brokenOnRequest) part->KillPart(false, false, false);
        // Cutting the parent link stands for the broken joint. KillPart is not called, so the part
        // still counts as alive.
        if (c.tornOff) part->transform().SetParent(nullptr);
        const glm::vec3 where(10, 2, 0);
        Engine::GameObject* gate = Volume("Gate", where);
        gate->AddComponent<Terrain::TrackWaypoint>();
        auto* marker = Volume("Marker", where)->AddComponent<Terrain::TrackPart>();
        auto* pickup = Volume("Pickup", where)->AddComponent<PowerUpCollider>();
        pickup->PowerUp = PowerUpType::Experience;
        LookAt(where);
        Frames(2);
        // A copy, not a reference: points earned in earlier rows are part of this baseline and
        // cannot pass for payment in the current one.
        auto points = Manager().SessionStats.PointsByType;

        // The part has no collider, so the handlers are called directly instead of moving it into
        // the triggers.
        gate->GetComponent<Terrain::TrackWaypoint>()->OnObjectEnter(part->gameObject());
        marker->OnObjectEnter(part->gameObject());
        pickup->OnObjectEnter(part->gameObject());
        Frames(1);

        auto paid = [&](ScoreType type) { return Manager().SessionStats.PointsByType[type] > points[type]; };
        EXPECT_EQ(paid(ScoreType::Waypoint), c.gatesAndMarkersTakeIt);
        EXPECT_EQ(paid(ScoreType::Through), c.gatesAndMarkersTakeIt);
        EXPECT_EQ(pickup->IsAlive(), !c.pickupsTakeIt);
        EXPECT_EQ(pickup->collidingTags.empty(), !c.pickupsTakeIt) << "a loose part's tag is not noted";
    }
}

}  // namespace
}  // namespace Kestrane::Testing
