/*
 * Queues text items and lets them play one after another. A message builds its item at once,
 * inactive and filled by RollIn, and appends it to messages. Update activates the oldest item
 * while canAddMessage is true and lowers that flag; the item's callback to OnAnimationFinished
 * raises it again.
 */
#include "ui/tricks/TextDisplayer.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "game/GameManager.h"
#include "ui/tricks/InfoText.h"

namespace Kestrane::UI::Tricks {

void TextDisplayer::Start() {
    canvas = Engine::Ref<Engine::UI::Canvas>(gameObject().GetComponent<Engine::UI::Canvas>());
    _token.Subscribe<Messages::DisplayTextMessage>(this);
}

void TextDisplayer::handleGameMessage(const Messages::DisplayTextMessage& message) {
    GameManager* manager = GameManager::Instance();
    if (!manager || manager->GameState() != GameManager::GameStates::Running) return;
    if (!InfoText || !canvas) {
        runtime().Platform().CrashReporter().RecordError("no text item template, or no canvas on its object",
                                                         "", "TextDisplayer");
        return;
    }
    Engine::GameObject* item = runtime().Instantiate(*InfoText, &canvas->transform());
    item->SetActive(false);
    if (auto* info = item->GetComponent<Tricks::InfoText>()) {
        // The item keeps this callback and may outlive the displayer, so it captures a Ref that
        // can be tested instead of a bare this.
        Engine::Ref<TextDisplayer> self(this);
        info->RollIn(message.Content.message, [self] {
            if (self) self->OnAnimationFinished();
        });
    }
    messages.emplace_back(item);
}

void TextDisplayer::Update() {
    if (!canAddMessage) return;
    // Items that went with something else (a scene change) are skipped.
    while (!messages.empty() && !messages.front()) messages.erase(messages.begin());
    if (messages.empty()) return;
    // Lowered only once a live item is found. With an empty queue the flag stays true, and the
    // next message shows without waiting for a callback.
    canAddMessage = false;
    Engine::GameObject* item = messages.front().Get();
    messages.erase(messages.begin());
    item->SetActive(true);
}

void TextDisplayer::OnAnimationFinished() {
    canAddMessage = true;
}

}  // namespace Kestrane::UI::Tricks
