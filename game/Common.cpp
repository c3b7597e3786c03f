#include "game/Common.h"

#include "engine/platform/Log.h"

#if defined(__APPLE__)
#include <TargetConditionals.h>
#endif

namespace Kestrane::Common {

namespace {

// The binary's own platform and build kind decide, not the platform the game is told to behave
// as: a desktop build exercising the phone paths still logs like a desktop build.
#if defined(NDEBUG)
constexpr bool kDebugBuild = false;
#else
constexpr bool kDebugBuild = true;
#endif

#if defined(__ANDROID__) || (defined(TARGET_OS_IOS) && TARGET_OS_IOS)
constexpr bool kMobileBuild = true;
#else
constexpr bool kMobileBuild = false;
#endif

}  // namespace

void DEBUG_LOG(std::string_view message) {
    if constexpr (DebugLogWrites(kDebugBuild, kMobileBuild)) {
        Engine::Log::Info(message);
    }
}

PowerUpType PowerUpTypeByRemoved(PowerUpType powerUpType) {
    switch (powerUpType) {
        case PowerUpType::PartFixRemoved:
            return PowerUpType::PartFix;
        case PowerUpType::BoostRemoved:
            return PowerUpType::Boost;
        default:
            return PowerUpType::None;
    }
}

}  // namespace Kestrane::Common
