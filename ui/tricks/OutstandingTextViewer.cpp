/*
 * Keeps at most one banner alive, with textInstance serving both as the reference to it and as the
 * busy flag. Start has to run first, since it finds the parent canvas and takes both
 * subscriptions. After that a display message leads to ShowText, which fills the slot, and a
 * RemoveOutstanding message destroys the banner and empties the slot again.
 */
#include "ui/tricks/OutstandingTextViewer.h"

#include <exception>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"

namespace Kestrane::UI::Tricks {

void OutstandingTextViewer::Start() {
    canvas = Engine::Ref<Engine::UI::Canvas>(gameObject().GetComponentInParent<Engine::UI::Canvas>());
    token.Subscribe<Messages::DisplayTextMessage>(this);
    uitoken.Subscribe<Messages::UIMessage>(this);
}

void OutstandingTextViewer::OnDestroy() {
    token.Reset();
    uitoken.Reset();
}

void OutstandingTextViewer::handleGameMessage(const Messages::DisplayTextMessage& message) {
    // Only the type is looked at. The message's text is not read, so the banner shows what its
    // template holds.
    if (message.Content.type == Messages::DisplayTextMessageType::DisplayTextMessageRight) ShowText();
}

void OutstandingTextViewer::ShowText() {
    if (textInstance) return;
    if (!OutstandingText || !canvas) {
        runtime().Platform().CrashReporter().RecordError("no banner template, or no canvas above the viewer",
                                                         "", "OutstandingTextViewer");
        return;
    }
    Engine::GameObject* banner = runtime().Instantiate(*OutstandingText, &canvas->transform());
    textInstance = Engine::Ref<Engine::GameObject>(banner);
    banner->SetActive(true);
}

void OutstandingTextViewer::handleGameMessage(const Messages::UIMessage& message) {
    if (message.Content != Messages::UIMessageType::RemoveOutstanding) return;
    try {
        runtime().Destroy(textInstance.Get());
    } catch (const std::exception& error) {
        runtime().Platform().CrashReporter().RecordException(error, "OutstandingTextViewer");
    }
    // The banner goes at the end of the frame; a request later in this frame may show the next.
    textInstance = {};
}

}  // namespace Kestrane::UI::Tricks
