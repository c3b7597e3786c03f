#include "app/ScreenPilot.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasSystem.h"
#include "engine/ui/HouseAdPresenter.h"
#include "engine/ui/RectTransform.h"
#include "game/GameManager.h"

namespace Kestrane::App {
namespace {

/// The finger that taps the screens (the steering fingers are 1 and 2).
constexpr int64_t MenuFinger = 5;

}  // namespace

std::string_view ScreenPilot::Wanted(Engine::Runtime&) {
    GameManager* manager = GameManager::Instance();
    if (!manager) return {};
    switch (manager->GameState()) {
        case GameManager::GameStates::TOS:
            return "OkClick";
        case GameManager::GameStates::MainMenu:
            return "StartGame";
        case GameManager::GameStates::Dead:
            return "GameEndClose";
        default:
            return {};
    }
}

namespace {

/// The last active, interactable button under `object` (depth first, as GetComponentsInChildren
/// lists them) whose clicks call `operation`, or `found` if none.
Engine::UI::Button* LastButtonCalling(const Engine::GameObject& object, std::string_view operation,
                                      Engine::UI::Button* found) {
    if (!object.ActiveInHierarchy()) return found;
    for (const auto& component : object.Components()) {
        auto* button = component->IsDestroyed() ? nullptr : component->As<Engine::UI::Button>();
        if (!button) continue;
        const bool calls = std::any_of(
            button->clickCalls.begin(), button->clickCalls.end(),
            [operation](const Engine::UI::ButtonCall& call) { return call.operation == operation; });
        if (calls && button->IsActiveAndEnabled() && button->interactable) found = button;
    }
    for (Engine::Transform* child : object.transform().Children())
        found = LastButtonCalling(child->gameObject(), operation, found);
    return found;
}

}  // namespace

Engine::UI::Button* ScreenPilot::FindButton(Engine::Runtime& runtime, std::string_view operation) {
    // Looked for in every frame a screen shows: a walk that makes no lists.
    Engine::UI::Button* found = nullptr;
    runtime.AnyObject([&](const Engine::GameObject& object) {
        if (!object.transform().Parent()) found = LastButtonCalling(object, operation, found);
        return false;
    });
    return found;
}

Engine::UI::Button* ScreenPilot::AdCloseButton(Engine::Runtime& runtime) {
    auto* ad = runtime.FindObjectOfType<Engine::UI::HouseAdPresenter>();
    return ad && ad->IsShowing() ? ad->CloseButton() : nullptr;
}

void ScreenPilot::Press(Engine::Runtime& runtime) {
    // An advertisement covers everything; its close button shows only after a while.
    Engine::UI::Button* button = AdCloseButton(runtime);
    if (!button) {
        std::string_view operation = Wanted(runtime);
        button = operation.empty() ? nullptr : FindButton(runtime, operation);
    }
    if (button != _seen) {
        _seen = button;
        _framesSeen = 0;
    }
    if (!button || ++_framesSeen < LookFrames) return;
    Tap(runtime, *button);
    _framesSeen = 0;  // pressed again only if the screen is still there after another look
}

void ScreenPilot::Tap(Engine::Runtime& runtime, Engine::UI::Button& button) {
    auto* canvases = runtime.FindSystem<Engine::UI::CanvasSystem>();
    if (!canvases) return;
    if (!runtime.Platform().Identity().IsMobile()) {
        // Enter presses the selected button: the screen's main one.
        if (canvases->Selected() != &button) return;
        runtime.Input().PressKey(Engine::Key::Enter);
        runtime.Input().ReleaseKey(Engine::Key::Enter);
        return;
    }
    ClickAt(runtime, button);
}

bool ScreenPilot::Click(Engine::Runtime& runtime, std::string_view operation) {
    Engine::UI::Button* button = FindButton(runtime, operation);
    return button && ClickAt(runtime, *button);
}

bool ScreenPilot::ClickAt(Engine::Runtime& runtime, Engine::UI::Button& button) {
    auto* canvases = runtime.FindSystem<Engine::UI::CanvasSystem>();
    auto* rect = button.gameObject().GetComponent<Engine::UI::RectTransform>();
    if (!canvases || !rect) return false;
    const glm::vec2 centre = (rect->ScreenRect().Min() + rect->ScreenRect().Max()) / 2.0f;
    // A finger lands only where the button shows (nothing on top of it).
    if (canvases->ButtonAt(centre) != &button) return false;
    const int64_t pointer =
        runtime.Platform().Identity().IsMobile() ? MenuFinger : Engine::Input::MousePointer;
    runtime.Input().AddPointerEvent({Engine::PointerEvent::Kind::Down, pointer, centre});
    runtime.Input().AddPointerEvent({Engine::PointerEvent::Kind::Up, pointer, centre});
    return true;
}

}  // namespace Kestrane::App
