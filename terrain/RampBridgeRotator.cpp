/*
 * Swings the bridge by adding time to a kept copy of its Euler angles and rebuilding the pose from
 * that copy each frame, turning round at either limit.
 */
#include "terrain/RampBridgeRotator.h"

#include <cmath>

#include "engine/core/EulerAngles.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"

void RampBridgeRotator::Start() {
    originalRotation = transform().Rotation();
    rotation = transform().EulerAngles();
}

void RampBridgeRotator::Update() {
    rotation.x += runtime().Time().DeltaTime() * Speed * static_cast<float>(direction);
    if (direction == 1 && rotation.x > 0) {
        direction = -1;
        rotation.x = Engine::EulerFromQuaternion(originalRotation).x;
    } else if (direction == -1 && std::abs(rotation.x) > RotationRange) {
        // Clamping drops a long frame's overshoot: with a range of 6, -6.2 becomes -6 before the
        // tilt rises again.
        rotation.x = -RotationRange;
        direction = 1;
    }
    transform().SetRotation(Engine::QuaternionFromEuler(rotation));
}
