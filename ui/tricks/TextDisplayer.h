#pragma once

#include <vector>

#include "engine/core/Fields.h"
#include "engine/core/Ref.h"
#include "engine/ui/Canvas.h"
#include "game/Messages.h"
#include "game/Subscription.h"
#include "ui/tricks/TrickTextBase.h"

namespace Kestrane::UI::Tricks {

/// On the game canvas: turns every DisplayTextMessage that arrives during the run into a text
/// item and shows the items one at a time, in order of arrival, each when the previous one's clip
/// has finished. Messages outside the run are dropped, not kept for later.
class TextDisplayer : public TrickTextBase {
public:
    /// Template of one text item: an InfoText with a child "ActualStuntText".
    Engine::Ref<Engine::GameObject> InfoText;

    static void Fields(Engine::FieldList<TextDisplayer> f) {
        TrickTextBase::Fields(f);
        f("InfoText", &TextDisplayer::InfoText);
    }

    void Start() override;
    void Update() override;

    virtual void handleGameMessage(const Messages::DisplayTextMessage& message);
    /// The item on screen has finished: the next one may show.
    virtual void OnAnimationFinished();

    /// Items made and not yet shown, oldest first.
    const std::vector<Engine::Ref<Engine::GameObject>>& Queue() const { return messages; }
    bool CanAddMessage() const { return canAddMessage; }

private:
    bool canAddMessage = true;
    Subscription _token;  // released when the displayer goes
    std::vector<Engine::Ref<Engine::GameObject>> messages;
    /// Parent of the items: the screen canvas on this object.
    Engine::Ref<Engine::UI::Canvas> canvas;
};

}  // namespace Kestrane::UI::Tricks
