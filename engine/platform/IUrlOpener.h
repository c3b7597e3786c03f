#pragma once

#include <string>

namespace Engine {

/// Hands a checked address to whatever shows it: the system browser, or a log line.
class IUrlOpener {
public:
    virtual ~IUrlOpener() = default;
    /// False when the address could not be handed over.
    virtual bool Open(const std::string& url) noexcept = 0;
};

/// Opens addresses in the system browser (SDL_OpenURL).
class SdlUrlOpener : public IUrlOpener {
public:
    bool Open(const std::string& url) noexcept override;
};

/// Writes the address to the platform log instead of opening it: headless runs never start a browser.
class LoggingUrlOpener : public IUrlOpener {
public:
    bool Open(const std::string& url) noexcept override;
};

}  // namespace Engine
