// Replay files read from any bytes: each is refused with a line saying why, or read, and a
// recording that was read writes a file that reads back as the same recording (compared by its
// bytes: the reader takes over-long varints, and a NaN is never equal to itself).
#include "replay/ReplayReader.h"
#include "replay/ReplayWriter.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view bytes(reinterpret_cast<const char*>(data), size);
    Kestrane::Replay::ReplayReader::Result read = Kestrane::Replay::ReplayReader::Read(bytes);
    if (!read.Ok()) {
        if (read.error.empty()) std::abort();  // a refusal the player could not understand
        return 0;
    }
    using Kestrane::Replay::ReplayWriter;
    const std::string written = ReplayWriter::Encode(*read.recording);
    Kestrane::Replay::ReplayReader::Result again = Kestrane::Replay::ReplayReader::Read(written);
    if (!again.Ok() || ReplayWriter::Encode(*again.recording) != written) std::abort();  // misread
    return 0;
}
