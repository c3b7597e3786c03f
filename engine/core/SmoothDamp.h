#pragma once

#include <algorithm>
#include <glm/geometric.hpp>
#include <glm/vec3.hpp>
#include <limits>

namespace Engine {

/// Critically damped smoothing of `current` toward `target`: reaches it in about `smoothTime`
/// seconds without overshooting. `velocity` is the caller's state between calls.
inline float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime,
                        float maxSpeed = std::numeric_limits<float>::infinity()) {
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * deltaTime;
    const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const float maxChange = maxSpeed * smoothTime;
    const float change = std::clamp(current - target, -maxChange, maxChange);
    const float goal = current - change;
    const float temp = (velocity + omega * change) * deltaTime;
    velocity = (velocity - omega * temp) * decay;
    float output = goal + (change + temp) * decay;
    if ((target - current > 0.0f) == (output > target)) {  // never past the target
        output = target;
        velocity = 0.0f;
    }
    return output;
}

/// The same for points: one smoothing along the way to the target.
inline glm::vec3 SmoothDamp(const glm::vec3& current, const glm::vec3& target, glm::vec3& velocity,
                            float smoothTime, float deltaTime,
                            float maxSpeed = std::numeric_limits<float>::infinity()) {
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * deltaTime;
    const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    glm::vec3 change = current - target;
    const float maxChange = maxSpeed * smoothTime;
    const float length = glm::length(change);
    if (length > maxChange) change *= maxChange / length;
    const glm::vec3 goal = current - change;
    const glm::vec3 temp = (velocity + omega * change) * deltaTime;
    velocity = (velocity - omega * temp) * decay;
    glm::vec3 output = goal + (change + temp) * decay;
    if (glm::dot(target - current, output - target) > 0.0f) {  // never past the target
        output = target;
        velocity = glm::vec3(0.0f);
    }
    return output;
}

}  // namespace Engine
