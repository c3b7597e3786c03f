#pragma once

#include <memory>
#include <utility>

#include "engine/platform/CryptoRandom.h"
#include "engine/platform/DataFolders.h"
#include "engine/platform/IAnalytics.h"
#include "engine/platform/ICrashReporter.h"
#include "engine/platform/IRandomByteSource.h"
#include "engine/platform/LocalAnalytics.h"
#include "engine/platform/LocalCrashReporter.h"
#include "engine/platform/PlatformIdentity.h"

namespace Engine {

/// What the game gets from the machine it runs on: its data folders, which platform it behaves
/// as, the crash-reporting and analytics services (local sinks by default) and a cryptographic
/// random source. One per application, made by the app before the runtime; tests make their own
/// and may put recording services in.
class Platform {
public:
    Platform(DataFolders folders, PlatformIdentity identity)
        : _folders(std::move(folders)),
          _identity(identity),
          _crashReporter(std::make_unique<LocalCrashReporter>(_folders.PersistentFolder())),
          _analytics(std::make_unique<LocalAnalytics>(_folders.PersistentFolder())),
          _random(std::make_unique<CryptoRandom>()) {}

    const DataFolders& Folders() const { return _folders; }
    const PlatformIdentity& Identity() const { return _identity; }
    ICrashReporter& CrashReporter() { return *_crashReporter; }
    IAnalytics& Analytics() { return *_analytics; }
    IRandomByteSource& CryptoRandomSource() { return *_random; }

    void SetCrashReporter(std::unique_ptr<ICrashReporter> reporter) { _crashReporter = std::move(reporter); }
    void SetAnalytics(std::unique_ptr<IAnalytics> analytics) { _analytics = std::move(analytics); }
    void SetCryptoRandomSource(std::unique_ptr<IRandomByteSource> random) { _random = std::move(random); }

private:
    DataFolders _folders;
    PlatformIdentity _identity;
    std::unique_ptr<ICrashReporter> _crashReporter;
    std::unique_ptr<IAnalytics> _analytics;
    std::unique_ptr<IRandomByteSource> _random;
};

}  // namespace Engine
