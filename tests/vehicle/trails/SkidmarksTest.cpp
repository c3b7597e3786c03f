#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "support/VehicleWorld.h"
#include "vehicle/trails/Skidmarks.h"

namespace Kestrane {
namespace {

using Testing::VehicleWorld;

const glm::vec3 Up{0, 1, 0};

/// The scene's one store, started, in a world with no car laying marks yet.
Skidmarks& Store(VehicleWorld& world) {
    world.Frames(1);  // started
    Skidmarks* store = Skidmarks::Instance();
    EXPECT_NE(store, nullptr);
    EXPECT_EQ(store->transform().Position(), glm::vec3(0)) << "marks are in world space";
    return *store;
}

TEST(SkidmarksTest, AStreakJoinsMarksAQuarterMetreApartAndItsFirstMarkDrawsNothing) {
    VehicleWorld world("Buggy");
    Skidmarks& marks = Store(world);
    struct Step {
        float z;  // where along +z the wheel is
        float opacity;
        int expected;  // ring position returned (-1: nothing laid)
    };
    // Marks of one streak, each after the previous one returned.
    const Step steps[] = {
        {0.0f, 0.0f, -1},                     // transparent: nothing
        {0.0f, 0.003f, -1},                   // too faint to give a mark any colour
        {0.0f, -0.5f, -1},  {0.0f, 0.8f, 0},  // the first mark of a streak draws no quad
        {0.2f, 0.8f, 0},                      // closer than 0.25 to mark 0: nothing new, mark 0 again
        {0.5f, 0.8f, 1},                      // the next mark draws the quad between the two
        {0.6f, 1.5f, 1},                      // too close to mark 1
        {1.0f, 1.5f, 2},                      // opacity over 1 counts as 1
    };
    int last = -1;
    for (const Step& step : steps) {
        SCOPED_TRACE(step.z);
        const int used = marks.AddSkidMark({0, 0, step.z}, Up, step.opacity, last, Skidmarks::MARK_WIDTH);
        EXPECT_EQ(used, step.expected);
        if (used >= 0) last = used;
    }
    EXPECT_EQ(marks.Mark(0).LastIndex, -1) << "the first of its streak";
    EXPECT_EQ(marks.Mark(1).LastIndex, 0);
    EXPECT_EQ(marks.Mark(1).Colour.a, 204);
    EXPECT_EQ(marks.Mark(2).Colour.a, 255);
    EXPECT_EQ(marks.Mark(2).Pos.y, Skidmarks::GROUND_OFFSET) << "lifted off the road";
    // The quad of mark 2 spans from mark 1 to it, MARK_WIDTH wide across the streak.
    world.Frames(1);
    const auto& mesh = *marks.MarksMesh();
    ASSERT_EQ(mesh.vertices.size(), 4u * Skidmarks::MAX_MARKS);
    EXPECT_NEAR(std::abs(mesh.vertices[8].x - mesh.vertices[9].x), Skidmarks::MARK_WIDTH, 1e-5f);
    EXPECT_FLOAT_EQ(mesh.vertices[8].z, 0.5f);
    EXPECT_FLOAT_EQ(mesh.vertices[10].z, 1.0f);
    EXPECT_EQ(mesh.triangles[12], 8);
    EXPECT_EQ(mesh.vertices[0], glm::vec3(0)) << "the first mark drew nothing";
}

TEST(SkidmarksTest, AnAlphaOf0To255IsTheMarksDarknessAsItStands) {
    VehicleWorld world("Buggy");
    Skidmarks& marks = Store(world);
    EXPECT_EQ(marks.AddSkidMark({0, 0, 0}, Up, 0, -1, 0.2f), -1) << "alpha 0: nothing";
    EXPECT_EQ(marks.AddSkidMark({0, 0, 0}, Up, 128, -1, 0.2f), 0);
    EXPECT_EQ(marks.Mark(0).Colour.a, 128);
    EXPECT_EQ(marks.AddSkidMark({0, 0, 1}, Up, 400, 0, 0.2f), 1);
    EXPECT_EQ(marks.Mark(1).Colour.a, 255) << "capped at full";
}

TEST(SkidmarksTest, AfterTheRingIsFullTheOldestQuadsAreWrittenOverInPlace) {
    VehicleWorld world("Buggy");
    Skidmarks& marks = Store(world);
    int last = -1;
    for (int i = 0; i < Skidmarks::MAX_MARKS; ++i)
        last = marks.AddSkidMark({0, 0, i * 0.5f}, Up, 1.0f, last, Skidmarks::MARK_WIDTH);
    EXPECT_EQ(last, Skidmarks::MAX_MARKS - 1);
    EXPECT_EQ(marks.NextIndex(), 0) << "the ring has come round";
    for (int i = Skidmarks::MAX_MARKS; i < Skidmarks::MAX_MARKS + 3; ++i)
        last = marks.AddSkidMark({0, 0, i * 0.5f}, Up, 1.0f, last, Skidmarks::MARK_WIDTH);
    EXPECT_EQ(last, 2);
    EXPECT_EQ(marks.NextIndex(), 3);
    EXPECT_EQ(marks.Mark(0).LastIndex, Skidmarks::MAX_MARKS - 1) << "the streak goes on across the wrap";
    world.Frames(1);
    const auto& mesh = *marks.MarksMesh();
    EXPECT_EQ(mesh.vertices.size(), 4u * Skidmarks::MAX_MARKS) << "the mesh never grows";
    EXPECT_FLOAT_EQ(mesh.vertices[2 * 4 + 2].z, (Skidmarks::MAX_MARKS + 2) * 0.5f)
        << "position 2 holds the newest";
    EXPECT_FLOAT_EQ(mesh.vertices[5 * 4 + 2].z, 5 * 0.5f) << "position 5 still the old one";
}

}  // namespace
}  // namespace Kestrane
