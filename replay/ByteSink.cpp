/*
 * Packs values for ByteSource to read back, every one through U8 or Append onto one growing
 * string.
 */
#include "replay/ByteSink.h"

#include <cstring>

namespace Kestrane::Replay {

void ByteSink::Fixed(uint64_t value, int bytes) {
    for (int index = 0; index < bytes; ++index) U8(static_cast<uint8_t>(value >> (8 * index)));
}

// 300 goes out as 0xAC 0x02: low seven bits first, high bit set on all but the last byte.
void ByteSink::Varint(uint64_t value) {
    while (value >= 0x80) {
        U8(static_cast<uint8_t>(value | 0x80));
        value >>= 7;
    }
    U8(static_cast<uint8_t>(value));
}

void ByteSink::SignedVarint(int64_t value) {
    Varint((static_cast<uint64_t>(value) << 1) ^ static_cast<uint64_t>(value >> 63));
}

void ByteSink::Float(float value) {
    uint32_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    Fixed(bits, 4);
}

void ByteSink::String(std::string_view text) {
    Varint(text.size());
    Append(text);
}

}  // namespace Kestrane::Replay
