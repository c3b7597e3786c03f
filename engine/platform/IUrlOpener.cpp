/*
 * Two ways to hand on an address, through SDL or into the log.
 */
#include "engine/platform/IUrlOpener.h"

#include <SDL.h>

#include "engine/platform/Log.h"

namespace Engine {

bool SdlUrlOpener::Open(const std::string& url) noexcept {
    if (SDL_OpenURL(url.c_str()) == 0) return true;
    Log::Warning("cannot open " + url + ": " + SDL_GetError());
    return false;
}

// Returns true, so callers carry on as after a successful opening.
bool LoggingUrlOpener::Open(const std::string& url) noexcept {
    Log::Info("link (not opened without a window): " + url);
    return true;
}

}  // namespace Engine
