#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <glm/glm.hpp>
#include <string>

#include "engine/core/Image.h"
#include "engine/render/gl/PngFile.h"

namespace Engine::Testing {

/// The colour of one pixel of a frame read back (x from the left, y from the bottom), each channel
/// in [0, 1]. A pixel off the image fails the test and reads as (-1, -1, -1, -1).
inline glm::vec4 PixelAt(const Image& image, glm::ivec2 pixel) {
    const bool inside = pixel.x >= 0 && pixel.y >= 0 && pixel.x < image.Width() && pixel.y < image.Height();
    EXPECT_TRUE(inside) << "pixel " << pixel.x << ", " << pixel.y << " is off the image";
    if (!inside) return glm::vec4(-1.0f);
    const uint8_t* p = &image.Pixels()[(static_cast<size_t>(pixel.y) * image.Width() + pixel.x) * 4];
    return glm::vec4(p[0], p[1], p[2], p[3]) / 255.0f;
}

/// The pixel's red, green and blue as bytes.
inline glm::ivec3 BytesAt(const Image& image, glm::ivec2 pixel) {
    return glm::ivec3(glm::round(glm::vec3(PixelAt(image, pixel)) * 255.0f));
}

/// Red, green and blue each within `tolerance` of the expected colour (alpha is not compared).
inline void ExpectColor(const glm::vec4& actual, const glm::vec4& expected, float tolerance,
                        const std::string& what) {
    SCOPED_TRACE(what);
    for (int channel = 0; channel < 3; ++channel) EXPECT_NEAR(actual[channel], expected[channel], tolerance);
}

/// Writes the frame as build/test-artifacts/<name>, for a person to look at, and prints its path.
inline void SaveArtifact(const Image& image, const std::string& name) {
    const std::filesystem::path folder = std::filesystem::path(KESTRANE_BINARY_DIR) / "test-artifacts";
    std::filesystem::create_directories(folder);
    std::string error;
    ASSERT_TRUE(PngFile::Write(image, folder / name, error)) << error;
    std::printf("render test image: %s\n", (folder / name).string().c_str());
}

}  // namespace Engine::Testing
