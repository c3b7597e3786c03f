#pragma once

#include <glm/vec3.hpp>

namespace Engine {

class Collider;
class Rigidbody;

/// Whether a query reports trigger volumes: the world's setting, never, or always.
enum class QueryTriggerInteraction { UseGlobal, Ignore, Collide };

/// The first thing a ray or a swept sphere met, in world space.
struct RaycastHit {
    glm::vec3 point{0.0f};   // where the ray (or the sphere's surface) touched
    glm::vec3 normal{0.0f};  // the surface normal there, facing the query
    float distance = 0;      // along the query direction from its origin (m)
    Collider* collider = nullptr;
    Rigidbody* rigidbody = nullptr;  // the collider's body, or null for static scenery
};

}  // namespace Engine
