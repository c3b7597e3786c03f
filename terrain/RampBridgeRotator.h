#pragma once

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/Fields.h"

/// A see-saw bridge: it tilts slowly about its own x axis from its starting angle down to
/// -RotationRange degrees and back, at Speed degrees a second of game time.
class RampBridgeRotator : public Engine::Component {
public:
    float Speed = 1;
    float RotationRange = 6;

    static constexpr bool CopiesDeclaredFieldsOnly = true;
    static void Fields(Engine::FieldList<RampBridgeRotator> f) {
        f("Speed", &RampBridgeRotator::Speed);
        f("RotationRange", &RampBridgeRotator::RotationRange);
    }

    /// The tilt now, degrees.
    float Tilt() const { return rotation.x; }

    void Start() override;
    void Update() override;

private:
    int direction = 1;
    glm::quat originalRotation{1, 0, 0, 0};
    glm::vec3 rotation{0.0f};
};
