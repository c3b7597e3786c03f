#include "engine/platform/CryptoRandom.h"

#include <fcntl.h>
#include <sys/random.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>
#include <string>

namespace Engine {

void CryptoRandom::Fill(std::span<uint8_t> bytes) {
    if (!FillFromGetrandom(bytes)) {
        FillFromDevice(bytes);
    }
}

bool CryptoRandom::FillFromGetrandom(std::span<uint8_t> bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        ssize_t got = getrandom(bytes.data() + done, bytes.size() - done, 0);
        if (got < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;  // e.g. ENOSYS on an old kernel: the device file still works
        }
        done += static_cast<std::size_t>(got);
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
