#pragma once

#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/Ref.h"
#include "engine/physics/WheelHit.h"
#include "game/Common.h"

class Skidmarks;

namespace Engine {
class Rigidbody;
class WheelCollider;
}  // namespace Engine

/// One per wheel: after each frame's updates it decides whether its wheel skids (sliding sideways
/// or spinning against the road) and lays a mark in the scene's skid-mark store while it does.
/// The drift detector reads IsSkidding of the driven wheels.
class WheelSkid : public Engine::Component {
public:
    static constexpr float SKID_FX_SPEED = 0.5f;           // least skid amount that lays a mark
    static constexpr float MAX_SKID_INTENSITY = 20.0f;     // skid amount of a fully dark mark
    static constexpr float WHEEL_SLIP_MULTIPLIER = 10.0f;  // weight of wheel spin against sliding

    Engine::Ref<Engine::Rigidbody> vehicleRigidBody;

    static void Fields(Engine::FieldList<WheelSkid> f);
    /// Copies take the body only; the skid state starts afresh.
    static constexpr bool CopiesDeclaredFieldsOnly = true;

    bool IsSkidding() const { return _isSkidding; }
    bool IsGrounded() const { return _isGrounded; }
    /// Ring position of this wheel's last mark; -1 while it lays none.
    int LastSkid() const { return lastSkid; }
    float SkidSize() const { return skidSize; }

    void Awake() override;
    void FixedUpdate() override;
    void LateUpdate() override;

private:
    void NoSkid();

    Engine::Ref<Skidmarks> skidmarksController;
    Engine::Ref<Engine::WheelCollider> wheelCollider;
    Engine::WheelHit wheelHitInfo;
    bool _isSkidding = false;
    bool _isGrounded = false;
    int lastSkid = -1;
    float lastFixedUpdateTime = 0;
    float skidSize = 0.1f;
    Kestrane::Common::Drift lastMessage = Kestrane::Common::Drift::None;
};
