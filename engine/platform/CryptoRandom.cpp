#include "engine/platform/CryptoRandom.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <stdexcept>
#include <string>

namespace Engine {

void CryptoRandom::Fill(std::span<uint8_t> bytes) {
    if (!FillFromGetentropy(bytes)) {
        FillFromDevice(bytes);
    }
}

bool CryptoRandom::FillFromGetentropy(std::span<uint8_t> bytes) {
    // getentropy is the portable call (Linux's C library, the BSDs, macOS, the browser build's C
    // library); it hands out at most 256 bytes at a time.
    constexpr std::size_t MaxPerCall = 256;
    for (std::size_t done = 0; done < bytes.size();) {
        const std::size_t chunk = std::min(MaxPerCall, bytes.size() - done);
        if (getentropy(bytes.data() + done, chunk) != 0) {
            return false;  // e.g. ENOSYS on an old kernel: the device file still works
        }
        done += chunk;
    }
    return true;
}

void CryptoRandom::FillFromDevice(std::span<uint8_t> bytes) {
    int fd = open("/dev/urandom", O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        throw std::runtime_error(std::string("no random source: /dev/urandom: ") + std::strerror(errno));
    }
    std::size_t done = 0;
    while (done < bytes.size()) {
        ssize_t got = read(fd, bytes.data() + done, bytes.size() - done);
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got <= 0) {
            std::string reason = got == 0 ? "unexpected end of file" : std::strerror(errno);
            close(fd);
            throw std::runtime_error("no random source: /dev/urandom: " + reason);
        }
        done += static_cast<std::size_t>(got);
    }
    close(fd);
}

}  // namespace Engine
