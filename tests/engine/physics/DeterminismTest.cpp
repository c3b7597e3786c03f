/*
 * Runs the same seeded drop scene twice and demands identical motion down to the last bit, then
 * shows that another seed moves differently. Record steps a fresh scene and appends ten floats per
 * body and step, which the test compares as raw memory.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "DropScene.h"

namespace Engine {
namespace {

/// Every body's pose and velocity after each of `steps` physics steps, as raw floats.
std::vector<float> Record(uint64_t seed, int steps) {
    Testing::DropScene scene(seed);
    std::vector<float> trace;
    for (int step = 0; step < steps; ++step) {
        scene.runtime.Frame(0.02f);
        for (GameObject* root : scene.runtime.RootObjects()) {
            for (Rigidbody* body : root->GetComponentsInChildren<Rigidbody>()) {
                const glm::vec3 position = body->transform().Position();
                const glm::quat rotation = body->transform().Rotation();
                const glm::vec3 velocity = body->Velocity();
                trace.insert(trace.end(), {position.x, position.y, position.z, rotation.w, rotation.x,
                                           rotation.y, rotation.z, velocity.x, velocity.y, velocity.z});
            }
        }
    }
    return trace;
}

TEST(DeterminismTest, TheSameSeedGivesTheSameMotionBitForBit) {
    const std::vector<float> first = Record(7, 300);
    const std::vector<float> second = Record(7, 300);
    ASSERT_EQ(first.size(), second.size());
    // 13 bodies, ten boxes and three breakable parts, make 130 floats a step. Starting one past
    // the last step's first value and striding by ten visits each body's height.
    const size_t perStep = first.size() / 300;
    for (size_t value = first.size() - perStep + 1; value < first.size(); value += 10) {
        EXPECT_GT(first[value], -0.5f) << "the mesh ground holds every body up";
    }
    // memcmp compares bits, so even 0.0 and -0.0 count as different.
    EXPECT_EQ(std::memcmp(first.data(), second.data(), first.size() * sizeof(float)), 0);
    const std::vector<float> other = Record(8, 300);
    EXPECT_NE(std::memcmp(first.data(), other.data(), std::min(first.size(), other.size()) * sizeof(float)),
              0)
        << "the seed matters";
}

}  // namespace
}  // namespace Engine
