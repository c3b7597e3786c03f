/*
 * Pins down the JSON text of the settings records: what Write produces, and what Read accepts,
 * fills in or refuses. Everything works on strings, without files. The first tests compare written
 * text character by character, the next ones send records through Write and Read and compare them
 * with the originals. The rest feed hand-written text to Read, which either returns a record with
 * defaults for absent members or throws SettingsFormatError with the reason.
 */
#include "game/settings/SettingsJson.h"

#include "game/settings/SettingsFormatError.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>

using Kestrane::Settings::GameFactorySettings;
using Kestrane::Settings::SettingsFormatError;
using Kestrane::Settings::SettingsJson;

TEST(SettingsJson, GameSettingsFileFormat) {
    GameSettings settings;
    settings.PolicyVersion = 2;
    settings.AudioEnable = true;
    settings.RunCount = 1;
    settings.TOSAccepted = true;
    settings.ReviewRunCount = 4;
    settings.ReviewRunCountNext = 6;
    // The whole text is compared, so member order, the four-space indent and the final newline are
    // all part of the format. Members left at their defaults are written too, such as the empty
    // Name and the false ReviewComplete.
    EXPECT_EQ(SettingsJson::Write(settings),
              "{\n"
              "    \"Name\": \"\",\n"
              "    \"PolicyVersion\": 2,\n"
              "    \"AudioEnable\": true,\n"
              "    \"RunCount\": 1,\n"
              "    \"TOSAccepted\": true,\n"
              "    \"ReviewComplete\": false,\n"
              "    \"ReviewRunCount\": 4,\n"
              "    \"ReviewRunCountNext\": 6\n"
              "}\n");
}

TEST(SettingsJson, SessionStatsFileFormat) {
    GameSessionStats stats;
    stats.Score = 120;
    stats.Reason = "water";
    stats.HighScore = 900;
    stats.AirtimeScore = 10;
    stats.TimeScore = -3;
    stats.Level = 3;
    stats.SelectedVehicle = "Buggy";
    stats.LastWorld = "Desert(Clone)";
    stats.Distance = 12.5f;
    stats.DriveTime = 0.1f;
    stats.AirTime = 3.0f;
    // Floats are written in their short form: 0.1f appears as 0.1, not as the 0.10000000149011612
    // it becomes when widened to double. A whole value keeps its fraction, so 3.0f is 3.0 and
    // still reads as a float.
    EXPECT_EQ(SettingsJson::Write(stats),
              "{\n"
              "    \"Score\": 120,\n"
              "    \"LoopRollCount\": 0,\n"
              "    \"LoopAroundCount\": 0,\n"
              "    \"Reason\": \"water\",\n"
              "    \"HighScore\": 900,\n"
              "    \"AirtimeScore\": 10,\n"
              "    \"RollScore\": 0,\n"
              "    \"LoopScore\": 0,\n"
              "    \"TwoWheelsScore\": 0,\n"
              "    \"LoopTheLoopScore\": 0,\n"
              "    \"UnderScore\": 0,\n"
              "    \"DriftScore\": 0,\n"
              "    \"PartRemoveScore\": 0,\n"
              "    \"TimeScore\": -3,\n"
              "    \"TerrainPropScore\": 0,\n"
              "    \"Level\": 3,\n"
              "    \"BestLevel\": 0,\n"
              "    \"SelectedVehicle\": \"Buggy\",\n"
              "    \"LastWorld\": \"Desert(Clone)\",\n"
              "    \"Distance\": 12.5,\n"
              "    \"DriveTime\": 0.1,\n"
              "    \"AirTime\": 3.0\n"
              "}\n");
}

TEST(SettingsJson, RecordsRoundTripExactly) {
    GameSessionStats stats;
    // Both ends of the int range must pass the range check on reading, not just values near zero.
    stats.Score = std::numeric_limits<int>::max();
    stats.TimeScore = std::numeric_limits<int>::min();
    // The quotes and the line break have to be escaped on writing, and the accented letter has to
    // survive as more than one byte.
    stats.Reason = "b\u00e9ton \"quoted\"\n";
    // One third has no finite decimal form, so exact equality holds only if enough digits are
    // written to lead back to the same float. The next two values do the same for a tiny number
    // and for the largest float.
    stats.Distance = 1.0f / 3.0f;
    stats.DriveTime = 1e-7f;
    stats.AirTime = std::numeric_limits<float>::max();
    EXPECT_EQ(SettingsJson::Read<GameSessionStats>(SettingsJson::Write(stats)), stats);

    GameSettings settings;
    settings.Name = "gamesettings";
    // A negative PolicyVersion is an accepted value; the ban on negatives tested at the end of
    // this file concerns other members.
    settings.PolicyVersion = -1;
    settings.ReviewComplete = true;
    EXPECT_EQ(SettingsJson::Read<GameSettings>(SettingsJson::Write(settings)), settings);
}

TEST(SettingsJson, NonFiniteFloatIsWrittenAsZeroSoTheFileStaysReadable) {
    GameSessionStats stats;
    // JSON has no spelling for NaN or infinity, so writing them as they are would make the file
    // unreadable. The fields are checked one by one because the record read back is meant to
    // differ from the one written.
    stats.Distance = std::numeric_limits<float>::quiet_NaN();
    stats.AirTime = std::numeric_limits<float>::infinity();
    GameSessionStats read = SettingsJson::Read<GameSessionStats>(SettingsJson::Write(stats));
    EXPECT_EQ(read.Distance, 0.0f);
    EXPECT_EQ(read.AirTime, 0.0f);
}

