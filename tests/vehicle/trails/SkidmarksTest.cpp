#include "vehicle/trails/Skidmarks.h"

#include <gtest/gtest.h>

namespace {

const glm::vec3 Up{0, 1, 0};

TEST(SkidmarksTest, MarksTakeRingPositionsInTurnUnlessTooFaintOrTooClose) {
    Skidmarks store;
    struct Case {
        float x;  // along the road, metres
        float opacity;
        int lastIndex;
        int expected;
    };
    const Case cases[] = {
        {0, -0.1f, -1, -1},   // below zero: nothing
        {0, 0.003f, -1, -1},  // too faint to give a mark any colour
        {0, 0.5f, -1, 0},     // a streak starts at the first ring position
        {0.1f, 0.5f, 0, 1},   // close, but position 0 is never compared: a new mark
        {0.2f, 0.5f, 1, 1},   // within 0.25 m of mark 1: no new mark
        {0.4f, 2.0f, 1, 2},   // far enough; the opacity is capped at full
    };
    for (const Case& test : cases) {
        EXPECT_EQ(store.AddSkidMark({test.x, 0, 0}, Up, test.opacity, test.lastIndex, 0.2f), test.expected)
            << "at " << test.x;
    }
    EXPECT_EQ(store.Mark(2).Alpha, 255);
    EXPECT_EQ(store.Mark(2).LastIndex, 1);
    EXPECT_FLOAT_EQ(store.Mark(2).Pos.y, Skidmarks::GROUND_OFFSET) << "lifted off the road";
    EXPECT_EQ(store.Mark(0).LastIndex, -1) << "the first of its streak";
}

TEST(SkidmarksTest, TheRingOf2048OverwritesTheOldestMarks) {
    Skidmarks store;
    int last = -1;
    for (int mark = 0; mark < Skidmarks::MAX_MARKS; ++mark)
        last = store.AddSkidMark({mark * 1.0f, 0, 0}, Up, 1.0f, last, 0.2f);
    EXPECT_EQ(last, Skidmarks::MAX_MARKS - 1);
    EXPECT_EQ(store.AddSkidMark({-5, 0, 0}, Up, 1.0f, last, 0.2f), 0);
    EXPECT_EQ(store.Mark(0).LastIndex, Skidmarks::MAX_MARKS - 1);
    EXPECT_EQ(store.NextIndex(), 1);
}

}  // namespace
