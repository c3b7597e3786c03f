/*
 * Plays the Deadflag clip on start; its animation's end publishes EndScreenStart, which
 * GameEndLoader answers with the end screen.
 */
#include "ui/menus/DeadFlag.h"

#include "audio/AudioManager.h"
#include "game/Messages.h"

namespace Kestrane::UI {

void DeadFlag::Start() {
    if (AudioManager* audio = AudioManager::Instance()) audio->PlayAudioClip(audio->Deadflag);
}

void DeadFlag::OnAnimationFinished() {
    Publish<Messages::ButtonEventMessage>(Common::ButtonType::EndScreenStart);
}

}  // namespace Kestrane::UI
