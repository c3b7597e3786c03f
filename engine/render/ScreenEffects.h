#pragma once

#include <glm/mat3x3.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"

namespace Engine {

/// Full-screen passes over the main camera's image, put on the camera's object and set by the
/// game's effect components. In this order: a colour tint (the image multiplied by tintColor,
/// blended in by tintStrength); a channel mix (every pixel replaced by the weighted sum of its
/// red, green and blue, blended in by channelMix: with weights summing to less than one it greys
/// and darkens); a grey-scale mix by perceived brightness. At zero strengths the renderer skips
/// the passes entirely.
class ScreenEffects : public Component {
public:
    glm::vec4 tintColor{1.0f};
    float tintStrength = 0.0f;  // 0: no tint; 1: the full multiply
    glm::vec3 channelWeights{0.299f, 0.587f, 0.114f};
    float channelMix = 0.0f;       // 0: the image; 1: the weighted sum in every channel
    float grayscaleAmount = 0.0f;  // 0: colour; 1: grey

    static void Fields(FieldList<ScreenEffects> f) {
        f("tintColor", &ScreenEffects::tintColor);
        f("tintStrength", &ScreenEffects::tintStrength);
        f("channelWeights", &ScreenEffects::channelWeights);
        f("channelMix", &ScreenEffects::channelMix);
        f("grayscaleAmount", &ScreenEffects::grayscaleAmount);
    }

    /// The object's passes, added (all off) when it has none yet.
    static ScreenEffects& On(GameObject& object) {
        if (auto* effects = object.GetComponent<ScreenEffects>()) return *effects;
        return *object.AddComponent<ScreenEffects>();
    }

    bool AnyActive() const { return tintStrength > 0.0f || channelMix > 0.0f || grayscaleAmount > 0.0f; }
    /// The three passes in one, strengths clamped to [0, 1]: the shown colour is this times the
    /// drawn one.
    glm::mat3 ColourMatrix() const;
};

}  // namespace Engine
