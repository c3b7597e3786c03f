/*
 * Runs AppOptions::Parse on argument lists that hold only the options, with no program name in
 * front, and compares the fields or the error text that comes back. The accepting tests cover each
 * option's value and what a field holds when its option is absent. The rejecting test expects
 * std::invalid_argument with an exact message, so rewording an error means changing its table too.
 * The limits are tested from both sides: the largest accepted numbers in one test, the first ones
 * too large in the table.
 */
#include "app/AppOptions.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace Kestrane::App {
namespace {

TEST(AppOptions, ParsesEveryOption) {
    // These options can all stand on one command line. --replay and --record refuse each other and
    // --verify needs a headless replay, so those are parsed in calls of their own further down.
    AppOptions options = AppOptions::Parse(
        {"--headless", "--data-dir",    "/tmp/d",  "--assets",       "/tmp/a",  "--seed",
         "42",         "--platform",    "android", "--frames",       "300",     "--autopilot",
         "drive",      "--max-seconds", "90.5",    "--log-steering", "--world", "Dunes",
         "--profile",  "--fps",         "30",      "--vehicle",      "Truck"});
    EXPECT_TRUE(options.headless);
    EXPECT_EQ(options.dataDir, "/tmp/d");
    EXPECT_EQ(options.assetsDir, "/tmp/a");
    EXPECT_EQ(options.seed, 42u);
    EXPECT_EQ(options.platform, "android");
    EXPECT_EQ(options.frames, 300);
    EXPECT_EQ(options.autopilot, "drive");
    // 90.5 has an exact binary form, so comparing for equality without a tolerance holds.
    EXPECT_EQ(options.maxSeconds, 90.5);
    EXPECT_TRUE(options.logSteering);
    EXPECT_FALSE(AppOptions::Parse({}).logSteering);
    EXPECT_EQ(options.world, "Dunes");
    EXPECT_EQ(AppOptions::Parse({}).world, "") << "by default the game chooses";
    EXPECT_EQ(options.vehicle, "Truck");
    EXPECT_EQ(AppOptions::Parse({}).vehicle, "") << "by default the player's choice";
    EXPECT_EQ(AppOptions::Parse({}).autopilot, "idle");
    EXPECT_TRUE(options.profile);
    EXPECT_FALSE(AppOptions::Parse({}).profile);
    EXPECT_EQ(options.fps, 30);
    // A given 0 and an absent option mean different things, no cap against the display's own rate,
    // so the field must keep "not given" apart from zero.
    EXPECT_EQ(AppOptions::Parse({"--fps", "0"}).fps, 0) << "no cap";
    EXPECT_FALSE(AppOptions::Parse({}).fps) << "by default the display's refresh";
    // --verify is accepted only beside both --headless and --replay; the table in the next test
    // shows it refused when either is lacking.
    AppOptions replay = AppOptions::Parse({"--headless", "--replay", "run.kreplay", "--verify"});
    EXPECT_EQ(replay.replay, "run.kreplay");
    EXPECT_TRUE(replay.verify);
    EXPECT_EQ(AppOptions::Parse({"--record", "out.kreplay"}).record, "out.kreplay");
    EXPECT_TRUE(AppOptions::Parse({}).battery) << "the battery runs down unless told otherwise";
    EXPECT_FALSE(AppOptions::Parse({"--battery", "off"}).battery);
    EXPECT_TRUE(AppOptions::Parse({"--battery", "on"}).battery);
    EXPECT_TRUE(AppOptions::Parse({"--version"}).version);
    EXPECT_TRUE(AppOptions::Parse({"--help"}).help);
}

TEST(AppOptions, RejectsBadInputWithAClearMessage) {
    // The message is the whole expected text, not a part of it. The arguments must not be empty,
    // because the failure report prints the first one.
    struct Case {
        std::vector<std::string> arguments;
        std::string message;
    };
    // Each row breaks one rule and is parsed on its own, so the order is free. The signs, leading
    // spaces and trailing letters are there because the C number functions would let them through:
    // "12abc" would read as 12, and "-3" would wrap to a huge unsigned seed. 18446744073709551616
    // is 2^64, one more than a 64-bit seed holds, and 9223372036854775808 is 2^63, one more than
    // INT64_MAX.
    const Case cases[] = {
        {{"--fly"}, "unknown option --fly (try --help)"},
        {{"--frames"}, "--frames needs a value"},
        {{"--world"}, "--world needs a value"},
        {{"--frames", "ten"}, "--frames needs a whole number of zero or more, not \"ten\""},
        {{"--seed", "-3"}, "--seed needs a whole number of zero or more, not \"-3\""},
        {{"--seed", "12abc"}, "--seed needs a whole number of zero or more, not \"12abc\""},
        {{"--seed", "+5"}, "--seed needs a whole number of zero or more, not \"+5\""},
        {{"--seed", " 5"}, "--seed needs a whole number of zero or more, not \" 5\""},
        {{"--seed", ""}, "--seed needs a whole number of zero or more, not \"\""},
        {{"--seed", "18446744073709551616"},
         "--seed needs a whole number of zero or more, not \"18446744073709551616\""},
        {{"--frames", "9223372036854775808"},
         "--frames needs a whole number of zero or more, not \"9223372036854775808\""},
        {{"--data-dir", ""}, "--data-dir needs a folder, not an empty name"},
        {{"--autopilot", "fly"}, "--autopilot is idle, drive or tricks, not \"fly\""},
        {{"--battery", "no"}, "--battery is on or off, not \"no\""},
        {{"--battery"}, "--battery needs a value"},
        {{"--max-seconds", "+5"}, "--max-seconds needs a number of seconds above zero, not \"+5\""},
        {{"--max-seconds", " 5"}, "--max-seconds needs a number of seconds above zero, not \" 5\""},
        {{"--max-seconds", "0"}, "--max-seconds needs a number of seconds above zero, not \"0\""},
        {{"--fps", "-1"}, "--fps needs a whole number of zero or more, not \"-1\""},
        {{"--fps", "100000"}, "--fps takes at most 1000 frames a second, not 100000"},
        {{"--max-seconds", "soon"}, "--max-seconds needs a number of seconds above zero, not \"soon\""},
        {{"--record", ""}, "--record needs a file, not an empty name"},
        {{"--replay"}, "--replay needs a value"},
        {{"--replay", "a.kreplay", "--record", "b.kreplay"},
         "--replay plays a recording; it cannot be recorded again (--record)"},
        {{"--verify"}, "--verify checks a replay played headless: --headless --replay FILE --verify"},
        {{"--replay", "a.kreplay", "--verify"},
         "--verify checks a replay played headless: --headless --replay FILE --verify"},
    };
    for (const Case& c : cases) {
        try {
            AppOptions::Parse(c.arguments);
            // Reached only when Parse returned normally. The failure is not fatal, so the
            // remaining rows still run.
            ADD_FAILURE() << "accepted " << c.arguments[0];
        } catch (const std::invalid_argument& error) {
            // The message is a std::string, so this compares the characters and not the pointers.
            EXPECT_EQ(error.what(), c.message);
        }
    }
}

TEST(AppOptions, EverySeedARunCanPrintIsAccepted) {
    // 2^63 is the first seed that a signed 64-bit parse would refuse, and UINT64_MAX is the last
    // that fits. A printed seed must be accepted again, or that run could not be repeated.
    for (uint64_t seed : {uint64_t{0}, uint64_t{1} << 63, UINT64_MAX}) {
        EXPECT_EQ(AppOptions::Parse({"--seed", std::to_string(seed)}).seed, seed);
    }
    EXPECT_EQ(AppOptions::Parse({"--frames", "9223372036854775807"}).frames, INT64_MAX);
    // A fraction needs no digit before its point, though a leading plus sign or space is refused.
    EXPECT_EQ(AppOptions::Parse({"--max-seconds", ".5"}).maxSeconds, 0.5);
}

TEST(AppOptions, HelpListsEveryOption) {
    std::string help = AppOptions::HelpText();
    // This list is kept by hand: a new option goes unchecked here until its name is added.
    for (const char* option :
         {"--headless", "--data-dir", "--assets", "--seed", "--platform", "--frames", "--max-seconds",
          "--autopilot", "--log-steering", "--world", "--vehicle", "--battery", "--profile", "--fps",
          "--record", "--replay", "--verify", "--version", "--help"}) {
        EXPECT_NE(help.find(option), std::string::npos) << option;
    }
}

}  // namespace
}  // namespace Kestrane::App
