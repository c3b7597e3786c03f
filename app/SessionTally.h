#pragma once

#include <map>
#include <memory>
#include <string_view>

#include "engine/core/Component.h"
#include "game/Common.h"
#include "messenger/GameMessageSubscriptionToken.h"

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
    void OnDestroy() override;

private:
    int _waypoints = 0;
    std::map<Common::PowerUpType, int> _powerUps;
    std::shared_ptr<GameMessenger::GameMessageSubscriptionToken> _textToken;
    std::shared_ptr<GameMessenger::GameMessageSubscriptionToken> _powerUpToken;
};

}  // namespace Kestrane::App
