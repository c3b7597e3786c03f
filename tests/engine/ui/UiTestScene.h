/*
 * Provides a small UI world for tests: a runtime with the canvas and animation systems attached,
 * helpers that build elements, and a log of button events. A test makes a canvas, hangs elements
 * under its object, feeds pointer events in and advances time by frames. Buttons made here append
 * to the shared log, which the test takes and empties between steps. Component types and
 * animatable properties are registered in the constructor, before a test can create objects.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/anim/AnimationSystem.h"
#include "engine/core/Runtime.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiComponents.h"

namespace Engine::Testing {

/// A runtime with the canvas and animation systems and a helper that places elements.
class UiTestScene {
public:
    UiTestScene() {
        UI::RegisterUiComponents(runtime.Components());
        UI::RegisterUiAnimatableProperties(animation.Properties());
    }

    UI::Canvas* MakeCanvas(const std::string& name, int sortingOrder = 0) {
        GameObject* object = runtime.CreateGameObject(name);
        auto* canvas = object->AddComponent<UI::Canvas>();
        canvas->sortingOrder = sortingOrder;
        return canvas;
    }
    /// An element under `parent` with its rectangle set.
    GameObject* Element(const std::string& name, GameObject& parent, glm::vec2 anchorMin, glm::vec2 anchorMax,
                        glm::vec2 pivot, glm::vec2 position, glm::vec2 size) {
        GameObject* object = runtime.CreateGameObject(name, &parent.transform());
        auto* rect = object->AddComponent<UI::RectTransform>();
        rect->anchorMin = anchorMin;
        rect->anchorMax = anchorMax;
        rect->pivot = pivot;
        rect->anchoredPosition = position;
        rect->sizeDelta = size;
        return object;
    }
    /// A centred box of `size` at `position` from the parent's centre.
    GameObject* Box(const std::string& name, GameObject& parent, glm::vec2 position, glm::vec2 size) {
        // Both anchors and the pivot sit at the middle of their rectangles, so a position of zero
        // puts the box's centre on the parent's centre.
        return Element(name, parent, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, position, size);
    }
    /// A button on a solid image that writes its events into `log` as "<name>.<event>".
    UI::Button* MakeButton(const std::string& name, GameObject& parent, glm::vec2 position, glm::vec2 size) {
        GameObject* object = Box(name, parent, position, size);
        object->AddComponent<UI::Image>();
        auto* button = object->AddComponent<UI::Button>();
        // Builds one listener per event. The name is copied into it, while the event word stays a
        // plain pointer, which is fine for string literals as used here. The listener also holds
        // the scene's address, so the scene must neither move nor end while its buttons can still
        // fire.
        auto note = [this, name](const char* what) {
            return [this, name, what] { log.push_back(name + "." + what); };
        };
        button->onPress.AddListener(note("press"));
        button->onRelease.AddListener(note("release"));
        button->onClick.AddListener(note("click"));
        button->onPointerExit.AddListener(note("exit"));
        return button;
    }
    static UI::ScreenQuad Rect(GameObject& object) {
        // The object must have a RectTransform, as those made by Element, Box and MakeButton do;
        // the result of the lookup is used without a check.
        return object.GetComponent<UI::RectTransform>()->ScreenRect();
    }

    void Pointer(PointerEvent::Kind kind, int64_t id, glm::vec2 position) {
        runtime.Input().AddPointerEvent({kind, id, position});
    }
    void Frame() { runtime.Frame(1.0f / 60); }
    // Leaves the log empty, so each call returns just the events written since the previous call.
    std::vector<std::string> TakeLog() { return std::exchange(log, {}); }

    // Declared first because the two systems below are constructed with a reference to it; they
    // are also destroyed before it.
    Runtime runtime;
    AnimationSystem animation{runtime};
    UI::CanvasSystem canvases{runtime};
    std::vector<std::string> log;
};

}  // namespace Engine::Testing
