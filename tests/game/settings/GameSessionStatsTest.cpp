/*
 * Checks the bookkeeping of GameSessionStats: which fields an amount feeds, how the high score
 * follows, what Reset keeps and how the level thresholds grow. Two tables split the score types
 * into those with a points field of their own and those without, and the whole-number test runs
 * through both. Where other fields must stay untouched, a test fills a second object by hand and
 * compares the whole of both, so a stray change fails too.
 */
#include "game/settings/GameSessionStats.h"

#include <gtest/gtest.h>

#include <limits>

using Kestrane::ScoreType;

namespace {

// Each scored type with the field it feeds.
struct TypedField {
    ScoreType type;
    // A pointer to member names a field without an object; stats.*field then reaches it in a given
    // one, which lets one loop serve all rows.
    int GameSessionStats::*field;
};

// The tests do not walk the enum itself, so a new type with its own field is covered only once it
// has a row here.
constexpr TypedField kScoredTypes[] = {
    {ScoreType::Drifting, &GameSessionStats::DriftScore},
    {ScoreType::AirtimeScore, &GameSessionStats::AirtimeScore},
    {ScoreType::TwoWheels, &GameSessionStats::TwoWheelsScore},
    {ScoreType::Looping, &GameSessionStats::LoopScore},
    {ScoreType::Rolling, &GameSessionStats::RollScore},
    {ScoreType::Under, &GameSessionStats::UnderScore},
    {ScoreType::LoopTheLoop, &GameSessionStats::LoopTheLoopScore},
    {ScoreType::PartRemove, &GameSessionStats::PartRemoveScore},
    {ScoreType::Time, &GameSessionStats::TimeScore},
    {ScoreType::TerrainProp, &GameSessionStats::TerrainPropScore},
};

// AirTime belongs here although AirtimeScore is in the table above: they are separate types.
// Distance and DriveTime have fields too, but whole-number amounts do not feed them.
constexpr ScoreType kUnscoredTypes[] = {ScoreType::None,     ScoreType::Total,    ScoreType::Waypoint,
                                        ScoreType::PowerUp,  ScoreType::Through,  ScoreType::AirTime,
                                        ScoreType::Distance, ScoreType::DriveTime};

}  // namespace

TEST(GameSessionStats, IntegerScoreFeedsScoreHighScoreAndOnlyItsOwnField) {
    for (const TypedField& scored : kScoredTypes) {
        SCOPED_TRACE(static_cast<int>(scored.type));
        GameSessionStats stats;
        // Two amounts, 7 and 5, tell adding from overwriting: the fields must hold 12 and not 5.
        stats.AddScore(7, scored.type);
        stats.AddScore(5, scored.type);
        GameSessionStats expected;
        expected.Score = 12;
        expected.HighScore = 12;
        expected.*scored.field = 12;
        expected.PointsByType[scored.type] = 12;
        EXPECT_EQ(stats, expected);
        EXPECT_EQ(stats.GetScoreForType(scored.type), 12);
        EXPECT_EQ(stats.GetScoreForType(ScoreType::Total), 12);
    }
    for (ScoreType type : kUnscoredTypes) {
        SCOPED_TRACE(static_cast<int>(type));
        GameSessionStats stats;
        stats.AddScore(9, type);
        GameSessionStats expected;
        expected.Score = 9;
        expected.HighScore = 9;
        expected.PointsByType[type] = 9;
        EXPECT_EQ(stats, expected);
        // The points are noted in PointsByType for these types as well, yet the query answers 0;
        // only Total gives a value, the overall score.
        EXPECT_EQ(stats.GetScoreForType(type), type == ScoreType::Total ? 9 : 0);
    }
}

