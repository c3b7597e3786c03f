#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <string>

#include "tests/support/TempFolder.h"

namespace {

/// The windowed game started where there is no display: it must say so in one line, point to the
/// headless mode and fail, not run invisibly.
TEST(NoDisplay, TheGameSaysSoInOneLineAndPointsToHeadless) {
    const Engine::Testing::TempFolder dataDir("kestrane-no-display");
    const std::string command = "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER " +
                                std::string(KESTRANE_GAME_BINARY) + " --frames 5 --data-dir " +
                                dataDir.String() + " 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::string out;
    std::array<char, 1024> buffer;
    while (size_t read = fread(buffer.data(), 1, buffer.size(), pipe)) out.append(buffer.data(), read);
    const int status = pclose(pipe);

    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 1) << out;
    ASSERT_FALSE(out.empty());
    EXPECT_EQ(out.find('\n'), out.size() - 1) << "one line: " << out;
    EXPECT_NE(out.find("no display"), std::string::npos) << out;
    EXPECT_NE(out.find("--headless"), std::string::npos) << out;
}

}  // namespace
