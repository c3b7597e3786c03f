/*
 * Formats sixteen random bytes as GUID text, after fixing the version and variant bits.
 */
#include "terrain/TrackGuid.h"

#include <cstdint>
#include <cstdio>

#include "engine/core/Runtime.h"

namespace Kestrane::Terrain {

std::string NewGuid(Engine::Runtime& runtime) {
    uint8_t bytes[16];
    runtime.Platform().CryptoRandomSource().Fill(bytes);
    // Only the high four bits are replaced: 0xAB becomes 0x4B.
    bytes[6] = static_cast<uint8_t>((bytes[6] & 0x0F) | 0x40);  // version 4: random
    bytes[8] = static_cast<uint8_t>((bytes[8] & 0x3F) | 0x80);  // the standard variant
    std::string text;
    // Two digits plus the terminating null that snprintf writes.
    char digits[3];
    for (int i = 0; i < 16; ++i) {
        if (i == 4 || i == 6 || i == 8 || i == 10) text += '-';
        std::snprintf(digits, sizeof digits, "%02x", bytes[i]);
        text += digits;
    }
    return text;
}

}  // namespace Kestrane::Terrain
