#pragma once

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/Transform.h"

namespace Engine {

/// The world's directional light (the sun): it shines along its object's forward axis. The
/// renderer uses the first enabled one it finds.
class Light : public Component {
public:
    glm::vec4 color{1.0f, 0.96f, 0.88f, 1.0f};  // linear RGB; alpha unused
    float intensity = 1.0f;
    bool shadows = false;          // casts shadows over the first shadowDistance metres ahead of the camera
    float shadowStrength = 0.7f;   // share of the light a shadow takes away, 0..1
    float shadowDistance = 60.0f;  // metres

    static void Fields(FieldList<Light> f) {
        f("color", &Light::color);
        f("intensity", &Light::intensity);
        f("shadows", &Light::shadows);
        f("shadowStrength", &Light::shadowStrength);
        f("shadowDistance", &Light::shadowDistance);
    }

    /// The unit direction the light travels in, world space.
    glm::vec3 Direction() const { return transform().Forward(); }
};

}  // namespace Engine
