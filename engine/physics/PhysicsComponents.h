#pragma once

namespace Engine {

class ComponentRegistry;

/// Registers Rigidbody, BoxCollider, SphereCollider, MeshCollider, FixedJoint, HingeJoint and
/// WheelCollider for scene data.
void RegisterPhysicsComponents(ComponentRegistry& registry);

}  // namespace Engine
