#include "vehicle/Suspension.h"

#include <glm/gtc/quaternion.hpp>

#include "engine/core/GameObject.h"
#include "engine/physics/WheelCollider.h"

namespace Kestrane::Vehicle {

void Suspension::Awake() {
    _wheelCollider = Engine::Ref<Engine::WheelCollider>(gameObject().GetComponent<Engine::WheelCollider>());
    if (WheelModel) WheelOffset = WheelModel->transform().LocalPosition();
}

void Suspension::Update() {
    Engine::GameObject* model = WheelModel.Get();
    Engine::WheelCollider* wheel = _wheelCollider.Get();
    if (!transform().Parent() || !model || !wheel || model->transform().Parent() != &transform()) return;
    Engine::Transform& pose = model->transform();
    glm::vec3 centre;
    glm::quat rotation;
    wheel->GetWorldPose(centre, rotation);
    pose.SetLocalPosition(WheelOffset);
    pose.SetRotation(rotation);
    Engine::WheelHit hit;
    if (!wheel->IsActiveAndEnabled() || !wheel->GetGroundHit(hit)) return;
    // The model's centre sits a radius above the contact, along the wheel's up axis.
    const glm::vec3 position = pose.Position();
    pose.SetPosition({position.x, hit.point.y + transform().Up().y * wheel->radius, position.z});
}

}  // namespace Kestrane::Vehicle
