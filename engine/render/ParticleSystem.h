#pragma once

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/Material.h"
#include "engine/core/Random.h"

namespace Engine {

/// A number of particles emitted at one moment of the emitter's cycle.
struct ParticleBurst {
    float time = 0.0f;  // seconds into the cycle
    int32_t count = 10;

    static void Fields(FieldList<ParticleBurst> f) {
        f("time", &ParticleBurst::time);
        f("count", &ParticleBurst::count);
    }
};

/// One live particle, in world space.
struct Particle {
    glm::vec3 position{0.0f};
    glm::vec3 velocity{0.0f};
    glm::vec4 color{1.0f};
    float size = 1.0f;
    float age = 0.0f;
    float lifetime = 1.0f;
};

/// A simple emitter: particles leave the object's position within a cone around its forward axis,
/// fly in world space under an optional share of gravity and die after their lifetime. Emission
/// runs in cycles of `duration` seconds (repeated when looping): `emissionRate` particles a second
/// plus the bursts. Simulated by the render system in the animation moment, headless too; drawn
/// as camera-facing squares tinted by startColor and the material's colour.
class ParticleSystem : public Component {
public:
    bool playOnAwake = true;
    bool looping = true;
    float duration = 5.0f;       // seconds of one cycle
    float emissionRate = 10.0f;  // particles per second while playing
    float startSpeed = 5.0f;     // metres per second
    float startSize = 1.0f;      // metres
    glm::vec4 startColor{1.0f};
    float startLifetime = 5.0f;  // seconds
    float spreadAngle = 25.0f;   // degrees from the forward axis
    float gravityModifier = 0.0f;
    int32_t maxParticles = 1000;
    int32_t randomSeed = 0;  // with the object's name: the same emitter repeats its particles
    std::vector<ParticleBurst> bursts;
    std::shared_ptr<Material> material;  // optional; its colour tints the particles

    static void Fields(FieldList<ParticleSystem> f) {
        f("playOnAwake", &ParticleSystem::playOnAwake);
        f("looping", &ParticleSystem::looping);
        f("duration", &ParticleSystem::duration);
        f("emissionRate", &ParticleSystem::emissionRate);
        f("startSpeed", &ParticleSystem::startSpeed);
        f("startSize", &ParticleSystem::startSize);
        f("startColor", &ParticleSystem::startColor);
        f("startLifetime", &ParticleSystem::startLifetime);
        f("spreadAngle", &ParticleSystem::spreadAngle);
        f("gravityModifier", &ParticleSystem::gravityModifier);
        f("maxParticles", &ParticleSystem::maxParticles);
        f("randomSeed", &ParticleSystem::randomSeed);
        f("bursts", &ParticleSystem::bursts);
        f("material", &ParticleSystem::material);
    }

    void Awake() override;

    /// Starts a new cycle (a system already playing keeps its cycle).
    void Play();
    /// Stops emitting; live particles fly on to the end of their lives unless `clear`.
    void Stop(bool clear = false);
    bool IsPlaying() const { return _state.playing; }
    /// Playing, or particles still alive.
    bool IsAlive() const { return _state.playing || !_state.particles.empty(); }
    /// Emits `count` particles now, playing or not (up to maxParticles alive).
    void Emit(int count);
    void Clear() { _state.particles.clear(); }

    int ParticleCount() const { return static_cast<int>(_state.particles.size()); }
    const std::vector<Particle>& Particles() const { return _state.particles; }

    /// Advances by `deltaSeconds` of game time: ages and moves the particles, then emits.
    void Simulate(float deltaSeconds);
    /// Makes room for the particles the emitter keeps alive at `particlesPerSecond`, for an owner
    /// that changes its rate while it plays (an exhaust easing with the throttle): the room made as
    /// the emitter comes into play is for the rate it had then.
    void MakeRoomForRate(float particlesPerSecond);

private:
    /// The most particles the emitter's cycles keep alive at once at `rate` particles a second, up
    /// to maxParticles.
    int MostAlive(float rate) const;
    void AgeAndMove(float deltaSeconds);
    void EmitForCycle(float from, float to);
    glm::vec3 RandomDirection();

    /// What the emitter is doing. A copy of the emitter (a template's instance) starts afresh.
    struct Simulation {
        std::vector<Particle> particles;
        Random random;
        bool seeded = false;
        bool playing = false;
        float cycleTime = 0.0f;
        float rateCarry = 0.0f;  // fractions of a particle owed by the emission rate

        Simulation() = default;
        Simulation(const Simulation&) {}
        Simulation& operator=(const Simulation&) = delete;
    };
    Simulation _state;
};

}  // namespace Engine
