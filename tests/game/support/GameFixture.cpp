/*
 * Builds a small playable game for tests. The constructor prepares the folders, the platform with
 * recording services, the runtime and a car template; MakeWorld adds world templates; LoadScene
 * clones the manager template into a live scene. Worlds, scene objects and physics have to be set
 * up before LoadScene. Press and Manager work only after it, because they go through the manager
 * instance that the scene creates.
 */
#include "GameFixture.h"

#include <fstream>

#include "engine/anim/AnimComponents.h"
#include "engine/core/GameObject.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/ui/UiComponents.h"
#include "game/SpawnPoint.h"
#include "terrain/RouteBase.h"
#include "vehicle/VehicleController.h"

namespace Kestrane::Testing {

GameFixture::GameFixture() {
    dataDir = folder.Path();
    assetsDir = dataDir / "assets";
    std::filesystem::create_directories(assetsDir);
    // The settings file is on disk before the platform is built. The user folder is only named
    // below, not created.
    std::ofstream(assetsDir / "settings.json") << R"({"Name": "settings", "PolicyVersion": 1})";
    platform = std::make_unique<Engine::Platform>(
        Engine::DataFolders(assetsDir.string(), (dataDir / "user").string()), Engine::PlatformIdentity());
    auto crashReporter = std::make_unique<RecordingCrashReporter>();
    // The raw pointer is taken before ownership moves to the platform. It stays usable for as long
    // as the platform keeps this reporter; analytics below works the same way.
    crashes = crashReporter.get();
    platform->SetCrashReporter(std::move(crashReporter));
    auto recordingAnalytics = std::make_unique<RecordingAnalytics>();
    analytics = recordingAnalytics.get();
    platform->SetAnalytics(std::move(recordingAnalytics));
    runtime.SetPlatform(*platform);
    Engine::UI::RegisterUiComponents(runtime.Components());
    Engine::RegisterAnimComponents(runtime.Components());
    RegisterGameComponents(runtime.Components());

    car = runtime.Templates().Create("Buggy");
    car->SetTag("Player");
    car->AddComponent<Vehicle::VehicleController>();
}

// Each world is a template that is also remembered in worlds. The first LoadScene copies that list
// into the manager template, so a world made later is not in the manager's GameWorlds.
Engine::GameObject* GameFixture::MakeWorld(const std::string& name, const glm::vec3& start) {
    Engine::GameObject* world = runtime.Templates().Create(name);
    world->AddComponent<Terrain::RouteBase>();
    Engine::GameObject* point = runtime.Templates().CreateChild(*world, "PlayerStart");
    point->transform().SetLocalPosition(start);
    point->AddComponent<SpawnPoint>()->PlayerStart = true;
    worlds.push_back(world);
    return world;
}

void GameFixture::LoadScene(const std::function<void(GameManager&)>& configure) {
    Engine::GameObject* managerTemplate = runtime.Templates().Get("GameManagerTemplate");
    // The template is created once and reused, so what configure changes for one load is still
    // there for the next.
    if (!managerTemplate) {
        managerTemplate = runtime.Templates().Create("GameManagerTemplate");
        auto* manager = managerTemplate->AddComponent<GameManager>();
        for (Engine::GameObject* world : worlds) manager->GameWorlds.emplace_back(world);
        manager->PlayerCars.emplace_back(car);
    }
    if (configure) configure(*managerTemplate->GetComponent<GameManager>());
    // The source stays with the runtime after this call and reads sceneObjects whenever the scene
    // is loaded, so objects added between loads appear in the next one.
    runtime.SetSceneSource([this, managerTemplate](Engine::Runtime& rt, const std::string& name) {
        if (name != "GameScene") return false;
        auto copies = Engine::CloneHierarchy(rt, *managerTemplate, false);
        // Gives the copy its own name, so it is not found under the name of the template.
        copies.front()->SetName("GameManager");
        for (Engine::GameObject* object : sceneObjects) {
            auto objectCopies = Engine::CloneHierarchy(rt, *object, false);
            objectCopies.front()->SetName(object->Name());
            copies.insert(copies.end(), objectCopies.begin(), objectCopies.end());
        }
        // Copies enter the scene only after all of them are cloned and named, the manager's first.
        for (auto& copy : copies) rt.AddToScene(copy);
        return true;
    });
    runtime.LoadSceneNow("GameScene");
    // Made anew on each load. Before the first one sender is null, so Press would pass a message
    // no sender.
    sender = runtime.CreateGameObject("Sender")->AddComponent<Engine::Component>()->shared_from_this();
}

void GameFixture::WriteAsset(const std::string& relativePath, const std::string& text) {
    std::filesystem::path path = assetsDir / relativePath;
    // Creates missing folders on the way. Writing an existing path replaces the file, including
    // the settings.json from the constructor.
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path) << text;
}

void GameFixture::Press(Common::ButtonType button) {
    Manager().Messenger().Publish(std::make_shared<Messages::ButtonEventMessage>(sender, button));
}

void GameFixture::Frames(int count) {
    // A fixed step of a sixtieth of a second: Frames(60) advances the game by one second.
    for (int frame = 0; frame < count; ++frame) runtime.Frame(1.0f / 60.0f);
}

Engine::PhysicsWorld& GameFixture::UsePhysics() {
    // The fixture owns the world and the runtime works with it from here on, so call this once; a
    // second call would destroy the world already added.
    physics = std::make_unique<Engine::PhysicsWorld>();
    runtime.AddSystem(*physics);
    Engine::RegisterPhysicsComponents(runtime.Components());
    return *physics;
}

}  // namespace Kestrane::Testing