TEST(GameSessionStats, FloatAmountsFeedOnlyTheRunMeasures) {
    struct Case {
        ScoreType type;
        float GameSessionStats::*field;
    };
    // A float amount goes to the measure and leaves score and high score alone. 1.5 and 0.25 are
    // exact in binary, so the sum 1.75 can be compared for equality.
    for (const Case& c : {Case{ScoreType::DriveTime, &GameSessionStats::DriveTime},
                          Case{ScoreType::Distance, &GameSessionStats::Distance},
                          Case{ScoreType::AirTime, &GameSessionStats::AirTime}}) {
        GameSessionStats stats;
        stats.AddScore(1.5f, c.type);
        stats.AddScore(0.25f, c.type);
        GameSessionStats expected;
        expected.*c.field = 1.75f;
        EXPECT_EQ(stats, expected);
    }
    // The same types react to whole numbers, so here it is the type of the argument that makes the
    // call change nothing.
    for (ScoreType type : {ScoreType::Total, ScoreType::Time, ScoreType::AirtimeScore, ScoreType::Drifting}) {
        GameSessionStats stats;
        stats.AddScore(3.0f, type);
        EXPECT_EQ(stats, GameSessionStats{});
    }
}

TEST(GameSessionStats, HighScoreFollowsTheBestScoreOnly) {
    GameSessionStats stats;
    stats.HighScore = 50;
    // The score climbs to 30, below the old record of 50, and then to 60, which becomes the new
    // one.
    stats.AddScore(30);
    EXPECT_EQ(stats.HighScore, 50);
    stats.AddScore(30);
    EXPECT_EQ(stats.HighScore, 60);
    stats.AddScore(-40);  // a penalty does not lower the record
    EXPECT_EQ(stats.Score, 20);
    EXPECT_EQ(stats.HighScore, 60);
}

TEST(GameSessionStats, ResetClearsTheRunAndKeepsTheRecords) {
    GameSessionStats stats;
    // The ten fields get the values 1 to 10, none of them zero, so one that Reset forgot would
    // stand out.
    int value = 1;
    for (const TypedField& scored : kScoredTypes) {
        stats.*scored.field = value++;
    }
    stats.Score = 100;
    stats.LoopRollCount = 2;
    stats.LoopAroundCount = 3;
    stats.Reason = "water";
    stats.HighScore = 900;
    stats.Level = 5;
    stats.BestLevel = 7;
    stats.SelectedVehicle = "Buggy";
    stats.LastWorld = "Desert(Clone)";
    stats.Distance = 1;
    stats.DriveTime = 2;
    stats.AirTime = 3;

    stats.Reset();

    // What is not set here must be back at its default. Level returns to 1 while BestLevel keeps
    // 7.
    GameSessionStats expected;
    expected.HighScore = 900;
    expected.BestLevel = 7;
    expected.SelectedVehicle = "Buggy";
    expected.LastWorld = "Desert(Clone)";
    expected.Level = 1;
    EXPECT_EQ(stats, expected);
}

TEST(GameSessionStats, LevelThresholds) {
    struct Case {
        int level;
        int next;
        int prev;
    };
    // The next threshold is 16 * 2^level: 32, 64 and 128 for levels 1 to 3. The previous one is
    // half of that, except at level 1, which starts from 0. For level -4 the formula gives 1, and
    // its half rounds down to 0.
    for (const Case& c :
         {Case{1, 32, 0}, Case{2, 64, 32}, Case{3, 128, 64}, Case{0, 16, 8}, Case{-4, 1, 0}}) {
        SCOPED_TRACE(c.level);
        GameSessionStats stats;
        stats.Level = c.level;
        EXPECT_EQ(stats.NextLevel(), c.next);
        EXPECT_EQ(stats.PrevLevel(), c.prev);
    }
    // By that formula level 27 would already need 2^31, one more than an int holds.
    GameSessionStats far;
    far.Level = 100;  // from a hand-edited file: saturates instead of overflowing
    EXPECT_EQ(far.NextLevel(), std::numeric_limits<int>::max());
}

TEST(GameSessionStats, ScoreWithoutTimeLeavesOutTheTimeBonus) {
    GameSessionStats stats;
    stats.AddScore(40, ScoreType::Time);
    stats.AddScore(25, ScoreType::Drifting);
    // The total is 65, and taking off the 40 time points leaves 25.
    EXPECT_EQ(stats.ScoreWithoutTime(), 25);
}
