#pragma once

#include <glm/vec4.hpp>

#include "engine/core/Component.h"
#include "engine/core/Fields.h"

namespace Engine {

class Runtime;

enum class FogMode : int32_t { Linear = 1, Exponential = 2, ExponentialSquared = 3 };

/// The look of a world: sky, ambient light and fog. Put on the world template; while a copy is in
/// play the renderer uses its values (the first enabled one found), otherwise its own defaults.
class RenderSettings : public Component {
public:
    glm::vec4 skyColor{0.53f, 0.75f, 0.92f, 1.0f};      // what the main camera clears to
    glm::vec4 ambientLight{0.45f, 0.48f, 0.55f, 1.0f};  // added to every lit surface
    bool fog = false;
    glm::vec4 fogColor{0.75f, 0.82f, 0.9f, 1.0f};
    FogMode fogMode = FogMode::Linear;
    float fogDensity = 0.01f;        // exponential modes
    float fogStartDistance = 60.0f;  // linear mode, metres from the camera
    float fogEndDistance = 300.0f;

    static void Fields(FieldList<RenderSettings> f) {
        f("skyColor", &RenderSettings::skyColor);
        f("ambientLight", &RenderSettings::ambientLight);
        f("fog", &RenderSettings::fog);
        f("fogColor", &RenderSettings::fogColor);
        f("fogMode", &RenderSettings::fogMode);
        f("fogDensity", &RenderSettings::fogDensity);
        f("fogStartDistance", &RenderSettings::fogStartDistance);
        f("fogEndDistance", &RenderSettings::fogEndDistance);
    }

    /// The settings in play: the first enabled RenderSettings on an active object, or null.
    static RenderSettings* Current(Runtime& runtime);
};

}  // namespace Engine
