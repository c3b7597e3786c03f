#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "replay/Replay.h"

namespace Kestrane::Replay {

/// Reads a replay file, or says in one line why it will not: not a replay at all, a format this
/// build does not play (older or newer), cut short, or damaged. A file is never half read: its
/// checksum is checked before anything in it is believed, and every count and length is bounded by
/// what the file can hold, so no input makes the reader crash or allocate without limit.
class ReplayReader {
public:
    /// Replay files above this are refused unread (a five-minute run takes tens of kilobytes).
    static constexpr size_t MaxFileBytes = size_t{64} << 20;

    struct Result {
        std::optional<Recording> recording;
        std::string error;  // "is not a Kestrane replay", ...: completes "FILE ..." for the player
        bool Ok() const { return recording.has_value(); }
    };

    static Result Read(std::string_view bytes);
    static Result ReadFile(const std::filesystem::path& path);

private:
    static Recording ReadBody(std::string_view body);
};

}  // namespace Kestrane::Replay
