/*
 * Checks which addresses may be opened, first on LinkPolicy alone and then through
 * Platform::OpenURL. The fixture builds a real folder tree with symbolic links, because the answer
 * for a file depends on where its path really leads. Web addresses are judged by their form, file
 * addresses also by what is on the disk. In the platform tests an allowed address goes to the
 * opener, or to the log if none was set, and a refused one goes to the crash reporter.
 */
#include "engine/platform/LinkPolicy.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>

#include "engine/platform/Platform.h"
#include "tests/support/RecordingCrashReporter.h"
#include "tests/support/TempFolder.h"

namespace Engine {
namespace {

/// A shipped folder with two pages, a symbolic link to each side of it and a file beside it.
class LinkPolicyTest : public ::testing::Test {
protected:
    // The secret file lies beside the shipped folder, one level above it, so ".." and the out.html
    // link both have something real to reach. With no file there, those cases could be refused
    // merely for a missing file.
    LinkPolicyTest() : root(folder.Path()), assets(root / "assets") {
        std::filesystem::create_directories(assets / "pages");
        std::ofstream(assets / "pages" / "privacy.html") << "<p>privacy</p>";
        std::ofstream(assets / "pages" / "a b.html") << "<p>spaced</p>";
        std::ofstream(root / "secret.txt") << "not the game's";
        std::filesystem::create_symlink(root / "secret.txt", assets / "pages" / "out.html");
        std::filesystem::create_symlink(assets / "pages" / "privacy.html", assets / "pages" / "in.html");
    }

    std::string File(const std::string& path) const { return "file://" + path; }

