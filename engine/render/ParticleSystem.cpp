#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>
#include <glm/trigonometric.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace Engine {
namespace {

constexpr glm::vec3 Gravity{0.0f, -9.81f, 0.0f};

}  // namespace

void ParticleSystem::Awake() {
    // The particles' storage is made as the emitter comes into play, not as it first emits more
    // than it held (a loop's sparks in the middle of a drive).
    _state.particles.reserve(static_cast<size_t>(MostAlive(emissionRate)));
    if (playOnAwake) Play();
}

void ParticleSystem::MakeRoomForRate(float particlesPerSecond) {
    _state.particles.reserve(static_cast<size_t>(MostAlive(std::max(particlesPerSecond, emissionRate))));
}

int ParticleSystem::MostAlive(float rate) const {
    // What one cycle emits, times the cycles a particle's lifetime reaches into (and one more for a
    // cycle started over while the last one's particles still fly).
    const float cycle = std::max(duration, 1e-3f);
    int perCycle = static_cast<int>(std::ceil(std::max(rate, 0.0f) * cycle)) + 1;
    for (const ParticleBurst& burst : bursts) perCycle += std::max(burst.count, 0);
    const int cycles = static_cast<int>(std::ceil(std::max(startLifetime, 1e-3f) / cycle)) + 1;
    return static_cast<int>(std::clamp<int64_t>(int64_t{perCycle} * cycles, 0, std::max(maxParticles, 0)));
}

void ParticleSystem::Play() {
    if (_state.playing) return;
    _state.playing = true;
    _state.cycleTime = 0.0f;
    _state.rateCarry = 0.0f;
    // A burst at the start of the cycle goes out at once, as the player expects on Play().
    EmitForCycle(-1.0f, 0.0f);
}

void ParticleSystem::Stop(bool clear) {
    _state.playing = false;
    if (clear) Clear();
}

void ParticleSystem::Emit(int count) {
    if (!_state.seeded) {
        _state.random.InitState(static_cast<uint64_t>(randomSeed) ^
                                std::hash<std::string>{}(gameObject().Name()));
        _state.seeded = true;
    }
    const glm::vec3 origin = transform().Position();
    const int room = std::max(0, maxParticles - ParticleCount());
    for (int index = 0; index < std::min(count, room); ++index) {
        Particle particle;
        particle.position = origin;
        particle.velocity = RandomDirection() * startSpeed;
        particle.color = startColor;
        particle.size = startSize;
        particle.lifetime = std::max(startLifetime, 1e-3f);
        _state.particles.push_back(particle);
    }
}

void ParticleSystem::Simulate(float deltaSeconds) {
    if (deltaSeconds <= 0.0f) return;
    AgeAndMove(deltaSeconds);
    if (!_state.playing) return;
    const float cycle = std::max(duration, 1e-3f);
    float from = _state.cycleTime;
    float to = _state.cycleTime + deltaSeconds;
    // A long frame may cross the end of one or more cycles: emit each part in its own cycle.
    while (_state.playing && to >= cycle) {
        EmitForCycle(from, cycle);
        to -= cycle;
        from = 0.0f;
        if (looping)
            EmitForCycle(-1.0f, 0.0f);
        else
            _state.playing = false;
    }
    if (_state.playing) EmitForCycle(from, to);
    _state.cycleTime = to;
}

void ParticleSystem::AgeAndMove(float deltaSeconds) {
    const glm::vec3 pull = Gravity * gravityModifier * deltaSeconds;
    for (Particle& particle : _state.particles) {
        particle.age += deltaSeconds;
        particle.velocity += pull;
        particle.position += particle.velocity * deltaSeconds;
    }
    std::erase_if(_state.particles,
                  [](const Particle& particle) { return particle.age >= particle.lifetime; });
}

void ParticleSystem::EmitForCycle(float from, float to) {
    // Bursts in (from, to]; a burst at time 0 belongs to the start of the cycle (from = -1).
    int count = 0;
    for (const ParticleBurst& burst : bursts) {
        if (burst.time > from && burst.time <= to) count += std::max(burst.count, 0);
    }
    if (from >= 0.0f) {
        _state.rateCarry += std::max(emissionRate, 0.0f) * (to - from);
        const float whole = std::floor(_state.rateCarry);
        count += static_cast<int>(whole);
        _state.rateCarry -= whole;
    }
    if (count > 0) Emit(count);
}

glm::vec3 ParticleSystem::RandomDirection() {
    // Uniform over the cone's cap: cos(theta) uniform between cos(spread) and 1.
    const float cosSpread = std::cos(glm::radians(std::clamp(spreadAngle, 0.0f, 180.0f)));
    const float cosTheta = _state.random.Range(cosSpread, 1.0f);
    const float sinTheta = std::sqrt(std::max(0.0f, 1.0f - cosTheta * cosTheta));
    const float phi = _state.random.Range(0.0f, glm::two_pi<float>());
    const glm::vec3 local(sinTheta * std::cos(phi), sinTheta * std::sin(phi), cosTheta);
    return glm::normalize(transform().TransformDirection(local));
}

}  // namespace Engine
