/*
 * Checks the shared game vocabulary: how a removal maps to its pickup, which numbers the
 * enumerations have, and when debug logging writes. The first two tests walk through tables of
 * given and expected values. The last one covers the logging decision as a plain function and then
 * sends one real line through the macro.
 */
#include "game/Common.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "game/MessagePayloads.h"

namespace Kestrane::Common {
namespace {

TEST(CommonTest, PowerUpTypeByRemovedMapsOnlyRemovalsToTheirPickup) {
    // Two rows give a pickup back: PartFixRemoved and BoostRemoved. BoostEnd looks similar but is
    // not a removal, so it gives None, as do the plain pickups.
    const std::vector<std::pair<PowerUpType, PowerUpType>> cases = {
        {PowerUpType::None, PowerUpType::None},
        {PowerUpType::PartFix, PowerUpType::None},  // a pickup kind, not a removal
        {PowerUpType::PartFixRemoved, PowerUpType::PartFix},
        {PowerUpType::Boost, PowerUpType::None},
        {PowerUpType::BoostRemoved, PowerUpType::Boost},
        {PowerUpType::BoostEnd, PowerUpType::None},
        {PowerUpType::Experience, PowerUpType::None},
        {PowerUpType::Battery, PowerUpType::None},
    };
    for (const auto& [given, expected] : cases) {
        // The number is printed because a scoped enumeration has no text form of its own.
        EXPECT_EQ(PowerUpTypeByRemoved(given), expected) << "given " << static_cast<int32_t>(given);
    }
}

// Scene data, the statistics file and button bindings store these by number.
TEST(CommonTest, StoredEnumerationValuesKeepTheirNumbers) {
    // Holds plain integers, so that values of different enumerations fit in one table.
    struct Case {
        std::string name;
        int32_t actual;
        int32_t expected;
    };
    // Samples from each enumeration, mostly later members, because those move when something is
    // inserted or reordered ahead of them. With a new unnumbered entry before
    // PowerUpType::Battery, for example, it would become 8 and stored data would point to another
    // type. Add new entries where they leave these numbers alone.
    const std::vector<Case> cases = {
        {"ButtonType::Left", static_cast<int32_t>(ButtonType::Left), 1},
        {"ButtonType::Pause", static_cast<int32_t>(ButtonType::Pause), 5},
        {"ButtonType::LevelLoadStart", static_cast<int32_t>(ButtonType::LevelLoadStart), 19},
        {"ButtonType::DeadFlagClose", static_cast<int32_t>(ButtonType::DeadFlagClose), 22},
        {"Score::ScoreType::Drifting", static_cast<int32_t>(Score::ScoreType::Drifting), 2},
        {"Score::ScoreType::DriveTime", static_cast<int32_t>(Score::ScoreType::DriveTime), 17},
        {"WheelOffGround::AllStart", static_cast<int32_t>(WheelOffGround::AllStart), 9},
        {"WheelOffGround::AllEnd", static_cast<int32_t>(WheelOffGround::AllEnd), 10},
        {"BodyPartKillType::BatteryLow", static_cast<int32_t>(BodyPartKillType::BatteryLow), 6},
        {"PowerUpType::Battery", static_cast<int32_t>(PowerUpType::Battery), 7},
        {"TerrainPropType::Score", static_cast<int32_t>(TerrainPropType::Score), 6},
        {"RampLoopType::RampStart", static_cast<int32_t>(RampLoopType::RampStart), 4},
        {"Messages::DisplayTextMessageType::DisplayTextTrackCompleted",
         static_cast<int32_t>(Messages::DisplayTextMessageType::DisplayTextTrackCompleted), 3},
        {"Messages::UIMessageType::RemoveTrackCompleted",
         static_cast<int32_t>(Messages::UIMessageType::RemoveTrackCompleted), 3},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.actual, c.expected) << c.name;
    }
}

TEST(CommonTest, DebugLogWritesOnDesktopAlwaysAndOnPhonesOnlyInDebugBuilds) {
    // All four combinations are checked. The decision takes build type and platform as arguments,
    // so a single desktop binary can test the phone cases too; only a release build on a phone
    // stays silent.
    EXPECT_TRUE(DebugLogWrites(/*debugBuild=*/true, /*mobile=*/false));
    EXPECT_TRUE(DebugLogWrites(/*debugBuild=*/false, /*mobile=*/false));
    EXPECT_TRUE(DebugLogWrites(/*debugBuild=*/true, /*mobile=*/true));
    EXPECT_FALSE(DebugLogWrites(/*debugBuild=*/false, /*mobile=*/true));

    // This test binary is a desktop build, so the line reaches the log whatever the build type.
    testing::internal::CaptureStderr();
    // Capturing has to start before this call and ends when the text is fetched. The text passed
    // in has no line break, so the one expected below is added by the logging.
    DEBUG_LOG("OnJointBreak wheel_fl force: 1200");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "OnJointBreak wheel_fl force: 1200\n");
}

}  // namespace
}  // namespace Kestrane::Common
