/*
 * Turns the command line into options and hands them to the headless or the windowed runner, whose
 * result is the exit code. Arguments that fail to parse give 2, and an exception while running
 * gives 1.
 */
#include <chrono>
#include <cstdio>
#include <exception>
#include <string>
#include <vector>

#include "app/AppOptions.h"
#include "app/HeadlessRunner.h"
#include "app/WindowedGame.h"

int main(int argc, char** argv) {
    using Kestrane::App::AppOptions;
    // Read before parsing so that it counts too, but stored afterwards, because Parse's result
    // replaces the whole object.
    const auto started = std::chrono::steady_clock::now();
    AppOptions options;
    try {
        options = AppOptions::Parse(std::vector<std::string>(argv + 1, argv + argc));
        options.startedAt = started;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "kestrane: %s\n", error.what());
        return 2;
    }
    if (options.help) {
        std::printf("%s", AppOptions::HelpText().c_str());
        return 0;
    }
    if (options.version) {
        std::printf("kestrane %s\n", KESTRANE_VERSION);
        return 0;
    }
    try {
        return options.headless ? Kestrane::App::RunHeadless(options) : Kestrane::App::RunWindowed(options);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "kestrane: %s\n", error.what());
        return 1;
    }
}
