#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/GameSession.h"
#include "app/HeadlessDriver.h"
#include "engine/core/GameObject.h"
#include "game/GameManager.h"
#include "tests/support/TempFolder.h"
#include "vehicle/VehicleController.h"

namespace Kestrane::Testing {

/// The real game, headless: the scene "GameScene" with its HUD and the real vehicle, played from a
/// first start to a run (Begin). The vehicle stands still on its start; Hold sets the revolutions
/// and speed its controller reports, as a restored motion snapshot does (held until the wheels
/// catch up, which they do not while it stands).
class HudFixture : public ::testing::Test {
protected:
    void SetUp() override {
        options.headless = true;
        options.seed = 5;
        options.world = "Meadow";
        options.dataDir = folder.String();
        session = std::make_unique<App::GameSession>(options);
        driver = std::make_unique<App::HeadlessDriver>(*session, "idle");
    }

    void Begin() { ASSERT_TRUE(driver->PlayUntil(GameManager::GameStates::Running, 60 * 60)); }
    void Frames(int count) {
        for (int frame = 0; frame < count; ++frame) driver->Frame();
    }
    GameManager& Manager() { return *GameManager::Instance(); }
    Vehicle::VehicleController& Car() {
        return *Manager().Player()->GetComponent<Vehicle::VehicleController>();
    }
    void Hold(int rpm, float speed) {
        Vehicle::VehicleController& car = Car();
        car.SetPhysics(0, static_cast<float>(rpm), glm::vec3(0), glm::vec3(0), speed, car.LastPosition(),
                       car.Distance());
    }
    /// An object of the game interface by its path below "GameUI", active or not.
    Engine::GameObject& Ui(const std::string& path) {
        Engine::Transform* found = Manager().GameUI->transform().Find(path);
        if (!found) throw std::runtime_error("no GameUI/" + path);
        return found->gameObject();
    }
    template <class TMessage, class TContent>
    void Send(TContent content) {
        Manager().Messenger().Publish(std::make_shared<TMessage>(sender, std::move(content)));
    }

    Engine::Testing::TempFolder folder{"kestrane-hud"};
    App::AppOptions options;
    std::unique_ptr<App::GameSession> session;
    std::unique_ptr<App::HeadlessDriver> driver;
    std::shared_ptr<int> sender = std::make_shared<int>(0);
};

}  // namespace Kestrane::Testing
