#pragma once

#include <glm/vec4.hpp>

#include "engine/core/Component.h"
#include "engine/core/Fields.h"

namespace Engine {

/// Full-screen passes over the main camera's image, put on the camera's object and set by the
/// game's effect components: a colour tint (the image multiplied by tintColor, blended in by
/// tintStrength) and a grey-scale mix. At zero strength the renderer skips the passes entirely.
class ScreenEffects : public Component {
public:
    glm::vec4 tintColor{1.0f};
    float tintStrength = 0.0f;     // 0: no tint; 1: the full multiply
    float grayscaleAmount = 0.0f;  // 0: colour; 1: grey

    static void Fields(FieldList<ScreenEffects> f) {
        f("tintColor", &ScreenEffects::tintColor);
        f("tintStrength", &ScreenEffects::tintStrength);
        f("grayscaleAmount", &ScreenEffects::grayscaleAmount);
    }

    bool AnyActive() const { return tintStrength > 0.0f || grayscaleAmount > 0.0f; }
};

}  // namespace Engine
