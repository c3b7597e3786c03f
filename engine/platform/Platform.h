#pragma once

#include <memory>
#include <utility>

#include "engine/platform/CryptoRandom.h"
#include "engine/platform/DataFolders.h"
#include "engine/platform/IAdsSdk.h"
#include "engine/platform/IAnalytics.h"
#include "engine/platform/ICrashReporter.h"
#include "engine/platform/IRandomByteSource.h"
#include "engine/platform/IStoreReview.h"
#include "engine/platform/IUrlOpener.h"
#include "engine/platform/LinkPolicy.h"
#include "engine/platform/LocalAnalytics.h"
#include "engine/platform/LocalCrashReporter.h"
#include "engine/platform/LocalStoreReview.h"
#include "engine/platform/Localization.h"
#include "engine/platform/PlatformIdentity.h"

namespace Engine {

/// What the game gets from the machine it runs on: its data folders, which platform it behaves
/// as, the crash-reporting and analytics services (local sinks by default), the ads SDK and the
/// store review (stand-ins by default), opening links, and a cryptographic random source. One per
/// application, made by the app before the runtime; tests make their own and may put recording
/// services in.
class Platform {
public:
    Platform(DataFolders folders, PlatformIdentity identity)
        : _folders(std::move(folders)),
          _identity(identity),
          _crashReporter(std::make_unique<LocalCrashReporter>(_folders.PersistentFolder())),
          _analytics(std::make_unique<LocalAnalytics>(_folders.PersistentFolder())),
          _random(std::make_unique<CryptoRandom>()),
          _storeReview(std::make_unique<LocalStoreReview>(identity)),
          _urlOpener(std::make_unique<LoggingUrlOpener>()) {}

    const DataFolders& Folders() const { return _folders; }
    const PlatformIdentity& Identity() const { return _identity; }
    ICrashReporter& CrashReporter() { return *_crashReporter; }
    IAnalytics& Analytics() { return *_analytics; }
    IRandomByteSource& CryptoRandomSource() { return *_random; }
    /// The localization package, made on first use from <read-only folder>/localization and the
    /// system's preferred languages.
    Engine::Localization& Localization() {
        if (!_localization) {
            _localization = std::make_unique<Engine::Localization>(
                _folders.ReadOnlyFolder() + "/localization", Engine::Localization::SystemPreferredLocales());
        }
        return *_localization;
    }
    /// The ads SDK: the house ads stand-in (LocalAdsSdk, set up by "houseads.json" of the read-only
    /// folder), made on first use, unless one was put in.
    IAdsSdk& Ads();
    IStoreReview& StoreReview() { return *_storeReview; }
    /// Opens `address` when LinkPolicy allows it (a web page, or a file inside the read-only
    /// folder); a refused address, or one the opener cannot hand over, is reported to the crash
    /// reporter as a non-fatal error. The opener logs the address unless the app put the system
    /// browser in (SdlUrlOpener), so headless runs and tests never start a browser.
    bool OpenURL(std::string_view address);
    LinkPolicy Links() const { return LinkPolicy(_folders.ReadOnlyFolder()); }

    /// Main thread, once a frame (the runtime calls it): completions of the services' asynchronous work.
    void RunMainThreadCallbacks() {
        if (_localization) _localization->RunCompletions();
        if (_ads) _ads->RunMainThreadWork();
        _storeReview->RunMainThreadWork();
    }

    void SetCrashReporter(std::unique_ptr<ICrashReporter> reporter) { _crashReporter = std::move(reporter); }
    void SetAnalytics(std::unique_ptr<IAnalytics> analytics) { _analytics = std::move(analytics); }
    void SetCryptoRandomSource(std::unique_ptr<IRandomByteSource> random) { _random = std::move(random); }
    void SetLocalization(std::unique_ptr<Engine::Localization> localization) {
        _localization = std::move(localization);
    }
    void SetAds(std::unique_ptr<IAdsSdk> ads) { _ads = std::move(ads); }
    void SetStoreReview(std::unique_ptr<IStoreReview> review) { _storeReview = std::move(review); }
    void SetUrlOpener(std::unique_ptr<IUrlOpener> opener) { _urlOpener = std::move(opener); }

private:
    DataFolders _folders;
    PlatformIdentity _identity;
    std::unique_ptr<ICrashReporter> _crashReporter;
    std::unique_ptr<IAnalytics> _analytics;
    std::unique_ptr<IRandomByteSource> _random;
    std::unique_ptr<Engine::Localization> _localization;
    std::unique_ptr<IStoreReview> _storeReview;
    std::unique_ptr<IUrlOpener> _urlOpener;
    // Last, so it goes first: it waits for its workers, which may still call into the game.
    std::unique_ptr<IAdsSdk> _ads;
};

}  // namespace Engine
