/*
 * Adds up distance as messages arrive and writes the label separately in Update, so several
 * messages in one frame cost one text change.
 */
#include "ui/hud/DistanceViewer.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"

namespace Kestrane::UI {

void DistanceViewer::Start() {
    token.Subscribe<Messages::DistanceMessage>(this);
    distance = 0;
    distanceText = Engine::Ref<Engine::UI::Text>(gameObject().GetComponent<Engine::UI::Text>());
}

void DistanceViewer::OnDestroy() {
    token.Reset();
}

void DistanceViewer::handleGameMessage(const Messages::DistanceMessage& message) {
    distance += message.Content;
}

void DistanceViewer::Update() {
    // The cast cuts the fraction from the display only: three messages of 0.4 sum to about 1.2 and
    // show "1".
    if (Engine::UI::Text* label = distanceText.Get())
        label->text = std::to_string(static_cast<int>(distance));
}

}  // namespace Kestrane::UI
