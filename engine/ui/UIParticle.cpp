/*
 * Runs a particle effect whose state lives in _state. Play only arms a burst; Simulate moves and
 * expires the live particles, then emits the burst and the steady rate through Emit, which needs
 * the rectangle passed to that step.
 */
#include "engine/ui/UIParticle.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <glm/trigonometric.hpp>

#include "engine/core/GameObject.h"

namespace Engine::UI {

void UIParticle::Awake() {
    // Room for all it may hold, made as it comes into play rather than at its first large burst.
    _state.particles.reserve(static_cast<size_t>(std::max(maxParticles, 0)));
    if (playOnAwake) Play();
}

void UIParticle::Play() {
    if (_state.playing) return;
    _state.playing = true;
    _state.elapsed = 0;
    _state.pendingBurst = burstCount;
}

void UIParticle::Stop(bool clear) {
    _state.playing = false;
    // Dropping the carried fraction and any burst still waiting keeps them out of the next Play.
    _state.rateCarry = 0;
    _state.pendingBurst = 0;
    if (clear) _state.particles.clear();
}

void UIParticle::Simulate(float deltaSeconds, glm::vec2 rectMin, glm::vec2 rectSize) {
    if (deltaSeconds <= 0) return;
    for (Particle& particle : _state.particles) {
        particle.age += deltaSeconds;
        // Velocity changes before position, so the step's gravity already affects its movement.
        particle.velocity.y -= gravity * deltaSeconds;
        particle.position += particle.velocity * deltaSeconds;
    }
    // Expired particles go before emission, freeing their places under maxParticles. New ones are
    // born after the movement and so start at age 0.
    std::erase_if(_state.particles,
                  [](const Particle& particle) { return particle.age >= particle.lifetime; });
    if (!_state.playing) return;
    for (; _state.pendingBurst > 0; --_state.pendingBurst) Emit(rectMin, rectSize);
    // At 30 a second, a 0.05 s step owes 1.5: one particle now, 0.5 carried over.
    _state.rateCarry += std::max(emissionRate, 0.0f) * deltaSeconds;
    for (; _state.rateCarry >= 1; _state.rateCarry -= 1) Emit(rectMin, rectSize);
    _state.elapsed += deltaSeconds;
    if (duration > 0 && _state.elapsed >= duration) _state.playing = false;
}

void UIParticle::Emit(glm::vec2 rectMin, glm::vec2 rectSize) {
    if (!_state.seeded) {
        // Seeded once, from the object's name; later plays continue the sequence.
        _state.random.InitState(std::hash<std::string>{}(gameObject().Name()));
        _state.seeded = true;
    }
    // A particle refused here is not owed later, since the callers count it as emitted.
    if (ParticleCount() >= maxParticles) return;
    Random& random = _state.random;
    Particle particle;
    particle.position = rectMin + rectSize * glm::vec2(random.Value(), random.Value());
    const float angle = glm::radians(direction + random.Range(-spreadAngle, spreadAngle));
    const float speed = startSpeed * random.Range(0.6f, 1.0f);
    // Sine for x and cosine for y make 0 degrees point up and 90 right.
    particle.velocity = glm::vec2(std::sin(angle), std::cos(angle)) * speed;
    particle.lifetime = std::max(startLifetime * random.Range(0.7f, 1.0f), 1e-3f);
    _state.particles.push_back(particle);
}

}  // namespace Engine::UI
