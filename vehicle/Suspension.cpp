#include "vehicle/Suspension.h"

#include <glm/gtc/quaternion.hpp>

#include "engine/core/GameObject.h"
#include "engine/physics/WheelCollider.h"

namespace Kestrane::Vehicle {

void Suspension::Awake() {
    _wheelCollider = Engine::Ref<Engine::WheelCollider>(gameObject().GetComponent<Engine::WheelCollider>());
    if (WheelModel) WheelOffset = WheelModel->transform().LocalPosition();
}

void Suspension::LateUpdate() {
    Engine::GameObject* model = WheelModel.Get();
    Engine::WheelCollider* wheel = _wheelCollider.Get();
    if (!transform().Parent() || !model || !wheel || model->transform().Parent() != &transform()) return;
    Engine::Transform& pose = model->transform();
    if (!wheel->IsActiveAndEnabled()) {
        pose.SetLocalPosition(WheelOffset);
        return;
    }
    // Where the wheel collider holds the wheel: on the ground a radius above the contact while it
    // touches it, at full travel in the air; turned by the steering and the spin.
    glm::vec3 centre;
    glm::quat rotation;
    wheel->GetWorldPose(centre, rotation);
    pose.SetPositionAndRotation(centre, rotation);
}

}  // namespace Kestrane::Vehicle
