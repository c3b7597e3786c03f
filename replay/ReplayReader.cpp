/*
 * Turns the bytes of a replay into a Recording or a one-line error. ReadFile checks the path and
 * size and loads the bytes; Read then works from the outside in: magic, format version, lengths,
 * checksum, and only then the body. ReadBody consumes one ByteSource in the order
 * ReplayWriter::Encode fills the body, so a field added, dropped or moved in one must change in
 * the other. Damage inside the body travels up as ByteSource::Damaged, which Read turns into the
 * error text.
 */
#include "replay/ReplayReader.h"

#include <fstream>
#include <sstream>

#include "replay/ByteSource.h"
#include "replay/Crc32.h"
#include "replay/FrameClock.h"
#include "replay/ReplayWriter.h"

namespace Kestrane::Replay {
namespace {

constexpr size_t PreambleBytes = ReplayWriter::Magic.size() + 2 + 8;
constexpr size_t ChecksumBytes = 4;
constexpr size_t MaxTextBytes = size_t{4} << 20;
constexpr uint64_t MaxPairs = 256;
constexpr uint64_t MaxEventsPerFrame = 1u << 16;

std::vector<std::pair<std::string, std::string>> ReadPairs(ByteSource& source, const char* what) {
    // The count is checked before it sizes the vector, so at most 256 empty pairs exist ahead of
    // the reads that fill them.
    std::vector<std::pair<std::string, std::string>> pairs(source.Count(MaxPairs, what));
    for (auto& [name, value] : pairs) {
        name = source.String(MaxTextBytes, what);
        value = source.String(MaxTextBytes, what);
    }
    return pairs;
}

Event ReadEvent(ByteSource& source) {
    // The tag splits as AddEvent packed it: 41 is kind 1 (KeyUp) and code 5. Three bits hold
    // exactly the eight kinds, so the cast below gives a named one for every tag; a ninth kind
    // would need another layout.
    const uint8_t tag = source.U8("an event");
    Event event;
    event.kind = static_cast<Event::Kind>(tag & 0x7u);
    event.code = static_cast<uint8_t>(tag >> 3);
    switch (event.kind) {
        case Event::Kind::PointerDown:
        case Event::Kind::PointerMove:
        case Event::Kind::PointerUp:
            event.pointerId = source.SignedVarint("a pointer event");
            event.x = source.Float("a pointer event");
            event.y = source.Float("a pointer event");
            break;
        case Event::Kind::Analog:
            event.x = source.Float("an axis event");
            break;
        case Event::Kind::ScreenSize:
            event.x = static_cast<float>(source.Count(1u << 16, "a screen size"));
            event.y = static_cast<float>(source.Count(1u << 16, "a screen size"));
            break;
        case Event::Kind::KeyDown:
        case Event::Kind::KeyUp:
        case Event::Kind::Session:
            break;
    }
    return event;
}

std::vector<Frame> ReadFrames(ByteSource& source) {
    // Each frame takes at least a byte, which bounds the count by what is left.
    std::vector<Frame> frames(source.Count(source.Remaining(), "the frame count"));
    // Must equal the writer's initial _lastTicks: a recording whose first step is 1000 ticks
    // stores no change for it.
    uint32_t ticks = FrameClock::HeadlessTicks;
    for (Frame& frame : frames) {
        // Bit 0 says that a step change follows, the rest is the event count: 5 means a change and
        // two events.
        const uint64_t head = source.Varint("a frame");
        if (head & 1u) {
            const int64_t changed = static_cast<int64_t>(ticks) + source.SignedVarint("a frame's step");
            if (changed < 0 || changed > FrameClock::MaxTicks)
                throw ByteSource::Damaged("a frame's step is out of range");
            ticks = static_cast<uint32_t>(changed);
        }
        frame.ticks = ticks;
        const uint64_t events = head >> 1;
        // An event takes at least its tag byte, so a count above the bytes left cannot be met.
        // Checked here because the reserve below would allocate for it.
        if (events > MaxEventsPerFrame || events > source.Remaining())
            throw ByteSource::Damaged("a frame's event count is out of range");
        frame.events.reserve(events);
        for (uint64_t index = 0; index < events; ++index) frame.events.push_back(ReadEvent(source));
    }
    return frames;
}

}  // namespace

Recording ReplayReader::ReadBody(std::string_view body) {
    ByteSource source(body);
    Recording recording;
    Header& header = recording.header;
    header.gameVersion = source.String(MaxTextBytes, "the game version");
    header.assetsHash = source.Fixed(8, "the assets' hash");
    header.platform = source.String(MaxTextBytes, "the platform");
    header.world = source.String(MaxTextBytes, "the world");
    header.vehicle = source.String(MaxTextBytes, "the vehicle");
    header.seed = source.Fixed(8, "the seed");
    header.settings = ReadPairs(source, "the settings");
    header.savedFiles = ReadPairs(source, "the saved files");
    recording.runStartFrame = source.Varint("the run's start frame");
    recording.frames = ReadFrames(source);
    // A line takes at least its length byte, so the bytes left bound how many there can be.
    recording.sessionLines.resize(source.Count(source.Remaining(), "the session lines"));
    for (std::string& line : recording.sessionLines) line = source.String(MaxTextBytes, "a session line");
    // Leftover bytes mean that the body and this reader disagree about the layout, even when the
    // checksum matches.
    if (source.Remaining() != 0) throw ByteSource::Damaged("its body has bytes after its end");
    return recording;
}

ReplayReader::Result ReplayReader::Read(std::string_view bytes) {
    Result result;
    if (bytes.substr(0, ReplayWriter::Magic.size()) != ReplayWriter::Magic) {
        result.error = "is not a Kestrane replay";
        return result;
    }
    if (bytes.size() < PreambleBytes) {
        result.error = "is truncated (it ends inside its first " + std::to_string(PreambleBytes) + " bytes)";
        return result;
    }
    ByteSource preamble(bytes.substr(ReplayWriter::Magic.size()));
    const auto version = static_cast<uint16_t>(preamble.Fixed(2, "the format version"));
    // Judged before the length and the checksum, so a replay of another format is named as such
    // and not called damaged.
    if (version != ReplayWriter::FormatVersion) {
        result.error = "is a replay of format " + std::to_string(version) + ", made by " +
                       (version > ReplayWriter::FormatVersion ? "a newer" : "an older") +
                       " build; this one plays format " + std::to_string(ReplayWriter::FormatVersion);
        return result;
    }
    const uint64_t bodyBytes = preamble.Fixed(8, "the body's length");
    const uint64_t available = bytes.size() - PreambleBytes;
    // The first test keeps the sum from wrapping: a body length of 2^64 - 4 would make it 0, and
    // the second test would find nothing missing.
    if (bodyBytes > MaxFileBytes || available < bodyBytes + ChecksumBytes) {
        result.error = "is truncated (" + std::to_string(bytes.size()) + " of " +
                       std::to_string(PreambleBytes + bodyBytes + ChecksumBytes) + " bytes)";
        return result;
    }
    if (available > bodyBytes + ChecksumBytes) {
        result.error = "is damaged (it has bytes after its end)";
        return result;
    }
    const std::string_view body = bytes.substr(PreambleBytes, bodyBytes);
    ByteSource trailer(bytes.substr(PreambleBytes + bodyBytes));
    // The total length is known to be exact by now, so these four bytes are there. The checksum
    // covers the body alone.
    if (trailer.Fixed(4, "the checksum") != Crc32(body)) {
        result.error = "is damaged (its checksum does not match its contents)";
        return result;
    }
    try {
        // Assigned only once ReadBody returns, so after damage the recording stays empty and Ok()
        // is false.
        result.recording = ReadBody(body);
    } catch (const ByteSource::Damaged& damage) {
        result.error = std::string("is damaged (") + damage.what() + ")";
    }
    return result;
}

ReplayReader::Result ReplayReader::ReadFile(const std::filesystem::path& path) {
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error)) {
        Result result;
        result.error = std::filesystem::exists(path, error) ? "is not a file" : "does not exist";
        return result;
    }
    if (std::filesystem::file_size(path, error) > MaxFileBytes) {
        Result result;
        result.error = "is too large for a replay";
        return result;
    }
    std::ifstream stream(path, std::ios::binary);
    std::stringstream bytes;
    bytes << stream.rdbuf();
    if (!stream && !stream.eof()) {
        Result result;
        result.error = "cannot be read";
        return result;
    }
    // The view into this temporary string is good only for the call; the recording keeps copies of
    // its texts.
    return Read(bytes.str());
}

}  // namespace Kestrane::Replay
