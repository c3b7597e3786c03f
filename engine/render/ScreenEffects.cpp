#include "engine/render/ScreenEffects.h"

#include <glm/common.hpp>

namespace Engine {
namespace {

/// The matrix that puts the weighted sum of the three channels into each of them.
glm::mat3 WeightedSumInEveryChannel(const glm::vec3& weights) {
    // Columns: what each input channel adds to the three outputs.
    return glm::mat3(glm::vec3(weights.r), glm::vec3(weights.g), glm::vec3(weights.b));
}

/// mix(identity, toward, amount).
glm::mat3 Toward(const glm::mat3& toward, float amount) {
    return glm::mat3(1.0f) * (1.0f - amount) + toward * amount;
}

}  // namespace

glm::mat3 ScreenEffects::ColourMatrix() const {
    const float tint = glm::clamp(tintStrength, 0.0f, 1.0f);
    const float mix = glm::clamp(channelMix, 0.0f, 1.0f);
    const float grey = glm::clamp(grayscaleAmount, 0.0f, 1.0f);
    const glm::vec3 tinted = glm::vec3(1.0f - tint) + glm::vec3(tintColor) * tint;
    const glm::mat3 tintPass(glm::vec3(tinted.r, 0, 0), glm::vec3(0, tinted.g, 0), glm::vec3(0, 0, tinted.b));
    const glm::mat3 mixPass = Toward(WeightedSumInEveryChannel(channelWeights), mix);
    const glm::mat3 greyPass = Toward(WeightedSumInEveryChannel({0.299f, 0.587f, 0.114f}), grey);
    return greyPass * mixPass * tintPass;
}

}  // namespace Engine
