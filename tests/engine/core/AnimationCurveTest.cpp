#include "engine/core/AnimationCurve.h"

#include <gtest/gtest.h>

namespace Engine {
namespace {

TEST(AnimationCurveTest, StraightKeysHoldTheEndsAndJoinInLines) {
    AnimationCurve torque = AnimationCurve::Linear({{0, 0}, {1500, 100}, {4500, 300}, {7000, 0}});
    const std::pair<float, float> cases[] = {{-50, 0},    {0, 0},      {750, 50}, {1500, 100},
                                             {3000, 200}, {5750, 150}, {7000, 0}, {9000, 0}};
    for (auto [time, value] : cases) EXPECT_NEAR(torque.Evaluate(time), value, 1e-3f) << time;
    EXPECT_EQ(AnimationCurve().Evaluate(5), 0) << "an empty curve reads 0";
}

TEST(AnimationCurveTest, ExplicitTangentsShapeTheSegment) {
    // Flat tangents: the ease-in-out of a smoothstep.
    AnimationCurve eased({{0, 0, 0, 0}, {1, 1, 0, 0}});
    EXPECT_NEAR(eased.Evaluate(0.5f), 0.5f, 1e-6f);
    EXPECT_NEAR(eased.Evaluate(0.25f), 0.15625f, 1e-6f);
    AnimationCurve unsorted({{1, 1, 0, 0}, {0, 0, 0, 0}});
    EXPECT_NEAR(unsorted.Evaluate(0.25f), 0.15625f, 1e-6f) << "keys are sorted by time";
}

}  // namespace
}  // namespace Engine
