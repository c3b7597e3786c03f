/*
 * Builds a playable scene in code and steers it for tests. The constructor prepares the runtime,
 * loads the scene through a callback and adds the objects that need a manager; afterwards Place()
 * creates the car and StartRun() sets it going. Time passes in whole frames of fixed length, and
 * input goes either straight to the message hub or through the button components.
 */
#include "support/VehicleWorld.h"

#include "content/GameContent.h"
#include "engine/core/EulerAngles.h"
#include "vehicle/trails/Skidmarks.h"

namespace Kestrane::Testing {

VehicleWorld::VehicleWorld(const std::string& vehicleTemplate, uint64_t seed,
                           Engine::PlatformKind platformKind) {
    const std::filesystem::path assets = std::filesystem::path(KESTRANE_SOURCE_DIR) / "assets";
    platform = std::make_unique<Engine::Platform>(Engine::DataFolders(assets.string(), folder.String()),
                                                  Engine::PlatformIdentity(platformKind));
    runtime.SetPlatform(*platform);
    // Seeded before the content and the scene are loaded, so that random draws made while loading
    // also repeat from run to run.
    runtime.Random().InitState(seed);
    runtime.AddSystem(physics);
    GameContent::RegisterComponents(runtime);
    GameContent::Load(runtime, assets);

    // The template name is captured by copy because the runtime keeps this callback. Returning
    // false tells it that the name is not a scene known here.
    runtime.SetSceneSource([vehicleTemplate](Engine::Runtime& rt, const std::string& name) {
        if (name != "GameScene") return false;
        Engine::GameObject* managerObject = rt.CreateGameObject("GameManager");
        auto manager = std::make_shared<GameManager>();
        manager->GameWorlds.emplace_back(rt.Templates().Get("TestWorld"));
        manager->PlayerCars.emplace_back(rt.Templates().Get(vehicleTemplate));
        managerObject->AddComponent(manager);
        Engine::GameObject* marks = rt.CreateGameObject("Skidmarks");
        marks->SetTag(std::string(Common::TAG_SKIDMARKS_CONTROLLER));
        marks->AddComponent<Skidmarks>();
        return true;
    });
    // Runs the callback above, which needs the templates loaded before. Manager() is used only
    // after this line, as the scene creates the manager.
    runtime.LoadSceneNow("GameScene");
    sender = runtime.CreateGameObject("Sender")->AddComponent<Engine::Component>()->shared_from_this();
    Engine::GameObject* ui = runtime.CreateGameObject("GameUI");
    leftButton = runtime.CreateGameObject("TurnLeft", &ui->transform())->AddComponent<ButtonEventTrigger>();
    leftButton->buttonType = ButtonEventTrigger::ButtonType::Left;
    rightButton = runtime.CreateGameObject("TurnRight", &ui->transform())->AddComponent<ButtonEventTrigger>();
    rightButton->buttonType = ButtonEventTrigger::ButtonType::Right;
    Manager().GameUI = Engine::Ref<Engine::GameObject>(ui);
}

VehicleWorld::~VehicleWorld() = default;

Engine::GameObject& VehicleWorld::Place(const glm::vec3& position, const glm::vec3& eulerDegrees) {
    Manager().InstantiatePlayer(position, Engine::QuaternionFromEuler(eulerDegrees));
    // One frame runs before the caller gets the car, so a test that needs the untouched starting
    // state cannot use this method.
    Frames(1);
    return Vehicle();
}

void VehicleWorld::StartRun() {
    // The state changes before the message goes out, so a subscriber that asks for it already
    // finds Running.
    Manager().SetGameState(GameManager::GameStates::Running);
    Publish<Messages::GamestartMessage>(0);
}

void VehicleWorld::Seconds(float seconds) {
    // Rounds to the nearest frame, so that 0.3 s gives 18 frames even if the product falls
    // slightly short of 18.
    Frames(static_cast<int>(seconds * 60.0f + 0.5f));
}

void VehicleWorld::Frames(int count) {
    for (int frame = 0; frame < count; ++frame) runtime.Frame(FrameSeconds);
}

void VehicleWorld::Press(Common::ButtonType button) {
    Publish<Messages::ButtonEventMessage>(button);
}

void VehicleWorld::Hold(ButtonEventTrigger::ButtonType side) {
    (side == ButtonEventTrigger::ButtonType::Left ? leftButton : rightButton)->OnPointerDown();
}

void VehicleWorld::LetGo(ButtonEventTrigger::ButtonType side) {
    (side == ButtonEventTrigger::ButtonType::Left ? leftButton : rightButton)->OnPointerUp();
}

}  // namespace Kestrane::Testing
