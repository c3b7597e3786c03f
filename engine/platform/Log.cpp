/*
 * Writes each message as one line to stderr, passing its length because a string_view need not be
 * null-terminated.
 */
#include "engine/platform/Log.h"

#include <cstdio>

namespace Engine::Log {

void Info(std::string_view message) {
    std::fprintf(stderr, "%.*s\n", static_cast<int>(message.size()), message.data());
}

void Warning(std::string_view message) {
    std::fprintf(stderr, "warning: %.*s\n", static_cast<int>(message.size()), message.data());
}

}  // namespace Engine::Log
