#pragma once

namespace Engine {

class ComponentRegistry;

/// Registers Rigidbody, BoxCollider, SphereCollider, MeshCollider, FixedJoint and HingeJoint for
/// scene data.
void RegisterPhysicsComponents(ComponentRegistry& registry);

}  // namespace Engine
