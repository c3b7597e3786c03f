#pragma once

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

namespace Engine {

/// Euler angles in degrees, applied Z first, then X, then Y (q = qy * qx * qz), in the engine's
/// left-handed frame (Y up, +Z forward, +X right). GLM's own Euler helpers use other orders.
glm::quat QuaternionFromEuler(const glm::vec3& eulerDegrees);

/// The inverse of QuaternionFromEuler: each angle in [0, 360), pitch (x) within 90 deg of level.
glm::vec3 EulerFromQuaternion(const glm::quat& rotation);

/// Rotation of `degrees` about `axis` (the axis need not be normalised; a zero axis gives identity).
glm::quat AngleAxis(float degrees, const glm::vec3& axis);

/// The rotation whose forward (+Z) looks along `forward` with its up as close to `up` as possible.
glm::quat LookRotation(const glm::vec3& forward, const glm::vec3& up = glm::vec3(0, 1, 0));

}  // namespace Engine
