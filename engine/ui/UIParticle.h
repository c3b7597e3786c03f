#pragma once

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>
#include <vector>

#include "engine/core/Random.h"
#include "engine/ui/Graphic.h"

namespace Engine::UI {

/// A particle effect drawn by the canvas (sparks on a gauge, on the end screen): small squares born
/// at random points of the object's rectangle, flying off within `spreadAngle` of `direction`
/// (degrees from the rectangle's up, clockwise), `emissionRate` a second while playing, plus a
/// burst of `burstCount` at each Play; a `duration` above 0 stops the emission that long after
/// Play. They are pulled along the rectangle's down direction by `gravity` and fade from `color`
/// to `endColor` over their life. Positions, speeds and sizes are in the rectangle's own units (canvas units
/// before the canvas scale), so the effect scales with the screen. The canvas system simulates it on game
/// time in the animation moment (a pause holds it) while its object is active under a canvas,
/// headless too; each effect has a random sequence of its own, so it never disturbs the game's.
class UIParticle : public Graphic {
public:
    struct Particle {
        glm::vec2 position{0.0f};  // in the rectangle's local units, from its pivot
        glm::vec2 velocity{0.0f};
        float age = 0;
        float lifetime = 1;
    };

    bool playOnAwake = false;
    float emissionRate = 30;     // particles per second while playing
    float startSpeed = 120;      // units per second
    float startSize = 6;         // units, the side of a square
    float startLifetime = 0.5f;  // seconds
    float spreadAngle = 70;      // degrees either side of the direction
    float direction = 0;         // degrees from up, clockwise
    int32_t burstCount = 0;      // particles at once on Play
    float duration = 0;          // seconds of emission after Play; 0: until stopped
    float gravity = 250;         // units per second², downwards
    int32_t maxParticles = 80;
    glm::vec4 endColor{1, 1, 1, 0};

    UIParticle() { raycastTarget = false; }

    static void Fields(FieldList<UIParticle> f) {
        Graphic::Fields(f);
        f("playOnAwake", &UIParticle::playOnAwake);
        f("emissionRate", &UIParticle::emissionRate);
        f("startSpeed", &UIParticle::startSpeed);
        f("startSize", &UIParticle::startSize);
        f("startLifetime", &UIParticle::startLifetime);
        f("spreadAngle", &UIParticle::spreadAngle);
        f("direction", &UIParticle::direction);
        f("burstCount", &UIParticle::burstCount);
        f("duration", &UIParticle::duration);
        f("gravity", &UIParticle::gravity);
        f("maxParticles", &UIParticle::maxParticles);
        f("endColor", &UIParticle::endColor);
    }

    void Awake() override;

    /// Starts emitting, its burst with the next simulation step (an effect already playing goes on
    /// as it is).
    void Play();
    /// Stops emitting; live particles fly to the end of their lives unless `clear`.
    void Stop(bool clear = false);
    bool IsPlaying() const { return _state.playing; }
    int ParticleCount() const { return static_cast<int>(_state.particles.size()); }
    const std::vector<Particle>& Particles() const { return _state.particles; }

    /// Ages and moves the particles, then emits; `rectMin` and `rectSize` are where the latest
    /// layout put the object's rectangle (in its local units).
    void Simulate(float deltaSeconds, glm::vec2 rectMin, glm::vec2 rectSize);

private:
    void Emit(glm::vec2 rectMin, glm::vec2 rectSize);

    /// What the effect is doing; a copy (a template's instance) starts afresh.
    struct Simulation {
        std::vector<Particle> particles;
        Random random;
        bool seeded = false;
        bool playing = false;
        float rateCarry = 0;   // fractions of a particle owed by the emission rate
        float elapsed = 0;     // seconds since Play
        int pendingBurst = 0;  // the burst of the latest Play, emitted once the rectangle is known

        Simulation() = default;
        Simulation(const Simulation&) {}
        Simulation& operator=(const Simulation&) = delete;
    };
    Simulation _state;
};

}  // namespace Engine::UI
