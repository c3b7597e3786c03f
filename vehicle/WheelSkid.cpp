#include "vehicle/WheelSkid.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <glm/geometric.hpp>
#include <numbers>

#include "engine/core/GameObject.h"
#include "engine/core/Mesh.h"
#include "engine/core/Runtime.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"
#include "engine/render/MeshFilter.h"
#include "vehicle/trails/Skidmarks.h"

using Kestrane::Common::Drift;

void WheelSkid::Fields(Engine::FieldList<WheelSkid> f) {
    f("vehicleRigidBody", &WheelSkid::vehicleRigidBody);
}

void WheelSkid::Awake() {
    try {
        if (Engine::GameObject* store = runtime().FindWithTag(Kestrane::Common::TAG_SKIDMARKS_CONTROLLER))
            skidmarksController = Engine::Ref<Skidmarks>(store->GetComponent<Skidmarks>());
        wheelCollider =
            Engine::Ref<Engine::WheelCollider>(gameObject().GetComponent<Engine::WheelCollider>());
        lastFixedUpdateTime = runtime().Time().time();
        // The marks are half as wide as the wheel model, and never narrower than 10 cm.
        if (!transform().Children().empty()) {
            Engine::Transform& model = transform().GetChild(0);
            if (auto* filter = model.gameObject().GetComponent<Engine::MeshFilter>();
                filter && filter->sharedMesh) {
                const float width = filter->sharedMesh->GetBounds().Size().x * model.LossyScale().x * 0.5f;
                skidSize = std::max(0.1f, width);
            }
        }
    } catch (const std::exception& error) {
        runtime().Platform().CrashReporter().RecordException(error, "WheelSkid");
    }
}

void WheelSkid::FixedUpdate() {
    lastFixedUpdateTime = runtime().Time().time();
}

void WheelSkid::LateUpdate() {
    if (!transform().Parent()) return;  // torn off: the last state stays
    Engine::WheelCollider* wheel = wheelCollider.Get();
    if (!wheel || !wheel->GetGroundHit(wheelHitInfo)) {
        _isGrounded = false;
        NoSkid();
        return;
    }
    _isGrounded = true;
    const float sideways = std::abs(wheelHitInfo.sidewaysSlip);
    const float forward = std::abs(wheelHitInfo.forwardSlip);
    if (forward <= 0.94f && sideways <= 0.55f) return NoSkid();
    const Engine::Rigidbody* body = vehicleRigidBody.Get();
    const glm::vec3 velocity = body ? body->Velocity() : glm::vec3(0.0f);
    // Sliding sideways, plus the wheel's spin against the road weighted ten times.
    const float spinSpeed = wheel->radius * wheel->Rpm() * 2.0f * std::numbers::pi_v<float> / 60.0f;
    const float skid =
        std::abs(glm::dot(velocity, transform().Right())) +
        std::abs(glm::dot(velocity, transform().Forward()) - spinSpeed) * WHEEL_SLIP_MULTIPLIER;
    if (skid < SKID_FX_SPEED) return NoSkid();
    Skidmarks* store = skidmarksController.Get();
    if (!store) return NoSkid();
    const float opacity = std::clamp(skid / MAX_SKID_INTENSITY, 0.0f, 1.0f);
    // Laid where the wheel is now, not where the last physics step left it.
    const glm::vec3 position =
        wheelHitInfo.point + velocity * (runtime().Time().time() - lastFixedUpdateTime);
    lastSkid = store->AddSkidMark(position, wheelHitInfo.normal, opacity, lastSkid, skidSize);
    if (sideways > 0.55f && !_isSkidding) lastMessage = Drift::Start;
    // The first ring positions never count: a streak that starts there is not yet a skid.
    _isSkidding = lastSkid > 4;
}

void WheelSkid::NoSkid() {
    lastSkid = -1;
    if (_isSkidding || lastMessage == Drift::Start) lastMessage = Drift::End;
    _isSkidding = false;
}
