#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string_view>

#include "app/TrickCounter.h"
#include "engine/core/Component.h"
#include "engine/core/SpareMapNodes.h"
#include "game/Common.h"
#include "game/Subscription.h"

namespace Kestrane::App {

/// Counts what a run did for the session line: waypoints reached, pieces created and removed,
/// pickups taken by kind, tricks by kind, the seconds it was running, and whether the review was asked for
/// and an advertisement shown. It listens to the game's messages like any component and lives as long as its
/// scene, one run: when the end screen closes (at the end of that frame's updates, after the end screen has
/// counted the run) it calls `finished`, while everything is still there to read.
class SessionTally : public Engine::Component {
public:
    /// Called once, when the run's end screen has been closed.
    std::function<void(SessionTally&)> finished;

    /// Seconds of game time in state Running.
    double DriveSeconds() const { return _driveSeconds; }
    /// The game asked the store for a review while this scene was up (on android, the one platform
    /// with a store review; only the first request of a process has a flow to launch).
    bool ReviewRequested() const;
    /// The end screen showed an interstitial advertisement on its close.
    bool AdShown() const { return _adShown; }

    int Waypoints() const { return _waypoints; }
    /// Pieces the route has made (or kept from the world) and those it has removed again.
    int PiecesCreated() const;
    int PiecesRemoved() const;
    const std::map<Common::PowerUpType, int>& PowerUpsTaken() const { return _powerUps; }
    /// Pickups of one kind taken in this run.
    int Taken(Common::PowerUpType type) const;
    /// Roadside props the run has broken and seen removed: each pays its points once as it goes.
    static int PropsBroken();
    /// Tricks of the run by kind (see TrickCounter).
    const std::map<std::string, int>& Tricks() const { return _tricks.Counts(); }

    static std::string_view Name(Common::PowerUpType type);
    static std::string_view Name(ScoreType type);

    void Start() override;
    void Update() override;
    void LateUpdate() override;

private:
    /// Taken pickups announce themselves; the vehicle's own start-up battery message is no pickup.
    bool IsPickup(const std::shared_ptr<void>& sender) const;

    int _waypoints = 0;
    double _driveSeconds = 0;
    int _reviewsAtStart = 0;  // the review manager's requests when the scene came up
    bool _closed = false;     // the end screen's close went by this frame
    bool _reported = false;   // finished was called
    bool _adShown = false;
    std::map<Common::PowerUpType, int> _powerUps;
    Engine::SpareMapNodes<std::map<Common::PowerUpType, int>> _sparePowerUps;
    Subscription _textToken;  // all released when the tally goes
    Subscription _powerUpToken;
    Subscription _buttonToken;
    Subscription _driftToken;
    TrickCounter _tricks;
};

}  // namespace Kestrane::App
