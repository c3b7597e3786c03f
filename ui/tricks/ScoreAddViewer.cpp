#include "ui/tricks/ScoreAddViewer.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"

namespace Kestrane::UI {

void ScoreAddViewer::SetScore(int value) {
    SetLabelText(std::to_string(value));
}

void ScoreAddViewer::OnRemove() {
    Engine::Transform* parent = transform().Parent();
    runtime().Destroy(parent ? &parent->gameObject() : &gameObject());
}

void ScoreAddViewer::SetLabelText(const std::string& text) {
    // The label (mainText, looked up on first use) gets the text here once canvas labels exist.
    _labelText = text;
}

}  // namespace Kestrane::UI
