#pragma once

#include <string>

#include "replay/ByteSink.h"
#include "replay/FrameClock.h"
#include "replay/Replay.h"

namespace Kestrane::Replay {

/// Builds a replay file in memory as the run goes: each frame is packed as it is added (a frame
/// without input and with the previous step is one byte), and Encode puts the header in front and
/// the session lines and the checksum behind. Nothing here touches a disk.
///
/// The file: the magic "KSTRPLAY", the format version (2 bytes), the body's length (8 bytes), the
/// body, the CRC-32 of the body (4 bytes). The body: the header's fields, the run's start frame, the
/// frame count, the frames, the session lines. Numbers are little-endian, varints LEB128.
class ReplayWriter {
public:
    static constexpr std::string_view Magic = "KSTRPLAY";
    static constexpr uint16_t FormatVersion = 1;

    void AddFrame(uint32_t ticks, const std::vector<Event>& events);
    uint64_t FrameCount() const { return _frameCount; }
    /// Bytes of the frames so far.
    size_t FramesSize() const { return _frames.Size(); }

    /// The whole file for the frames added so far (the writer can go on adding).
    std::string Encode(const Header& header, uint64_t runStartFrame,
                       const std::vector<std::string>& sessionLines) const;
    /// A recording written in one go (tests, tools).
    static std::string Encode(const Recording& recording);

private:
    void AddEvent(const Event& event);

    ByteSink _frames;
    uint64_t _frameCount = 0;
    uint32_t _lastTicks = FrameClock::HeadlessTicks;  // steps are written as changes from the last
};

}  // namespace Kestrane::Replay
