/*
 * Checks that the one matrix from ColourMatrix() gives the same colour as tint, channel mix and
 * grey applied one after the other. InTurn() is the plain reference calculation, and the test
 * compares both for several settings and colours, channel by channel. The order is part of the
 * result, since each step works on the colour the step before it left.
 */
#include "engine/render/ScreenEffects.h"

#include <gtest/gtest.h>

#include <glm/common.hpp>
#include <glm/geometric.hpp>

namespace Engine {
namespace {

/// The three passes one after the other, as a pass over a finished image would run them.
glm::vec3 InTurn(const ScreenEffects& effects, glm::vec3 color) {
    // Strengths are clamped to 0..1, so 2 counts as 1 and -1 as 0; the matrix must do the same.
    const float tint = glm::clamp(effects.tintStrength, 0.0f, 1.0f);
    // The conversion to vec3 drops the tint's alpha, which plays no part.
    color = glm::mix(color, color * glm::vec3(effects.tintColor), tint);
    // The weights need not add up to 1. With (0.23, 0.42, 0.1), the colour (0.8, 0.3, 0.1) becomes
    // 0.184 + 0.126 + 0.01 = 0.32 in all channels.
    color = glm::mix(color, glm::vec3(glm::dot(color, effects.channelWeights)),
                     glm::clamp(effects.channelMix, 0.0f, 1.0f));
    // Measured on the tinted and mixed colour, not on the one passed in.
    const float grey = glm::dot(color, glm::vec3(0.299f, 0.587f, 0.114f));
    return glm::mix(color, glm::vec3(grey), glm::clamp(effects.grayscaleAmount, 0.0f, 1.0f));
}

TEST(ScreenEffects, TheColourMatrixDoesWhatThePassesDoInTurn) {
    struct Settings {
        glm::vec4 tintColor;
        float tintStrength;
        glm::vec3 channelWeights;
        float channelMix;
        float grayscaleAmount;
    } settings[] = {
        {{1, 1, 1, 1}, 0, {0.299f, 0.587f, 0.114f}, 0, 0},           // nothing on
        {{1, 0.2f, 0.1f, 1}, 0.7f, {0.299f, 0.587f, 0.114f}, 0, 0},  // a tint
        {{1, 1, 1, 1}, 0, {0.23f, 0.42f, 0.1f}, 1, 0},               // the wreck's darkening grey
        {{1, 1, 1, 1}, 0, {0.3f, 0.59f, 0.11f}, 0.4f, 0.5f},         // half grey over a mix
        {{0.5f, 0.9f, 1, 1}, 2, {0.2f, 0.3f, 0.1f}, -1, 1.5f},       // strengths out of range
    };
    const glm::vec3 colors[] = {{0, 0, 0}, {1, 1, 1}, {0.8f, 0.3f, 0.1f}, {0.05f, 0.6f, 0.9f}};
    for (const Settings& setting : settings) {
        ScreenEffects effects;
        effects.tintColor = setting.tintColor;
        effects.tintStrength = setting.tintStrength;
        effects.channelWeights = setting.channelWeights;
        effects.channelMix = setting.channelMix;
        effects.grayscaleAmount = setting.grayscaleAmount;
        for (const glm::vec3& color : colors) {
            const glm::vec3 expected = InTurn(effects, color);
            // Every step is linear in the colour, which is why a single product can replace the
            // three.
            const glm::vec3 got = effects.ColourMatrix() * color;
            for (int channel = 0; channel < 3; ++channel)
                EXPECT_NEAR(got[channel], expected[channel], 1e-5f)
                    << "tint " << setting.tintStrength << ", mix " << setting.channelMix << ", grey "
                    << setting.grayscaleAmount << ", channel " << channel;
        }
    }
}

}  // namespace
}  // namespace Engine
