/*
 * Turns text messages into banners on the canvas. Handle queues a message while busy is set, and
 * otherwise ShowText fills in a copy of the template and activates it. The removal request comes
 * back as a UIMessage, which destroys the copy, clears busy and passes the oldest queued message
 * to Handle again. Update prepares copies on earlier frames, with CopyBanner making one on the
 * spot if none is ready. Both kinds of banner share busy and the queue, so a level-up waits for a
 * track banner and the reverse.
 */
#include "ui/hud/LevelUpTextViewer.h"

#include <exception>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "game/GameManager.h"
#include "ui/hud/FullSpeed.h"
#include "ui/hud/LevelUpText.h"
#include "ui/hud/TrackScore.h"

namespace Kestrane::UI {

using Messages::DisplayTextMessageType;
using Messages::UIMessageType;

void LevelUpTextViewer::Start() {
    canvas = Engine::Ref<Engine::UI::Canvas>(gameObject().GetComponentInParent<Engine::UI::Canvas>());
    token.Subscribe<Messages::DisplayTextMessage>(this);
    uitoken.Subscribe<Messages::UIMessage>(this);
}

void LevelUpTextViewer::OnDestroy() {
    token.Reset();
    uitoken.Reset();
}

void LevelUpTextViewer::handleGameMessage(const Messages::DisplayTextMessage& message) {
    Handle(message.Content);
}

void LevelUpTextViewer::Handle(const Messages::DisplayTextMessageContent& content) {
    if (busy) {
        queue.push_back(content);
        return;
    }
    switch (content.type) {
        case DisplayTextMessageType::DisplayTextTrackCompleted:
            ShowText(content.type, content.value);
            break;
        case DisplayTextMessageType::DisplayTextLevelUp:
            // The message's value is not used for a level-up: ShowText reads the level from the
            // session, hence the 0.
            ShowText(content.type, 0);
            break;
        default:
            break;
    }
}

void LevelUpTextViewer::ShowText(DisplayTextMessageType messageType, int value) {
    busy = true;
    if (messageType == DisplayTextMessageType::DisplayTextTrackCompleted) {
        if (trackInstance) return;
        const std::string score = std::to_string(value);
        // Either the template or the copy made ahead may end up on screen, so both get the score;
        // a null one is skipped.
        for (Engine::GameObject* original : {TrackLevelText.Get(), trackAhead.Root()}) {
            if (auto* text = original ? original->GetComponentInChildren<TrackScore>(true) : nullptr)
                text->score = score;
        }
        Engine::GameObject* banner = CopyBanner(TrackLevelText, trackAhead);
        if (!banner) return;
        trackInstance = Engine::Ref<Engine::GameObject>(banner);
        if (auto* text = banner->GetComponentInChildren<TrackScore>(true)) text->score = score;
        banner->SetActive(true);
    } else if (messageType == DisplayTextMessageType::DisplayTextLevelUp) {
        if (textInstance) return;
        GameManager* manager = GameManager::Instance();
        // The session already counts the new level: at Level 5 the banner names level 4, the one
        // completed.
        const int completed = manager ? manager->SessionStats.Level - 1 : 0;
        for (Engine::GameObject* original : {LevelText.Get(), levelAhead.Root()}) {
            if (auto* text = original ? original->GetComponentInChildren<LevelUpText>(true) : nullptr)
                text->Level = completed;
        }
        Engine::GameObject* banner = CopyBanner(LevelText, levelAhead);
        if (!banner) return;
        textInstance = Engine::Ref<Engine::GameObject>(banner);
        // LevelUpText writes its label in OnEnable, so Level has to be in place before this
        // activation.
        banner->SetActive(true);
    }
}

void LevelUpTextViewer::Update() {
    // One copy a frame at most.
    if (!trackAhead.Tick(runtime(), TrackLevelText.Get())) levelAhead.Tick(runtime(), LevelText.Get());
}

// Failures end in Report and a null result, so the caller just returns and that banner's message
// is lost.
Engine::GameObject* LevelUpTextViewer::CopyBanner(const Engine::Ref<Engine::GameObject>& banner,
                                                  Engine::CopyAhead& ahead) {
    if (!banner || !canvas) {
        Report("no banner template, or no canvas above the viewer");
        return nullptr;
    }
    try {
        auto copies = ahead.Take(banner.Get());
        Engine::GameObject* copy =
            copies.empty() ? runtime().Instantiate(*banner, &canvas->transform())
                           : runtime().InstantiatePrepared(std::move(copies), &canvas->transform());
        copy->SetActive(false);  // filled in before it comes into play
        return copy;
    } catch (const std::exception& error) {
        Report(error.what());
        return nullptr;
    }
}

// Used when a banner could not be made, after ShowText has already set busy.
void LevelUpTextViewer::Report(std::string_view what) {
    runtime().Platform().CrashReporter().RecordError(what, "", "LevelUpTextViewer");
    // Nothing shows, so no removal will ever come: stay free for the next banner.
    busy = false;
}

void LevelUpTextViewer::handleGameMessage(const Messages::UIMessage& message) {
    if (message.Content == UIMessageType::RemoveTrackCompleted) {
        RemoveBanner(trackInstance);
    } else if (message.Content == UIMessageType::RemoveLevelUp) {
        RemoveBanner(textInstance);
    } else {
        // Unrelated UI messages leave here, so they neither free the viewer nor advance the queue.
        return;
    }
    ContinueQueue();
}

void LevelUpTextViewer::RemoveBanner(Engine::Ref<Engine::GameObject>& banner) {
    // Must be cleared before ContinueQueue runs, or Handle would put the message just taken out
    // back at the end of the queue.
    busy = false;
    RestoreFullSpeed();
    try {
        runtime().Destroy(banner.Get());
    } catch (const std::exception& error) {
        runtime().Platform().CrashReporter().RecordException(error, "LevelUpTextViewer");
    }
    // Destroyed objects go at the end of the frame: forgotten now, so that a queued banner of the
    // same kind taken out in this very step is shown instead of waiting for a removal that never
    // comes.
    banner = {};
}

void LevelUpTextViewer::ContinueQueue() {
    if (queue.empty()) return;
    // Copied, not referenced, because pop_front destroys the element before Handle uses it.
    const Messages::DisplayTextMessageContent next = queue.front();
    queue.pop_front();
    Handle(next);
}

}  // namespace Kestrane::UI
