/*
 * Creates the ads SDK on first request and opens links only after the link policy has allowed
 * them.
 */
#include "engine/platform/Platform.h"

#include <string>

#include "engine/platform/LocalAdsSdk.h"

namespace Engine {

IAdsSdk& Platform::Ads() {
    // An SDK already put in through SetAds is kept, and houseads.json is then not read here.
    if (!_ads) {
        _ads = std::make_unique<LocalAdsSdk>(
            _identity, HouseAdsSettings::Read(_folders.ReadOnlyFolder() + "/houseads.json"));
    }
    return *_ads;
}

bool Platform::OpenURL(std::string_view address) {
    // The policy runs before the opener; its refusal is recorded as LinkRefused, an opener's
    // failure as LinkFailed.
    LinkPolicy::Verdict verdict = Links().Check(address);
    if (!verdict.allowed) {
        _crashReporter->RecordError("refused to open \"" + std::string(address) + "\": " + verdict.reason,
                                    "LinkRefused", "OpenURL");
        return false;
    }
    if (_urlOpener->Open(std::string(address))) return true;
    _crashReporter->RecordError("could not open \"" + std::string(address) + "\"", "LinkFailed", "OpenURL");
    return false;
}

}  // namespace Engine
