/*
 * Runs two loops side by side: Update rewrites the label and the session's drive time on each
 * frame of a run, while the EverySecond routine drives the blinking. Suicide messages switch
 * suicideTimerStarted, which UpdateTime checks before it toggles the colour. Start saves the
 * label's own colour before either loop can change it.
 */
#include "ui/tricks/TimeText.h"

#include <cstdio>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/ui/Text.h"
#include "ui/tricks/TrickState.h"

namespace Kestrane::UI::Tricks {

std::string TimeText::Clock(float seconds) {
    const int whole = static_cast<int>(seconds);
    char clock[16];
    // 125.9 seconds gives 02:05. Minutes wrap at 60, so 3725 gives 02:05 as well.
    std::snprintf(clock, sizeof clock, "%02d:%02d", whole / 60 % 60, whole % 60);
    return clock;
}

void TimeText::Start() {
    text = Engine::Ref<Engine::UI::Text>(gameObject().GetComponent<Engine::UI::Text>());
    if (text) originalColor = text->color;
    token.Subscribe<Messages::SuicideMessage>(this);
    StartCoroutine(EverySecond());
}

Engine::Routine TimeText::EverySecond() {
    while (true) {
        UpdateTime();
        co_await Engine::WaitForSeconds{1};
    }
}

void TimeText::Update() {
    if (!text || !RunIsGoing()) return;
    GameManager* manager = GameManager::Instance();
    text->text = Clock(manager->GameTime());
    manager->SessionStats.DriveTime = manager->GameTime();
}

void TimeText::handleGameMessage(const Messages::SuicideMessage& message) {
    if (message.Content == Common::SuicideMessageType::Start) {
        suicideTimerStarted = true;
    } else if (message.Content == Common::SuicideMessageType::Stop) {
        suicideTimerStarted = false;
        // Stop can arrive while the warning colour is showing, and no further toggle would take it
        // away.
        if (text) text->color = originalColor;
    }
}

void TimeText::UpdateTime() {
    if (!text || !RunIsGoing() || !suicideTimerStarted) return;
    const int second = static_cast<int>(GameManager::Instance()->GameTime()) % 60;
    // The routine's wait and the game clock are not in step, so two ticks can fall within the same
    // game second; the later one must not toggle again.
    if (second == oldSecond) return;
    ColorChange();
    oldSecond = second;
}

void TimeText::ColorChange() {
    if (text) text->color = isChanged ? originalColor : warningColor;
    isChanged = !isChanged;
}

}  // namespace Kestrane::UI::Tricks
