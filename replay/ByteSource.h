#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

namespace Kestrane::Replay {

/// Reads what ByteSink wrote, never past the end: a read that does not fit throws Damaged with what
/// was being read, and so does a varint longer than 64 bits.
class ByteSource {
public:
    struct Damaged : std::runtime_error {
        using std::runtime_error::runtime_error;
    };

    explicit ByteSource(std::string_view bytes) : _bytes(bytes) {}

    uint8_t U8(const char* what);
    uint64_t Fixed(int bytes, const char* what);
    uint64_t Varint(const char* what);
    int64_t SignedVarint(const char* what);
    /// A varint that must not exceed `limit` (a count or a length read from the file).
    uint64_t Count(uint64_t limit, const char* what);
    float Float(const char* what);
    std::string String(size_t maxLength, const char* what);

    size_t Remaining() const { return _bytes.size() - _at; }

private:
    void Need(size_t count, const char* what) const;

    std::string_view _bytes;
    size_t _at = 0;
};

}  // namespace Kestrane::Replay
