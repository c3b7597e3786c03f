/*
 * Runs the real track content in a small test game, with a plain box-shaped car and a manager
 * built in code. The constructor loads the assets and makes the car template. LoadWorld then puts
 * a copy of the manager into a fresh scene with the chosen world and starts logging its messages.
 * Generate asks for the route and steps frames until a waypoint is active, and
 * ReachCurrentWaypoint puts the player on it. LoadWorld has to come first, since the camera, the
 * route and the logs depend on it.
 */
#include "TrackFixture.h"

#include "content/GameContent.h"
#include "engine/core/EulerAngles.h"
#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "terrain/EndlessTrackLevel.h"
#include "terrain/TrackWaypoint.h"
#include "vehicle/VehicleController.h"

namespace Kestrane::Testing {

TrackFixture::TrackFixture() {
    dataDir = folder.Path();
    assetsDir = std::filesystem::path(KESTRANE_SOURCE_DIR) / "assets";
    platform = std::make_unique<Engine::Platform>(Engine::DataFolders(assetsDir.string(), dataDir.string()),
                                                  Engine::PlatformIdentity());
    runtime.SetPlatform(*platform);
    runtime.AddSystem(physics);
    // A fixed seed makes the runtime's generator give the same sequence on each run, so a failing
    // test can be repeated.
    runtime.Random().InitState(20261222);
    GameContent::RegisterComponents(runtime);
    GameContent::Load(runtime, assetsDir);

    car = runtime.Templates().Create("TestCar");
    car->SetTag("Player");
    car->AddComponent<Vehicle::VehicleController>();
    // Without gravity the car keeps the height at which a test places it.
    car->AddComponent<Engine::Rigidbody>()->SetUseGravity(false);
    car->AddComponent<Engine::BoxCollider>()->SetSize({2, 1.5f, 4});
}

TrackFixture::~TrackFixture() {
    Unsubscribe();
}

// The handlers capture this fixture, so they must be removed before it is destroyed. Resetting the
// reference makes a second call do nothing.
void TrackFixture::Unsubscribe() {
    if (GameManager* manager = _subscribed.Get()) {
        manager->Messenger().Unsubscribe(_progressToken);
        manager->Messenger().Unsubscribe(_buttonToken);
    }
    _subscribed.Reset();
}

void TrackFixture::LoadWorld(const std::string& world, int routeLength) {
    Engine::GameObject* worldTemplate = runtime.Templates().Get(world);
    ASSERT_NE(worldTemplate, nullptr) << world;
    // Zero or less keeps the template's current length. The override is written to the template
    // itself, so a later LoadWorld of the same world with 0 still gets it.
    if (routeLength > 0)
        worldTemplate->GetComponent<Terrain::EndlessRandomRoute>()->RouteLength = routeLength;
    // Done before the new scene loads, while the tokens still belong to the manager they came
    // from.
    Unsubscribe();
    Engine::GameObject* managerTemplate = runtime.Templates().Get("TrackTestManager");
    // The manager template is made on the first call and reused afterwards; later calls change
    // only its list of worlds.
    if (!managerTemplate) {
        managerTemplate = runtime.Templates().Create("TrackTestManager");
        managerTemplate->AddComponent<GameManager>()->PlayerCars.emplace_back(car);
    }
    managerTemplate->GetComponent<GameManager>()->GameWorlds = {
        Engine::Ref<Engine::GameObject>(worldTemplate)};
    runtime.SetSceneSource([managerTemplate](Engine::Runtime& rt, const std::string& name) {
        if (name != "GameScene") return false;
        // The scene receives copies, so playing it leaves the template unchanged for the next
        // load.
        for (auto& copy : Engine::CloneHierarchy(rt, *managerTemplate, false)) rt.AddToScene(copy);
        return true;
    });
    runtime.LoadSceneNow("GameScene");

    camera = runtime.CreateGameObject("Camera");
    auto* view = camera->AddComponent<Engine::Camera>();
    view->orthographic = true;
    view->orthographicSize = 60;
    // The camera looks straight down from 200 above its target, so the far plane has to lie beyond
    // 200.
    view->farClipPlane = 500;
    camera->transform().SetRotation(Engine::QuaternionFromEuler({90, 0, 0}));
    LookAt(glm::vec3(0));

    // Subscribing after the load means that messages sent while the scene was loading are not
    // logged.
    _progressToken = Manager().Messenger().Subscribe<Messages::LevelLoadMessage>(
        [this](const Messages::LevelLoadMessage& message) { progress.push_back(message.Content); });
    _buttonToken = Manager().Messenger().Subscribe<Messages::ButtonEventMessage>(
        [this](const Messages::ButtonEventMessage& message) { buttons.push_back(message.Content); });
    _subscribed = Engine::Ref<GameManager>(&Manager());
}

void TrackFixture::LookAt(const glm::vec3& point) {
    camera->transform().SetPosition(point + glm::vec3(0, 200, 0));
}

void TrackFixture::Generate() {
    auto sender =
        runtime.CreateGameObject("LoadingScreen")->AddComponent<Engine::Component>()->shared_from_this();
    Manager().Messenger().Publish(
        std::make_shared<Messages::ButtonEventMessage>(sender, Common::ButtonType::LevelLoadStart));
    // Waits at most 30 frames, half a second, and then returns even if there is no waypoint, so
    // callers must check for one.
    for (int frame = 0; frame < 30 && Route().CurrentWaypoint() == nullptr; ++frame) Frames(1);
}

void TrackFixture::ReachCurrentWaypoint() {
    Engine::GameObject* waypoint = Route().CurrentWaypoint();
    ASSERT_NE(waypoint, nullptr);
    // The camera moves first and gets a frame, so the waypoint is in view before the car arrives.
    LookAt(waypoint->transform().Position());
    Frames(1);
    ASSERT_NE(Manager().Player(), nullptr);
    Manager().Player()->transform().SetPosition(waypoint->transform().Position());
    Frames(3);
}

void TrackFixture::Frames(int count) {
    for (int frame = 0; frame < count; ++frame) runtime.Frame(1.0f / 60.0f);
}

Terrain::EndlessRandomRoute& TrackFixture::Route() {
    return *Manager().CurrentGameWorld->GetComponent<Terrain::EndlessRandomRoute>();
}

std::vector<Engine::GameObject*> TrackFixture::Pieces() {
    std::vector<Engine::GameObject*> pieces;
    for (Engine::Transform* child : Route().transform().Children()) {
        // Destroyed pieces can still be listed as children, so they are skipped. The sort puts the
        // rest in route order, whatever their order under the parent.
        if (!child->gameObject().IsDestroyed() &&
            child->gameObject().GetComponent<Terrain::EndlessTrackLevel>())
            pieces.push_back(&child->gameObject());
    }
    std::sort(pieces.begin(), pieces.end(), [](Engine::GameObject* a, Engine::GameObject* b) {
        return a->GetComponent<Terrain::EndlessTrackLevel>()->PartIndex() <
               b->GetComponent<Terrain::EndlessTrackLevel>()->PartIndex();
    });
    return pieces;
}

}  // namespace Kestrane::Testing
