#pragma once

#include "game/settings/GameFactorySettings.h"

/// The user's settings and counters ("gamesettings.json"). The initial values are the zero
/// defaults a missing file member keeps; a first start uses GameFilesStore::FirstStartSettings().
/// The inherited PolicyVersion is the version of the terms the player last accepted.
class GameSettings : public Kestrane::Settings::GameFactorySettings {
public:
    bool AudioEnable = false;
    int RunCount = 0;  // finished runs since the last interstitial ad
    bool TOSAccepted = false;
    bool ReviewComplete = false;
    int ReviewRunCount = 0;      // main-menu arrivals counted towards the next review request
    int ReviewRunCountNext = 0;  // arrival count at which the next review is requested

    bool operator==(const GameSettings&) const = default;
};
