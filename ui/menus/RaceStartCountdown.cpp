/*
 * Turns the countdown's four animation events into messages: the first three publish an audio
 * request with a clip from the audio manager, the last publishes the start of the run. The steps
 * share no state, so their order rests on the animation alone.
 */
#include "ui/menus/RaceStartCountdown.h"

#include <exception>
#include <stdexcept>
#include <string>

#include "audio/AudioManager.h"
#include "engine/core/Runtime.h"
#include "game/GameHub.h"
#include "game/Messages.h"

namespace Kestrane::UI {

void RaceStartCountdown::CountdownStepOne() {
    PlayCountdownClip(0);
}
void RaceStartCountdown::CountdownStepTwo() {
    PlayCountdownClip(0);
}
void RaceStartCountdown::CountdownStepThree() {
    PlayCountdownClip(1);
}

void RaceStartCountdown::CountdownGamestart() {
    Kestrane::Publish<Messages::GamestartMessage>(*this, 0);
}

void RaceStartCountdown::PlayCountdownClip(size_t index) {
    try {
        AudioManager* audio = AudioManager::Instance();
        if (!audio) return;
        const AudioManager::Clips& clips = audio->CountdownClips();
        // Clips 0 and 1 are needed: with only one loaded, both low ticks are still published and
        // the third step is recorded as an error instead of escaping into the animation event.
        if (index >= clips.size())
            throw std::out_of_range("the audio manager has no countdown clip " + std::to_string(index));
        Kestrane::Publish<AudioSourceMessage>(
            *this, AudioSourceMessageBody{Common::AudioSourceMessageType::None, clips[index]});
    } catch (const std::exception& error) {
        runtime().Platform().CrashReporter().RecordException(error, "RaceStartCountdown");
    }
}

}  // namespace Kestrane::UI
