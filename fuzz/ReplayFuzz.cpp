// Replay files read from any bytes: each is refused with a line saying why, or read, and a
// recording that was read writes a file that reads back as the same recording (compared by its
// bytes: the reader takes over-long varints, and a NaN is never equal to itself). The bytes are
// also tried as a body wrapped in a right preamble and checksum, so the body's reader is reached.
#include "replay/ByteSink.h"
#include "replay/Crc32.h"
#include "replay/ReplayReader.h"
#include "replay/ReplayWriter.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

using Kestrane::Replay::ReplayReader;
using Kestrane::Replay::ReplayWriter;

void ReadAndRoundTrip(std::string_view bytes) {
    ReplayReader::Result read = ReplayReader::Read(bytes);
    if (!read.Ok()) {
        if (read.error.empty()) std::abort();  // a refusal the player could not understand
        return;
    }
    const std::string written = ReplayWriter::Encode(*read.recording);
    ReplayReader::Result again = ReplayReader::Read(written);
    if (!again.Ok() || ReplayWriter::Encode(*again.recording) != written) std::abort();  // misread
}

std::string Wrapped(std::string_view body) {
    Kestrane::Replay::ByteSink file;
    file.Append(ReplayWriter::Magic);
    file.Fixed(ReplayWriter::FormatVersion, 2);
    file.Fixed(body.size(), 8);
    file.Append(body);
    file.Fixed(Kestrane::Replay::Crc32(body), 4);
    return file.Take();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view bytes(reinterpret_cast<const char*>(data), size);
    ReadAndRoundTrip(bytes);
    ReadAndRoundTrip(Wrapped(bytes));
    return 0;
}
