/*
 * Binds each physics component class to a string equal to its class name, in the registry the
 * caller passes in; scene data finds the classes by these strings, so changing one leaves data
 * saved under the old name without its component.
 */
#include "engine/physics/PhysicsComponents.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/FixedJoint.h"
#include "engine/physics/HingeJoint.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/physics/WheelCollider.h"

namespace Engine {

void RegisterPhysicsComponents(ComponentRegistry& registry) {
    registry.Register<Rigidbody>("Rigidbody");
    registry.Register<BoxCollider>("BoxCollider");
    registry.Register<SphereCollider>("SphereCollider");
    registry.Register<MeshCollider>("MeshCollider");
    registry.Register<FixedJoint>("FixedJoint");
    registry.Register<HingeJoint>("HingeJoint");
    registry.Register<WheelCollider>("WheelCollider");
}

}  // namespace Engine
