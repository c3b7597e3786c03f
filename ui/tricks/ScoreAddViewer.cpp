/*
 * Writes a number into a label and later takes down the object that carries it.
 */
#include "ui/tricks/ScoreAddViewer.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"

namespace Kestrane::UI {

void ScoreAddViewer::SetScore(int value) {
    if (Engine::UI::Text* label = MainText()) label->text = std::to_string(value);
}

Engine::UI::Text* ScoreAddViewer::MainText() {
    // A failed search leaves mainText null, so the next call searches again.
    if (!mainText)
        mainText = Engine::Ref<Engine::UI::Text>(gameObject().GetComponentInChildren<Engine::UI::Text>(true));
    return mainText.Get();
}

void ScoreAddViewer::OnRemove() {
    Engine::Transform* parent = transform().Parent();
    // With no parent, this object itself is destroyed.
    runtime().Destroy(parent ? &parent->gameObject() : &gameObject());
}

}  // namespace Kestrane::UI