TEST(SettingsJson, MissingMembersKeepZeroDefaultsAndUnknownOnesAreIgnored) {
    GameSettings settings =
        SettingsJson::Read<GameSettings>(R"({"RunCount": 5, "Volume": 0.5, "Extra": {"a": [1]}})");
    // Comparing with a default record that has only RunCount set shows that the unknown number and
    // the unknown nested object changed nothing else.
    GameSettings expected;
    expected.RunCount = 5;
    EXPECT_EQ(settings, expected);

    GameSessionStats stats =
        SettingsJson::Read<GameSessionStats>(R"({"Distance": 7})");  // an integer for a float
    EXPECT_EQ(stats.Distance, 7.0f);
    EXPECT_EQ(stats.Level, 0);
    EXPECT_EQ(SettingsJson::Read<GameFactorySettings>("{}").PolicyVersion, 0);
}

TEST(SettingsJson, TextThatIsNotTheRecordThrowsWithTheReason) {
    struct Case {
        const char* text;
        const char* reason;
    };
    // The rows go from text that is not JSON, through JSON that is not an object, to members of
    // the wrong type or range. Values are not converted: "3" and 3.5 are refused as integers, and
    // 1 is refused as a boolean. 2147483648 is one above the largest int and -2147483649 is one
    // below the smallest.
    for (const Case& c : {
             Case{"", "not valid JSON"},
             Case{"{\"RunCount\": 1", "not valid JSON"},
             Case{"{} trailing", "not valid JSON"},
             Case{"[1, 2]", "not a JSON object but a array"},
             Case{"7", "not a JSON object but a number"},
             Case{"null", "not a JSON object but a null"},
             Case{R"({"RunCount": "3"})", "member \"RunCount\" must be an integer, not a string (\"3\")"},
             Case{R"({"RunCount": 3.5})", "member \"RunCount\" must be an integer, not a number (3.5)"},
             Case{R"({"RunCount": 2147483648})", "member \"RunCount\" is out of range"},
             Case{R"({"RunCount": -2147483649})", "member \"RunCount\" is out of range"},
             Case{R"({"AudioEnable": 1})", "member \"AudioEnable\" must be true or false"},
             Case{R"({"Name": null})", "member \"Name\" must be a string, not a null"},
             Case{R"({"PolicyVersion": [2]})", "member \"PolicyVersion\" must be an integer, not a array"},
         }) {
        SCOPED_TRACE(c.text);
        try {
            SettingsJson::Read<GameSettings>(c.text);
            // FAIL returns from the test instead of throwing, so the handler below cannot swallow
            // it; the remaining rows are then not run.
            FAIL() << "accepted a broken record";
        } catch (const SettingsFormatError& error) {
            // The reason is only a part of the message, so it is searched for, and the full
            // message is printed if it is absent.
            EXPECT_NE(std::string(error.what()).find(c.reason), std::string::npos) << error.what();
        }
    }
    // 1e300 fits a double but lies far above the largest float, about 3.4e38, so the check has to
    // come before the value is narrowed.
    EXPECT_THROW(SettingsJson::Read<GameSessionStats>(R"({"Distance": 1e300})"), SettingsFormatError);
    EXPECT_THROW(SettingsJson::Read<GameSessionStats>(R"({"Distance": "far"})"), SettingsFormatError);
}

TEST(SettingsJson, DeeplyNestedTextIsRefusedWithoutOverflowingTheStack) {
    // The nesting sits once under a member the record does not know and once under one that should
    // be an integer, so neither skipping a value nor checking its type may get round the depth
    // limit.
    for (const char* member : {"Unknown", "RunCount"}) {
        SCOPED_TRACE(member);
        std::string text =
            "{\"" + std::string(member) + "\": " + std::string(200000, '[') + std::string(200000, ']') + "}";
        try {
            // A reader that recursed once per bracket could use up the stack here and end the
            // whole test process, not just fail this test. The expected result is an ordinary
            // SettingsFormatError that names the depth.
            SettingsJson::Read<GameSettings>(text);
            FAIL() << "accepted a record nested 200000 levels deep";
        } catch (const SettingsFormatError& error) {
            EXPECT_NE(std::string(error.what()).find("nested deeper than"), std::string::npos)
                << error.what();
        }
    }
    // Twenty levels are still accepted and ignored, which keeps the limit from being set so low
    // that harmless unknown members break a file.
    std::string shallow = "{\"Unknown\": " + std::string(20, '[') + std::string(20, ']') + "}";
    EXPECT_EQ(SettingsJson::Read<GameSettings>(shallow), GameSettings{});
}

TEST(SettingsJson, NumbersBeyondTheParserAndNegativeRecordsAreBrokenRecords) {
    // 1e400 is beyond even a double, whose largest value is about 1.8e308, so it fails while the
    // number is parsed, before any member check. The caller must still see SettingsFormatError.
    // The two -1 rows parse well and are refused for their sign.
    for (const char* text : {R"({"HighScore": 1e400})", R"({"HighScore": -1e400})", R"({"Distance": 1e400})",
                             R"({"HighScore": -1})", R"({"BestLevel": -1})"}) {
        SCOPED_TRACE(text);
        EXPECT_THROW(SettingsJson::Read<GameSessionStats>(text), SettingsFormatError);
    }
    // The same overflow in the other two record types, so that each kind of Read reports it with
    // the same exception.
    EXPECT_THROW(SettingsJson::Read<GameSettings>(R"({"ReviewRunCountNext": 1e400})"), SettingsFormatError);
    EXPECT_THROW(SettingsJson::Read<GameFactorySettings>(R"({"PolicyVersion": -1e400})"),
                 SettingsFormatError);
    EXPECT_EQ(SettingsJson::Read<GameSessionStats>(R"({"Score": -5, "Level": -1})").Score, -5)
        << "only the lasting records are never negative";
}
