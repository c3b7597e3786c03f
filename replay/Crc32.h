#pragma once

#include <cstdint>
#include <string_view>

namespace Kestrane::Replay {

/// The CRC-32 of zip and PNG (reflected polynomial 0xEDB88320), which catches every burst of
/// damage up to 32 bits and nearly all longer ones.
uint32_t Crc32(std::string_view bytes);

}  // namespace Kestrane::Replay
