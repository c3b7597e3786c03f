#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace Kestrane::Replay {

/// Appends the replay file's little-endian numbers, varints and strings to a byte string.
class ByteSink {
public:
    void U8(uint8_t value) { _bytes.push_back(static_cast<char>(value)); }
    void Fixed(uint64_t value, int bytes);
    void Varint(uint64_t value);
    /// Signed numbers zigzagged, so small negative ones stay short.
    void SignedVarint(int64_t value);
    void Float(float value);
    void String(std::string_view text);
    void Append(std::string_view bytes) { _bytes.append(bytes); }

    const std::string& Bytes() const { return _bytes; }
    std::string Take() { return std::move(_bytes); }
    size_t Size() const { return _bytes.size(); }

private:
    std::string _bytes;
};

}  // namespace Kestrane::Replay
