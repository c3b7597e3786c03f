// Each kind of pickup, laid on the road ahead of the driving car in a real run, is taken by the
// car through its trigger and reaches the components that act on it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "app/GameSession.h"
#include "app/HeadlessDriver.h"
#include "app/SessionTally.h"
#include "engine/core/GameObject.h"
#include "game/GameManager.h"
#include "tests/support/TempFolder.h"
#include "vehicle/VehicleController.h"

namespace Kestrane::App {
namespace {

using Common::PowerUpType;

// Settings for a headless run with a fixed seed and world. The session itself is made in the test
// body, so it is gone before the data folder is removed with the fixture.
class PowerUpRunTest : public ::testing::Test {
protected:
    PowerUpRunTest() {
        options.dataDir = folder.String();
        options.headless = true;
        options.seed = 4;
        options.world = "Meadow";
        options.autopilot = "drive";
    }

    Engine::Testing::TempFolder folder{"kestrane-pickups"};
    AppOptions options;
};

// Walks the whole tree below every root object. Destroyed objects are not counted, though their
// children are still visited. The name must match exactly, so copies of a template are asked for
// with their "(Clone)" ending.
int ObjectsNamed(Engine::Runtime& runtime, const std::string& name) {
    int count = 0;
    std::function<void(const Engine::Transform&)> visit = [&](const Engine::Transform& node) {
        if (!node.gameObject().IsDestroyed() && node.gameObject().Name() == name) ++count;
        for (const Engine::Transform* child : node.Children()) visit(*child);
    };
    for (Engine::GameObject* root : runtime.RootObjects()) visit(root->transform());
    return count;
}

// A kind not taken yet has no entry in the tally and counts as 0.
int TakenOf(const SessionTally& tally, PowerUpType type) {
    auto found = tally.PowerUpsTaken().find(type);
    return found == tally.PowerUpsTaken().end() ? 0 : found->second;
}

TEST_F(PowerUpRunTest, EachKindIsTakenOnTheRoadAndReachesItsReceivers) {
    GameSession session(options);
    HeadlessDriver driver(session, options.autopilot);
    Engine::Runtime& runtime = session.Runtime();
    ASSERT_TRUE(driver.PlayUntil(GameManager::GameStates::Running, 30 * 60)) << "terms, menu, countdown";
    GameManager& manager = *GameManager::Instance();
    Engine::GameObject* car = manager.Player();
    ASSERT_NE(car, nullptr);
    auto* controller = car->GetComponent<Vehicle::VehicleController>();
    ASSERT_NE(controller, nullptr);

    // One pickup to lay on the road: `before` sets up or notes the state just before it is laid,
    // `check` compares once it has been taken. All cases share one run, so they compare with noted
    // values and not with absolute ones.
    struct Case {
        const char* pickup;
        PowerUpType type;
        std::function<void()> before;
        std::function<void()> check;
    };
    // Written by a case's `before` and read by its `check`; both lambdas capture them by
    // reference, so they must outlive the cases.
    int partRemovePoints = 0;
    int repairKits = 0;
    const Case cases[] = {
        {"PowerUpBattery", PowerUpType::Battery, [&] { controller->BatteryLifeCurrent = 1; },
         [&] { EXPECT_GT(controller->BatteryLifeCurrent, controller->BatteryLife() - 5) << "refilled"; }},
        {"PowerUpBoost", PowerUpType::Boost, [] {}, [&] { EXPECT_TRUE(controller->BoostSpeedEnabled()); }},
        {"PowerUpExperience", PowerUpType::Experience,
         [&] { partRemovePoints = manager.SessionStats.PointsByType[ScoreType::PartRemove]; },
         [&] {
             // The experience pickup pays under the part removal type, apart from the pickup
             // points checked for every case in the loop.
             EXPECT_EQ(manager.SessionStats.PointsByType[ScoreType::PartRemove] - partRemovePoints,
                       Common::Score::PartRemove);
         }},
        {"PowerUpPartFix", PowerUpType::PartFix,
         [&] { repairKits = ObjectsNamed(runtime, "PowerUpPartFix(Clone)"); },
         [&] {
             // The count was noted before the test's own kit was laid, and that one is gone once
             // taken. With 3 kits at first there are 4 when it is laid, 3 when it is taken and 4
             // again with the replacement.
             EXPECT_EQ(ObjectsNamed(runtime, "PowerUpPartFix(Clone)"), repairKits + 1)
                 << "the game manager put a new repair kit elsewhere for the one taken";
         }},
    };
    // Sums over all kinds because the car may also drive through pickups the run itself has laid
    // out.
    auto takenInAll = [&]() {
        int sum = 0;
        for (auto [type, count] : driver.Tally()->PowerUpsTaken()) sum += count;
        return sum;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pickup);
        c.before();
        const int takenBefore = takenInAll();
        const int kindBefore = TakenOf(*driver.Tally(), c.type);
        const int pickupPoints = manager.SessionStats.PointsByType[ScoreType::PowerUp];
        const glm::vec3 ahead = car->transform().Position() + car->transform().Forward() * 8.0f;
        // The reference turns false when the object is destroyed, which is how the loop below
        // notices the pickup was taken; a plain pointer would be left dangling.
        Engine::Ref<Engine::GameObject> placed(
            runtime.Instantiate(*runtime.Templates().Get(c.pickup), ahead, glm::quat(1, 0, 0, 0)));
        for (int frame = 0; frame < 2 * 60 && placed; ++frame) driver.Frame();
        ASSERT_FALSE(placed) << "driven through, taken and removed";
        for (int frame = 0; frame < 30; ++frame) driver.Frame();  // the replacement comes 0.3 s later
        ASSERT_EQ(manager.GameState(), GameManager::GameStates::Running);
        // More than before, not exactly one more: another pickup of the same kind may have been
        // taken on the way.
        EXPECT_GT(TakenOf(*driver.Tally(), c.type), kindBefore) << "its own kind announced";
        // If the car took the laid pickup and one other, the points must have grown by exactly
        // twice the price of one.
        EXPECT_EQ(manager.SessionStats.PointsByType[ScoreType::PowerUp] - pickupPoints,
                  Common::Score::PowerUp * (takenInAll() - takenBefore))
            << "each taken pickup pays once";
        // Runs after the 30 further frames, so the boost must still be on and the battery still
        // within 5 of full by then.
        c.check();
    }
    nlohmann::json line = nlohmann::json::parse(session.SummaryLine(driver.Tally()));
    EXPECT_EQ(line["batteryPickups"], TakenOf(*driver.Tally(), PowerUpType::Battery));
    EXPECT_EQ(line["boosts"], TakenOf(*driver.Tally(), PowerUpType::Boost));
    // The equality above would also hold with both counts at 0; this makes sure a boost was really
    // reported.
    EXPECT_GE(line["boosts"].get<int>(), 1);
}

}  // namespace
}  // namespace Kestrane::App
