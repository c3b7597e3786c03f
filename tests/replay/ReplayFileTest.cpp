/*
 * Verifies that a recording survives being written and read back, and that bytes which are not a
 * complete, intact replay are refused with a message and never half understood. Most tests start
 * from one sample recording, encode it, and then cut, extend or alter the bytes before handing
 * them to the reader. The layout they rely on is a magic text, two bytes of format, eight bytes of
 * body length, the body, and a four-byte checksum over the body. A refusal comes back as the
 * result's error text, not as an exception.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "replay/Crc32.h"
#include "replay/ReplayReader.h"
#include "replay/ReplayWriter.h"

namespace {

using Kestrane::Replay::Event;
using Kestrane::Replay::FrameClock;
using Kestrane::Replay::Recording;
using Kestrane::Replay::ReplayReader;
using Kestrane::Replay::ReplayWriter;

/// A small recording with every kind of event and steps that change, as a window's do.
Recording SampleRecording() {
    // Values are chosen at the edges: the largest unsigned and signed 64-bit numbers, a pointer id
    // of -1, negative coordinates, a step of 0 and one of MaxTicks, and frames with no events. A
    // field stored too narrow or without its sign would not compare equal after reading.
    Recording recording;
    recording.header = {"0.1.0",
                        0x0123456789ABCDEFull,
                        "android",
                        "Glacier",
                        "Buggy",
                        18446744073709551615ull,
                        {{"battery", "off"}},
                        {{"gamesettings.json", "{\"TOSAccepted\":true}"}}};
    recording.runStartFrame = 2;
    recording.frames = {
        {FrameClock::HeadlessTicks, {}},
        {FrameClock::HeadlessTicks, {{Event::Kind::ScreenSize, 0, 0, 1280, 720}, {Event::Kind::KeyDown, 2}}},
        {1012,
         {{Event::Kind::PointerDown, 0, 1, 100.25f, 33.5f}, {Event::Kind::PointerMove, 0, -1, 1.0f, -2.0f}}},
        {998,
         {{Event::Kind::PointerUp, 0, 9223372036854775807ll, 0, 0}, {Event::Kind::Analog, 1, 0, -0.75f}}},
        {0, {{Event::Kind::KeyUp, 12}, {Event::Kind::Session}, {Event::Kind::Session, 1}}},
        {FrameClock::MaxTicks, {}},
    };
    recording.sessionLines = {"{\"score\":12}", "{\"score\":0,\"reason\":\"cut\"}"};
    return recording;
}

// Overwrites bytes in place, so the length stays the same and everything behind them keeps its
// position. It works on its own copy, which leaves the caller's bytes as they were. `at` must lie
// within the string, or replace throws.
std::string Replaced(std::string bytes, size_t at, std::string_view with) {
    bytes.replace(at, with.size(), with);
    return bytes;
}

TEST(ReplayFileTest, WhatIsWrittenReadsBackTheSame) {
    const Recording recording = SampleRecording();
    ReplayReader::Result read = ReplayReader::Read(ReplayWriter::Encode(recording));
    // Stops the test here on a failed read, because the next line dereferences the recording.
    ASSERT_TRUE(read.Ok()) << read.error;
    EXPECT_EQ(*read.recording, recording);
}

TEST(ReplayFileTest, AFrameWithoutInputAtTheHeadlessStepTakesOneByte) {
    ReplayWriter writer;
    // All 18000 steps are equal, the first included, and each takes one byte.
    for (int frame = 0; frame < 18000; ++frame) writer.AddFrame(FrameClock::HeadlessTicks, {});
    EXPECT_EQ(writer.FramesSize(), 18000u) << "five minutes of a headless run without input";
    // A changed step takes two bytes, hence 18000 + 2.
    writer.AddFrame(FrameClock::HeadlessTicks + 3, {});
    EXPECT_EQ(writer.FramesSize(), 18002u) << "a step a few ticks off the last costs one more byte";
}

TEST(ReplayFileTest, FileThatIsNotAWholeReplayOfThisFormatIsRefusedWithOneLine) {
    const std::string good = ReplayWriter::Encode(SampleRecording());
    // Where the body starts: 8 bytes of magic, 2 of format and 8 of length make the 18 bytes named
    // in the truncation message.
    const size_t body = ReplayWriter::Magic.size() + 2 + 8;
    std::string flipped = good;
    // Flips one bit inside the body and leaves magic, format and length intact, so the checksum is
    // the only thing that can notice.
    flipped[body + 20] = static_cast<char>(flipped[body + 20] ^ 0x10);
    struct Case {
        const char* name;
        std::string bytes;
        const char* error;
    };
    // Each case spoils one thing. The format and the length are stored with the low byte first, so
    // "\x02\x00" is format 2, and the huge length is 2^63 - 1, which must be reported as too long
    // and not wrap round in the arithmetic. Bytes that contain zeros are given with an explicit
    // count, since a plain literal would end at the first zero.
    const Case cases[] = {
        {"empty", "", "is not a Kestrane replay"},
        {"a settings file", "{\"TOSAccepted\":true}", "is not a Kestrane replay"},
        {"only the magic", std::string(ReplayWriter::Magic),
         "is truncated (it ends inside its first 18 bytes)"},
        {"a newer format", Replaced(good, 8, std::string("\x02\x00", 2)),
         "is a replay of format 2, made by a newer build; this one plays format 1"},
        {"an older format", Replaced(good, 8, std::string("\x00\x00", 2)),
         "is a replay of format 0, made by an older build; this one plays format 1"},
        {"cut in the frames", good.substr(0, good.size() / 2), "is truncated ("},
        {"cut before the checksum", good.substr(0, good.size() - 1), "is truncated ("},
        {"a byte more", good + "x", "is damaged (it has bytes after its end)"},
        {"a flipped bit", flipped, "is damaged (its checksum does not match its contents)"},
        {"a huge length", Replaced(good, 10, std::string("\xff\xff\xff\xff\xff\xff\xff\x7f", 8)),
         "is truncated ("},
    };
    for (const Case& test : cases) {
        ReplayReader::Result read = ReplayReader::Read(test.bytes);
        EXPECT_FALSE(read.Ok()) << test.name;
        // Tests only how the error begins, so the truncation cases need not repeat the byte counts
        // that follow the bracket.
        EXPECT_EQ(read.error.rfind(test.error, 0), 0u) << test.name << ": " << read.error;
        EXPECT_EQ(read.error.find('\n'), std::string::npos) << test.name;
    }
}

TEST(ReplayFileTest, BodyThatPassesItsChecksumButDoesNotParseIsDamaged) {
    // A writer of another program could get the checksum right and the contents wrong.
    Recording recording = SampleRecording();
    std::string bytes = ReplayWriter::Encode(recording);
    const size_t preamble = ReplayWriter::Magic.size() + 2 + 8;
    // Takes out the body alone: the 18 bytes before it and the 4 checksum bytes after it are left
    // off.
    std::string body = bytes.substr(preamble, bytes.size() - preamble - 4);
    // Each byte gives its low seven bits to the length, and the high bit of the first says that
    // another follows: 127 + 127 × 128 = 16383. Both bytes replace existing ones, so the body
    // length in the preamble still holds.
    body[0] = '\xff';  // the game version's length (16383) now runs past the end
    body[1] = '\x7f';
    std::string forged = bytes.substr(0, preamble) + body;
    // Calculated after the change and over the body only, so the checksum matches and the reader
    // gets as far as parsing.
    const uint32_t crc = Kestrane::Replay::Crc32(body);
    // Appends the checksum low byte first, the order in which the reader expects it.
    for (int index = 0; index < 4; ++index) forged.push_back(static_cast<char>(crc >> (8 * index)));
    ReplayReader::Result read = ReplayReader::Read(forged);
    EXPECT_FALSE(read.Ok());
    EXPECT_EQ(read.error, "is damaged (the game version runs past the end)");
}

TEST(ReplayFileTest, EveryCutOfAFileIsRefusedNotMisread) {
    const std::string good = ReplayWriter::Encode(SampleRecording());
    // Tries every length from 0 up to one byte short of the whole file, so no field boundary can
    // pass for the end of a shorter recording.
    for (size_t length = 0; length < good.size(); ++length) {
        ReplayReader::Result read = ReplayReader::Read(std::string_view(good).substr(0, length));
        EXPECT_FALSE(read.Ok()) << length;
        EXPECT_FALSE(read.error.empty()) << length;
    }
}

// Both problems come back as error text in the same kind of result as a damaged file, so a caller
// has one way of handling them all.
TEST(ReplayFileTest, MissingFileOrAFolderIsRefused) {
    EXPECT_EQ(ReplayReader::ReadFile("/nonexistent/run.kreplay").error, "does not exist");
    EXPECT_EQ(ReplayReader::ReadFile("/tmp").error, "is not a file");
}

}  // namespace
