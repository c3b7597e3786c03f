#pragma once

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/GameSession.h"
#include "app/HeadlessDriver.h"
#include "game/Common.h"
#include "game/GameManager.h"
#include "game/Subscription.h"
#include "tests/support/TempFolder.h"
#include "vehicle/VehicleController.h"

namespace Kestrane::Testing {

/// A real run of the game scene for the gauges, started through its screens by the headless
/// driver, with a log of the battery and boost messages and their game times. A car that stands
/// still (the desktop without a key) measures the battery alone once the stall timer is taken
/// out; a drive can be kept from finding any battery or boost on the road.
class GaugeRun {
public:
    struct Setup {
        std::string autopilot = "idle";
        bool battery = true;             // the run's EnableBattery
        bool withoutStallTimer = false;  // a car standing still is not ended for it
        bool withoutPickups = false;     // the road's batteries and boosts are left out
        uint64_t seed = 4;
        std::string world = "Meadow";
    };

    explicit GaugeRun(const Setup& setup);

    /// One frame of the driver (the left-out pickups taken off the road first).
    void Frame();
    /// Frames until `done` or `seconds` have passed; whether `done` came.
    bool Until(const std::function<bool()>& done, float seconds);
    void Seconds(float seconds) {
        Until([] { return false; }, seconds);
    }

    /// Game seconds since the vehicle's start-up battery message.
    float Now();
    /// Lays a pickup of the templates at `position`; it stays on the road when the others are left out.
    Engine::GameObject* Lay(const std::string& pickup, const glm::vec3& position);
    /// A pickup's message, as the road's pickups send it (the tally does not count it as taken).
    void Take(Common::PowerUpType type);
    /// Game seconds (since the battery's start) of each message of the kind, in order.
    std::vector<float> TimesOf(Common::PowerUpType type) const;
    std::vector<float> TimesOf(Common::BodyPartKillType type) const;

    Engine::Runtime& Runtime() { return session.Runtime(); }
    GameManager& Manager() { return *GameManager::Instance(); }
    Vehicle::VehicleController& Vehicle() {
        return *Manager().Player()->GetComponent<Vehicle::VehicleController>();
    }
    /// The gauges' panel, shown during the run.
    Engine::GameObject& Gauges() {
        return Runtime().Find("GameUI/Hud/Gauges")->transform().Find("Panel")->gameObject();
    }

    Engine::Testing::TempFolder folder{"kestrane-gauges"};
    App::AppOptions options;
    App::GameSession session;
    App::HeadlessDriver driver;

private:
    static App::AppOptions OptionsOf(const Setup& setup, const std::string& dataDir);
    void LeavePickupsOut();

    bool _withoutPickups = false;
    std::vector<Engine::Ref<Engine::GameObject>> _laid;
    float _batteryStart = 0;
    std::vector<std::pair<float, Common::PowerUpType>> _powerUps;
    std::vector<std::pair<float, Common::BodyPartKillType>> _kills;
    Subscription _powerUpToken, _killToken;
    std::shared_ptr<int> _pickup = std::make_shared<int>(0);  // the sender of Take's messages
};

}  // namespace Kestrane::Testing
