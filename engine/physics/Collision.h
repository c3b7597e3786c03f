#pragma once

#include <glm/vec3.hpp>
#include <vector>

namespace Engine {

class Collider;
class GameObject;
class Rigidbody;

/// One point of a contact, in world space.
struct ContactPoint {
    glm::vec3 point{0.0f};
    glm::vec3 normal{0.0f};  // points from the other collider towards this one
    float separation = 0;    // negative while the colliders overlap
    Collider* thisCollider = nullptr;
    Collider* otherCollider = nullptr;
};

/// What a component learns when its collider starts touching another (OnCollisionEnter). Valid for
/// the duration of the call only.
struct Collision {
    Collider* collider = nullptr;      // the other collider
    Rigidbody* rigidbody = nullptr;    // the other collider's body, or null for static scenery
    GameObject* gameObject = nullptr;  // the other collider's object
    std::vector<ContactPoint> contacts;
    /// This side's velocity minus the other's, as they were before the step that made the contact (m/s).
    glm::vec3 relativeVelocity{0.0f};
    /// The total impulse the contact applied to this side in that step (N s).
    glm::vec3 impulse{0.0f};
};

}  // namespace Engine
