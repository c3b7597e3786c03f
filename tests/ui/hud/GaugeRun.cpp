/*
 * Plays a real game session without a window for the gauge tests and keeps a log of its power-up
 * and kill messages. The constructor brings the game to the running state, subscribes to the
 * messages and waits for the vehicle's start-up battery, whose time becomes zero for Now and
 * TimesOf. Tests then advance with Frame or Until, and cause events with Take, which only sends a
 * message, or Lay, which puts a real pick-up into the world.
 */
#include "GaugeRun.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/GameObject.h"
#include "game/GameHub.h"
#include "game/SuicideTimer.h"
#include "terrain/PowerUpPickup.h"

namespace Kestrane::Testing {

using Common::PowerUpType;

App::AppOptions GaugeRun::OptionsOf(const Setup& setup, const std::string& dataDir) {
    App::AppOptions options;
    options.headless = true;
    options.dataDir = dataDir;
    options.seed = setup.seed;
    options.world = setup.world;
    options.autopilot = setup.autopilot;
    options.battery = setup.battery;
    return options;
}

// The options use the folder, the session the options and the driver the session, so the members
// have to be declared in that order.
GaugeRun::GaugeRun(const Setup& setup)
    : options(OptionsOf(setup, folder.String())),
      session(options),
      driver(session, options.autopilot),
      _withoutPickups(setup.withoutPickups) {
    EXPECT_TRUE(driver.PlayUntil(GameManager::GameStates::Running, 30 * 60)) << "terms, menu, countdown";
    if (setup.withoutStallTimer) {
        for (auto* timer : Runtime().Find("GameUI")->GetComponentsInChildren<SuicideTimer>())
            Runtime().Destroy(timer);
    }
    // Subscribed before the vehicle starts, or its first battery would be missed. Raw times are
    // stored because the zero point is not known yet; TimesOf subtracts it.
    _powerUpToken.Subscribe<Messages::PowerUpMessage>([this](const Messages::PowerUpMessage& message) {
        _powerUps.emplace_back(Runtime().Time().time(), message.Content.Type);
    });
    _killToken.Subscribe<Messages::BodyPartKillMessage>([this](const Messages::BodyPartKillMessage& message) {
        _kills.emplace_back(Runtime().Time().time(), message.Content);
    });
    // The vehicle starts 0.2 s into the run and fills its battery.
    EXPECT_TRUE(Until([this] { return !_powerUps.empty(); }, 1)) << "the vehicle's start-up battery";
    // A failed EXPECT does not leave the constructor, so an empty log has to be handled here.
    _batteryStart = _powerUps.empty() ? 0 : _powerUps.front().first;
}

Engine::GameObject* GaugeRun::Lay(const std::string& pickup, const glm::vec3& position) {
    Engine::GameObject* laid =
        Runtime().Instantiate(*Runtime().Templates().Get(pickup), position, glm::quat(1, 0, 0, 0));
    // Noted so that LeavePickupsOut passes over it.
    _laid.emplace_back(laid);
    return laid;
}

// Repeated before every frame, so a pick-up that has appeared since is off before the next frame
// plays. Kinds other than battery and boost stay.
void GaugeRun::LeavePickupsOut() {
    for (Engine::GameObject* root : Runtime().RootObjects()) {
        if (std::find(_laid.begin(), _laid.end(), root) != _laid.end()) continue;
        for (auto* pickup : root->GetComponentsInChildren<Terrain::PowerUpPickup>()) {
            if (pickup->PowerUp == PowerUpType::Battery || pickup->PowerUp == PowerUpType::Boost)
                pickup->gameObject().SetActive(false);
        }
    }
}

void GaugeRun::Frame() {
    if (_withoutPickups) LeavePickupsOut();
    driver.Frame();
}

bool GaugeRun::Until(const std::function<bool()>& done, float seconds) {
    // The 0.5 rounds to whole frames: a product of 35.99 still gives 36.
    for (int frame = 0; frame < static_cast<int>(seconds * 60 + 0.5f); ++frame) {
        if (done()) return true;
        Frame();
    }
    // Asked once more, so a condition met in the very last frame counts.
    return done();
}

float GaugeRun::Now() {
    return session.Runtime().Time().time() - _batteryStart;
}

void GaugeRun::Take(PowerUpType type) {
    Publish<Messages::PowerUpMessage>(_pickup, Messages::PowerUpMessageBody(type));
}

std::vector<float> GaugeRun::TimesOf(PowerUpType type) const {
    std::vector<float> times;
    for (auto [time, kind] : _powerUps)
        if (kind == type) times.push_back(time - _batteryStart);
    return times;
}

std::vector<float> GaugeRun::TimesOf(Common::BodyPartKillType type) const {
    std::vector<float> times;
    for (auto [time, kind] : _kills)
        if (kind == type) times.push_back(time - _batteryStart);
    return times;
}

}  // namespace Kestrane::Testing
