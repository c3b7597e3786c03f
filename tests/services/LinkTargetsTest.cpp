/*
 * Checks how link names become addresses for the browser, with an opener that only notes them and
 * a reporter that keeps the errors. Each test builds its own platform with PlatformOn, over the
 * real assets or the fixture's, and opens links by name. A good link ends up in `opened`; a bad
 * one returns false and leaves an error in `crashes`.
 */
#include "services/LinkTargets.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/platform/Platform.h"
#include "game/Common.h"
#include "support/GameFixture.h"

namespace Kestrane {
namespace {

/// Keeps the addresses the game hands to the browser.
struct RecordingOpener : Engine::IUrlOpener {
    std::vector<std::string>* opened;
    // The list is not owned and must outlive the opener; here it is the fixture's member, while
    // each platform is local to its test.
    explicit RecordingOpener(std::vector<std::string>* log) : opened(log) {}
    // Succeeds every time, so a false from LinkTargets::Open comes from the link itself and not
    // from the browser.
    bool Open(const std::string& url) noexcept override {
        opened->push_back(url);
        return true;
    }
};

class LinkTargetsTest : public Testing::GameFixture {
protected:
    /// A platform whose read-only folder is `assets`, with the recording opener and reporter.
    std::unique_ptr<Engine::Platform> PlatformOn(const std::filesystem::path& assets) {
        auto result = std::make_unique<Engine::Platform>(
            Engine::DataFolders(assets.string(), (dataDir / "user").string()), Engine::PlatformIdentity());
        result->SetUrlOpener(std::make_unique<RecordingOpener>(&opened));
        auto reporter = std::make_unique<Testing::RecordingCrashReporter>();
        // Taken before the move below empties `reporter`; the pointer is good only while the
        // returned platform keeps that reporter.
        crashes = reporter.get();
        result->SetCrashReporter(std::move(reporter));
        return result;
    }
    std::vector<std::string> opened;
};

TEST_F(LinkTargetsTest, EveryLinkOfTheGameOpensAPageShippedWithIt) {
    const std::filesystem::path assets = std::filesystem::path(KESTRANE_SOURCE_DIR) / "assets";
    auto game = PlatformOn(assets);
    for (std::string_view name :
         {Common::URL_HOMEPAGE, Common::URL_PRIVACY, Common::URL_MUSIC, Common::URL_FONT}) {
        EXPECT_TRUE(LinkTargets::Open(*game, name)) << name;
    }
    // The message is evaluated only on failure, so front() is not called on an empty list.
    EXPECT_TRUE(crashes->Errors.empty()) << crashes->Descriptions().front();
    ASSERT_EQ(opened.size(), 4u);
    for (const std::string& url : opened) {
        ASSERT_TRUE(url.starts_with("file://")) << url;
        EXPECT_TRUE(std::filesystem::is_regular_file(url.substr(7))) << url;
    }
    // Addresses are kept in the order of the loop, so index 3 is the font's.
    EXPECT_TRUE(opened[3].ends_with("/pages/DejaVu-licence.txt"));
}

TEST_F(LinkTargetsTest, UnknownAndRefusedLinksAreReportedAndNeverOpened) {
    // One entry for each outcome: a scheme that is refused, a path that leaves its folder, a web
    // address that opens and a value that is no text.
    WriteAsset("links.json", R"json({"privacy": "javascript:alert(1)", "music": "../outside.html",
                                "homepage": "https://example.org/", "font": 12})json");
    auto game = PlatformOn(assetsDir);
    EXPECT_TRUE(LinkTargets::Open(*game, Common::URL_HOMEPAGE)) << "a web page";
    EXPECT_FALSE(LinkTargets::Open(*game, Common::URL_PRIVACY));
    EXPECT_FALSE(LinkTargets::Open(*game, Common::URL_MUSIC));
    EXPECT_FALSE(LinkTargets::Open(*game, Common::URL_FONT)) << "not a text: no address";
    EXPECT_FALSE(LinkTargets::Open(*game, "shop"));
    EXPECT_THAT(opened, ::testing::ElementsAre("https://example.org/"));
    // Privacy, music, font and the unlisted "shop" each give one error, in the order of the calls,
    // so 0 is privacy and 1 is music.
    ASSERT_EQ(crashes->Errors.size(), 4u);
    EXPECT_THAT(crashes->Descriptions()[0], ::testing::HasSubstr("the scheme \"javascript\" is not opened"));
    EXPECT_THAT(crashes->Descriptions()[1], ::testing::HasSubstr("\"..\" in the path"));
}

TEST_F(LinkTargetsTest, AMissingTableIsReported) {
    // This test writes no links.json, so there is no table to look the name up in.
    auto game = PlatformOn(assetsDir);
    EXPECT_FALSE(LinkTargets::Open(*game, Common::URL_PRIVACY));
    EXPECT_TRUE(opened.empty());
    EXPECT_EQ(crashes->Errors.size(), 2u) << "the table, then the link";
}

}  // namespace
}  // namespace Kestrane
