/*
 * Checks the analytics and crash report sinks by reading back the files they write, one JSON
 * object per line with a timestamp. The tests write through a sink into a temporary folder and
 * then parse the lines again, which covers escaping, order and types in one go. Where parsing
 * would hide a difference, such as the order of keys or a name given twice, the raw text is
 * compared instead. The last tests take the file or its folder away and expect the sinks to carry
 * on.
 */
#include "engine/platform/LocalAnalytics.h"
#include "engine/platform/LocalCrashReporter.h"

#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <limits>
#include <regex>
#include <stdexcept>
#include <string>
#include <vector>

using Engine::Testing::TempFolder;

using Engine::AnalyticsParameters;
using Engine::LocalAnalytics;
using Engine::LocalCrashReporter;
using nlohmann::json;

namespace {

// Parses line by line, so a line break that was written unescaped inside a message would split its
// object in two and make the parse throw.
std::vector<json> ReadJsonLines(const std::filesystem::path& path) {
    std::vector<json> lines;
    for (const std::string& line : TempFolder::ReadLines(path)) {
        lines.push_back(json::parse(line));  // throws, failing the test, on a line that is not JSON
    }
    return lines;
}

// Checks only the form, UTC with exactly three digits of milliseconds, because the value differs
// on every run. The ASSERT leaves just this helper, not the calling test.
void ExpectTimestamp(const json& line) {
    static const std::regex iso8601(R"(\d{4}-\d{2}-\d{2}T\d{2}:\d{2}:\d{2}\.\d{3}Z)");
    ASSERT_TRUE(line.contains("time")) << line;
    EXPECT_TRUE(std::regex_match(line["time"].get<std::string>(), iso8601)) << line;
}

}  // namespace

TEST(LocalCrashReporter, WritesOneJsonLinePerReportAndBreadcrumb) {
    TempFolder temp;
    LocalCrashReporter reporter(temp.String());
    reporter.Log("found settings, len: 42");
    // The quotes and the line break would damage a file with one object per line if they were not
    // escaped. The count of four lines below depends on that.
    reporter.RecordError("cannot read x: \"quoted\"\nsecond line", "FileReadError", "LoadGameSettings");
    // An empty type and an empty place are left out of the line altogether, not written as empty
    // strings, as the checks on lines[2] show.
    reporter.RecordError("bare", {}, {});
    // The type in the file is the readable name of the exception's class, and the message is its
    // what() text.
    reporter.RecordException(std::out_of_range("index 7"), "Shuffle");

    EXPECT_EQ(reporter.Path(), temp / "crashes.jsonl");
    std::vector<json> lines = ReadJsonLines(reporter.Path());
    // Has to be an ASSERT: the indexing below would run past the end of a shorter vector.
    ASSERT_EQ(lines.size(), 4u);
    for (const json& line : lines) {
        ExpectTimestamp(line);
    }
    EXPECT_EQ(lines[0]["kind"], "log");
    EXPECT_EQ(lines[0]["message"], "found settings, len: 42");
    EXPECT_EQ(lines[1]["kind"], "error");
    EXPECT_EQ(lines[1]["message"], "cannot read x: \"quoted\"\nsecond line");
    EXPECT_EQ(lines[1]["type"], "FileReadError");
    EXPECT_EQ(lines[1]["where"], "LoadGameSettings");
    EXPECT_FALSE(lines[2].contains("type"));
    EXPECT_FALSE(lines[2].contains("where"));
    EXPECT_EQ(lines[3]["type"], "std::out_of_range");
    EXPECT_EQ(lines[3]["message"], "index 7");
}

TEST(LocalCrashReporter, AppendsAcrossInstancesAndSurvivesBadText) {
    TempFolder temp;
    // A temporary reporter that is gone by the end of the statement, like an earlier run of the
    // game. The second one must add to its file and not truncate it.
    LocalCrashReporter(temp.String()).Log("first run");
    LocalCrashReporter second(temp.String());
    second.Log(std::string("not UTF-8: \xff\xfe"));
    std::vector<json> lines = ReadJsonLines(second.Path());
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0]["message"], "first run");
    // rfind with position 0 can only match at the start, so this asks whether the text begins with
    // the prefix. What the two invalid bytes turn into is left open here.
    EXPECT_EQ(lines[1]["message"].get<std::string>().rfind("not UTF-8: ", 0), 0u);
}

TEST(LocalAnalytics, WritesOneJsonLinePerEventWithTypedParameters) {
    TempFolder temp;
    LocalAnalytics analytics(temp.String());
    analytics.LogEvent("GameOver");
    analytics.LogEvent("WaypointReached", {{"WaypointReached", int64_t{12}}});
    analytics.LogEvent("killbody", {{"reason", std::string("Running")}, {"boost", true}, {"speed", 2.5}});

    EXPECT_EQ(analytics.Path(), temp / "analytics.jsonl");
    std::vector<json> lines = ReadJsonLines(analytics.Path());
    ASSERT_EQ(lines.size(), 3u);
    for (const json& line : lines) {
        ExpectTimestamp(line);
    }
    EXPECT_EQ(lines[0]["event"], "GameOver");
    // An event without parameters still has a params key with an empty object, so a reader need
    // not handle its absence.
    EXPECT_EQ(lines[0]["params"], json::object());
    EXPECT_EQ(lines[1]["event"], "WaypointReached");
    // The comparison below would also accept 12.0, since the JSON library compares numbers by
    // value. This check pins that an integer is written as one.
    EXPECT_TRUE(lines[1]["params"]["WaypointReached"].is_number_integer());
    EXPECT_EQ(lines[1]["params"]["WaypointReached"], 12);
    EXPECT_EQ(lines[2]["params"], (json{{"reason", "Running"}, {"boost", true}, {"speed", 2.5}}));
}

