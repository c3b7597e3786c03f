/*
 * Decodes a byte view from front to back: each read checks that its bytes are there and moves _at
 * past them, so values must be read in the order they were written. The view owns nothing; its
 * bytes must outlive the source.
 */
#include "replay/ByteSource.h"

#include <cstring>

namespace Kestrane::Replay {

void ByteSource::Need(size_t count, const char* what) const {
    // Compared with what is left, since _at + count could wrap for a huge count.
    if (count > Remaining()) throw Damaged(std::string(what) + " runs past the end");
}

uint8_t ByteSource::U8(const char* what) {
    Need(1, what);
    return static_cast<uint8_t>(_bytes[_at++]);
}

uint64_t ByteSource::Fixed(int bytes, const char* what) {
    Need(static_cast<size_t>(bytes), what);
    uint64_t value = 0;
    for (int index = 0; index < bytes; ++index)
        value |= static_cast<uint64_t>(static_cast<uint8_t>(_bytes[_at++])) << (8 * index);
    return value;
}

uint64_t ByteSource::Varint(const char* what) {
    uint64_t value = 0;
    // Ten bytes at shifts 0 to 63 cover 64 bits; a tenth that still announces another ends in the
    // throw.
    for (int shift = 0; shift < 64; shift += 7) {
        const uint8_t byte = U8(what);
        value |= static_cast<uint64_t>(byte & 0x7Fu) << shift;
        if (!(byte & 0x80u)) return value;
    }
    throw Damaged(std::string(what) + " is not a number");
}

int64_t ByteSource::SignedVarint(const char* what) {
    const uint64_t zigzag = Varint(what);
    // Bit 0 is the sign: 1 gives -1, 2 gives 1 and 3 gives -2.
    return static_cast<int64_t>(zigzag >> 1) ^ -static_cast<int64_t>(zigzag & 1);
}

uint64_t ByteSource::Count(uint64_t limit, const char* what) {
    const uint64_t value = Varint(what);
    if (value > limit) throw Damaged(std::string(what) + " is out of range");
    return value;
}

float ByteSource::Float(const char* what) {
    const auto bits = static_cast<uint32_t>(Fixed(4, what));
    float value = 0;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

std::string ByteSource::String(size_t maxLength, const char* what) {
    const size_t length = Count(maxLength, what);
    // Must precede the copy: substr would silently shorten it, and _at would pass the end.
    Need(length, what);
    std::string text(_bytes.substr(_at, length));
    _at += length;
    return text;
}

}  // namespace Kestrane::Replay
