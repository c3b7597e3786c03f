/*
 * Drives a particle emitter frame by frame and checks how many particles it holds, when it plays
 * and how its particles leave. The tests share a fixture that owns the runtime. Its AddEmitter()
 * hands out a stopped emitter, so the settings are in place before Play() or Emit() acts on them,
 * and its RunFrames() advances time in steps of a sixtieth of a second. The expected counts are
 * therefore rate times time, with a slack of one where a particle may fall on either side of a
 * frame.
 */
#include "engine/render/ParticleSystem.h"

#include <gtest/gtest.h>

#include "engine/core/Runtime.h"
#include "engine/render/RenderComponents.h"
#include "engine/render/RenderSystem.h"

namespace Engine {
namespace {

constexpr float Frame = 1.0f / 60;

/// An emitter in a runtime with the null renderer, as in a headless run.
class ParticleSystemTest : public ::testing::Test {
protected:
    // The body runs after both members below are constructed, so the registry it fills already
    // exists.
    ParticleSystemTest() { RegisterRenderComponents(runtime.Components()); }

    /// A stopped emitter: tests configure it, then Play().
    ParticleSystem* AddEmitter() {
        GameObject* object = runtime.CreateGameObject("Sparks");
        auto* particles = object->AddComponent<ParticleSystem>();
        // A new emitter plays from its Awake, so it has to be stopped before the tests set it up.
        particles->Stop();
        particles->emissionRate = 10;
        // Far longer than the tests that keep it run, so no particle dies and the count equals
        // what was emitted.
        particles->startLifetime = 100;
        return particles;
    }
    void RunFrames(int count) {
        for (int frame = 0; frame < count; ++frame) runtime.Frame(Frame);
    }

    Runtime runtime;
    // Takes runtime, so it must be declared after it: members are built in this order and
    // destroyed in reverse.
    RenderSystem renderSystem{runtime};
};

TEST_F(ParticleSystemTest, PlaysOnAwakeAndEmitsAtItsRate) {
    GameObject* object = runtime.CreateGameObject("Smoke");
    auto* particles = object->AddComponent<ParticleSystem>();
    EXPECT_TRUE(particles->IsPlaying());
    particles->emissionRate = 30;
    RunFrames(60);
    EXPECT_NEAR(particles->ParticleCount(), 30, 1);
    RunFrames(60);
    EXPECT_NEAR(particles->ParticleCount(), 60, 1);
}

TEST_F(ParticleSystemTest, BurstsFireOncePerCycleAtTheirTime) {
    ParticleSystem* particles = AddEmitter();
    particles->emissionRate = 0;
    particles->duration = 1;
    particles->bursts = {{0.0f, 5}, {0.5f, 3}};
    particles->Play();
    EXPECT_EQ(particles->ParticleCount(), 5) << "a burst at time 0 goes out on Play";
    // 29 frames are 0.483 s, just short of the burst at 0.5 s; the two frames after them reach
    // 0.517 s and bring 5 + 3 = 8.
    RunFrames(29);
    EXPECT_EQ(particles->ParticleCount(), 5);
    RunFrames(2);
    EXPECT_EQ(particles->ParticleCount(), 8);
    // 61 frames in all, 1.017 s, so the second cycle has begun but not reached its 0.5 s burst: 8
    // + 5 = 13.
    RunFrames(30);
    EXPECT_EQ(particles->ParticleCount(), 13) << "the next cycle starts with its own burst";
}

TEST_F(ParticleSystemTest, StopEndsEmissionAndParticlesLiveOutTheirLives) {
    ParticleSystem* particles = AddEmitter();
    particles->startLifetime = 0.5f;
    particles->emissionRate = 60;
    particles->Play();
    RunFrames(30);
    const int alive = particles->ParticleCount();
    EXPECT_GE(alive, 25);
    particles->Stop();
    EXPECT_FALSE(particles->IsPlaying());
    EXPECT_TRUE(particles->IsAlive());
    // The oldest particles were born about 0.5 s ago, which is their whole lifetime, so five
    // frames are enough to lose some.
    RunFrames(5);
    EXPECT_LT(particles->ParticleCount(), alive) << "no new ones, old ones die";
    // 35 frames since the stop are 0.583 s, longer than the 0.5 s that even the youngest particle
    // lives.
    RunFrames(30);
    EXPECT_EQ(particles->ParticleCount(), 0);
    EXPECT_FALSE(particles->IsAlive());

    particles->Play();
    RunFrames(10);
    particles->Stop(true);
    EXPECT_EQ(particles->ParticleCount(), 0) << "stop and clear";
}

TEST_F(ParticleSystemTest, EmitWorksStoppedAndRespectsTheCap) {
    ParticleSystem* particles = AddEmitter();
    particles->maxParticles = 12;
    particles->Emit(5);
    EXPECT_EQ(particles->ParticleCount(), 5);
    EXPECT_FALSE(particles->IsPlaying());
    // Only 7 of the 100 fit, as 5 of the 12 places are taken.
    particles->Emit(100);
    EXPECT_EQ(particles->ParticleCount(), 12);
}

TEST_F(ParticleSystemTest, NonLoopingStopsAfterItsDurationAndAPauseFreezesIt) {
    ParticleSystem* particles = AddEmitter();
    particles->looping = false;
    particles->duration = 0.5f;
    particles->Play();
    runtime.Time().SetTimeScale(0);
    // A full second of frames, twice the duration. Had the emitter's clock run on during the
    // pause, it would have finished here and emitted nothing later.
    RunFrames(60);
    EXPECT_EQ(particles->ParticleCount(), 0) << "no game time, no emission";
    runtime.Time().SetTimeScale(1);
    RunFrames(60);
    EXPECT_FALSE(particles->IsPlaying());
    // 10 per second over the 0.5 s duration gives 5, although the frames cover a whole second.
    EXPECT_NEAR(particles->ParticleCount(), 5, 1);
}

TEST_F(ParticleSystemTest, ACopyTakesTheSettingsButNotTheParticles) {
    ParticleSystem* particles = AddEmitter();
    particles->startSpeed = 7;
    particles->Emit(20);
    auto* copy = runtime.Instantiate(particles->gameObject())->GetComponent<ParticleSystem>();
    // No frame has run since the copy was made, so neither the original's 20 particles nor new
    // ones may show up.
    EXPECT_EQ(copy->ParticleCount(), 0);
    EXPECT_FLOAT_EQ(copy->startSpeed, 7);
    EXPECT_TRUE(copy->IsPlaying()) << "its own Awake played it";
}

TEST_F(ParticleSystemTest, ParticlesLeaveWithinTheConeAtStartSpeed) {
    ParticleSystem* particles = AddEmitter();
    particles->transform().SetPosition({1, 2, 3});
    particles->transform().SetEulerAngles({-90, 0, 0});  // forward = up
    particles->spreadAngle = 10;
    particles->startSpeed = 4;
    particles->Emit(50);
    for (const Particle& particle : particles->Particles()) {
        // Exact equality holds because no frame runs between Emit() and this loop, so nothing has
        // moved yet.
        EXPECT_EQ(particle.position, glm::vec3(1, 2, 3));
        EXPECT_NEAR(glm::length(particle.velocity), 4.0f, 1e-4f);
        // With up as the axis, y over speed is the cosine of the angle to it. Within 10 degrees
        // that is at least 0.985.
        EXPECT_GE(particle.velocity.y / 4.0f, std::cos(glm::radians(10.0f)) - 1e-4f);
    }
}

}  // namespace
}  // namespace Engine
