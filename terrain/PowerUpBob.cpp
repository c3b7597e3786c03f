/*
 * Moves the model along a sine around the position it had at start, and turns it in proportion to
 * frame time.
 */
#include "terrain/PowerUpBob.h"

#include <cmath>
#include <glm/gtc/constants.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"

namespace Kestrane::Terrain {

void PowerUpBob::Start() {
    _rest = transform().LocalPosition();
}

void PowerUpBob::Update() {
    const float dt = runtime().Time().DeltaTime();
    if (Period > 0) _phase = std::fmod(_phase + dt, Period);
    // With a Period of 1.6 and a phase of 0.4 the sine is 1, so the lift is the full Height.
    const float lift = Period > 0 ? Height * std::sin(glm::two_pi<float>() * _phase / Period) : 0.0f;
    transform().SetLocalPosition(_rest + glm::vec3(0, lift, 0));
    transform().Rotate(glm::vec3(0, SpinSpeed * dt, 0), Engine::Space::World);
}

}  // namespace Kestrane::Terrain