    // Members are initialised in the order of declaration: root reads folder, and assets reads
    // root, so this order must stay. The folder is also destroyed last.
    Testing::TempFolder folder{"kestrane-links"};
    std::filesystem::path root;
    std::filesystem::path assets;
};

TEST_F(LinkPolicyTest, RefusesEverythingButWebPagesAndTheGamesOwnFiles) {
    LinkPolicy policy(assets);
    const std::string inside = assets.string();
    struct Case {
        std::string label;
        std::string address;
        std::string reason;
    };
    // The exact reasons also fix which check answers first. "/pages/../../secret.txt" leads
    // outside the folder too, yet the ".." is what gets reported, in plain or encoded form. The
    // scheme is named in lower case however it was written. An encoded NUL counts as a broken
    // escape, since it would cut the path short in C calls.
    const std::vector<Case> cases = {
        {"script", "javascript:alert(1)", "the scheme \"javascript\" is not opened"},
        {"script in capitals", "JavaScript:alert(1)", "the scheme \"javascript\" is not opened"},
        {"inline page", "data:text/html,<b>hi</b>", "the scheme \"data\" is not opened"},
        {"mail", "mailto:someone@example.org", "the scheme \"mailto\" is not opened"},
        {"relative path", "pages/privacy.html", "no scheme: a path is not an address"},
        {"absolute path without scheme", inside + "/pages/privacy.html",
         "no scheme: a path is not an address"},
        {"empty", "", "an empty address"},
        {"web address without host", "https://", "a web address without a host"},
        {"space", "https://example.org/a b", "spaces or control characters in the address"},
        {"newline", "https://example.org/\n--help", "spaces or control characters in the address"},
        {"file outside the game", File((root / "secret.txt").string()),
         "a file outside the game's own folder"},
        {"system file", "file:///etc/hostname", "a file outside the game's own folder"},
        {"dot dot", File(inside + "/pages/../../secret.txt"), "\"..\" in the path"},
        {"encoded dot dot", File(inside + "/pages/%2E%2E/%2e%2e/secret.txt"), "\"..\" in the path"},
        {"symbolic link out", File(inside + "/pages/out.html"), "a file outside the game's own folder"},
        {"relative file address", "file:pages/privacy.html",
         "a file address must be file:///<absolute path>"},
        {"another host", "file://server" + inside + "/pages/privacy.html", "a file address on another host"},
        {"missing page", File(inside + "/pages/missing.html"), "no such file"},
        {"the folder itself", File(inside), "a file outside the game's own folder"},
        {"a folder inside", File(inside + "/pages"), "not a file"},
        {"broken escape", File(inside + "/pages/privacy%2.html"), "a broken percent escape in the path"},
        {"encoded NUL", File(inside + "/pages/privacy.html%00.txt"), "a broken percent escape in the path"},
    };
    for (const Case& c : cases) {
        LinkPolicy::Verdict verdict = policy.Check(c.address);
        EXPECT_FALSE(verdict.allowed) << c.label;
        EXPECT_EQ(verdict.reason, c.reason) << c.label;
    }
}

TEST_F(LinkPolicyTest, AcceptsWebPagesAndFilesInsideTheGamesFolder) {
    LinkPolicy policy(assets);
    const std::string inside = assets.string();
    // The scheme is matched without regard to case, a fragment such as "#music" is not part of the
    // file name, and "localhost" means this machine. ShippedFileUrl gets a name with a space, so
    // it must return an address that Check itself accepts.
    for (const std::string& address : {
             std::string("https://example.org/privacy"),
             std::string("http://example.org"),
             std::string("HTTPS://EXAMPLE.ORG/?a=1#top"),
             File(inside + "/pages/privacy.html"),
             File(inside + "/pages/privacy.html#music"),
             "file://localhost" + inside + "/pages/privacy.html",
             File(inside + "/pages/a%20b.html"),
             File(inside + "/pages/in.html"),  // a link to a page of the game
             policy.ShippedFileUrl("pages/a b.html"),
         }) {
        LinkPolicy::Verdict verdict = policy.Check(address);
        EXPECT_TRUE(verdict.allowed) << address << ": " << verdict.reason;
    }
}

/// Keeps what the platform hands to the browser and what it reports.
struct RecordingOpener : IUrlOpener {
    // Points to the test's own vector, because the platform takes over the opener. The vector must
    // outlive the platform, so it is declared first.
    std::vector<std::string>* opened;
    explicit RecordingOpener(std::vector<std::string>* log) : opened(log) {}
    bool Open(const std::string& url) noexcept override {
        opened->push_back(url);
        return true;
    }
};

TEST_F(LinkPolicyTest, ThePlatformOpensAllowedAddressesAndReportsTheRefusedOnes) {
    std::vector<std::string> opened;
    Platform platform(DataFolders(assets.string(), (root / "user").string()), PlatformIdentity());
    platform.SetUrlOpener(std::make_unique<RecordingOpener>(&opened));
    auto reporter = std::make_unique<Testing::RecordingCrashReporter>();
    // Taken before the move, since the pointer is empty afterwards. The reference stays valid
    // while the platform keeps the reporter.
    Testing::RecordingCrashReporter& crashes = *reporter;
    platform.SetCrashReporter(std::move(reporter));

    const std::string page = File(assets.string() + "/pages/privacy.html");
    EXPECT_TRUE(platform.OpenURL(page));
    EXPECT_FALSE(platform.OpenURL("javascript:alert(1)"));
    EXPECT_FALSE(platform.OpenURL(File((root / "secret.txt").string())));

    EXPECT_THAT(opened, ::testing::ElementsAre(page)) << "refused addresses never reach the browser";
    // One report for each refused address, in the order of the calls; the allowed page adds none.
    ASSERT_EQ(crashes.Errors.size(), 2u);
    EXPECT_EQ(crashes.Errors[0].Type, "LinkRefused");
    // The report quotes both the address and the policy's reason, so a refused link can be traced
    // from the report alone.
    EXPECT_EQ(crashes.Descriptions()[0],
              "OpenURL: refused to open \"javascript:alert(1)\": the scheme \"javascript\" is not opened");
}

TEST_F(LinkPolicyTest, ThePlatformLogsLinksUnlessTheAppPutTheBrowserIn) {
    Platform platform(DataFolders(assets.string(), (root / "user").string()), PlatformIdentity());
    auto reporter = std::make_unique<Testing::RecordingCrashReporter>();
    Testing::RecordingCrashReporter& crashes = *reporter;
    platform.SetCrashReporter(std::move(reporter));
    ::testing::internal::CaptureStderr();
    // No opener was set, so the address is written to stderr and the call still counts as a
    // success. The capture has to start before this call and ends when the text is fetched.
    EXPECT_TRUE(platform.OpenURL("https://example.org/"));
    EXPECT_THAT(::testing::internal::GetCapturedStderr(), ::testing::HasSubstr("https://example.org/"));
    EXPECT_TRUE(crashes.Errors.empty());
}

}  // namespace
}  // namespace Engine