TEST(LocalAnalytics, AnEventLineIsTheJsonObjectOfItsParametersAsTheyCameWhateverTheirText) {
    TempFolder temp;
    LocalAnalytics analytics(temp.String());
    // Each line is written into the storage of the one before: a long line, then a shorter one.
    analytics.LogEvent("quoted \"event\"\n", {{"text", std::string("a\\b\tc\x01 \xff\xfe end")},
                                              {"n", int64_t{1}},
                                              {"big", 1e300},
                                              {"nan", std::numeric_limits<double>::quiet_NaN()},
                                              {"n", int64_t{2}}});
    // Shorter than the line before it, so anything left over in the reused storage would show up
    // behind its end.
    analytics.LogEvent("short", {{"x", false}});

    const std::vector<std::string> raw = TempFolder::ReadLines(analytics.Path());
    ASSERT_EQ(raw.size(), 2u);
    const json first = json::parse(raw[0]);
    ExpectTimestamp(first);
    EXPECT_EQ(first["event"], "quoted \"event\"\n");
    // A name given twice keeps its first place and its last value; invalid UTF-8 is mended, a
    // number that is not finite is null.
    EXPECT_EQ(first["params"]["text"], "a\\b\tc\x01 \xEF\xBF\xBD\xEF\xBF\xBD end");
    // Looks at the raw text because json sorts its keys and keeps one value per name, which would
    // hide the order and the handling of the repeated name.
    const std::string params = raw[0].substr(raw[0].find(R"("params":)"));
    // Everything after the text parameter: n stands in the place of its first mention but has the
    // second value, 2, and the two braces close params and the line's object.
    EXPECT_EQ(params.substr(params.find(R"(end")")), R"(end","n":2,"big":1e+300,"nan":null}})");
    EXPECT_EQ(params.substr(0, params.find(" ")), R"("params":{"text":"a\\b\tc\u0001)");
    // Starts at the quote that closes the timestamp, which skips the part that varies, and runs to
    // the end of the line, so leftovers from the longer line would fail it.
    EXPECT_EQ(raw[1].substr(raw[1].find(R"(","event")")), R"(","event":"short","params":{"x":false}})");
}

TEST(LocalAnalytics, DisabledCollectionWritesNoEventsButSetUpLines) {
    TempFolder temp;
    LocalAnalytics analytics(temp.String());
    // Switching the collection off is itself written down, and so is switching it on again. Only
    // the GameOver event in between is dropped, which leaves five setting lines and one event.
    analytics.SetCollectionEnabled(false);
    analytics.LogEvent("GameOver");
    analytics.SetCollectionEnabled(true);
    analytics.SetUserId("4f0c");
    analytics.SetUserProperty("sign_up_method", "Google");
    analytics.SetSessionTimeout(1800);
    analytics.LogEvent("GameReview");

    std::vector<json> lines = ReadJsonLines(analytics.Path());
    ASSERT_EQ(lines.size(), 6u);
    EXPECT_EQ(lines[0]["setting"], "collectionEnabled");
    EXPECT_EQ(lines[0]["value"], false);
    EXPECT_EQ(lines[1]["value"], true);
    EXPECT_EQ(lines[2]["setting"], "userId");
    EXPECT_EQ(lines[2]["value"], "4f0c");
    // A user property is stored as an object with its name and value, unlike the other settings,
    // whose value is a plain one.
    EXPECT_EQ(lines[3]["value"], (json{{"name", "sign_up_method"}, {"value", "Google"}}));
    EXPECT_EQ(lines[4]["value"], 1800);
    EXPECT_EQ(lines[5]["event"], "GameReview");
}

TEST(LocalAnalytics, ALogDeletedWhileTheGameRunsIsMadeAnew) {
    TempFolder temp;
    LocalAnalytics analytics(temp.String());
    analytics.LogEvent("level_start");
    // On POSIX systems a file that is still open can be deleted, and writes to it then vanish with
    // it. The next event must therefore end up in a file that exists under the path again.
    std::filesystem::remove(analytics.Path());
    analytics.LogEvent("GameOver");
    std::vector<json> lines = ReadJsonLines(analytics.Path());
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0]["event"], "GameOver");
}

TEST(LocalSinks, AFolderThatCannotBeWrittenNeverThrows) {
    TempFolder temp;
    // A plain file where the folder should be: every append fails.
    TempFolder::WriteFile(temp / "blocked", "");
    LocalCrashReporter reporter((temp / "blocked").string());
    LocalAnalytics analytics((temp / "blocked").string());
    EXPECT_NO_THROW({
        reporter.RecordError("lost", "T", "W");
        reporter.Log("lost too");
        analytics.LogEvent("GameOver", {{"n", int64_t{1}}});
        analytics.SetUserId("id");
    });
    // Neither sink may have put a file or folder elsewhere in the temporary folder as a way round
    // the blocked one.
    EXPECT_EQ(temp.Entries(), std::vector<std::string>{"blocked"});
}
