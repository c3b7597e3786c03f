/*
 * Tests the ribbons at two levels: a single Trail updated by hand with a fixed time step, and the
 * emitters of a whole car that is made to slide in the simulated world.
 */
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "engine/core/GameObject.h"
#include "engine/physics/Rigidbody.h"
#include "support/VehicleWorld.h"
#include "vehicle/trails/Trail.h"
#include "vehicle/trails/TrailEmitter.h"

namespace Kestrane {
namespace {

using Testing::VehicleWorld;
using Vehicle::Trails::Trail;
using Vehicle::Trails::TrailEmitter;

TEST(TrailTest, WithRoughnessTwoARibbonGrowsEveryThirdFrameAndAFinishedOneFadesAndDies) {
    VehicleWorld world("Buggy");
    Engine::GameObject* wheel = world.runtime.CreateGameObject("Wheel");
    Trail trail(world.runtime, wheel->transform(), nullptr, 0.5f, 2, false, {0, 0, 0}, 0.2f);
    std::vector<size_t> counts;
    // Vertices come in pairs, one pair per laid section. With a roughness of 2, two frames are
    // skipped between sections, so pairs arrive in frames 0, 3 and 6.
    for (int frame = 0; frame < 7; ++frame) {
        wheel->transform().SetPosition({0, 0, frame * 0.5f});
        trail.Update(1.0f / 60);
        counts.push_back(trail.VertexCount());
    }
    EXPECT_EQ(counts, (std::vector<size_t>{2, 2, 2, 4, 4, 4, 6}));
    EXPECT_EQ(trail.Colors().front().a, 0.0f) << "the first pair is clear";
    trail.Finish();
    int frames = 0;
    // The limit keeps a ribbon that never dies from hanging the test. Fading over 0.5 s at 60
    // updates a second should take about 30.
    while (!trail.Dead() && frames < 100) {
        trail.Update(1.0f / 60);
        ++frames;
    }
    EXPECT_TRUE(trail.Dead());
    EXPECT_NEAR(frames, 30, 2) << "half a second to fade";
    world.Frames(1);  // destroyed at the end of the frame
    EXPECT_EQ(world.runtime.Find("Trail"), nullptr);
}

TEST(TrailTest, TheRearWheelsLayRibbonsWhileTheCarSlidesSidewaysAndTheyFadeAway) {
    VehicleWorld world("Buggy");
    world.Place({0, 0.3f, 0});
    world.Seconds(1);
    auto emitters = world.Vehicle().GetComponentsInChildren<TrailEmitter>();
    // Stops the test here on a wrong count, as the next line indexes the list.
    ASSERT_EQ(emitters.size(), 2u);
    EXPECT_EQ(emitters[0]->TrailCount(), 0u) << "standing still";
    // Thrown sideways at 8 m/s: the tyres slide across the ground.
    world.Vehicle().GetComponent<Engine::Rigidbody>()->SetVelocity({8, 0, 0});
    // 0.2 s is long enough to start a ribbon and short enough that the car is still sliding.
    world.Frames(12);
    for (auto* emitter : emitters) {
        EXPECT_TRUE(emitter->Trailing);
        EXPECT_EQ(emitter->TrailCount(), 1u);
    }
    // Leaves time for the slide to end and, after that, for the ribbons to fade.
    world.Seconds(4);
    for (auto* emitter : emitters) {
        EXPECT_FALSE(emitter->Trailing) << "gripping again";
        EXPECT_EQ(emitter->TrailCount(), 0u) << "faded and gone";
    }
}

}  // namespace
}  // namespace Kestrane
