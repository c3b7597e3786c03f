#pragma once

#include "engine/core/Fields.h"
#include "engine/core/Ref.h"
#include "engine/ui/Canvas.h"
#include "game/Messages.h"
#include "game/MonoBase.h"
#include "game/Subscription.h"

namespace Kestrane::UI::Tricks {

/// Shows the outstanding-trick banner on the right of its canvas when a big trick (a long jump, a
/// roll, a flip) asks for it: one banner at a time, requests while it shows are dropped. The
/// banner's closing event asks for its removal.
class OutstandingTextViewer : public MonoBase {
public:
    Engine::Ref<Engine::GameObject> OutstandingText;  // the banner template

    static void Fields(Engine::FieldList<OutstandingTextViewer> f) {
        f("OutstandingText", &OutstandingTextViewer::OutstandingText);
    }

    /// The banner on screen, or null.
    Engine::GameObject* TextInstance() const { return textInstance.Get(); }

    void Start() override;
    void OnDestroy() override;
    void handleGameMessage(const Messages::DisplayTextMessage& message);
    void handleGameMessage(const Messages::UIMessage& message);
    void ShowText();

private:
    Engine::Ref<Engine::UI::Canvas> canvas;  // its screen canvas, parent of the banner
    Engine::Ref<Engine::GameObject> textInstance;
    Subscription token;
    Subscription uitoken;
};

}  // namespace Kestrane::UI::Tricks
