/*
 * Drives a cyclic particle emitter on unscaled time. Update calls Simulate, which moves and
 * expires particles, emits what the rate owes and closes the cycle; Play opens a cycle with its
 * burst. Rate and bursts both go through Emit, which holds the particle cap.
 */
#include "engine/ui/UIParticleSystem.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <glm/common.hpp>
#include <glm/trigonometric.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"

namespace Engine::UI {

void UIParticleSystem::Awake() {
    if (playOnAwake) Play();
}

void UIParticleSystem::Update() {
    Simulate(runtime().Time().UnscaledDeltaTime());
}

void UIParticleSystem::Play() {
    if (_state.playing) return;
    _state.playing = true;
    _state.cycleTime = 0.0f;
    _state.rateCarry = 0.0f;
    Emit(burstCount);
}

void UIParticleSystem::Stop(bool clear) {
    _state.playing = false;
    if (clear) Clear();
}

void UIParticleSystem::Emit(int count) {
    // Emit can be called before any Play, so seeding happens at first use. Changing randomSeed
    // after that has no effect.
    if (!_state.seeded) {
        _state.random.InitState(static_cast<uint64_t>(randomSeed) ^
                                std::hash<std::string>{}(gameObject().Name()));
        _state.seeded = true;
    }
    // Taken once before the loop, as the count grows with each push. A negative count or a full
    // system emits nothing.
    const int room = std::max(0, maxParticles - ParticleCount());
    for (int index = 0; index < std::min(count, room); ++index) {
        const float angle = glm::radians(direction + _state.random.Range(-spreadAngle, spreadAngle));
        // With startSpeed 400 and speedVariation 0.5, speeds run from 200 to 600.
        const float speed = startSpeed * (1.0f + _state.random.Range(-speedVariation, speedVariation));
        UIParticle particle;
        particle.velocity = glm::vec2(std::sin(angle), std::cos(angle)) * speed;
        // The floor keeps the age / lifetime divisions below away from zero.
        particle.lifetime = std::max(startLifetime, 1e-3f);
        _state.particles.push_back(particle);
    }
}

void UIParticleSystem::Simulate(float deltaSeconds) {
    if (deltaSeconds <= 0.0f) return;
    for (UIParticle& particle : _state.particles) {
        particle.velocity.y -= gravity * deltaSeconds;
        particle.position += particle.velocity * deltaSeconds;
        particle.age += deltaSeconds;
    }
    std::erase_if(_state.particles,
                  [](const UIParticle& particle) { return particle.age >= particle.lifetime; });
    if (!_state.playing) return;
    _state.rateCarry += emissionRate * deltaSeconds;
    // A rate of 50 over 0.05 s gives 2.5: two are emitted and 0.5 stays for the next step.
    const int owed = static_cast<int>(_state.rateCarry);
    _state.rateCarry -= static_cast<float>(owed);
    Emit(owed);
    _state.cycleTime += deltaSeconds;
    if (_state.cycleTime < std::max(duration, 1e-3f)) return;
    // Must be cleared before Play, which returns at once while playing. Play restarts the cycle
    // from 0, so time past the end is not carried over: 1.02 s of a 1 s cycle becomes 0.
    _state.playing = false;
    if (looping) Play();
}

glm::vec4 UIParticleSystem::ColorOf(const UIParticle& particle) const {
    // The graphic's own colour multiplies the blend, so tinting or fading it affects live
    // particles at once.
    return glm::mix(startColor, endColor, std::clamp(particle.age / particle.lifetime, 0.0f, 1.0f)) * color;
}

float UIParticleSystem::SizeOf(const UIParticle& particle) const {
    // Halfway through life, sizes 12 and 4 give 8.
    return glm::mix(startSize, endSize, std::clamp(particle.age / particle.lifetime, 0.0f, 1.0f));
}

}  // namespace Engine::UI
