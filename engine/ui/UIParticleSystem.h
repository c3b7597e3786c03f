#pragma once

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>
#include <vector>

#include "engine/core/Fields.h"
#include "engine/core/Random.h"
#include "engine/ui/Graphic.h"

namespace Engine::UI {

/// One live particle of a UIParticleSystem, in canvas units from its rectangle's pivot.
struct UIParticle {
    glm::vec2 position{0.0f};
    glm::vec2 velocity{0.0f};
    float age = 0.0f;
    float lifetime = 1.0f;
};

/// Particles on a canvas: squares that leave the rectangle's pivot within `spreadAngle` degrees
/// of `direction` (degrees from the rectangle's up, clockwise), fall by `gravity` canvas units a
/// second squared, turn from startColor to endColor and from startSize to endSize over their
/// lives, and are drawn by the canvas with its other graphics (the canvas groups' alpha applies).
/// Emission runs for `duration` seconds (repeated when looping): `emissionRate` a second, plus a
/// burst of `burstCount` at the start of each cycle. Simulated in real time in the frame update,
/// so a paused game's screens still sparkle; an inactive object holds them.
class UIParticleSystem : public Graphic {
public:
    UIParticleSystem() { raycastTarget = false; }  // sparks never catch a tap

    bool playOnAwake = true;
    bool looping = false;
    float duration = 1.0f;        // seconds of one cycle
    float emissionRate = 0.0f;    // particles a second while playing
    int32_t burstCount = 30;      // particles at the start of each cycle
    float startSpeed = 400.0f;    // canvas units a second
    float speedVariation = 0.5f;  // each particle's speed is startSpeed times 1 +- this
    float direction = 0.0f;       // degrees from up, clockwise
    float spreadAngle = 60.0f;    // degrees either side of the direction
    float gravity = 600.0f;       // canvas units a second squared, downward
    float startLifetime = 1.2f;   // seconds
    float startSize = 12.0f;      // canvas units
    float endSize = 4.0f;
    glm::vec4 startColor{1.0f};
    glm::vec4 endColor{1.0f, 1.0f, 1.0f, 0.0f};
    int32_t maxParticles = 300;
    int32_t randomSeed = 0;  // with the object's name: the same system repeats its particles

    static void Fields(FieldList<UIParticleSystem> f) {
        Graphic::Fields(f);
        f("playOnAwake", &UIParticleSystem::playOnAwake);
        f("looping", &UIParticleSystem::looping);
        f("duration", &UIParticleSystem::duration);
        f("emissionRate", &UIParticleSystem::emissionRate);
        f("burstCount", &UIParticleSystem::burstCount);
        f("startSpeed", &UIParticleSystem::startSpeed);
        f("speedVariation", &UIParticleSystem::speedVariation);
        f("direction", &UIParticleSystem::direction);
        f("spreadAngle", &UIParticleSystem::spreadAngle);
        f("gravity", &UIParticleSystem::gravity);
        f("startLifetime", &UIParticleSystem::startLifetime);
        f("startSize", &UIParticleSystem::startSize);
        f("endSize", &UIParticleSystem::endSize);
        f("startColor", &UIParticleSystem::startColor);
        f("endColor", &UIParticleSystem::endColor);
        f("maxParticles", &UIParticleSystem::maxParticles);
        f("randomSeed", &UIParticleSystem::randomSeed);
    }

    void Awake() override;
    void Update() override;

    /// Starts a new cycle, its burst at once (a system already playing keeps its cycle).
    void Play();
    /// Stops emitting; live particles fly on to the end of their lives unless `clear`.
    void Stop(bool clear = false);
    bool IsPlaying() const { return _state.playing; }
    /// Emits `count` particles now (up to maxParticles alive).
    void Emit(int count);
    void Clear() { _state.particles.clear(); }

    int ParticleCount() const { return static_cast<int>(_state.particles.size()); }
    const std::vector<UIParticle>& Particles() const { return _state.particles; }
    /// A particle's colour and size at its age.
    glm::vec4 ColorOf(const UIParticle& particle) const;
    float SizeOf(const UIParticle& particle) const;

    /// Advances by `deltaSeconds`: ages, moves and emits.
    void Simulate(float deltaSeconds);

private:
    /// What the system is doing; a copy (a template's instance) starts afresh.
    struct Simulation {
        std::vector<UIParticle> particles;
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

}  // namespace Engine::UI
