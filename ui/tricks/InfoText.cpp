#include "ui/tricks/InfoText.h"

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
    if (Engine::GameObject* label = FindLabelChild()) SetLabelText(*label, message);
}

void InfoText::Start() {
    Engine::GameObject* label = FindLabelChild();
    if (!label) return;
    if (auto* stuntText = label->GetComponent<StuntText>()) {
        Engine::Ref<InfoText> self(this);
        stuntText->SetEventAction([self] {
            if (self) self->RollOutAnimatingFinished();
        });
    }
    PlayClip(*label);
}

void InfoText::RollOutAnimatingFinished() {
    animationFinished.Invoke();
    runtime().Destroy(&gameObject());
}

void InfoText::SetLabelText(Engine::GameObject&, const std::string& message) {
    // The child's canvas Text label gets `message` here once the canvas labels exist.
    _labelText = message;
}

void InfoText::PlayClip(Engine::GameObject&) {
    // The child's legacy Animation plays ClipName here once clips exist; its closing event calls
    // StuntText::StuntTextAnimationFinished.
}

}  // namespace Kestrane::UI::Tricks
