/*
 * Computes the checksum a byte at a time from a 256-entry table built at compile time.
 */
#include "replay/Crc32.h"

#include <array>

namespace Kestrane::Replay {
namespace {

constexpr std::array<uint32_t, 256> MakeTable() {
    std::array<uint32_t, 256> table{};
    for (uint32_t index = 0; index < 256; ++index) {
        uint32_t value = index;
        // Eight one-bit steps: index 128 shifts down to 1 in seven, and the eighth gives
        // 0xEDB88320.
        for (int bit = 0; bit < 8; ++bit) value = (value & 1u) ? 0xEDB88320u ^ (value >> 1) : value >> 1;
        table[index] = value;
    }
    return table;
}

constexpr std::array<uint32_t, 256> Table = MakeTable();

}  // namespace

uint32_t Crc32(std::string_view bytes) {
    // The register starts and ends inverted; empty input gives 0.
    uint32_t crc = 0xFFFFFFFFu;
    for (char byte : bytes) crc = Table[(crc ^ static_cast<uint8_t>(byte)) & 0xFFu] ^ (crc >> 8);
    return crc ^ 0xFFFFFFFFu;
}

}  // namespace Kestrane::Replay
