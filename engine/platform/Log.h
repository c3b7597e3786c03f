#pragma once

#include <string_view>

namespace Engine::Log {

/// A diagnostic line to the platform log (standard error on desktop).
void Info(std::string_view message);
/// A warning line to the platform log; used for bad data that falls back to a default.
void Warning(std::string_view message);

}  // namespace Engine::Log
