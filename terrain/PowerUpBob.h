#pragma once

#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/Fields.h"

namespace Kestrane::Terrain {

/// The idle motion of a pickup's model: it floats up and down and turns about the vertical axis,
/// in game time (a pause holds it).
class PowerUpBob : public Engine::Component {
public:
    float Height = 0.25f;     // metres above and below the resting height
    float Period = 1.6f;      // seconds for one float up and down
    float SpinSpeed = 90.0f;  // degrees per second about the vertical axis

    static void Fields(Engine::FieldList<PowerUpBob> f) {
        f("Height", &PowerUpBob::Height);
        f("Period", &PowerUpBob::Period);
        f("SpinSpeed", &PowerUpBob::SpinSpeed);
    }

    void Start() override;
    void Update() override;

private:
    glm::vec3 _rest{0.0f};
    float _phase = 0;  // seconds into the float
};

}  // namespace Kestrane::Terrain
