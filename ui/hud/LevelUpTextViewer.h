#pragma once

#include <deque>
#include <string_view>

#include "engine/core/CopyAhead.h"
#include "engine/core/Fields.h"
#include "engine/core/Ref.h"
#include "engine/ui/Canvas.h"
#include "game/MessagePayloads.h"
#include "game/Messages.h"
#include "game/MonoBase.h"
#include "game/Subscription.h"

namespace Kestrane::UI {

/// Shows the track-completed and level-up banners at the top of its canvas, one at a time. It is
/// busy from the moment it shows a banner until that banner's removal; every text message that
/// arrives meanwhile, whatever its kind, waits in the queue, and each removal takes out the
/// oldest: a banner's message shows it, any other is dropped.
class LevelUpTextViewer : public MonoBase {
public:
    Engine::Ref<Engine::GameObject> LevelText;       // level-up banner template (with a LevelUpText)
    Engine::Ref<Engine::GameObject> TrackLevelText;  // track-completed banner template (with a TrackScore)

    static void Fields(Engine::FieldList<LevelUpTextViewer> f) {
        f("LevelText", &LevelUpTextViewer::LevelText);
        f("TrackLevelText", &LevelUpTextViewer::TrackLevelText);
    }

    bool Busy() const { return busy; }
    /// The messages waiting, oldest first.
    const std::deque<Messages::DisplayTextMessageContent>& Queue() const { return queue; }
    /// The banners on screen, or null.
    Engine::GameObject* TextInstance() const { return textInstance.Get(); }
    Engine::GameObject* TrackInstance() const { return trackInstance.Get(); }

    void Start() override;
    /// Makes the banners' copies ahead, on frames away from the ones that show them.
    void Update() override;
    void OnDestroy() override;
    void handleGameMessage(const Messages::DisplayTextMessage& message);
    void handleGameMessage(const Messages::UIMessage& message);
    void ShowText(Messages::DisplayTextMessageType messageType, int value);
    /// Takes the oldest waiting message out and handles it as if it had just arrived.
    void ContinueQueue();

private:
    void Handle(const Messages::DisplayTextMessageContent& content);
    /// An inactive copy of the banner template under the canvas (activated by the caller once it
    /// is filled in), or null after reporting why there is none: the copy made ahead when there is
    /// one (filled in as the template was), otherwise one made now.
    Engine::GameObject* CopyBanner(const Engine::Ref<Engine::GameObject>& banner, Engine::CopyAhead& ahead);
    /// Destroys the banner and forgets it at once: it counts as gone for the rest of the frame too.
    void RemoveBanner(Engine::Ref<Engine::GameObject>& banner);
    void Report(std::string_view what);

    Engine::Ref<Engine::UI::Canvas> canvas;  // its screen canvas, parent of the banners
    Engine::Ref<Engine::GameObject> textInstance;
    Engine::Ref<Engine::GameObject> trackInstance;
    Engine::CopyAhead trackAhead;
    Engine::CopyAhead levelAhead;
    Subscription token;
    Subscription uitoken;
    bool busy = false;
    std::deque<Messages::DisplayTextMessageContent> queue;
};

}  // namespace Kestrane::UI
