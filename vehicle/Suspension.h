#pragma once

#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/Ref.h"

namespace Engine {
class WheelCollider;
}

namespace Kestrane::Vehicle {

/// The one owner of a wheel model's pose: every frame it puts the visible wheel where its wheel
/// collider holds it, on the ground a radius above the contact while the wheel touches it, turned by
/// the steering and the wheel's spin. Sits on the wheel's object; a wheel that has come off (no
/// parent) is left to its own body.
class Suspension : public Engine::Component {
public:
    static constexpr bool CopiesDeclaredFieldsOnly = true;

    bool SteerAngleEnabled = false;
    Engine::Ref<Engine::GameObject> WheelModel;  // the visible wheel
    glm::vec3 WheelOffset{0.0f};                 // the model's local position when the wheel was made

    static void Fields(Engine::FieldList<Suspension> f) {
        f("SteerAngleEnabled", &Suspension::SteerAngleEnabled);
        f("WheelModel", &Suspension::WheelModel);
    }

    void Awake() override;
    /// After the frame's updates, as the cameras see it.
    void LateUpdate() override;

private:
    Engine::Ref<Engine::WheelCollider> _wheelCollider;
};

}  // namespace Kestrane::Vehicle
