#pragma once

#include "engine/platform/IRandomByteSource.h"

namespace Engine {

/// The operating system's cryptographic random bytes (getentropy(3), /dev/urandom where that
/// call is missing). Not seedable by design: use Engine::Random for repeatable draws.
class CryptoRandom : public IRandomByteSource {
public:
    /// Throws std::runtime_error only if the system has no random source at all, which would
    /// make a silent fallback to predictable bytes worse than stopping.
    void Fill(std::span<uint8_t> bytes) override;

private:
    static bool FillFromGetentropy(std::span<uint8_t> bytes);
    static void FillFromDevice(std::span<uint8_t> bytes);
};

}  // namespace Engine
