/*
 * Runs one text item from the start of its clip to its own destruction. RollIn sets the message
 * and the callback, Start plays the clip, and the event of the StuntText on the label ends the
 * item through RollOutAnimatingFinished. RollIn and Start both go through Prepare, so either may
 * come first.
 */
#include "ui/tricks/InfoText.h"

#include "engine/anim/Animation.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "ui/tricks/StuntText.h"

namespace Kestrane::UI::Tricks {

Engine::GameObject* InfoText::FindLabelChild() const {
    for (Engine::Transform* child : transform().Children()) {
        if (child->gameObject().Name() == ChildName) return &child->gameObject();
    }
    return nullptr;
}

void InfoText::RollIn(const std::string& message, std::function<void()> action) {
    if (action) animationFinished.AddListener(std::move(action));
    Engine::GameObject* label = FindLabelChild();
    if (!label) return;
    Prepare(*label);
    if (text) text->text = message;
}

void InfoText::Start() {
    Engine::GameObject* label = FindLabelChild();
    if (!label) return;
    Prepare(*label);
    PlayClip(*label);
}

void InfoText::Prepare(Engine::GameObject& label) {
    // The second caller returns here, which keeps the event action from being set and the
    // components from being looked up twice.
    if (prepared) return;
    prepared = true;
    text = Engine::Ref<Engine::UI::Text>(label.GetComponent<Engine::UI::Text>());
    if (auto* stuntText = label.GetComponent<StuntText>()) {
        // The action holds a reference it can check instead of a bare pointer, so an event that
        // arrives after the item is destroyed does nothing.
        Engine::Ref<InfoText> self(this);
        stuntText->SetEventAction([self] {
            if (self) self->RollOutAnimatingFinished();
        });
    }
    // Its state made now: the frame the item shows in only starts it.
    if (auto* animation = label.GetComponent<Engine::Animation>()) animation->State(ClipName);
}

void InfoText::RollOutAnimatingFinished() {
    // Listeners run before the destruction is requested, so they are called while the item still
    // exists.
    animationFinished.Invoke();
    runtime().Destroy(&gameObject());
}

void InfoText::PlayClip(Engine::GameObject& label) {
    // Without its clip the item never finishes and the displayer shows nothing more: say so.
    auto* animation = label.GetComponent<Engine::Animation>();
    if (!animation || !animation->Play(ClipName)) {
        runtime().Platform().CrashReporter().RecordError(
            std::string("the text item cannot play ") + std::string(ClipName), "", "InfoText");
    }
}

}  // namespace Kestrane::UI::Tricks
