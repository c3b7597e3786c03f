/*
 * Packs frames into a byte string as they arrive and wraps them into a file on demand. AddFrame
 * fills _frames and counts in _frameCount; Encode copies both in between the header's fields and
 * the session lines and changes neither, so it can run between any two frames. Steps are stored as
 * differences from _lastTicks, so frames must be added in playing order.
 */
#include "replay/ReplayWriter.h"

#include <algorithm>
#include <cmath>

#include "replay/Crc32.h"

namespace Kestrane::Replay {
namespace {

void WritePairs(ByteSink& sink, const std::vector<std::pair<std::string, std::string>>& pairs) {
    sink.Varint(pairs.size());
    for (const auto& [name, value] : pairs) {
        sink.String(name);
        sink.String(value);
    }
}

}  // namespace

void ReplayWriter::AddFrame(uint32_t ticks, const std::vector<Event>& events) {
    const bool stepChanged = ticks != _lastTicks;
    // A first frame of 1000 ticks without input is the single byte 0. A next one of 1010 ticks
    // with two events starts with 5, then 20, the zigzag of 10.
    _frames.Varint((static_cast<uint64_t>(events.size()) << 1) | (stepChanged ? 1u : 0u));
    if (stepChanged) _frames.SignedVarint(static_cast<int64_t>(ticks) - static_cast<int64_t>(_lastTicks));
    _lastTicks = ticks;
    for (const Event& event : events) AddEvent(event);
    ++_frameCount;
}

// Five bits leave room for codes 0 to 31. ReadEvent expects the same fields for each kind, so the
// two switches must change together.
void ReplayWriter::AddEvent(const Event& event) {
    // The kind in the low three bits, the key or axis code in the high five.
    _frames.U8(static_cast<uint8_t>(static_cast<uint8_t>(event.kind) | (event.code << 3)));
    switch (event.kind) {
        case Event::Kind::PointerDown:
        case Event::Kind::PointerMove:
        case Event::Kind::PointerUp:
            _frames.SignedVarint(event.pointerId);
            _frames.Float(event.x);
            _frames.Float(event.y);
            break;
        case Event::Kind::Analog:
            _frames.Float(event.x);
            break;
        case Event::Kind::ScreenSize:
            // Rounded to whole pixels, negatives as 0: 1079.6 comes back as 1080.
            _frames.Varint(static_cast<uint64_t>(std::lround(std::max(event.x, 0.0f))));
            _frames.Varint(static_cast<uint64_t>(std::lround(std::max(event.y, 0.0f))));
            break;
        case Event::Kind::KeyDown:
        case Event::Kind::KeyUp:
        case Event::Kind::Session:
            break;
    }
}

std::string ReplayWriter::Encode(const Header& header, uint64_t runStartFrame,
                                 const std::vector<std::string>& sessionLines) const {
    // Built apart from the file, because its length goes in front of it and the checksum covers
    // nothing else.
    ByteSink body;
    body.String(header.gameVersion);
    body.Fixed(header.assetsHash, 8);
    body.String(header.platform);
    body.String(header.world);
    body.String(header.vehicle);
    body.Fixed(header.seed, 8);
    WritePairs(body, header.settings);
    WritePairs(body, header.savedFiles);
    body.Varint(runStartFrame);
    body.Varint(_frameCount);
    body.Append(_frames.Bytes());
    body.Varint(sessionLines.size());
    for (const std::string& line : sessionLines) body.String(line);

    ByteSink file;
    file.Append(Magic);
    file.Fixed(FormatVersion, 2);
    file.Fixed(body.Size(), 8);
    file.Append(body.Bytes());
    file.Fixed(Crc32(body.Bytes()), 4);
    return file.Take();
}

std::string ReplayWriter::Encode(const Recording& recording) {
    ReplayWriter writer;
    for (const Frame& frame : recording.frames) writer.AddFrame(frame.ticks, frame.events);
    return writer.Encode(recording.header, recording.runStartFrame, recording.sessionLines);
}

}  // namespace Kestrane::Replay
