#pragma once

#include <cstdint>
#include <span>

namespace Engine {

/// A source of random bytes. The game's shuffles draw from it one byte at a time; tests hand in
/// a source of fixed bytes to make those shuffles predictable.
class IRandomByteSource {
public:
    virtual ~IRandomByteSource() = default;

    /// Fills every byte of the span.
    virtual void Fill(std::span<uint8_t> bytes) = 0;

    uint8_t NextByte() {
        uint8_t byte = 0;
        Fill(std::span<uint8_t>(&byte, 1));
        return byte;
    }
};

}  // namespace Engine
