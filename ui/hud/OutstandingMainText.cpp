/*
 * Asks the audio manager for the clip once on start, and publishes RemoveOutstanding when the
 * clip's closing event calls OnAnimationFinished.
 */
#include "ui/hud/OutstandingMainText.h"

namespace Kestrane::UI {

void OutstandingMainText::Start() {
    if (!audioClip) return;
    if (AudioManager* audio = AudioManager::Instance()) audio->PlayAudioClip(audioClip);
}

void OutstandingMainText::OnAnimationFinished() {
    Publish<Messages::UIMessage>(Messages::UIMessageType::RemoveOutstanding);
}

}  // namespace Kestrane::UI
