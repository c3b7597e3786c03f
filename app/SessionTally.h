#pragma once

#include <map>
#include <memory>
#include <string_view>

#include "engine/core/Component.h"
#include "game/Common.h"
#include "game/Subscription.h"

namespace Kestrane::App {

/// Counts what a run did on the track for the session line: waypoints reached, pieces created
/// and removed, and pickups taken by kind. It listens to the game's messages like any component.
class SessionTally : public Engine::Component {
public:
    int Waypoints() const { return _waypoints; }
    /// Pieces the route has made (or kept from the world) and those it has removed again.
    int PiecesCreated() const;
    int PiecesRemoved() const;
    const std::map<Common::PowerUpType, int>& PowerUpsTaken() const { return _powerUps; }

    static std::string_view Name(Common::PowerUpType type);
    static std::string_view Name(ScoreType type);

    void Start() override;

private:
    /// Taken pickups announce themselves; the vehicle's own start-up battery message is no pickup.
    bool IsPickup(const std::shared_ptr<void>& sender) const;

    int _waypoints = 0;
    std::map<Common::PowerUpType, int> _powerUps;
    Subscription _textToken;  // both released when the tally goes
    Subscription _powerUpToken;
};

}  // namespace Kestrane::App
