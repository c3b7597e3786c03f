#pragma once

#include <optional>
#include <string>
#include <vector>

#include "app/GameSession.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "game/GameManager.h"
#include "game/Messages.h"
#include "game/Subscription.h"

namespace Kestrane::Testing {

/// What a listener of the game sees of a run's end: when the vehicle died, when the camera turned
/// to the wreck, the parts removed and the effect clips asked for; and the word the session line
/// gives the end, from the reason the end left in the session statistics.
/// Attach it once the run is under way (its hub is the run's); call Frame() after every frame.
class RunEndLog {
public:
    explicit RunEndLog(Engine::Runtime& runtime) : _runtime(runtime) {
        _removals.Subscribe<Messages::BodyPartMessageRemove>(
            [this](const Messages::BodyPartMessageRemove& message) {
                removals.push_back(message.Content);
                if (message.Content == Common::MESSAGE_ALL) allRemovedAt = Now();
            });
        _orbit.Subscribe<Messages::CameraMessage>([this](const Messages::CameraMessage& message) {
            if (!orbitAt) orbitAt = Now();
            orbitTarget = message.Content;
        });
        _sounds.Subscribe<AudioSourceMessage>([this](const AudioSourceMessage& message) {
            if (message.Content.audioClip) clips.push_back(message.Content.audioClip->name);
        });
    }

    void Frame() {
        GameManager* manager = GameManager::Instance();
        if (manager && manager->GameState() == GameManager::GameStates::Dead && !deadAt) deadAt = Now();
    }

    /// The session line's word for the end, once the vehicle is dead; empty before.
    std::string Reason() const {
        GameManager* manager = GameManager::Instance();
        if (!deadAt || !manager) return "";
        return std::string(App::GameSession::ReasonWord(manager->SessionStats.Reason));
    }

    std::optional<float> deadAt;   // game seconds
    std::optional<float> orbitAt;  // the camera was sent to the wreck
    std::optional<float> allRemovedAt;
    std::string orbitTarget;
    std::vector<std::string> removals;
    std::vector<std::string> clips;  // effect clips asked for, in order

private:
    float Now() const { return _runtime.Time().time(); }

    Engine::Runtime& _runtime;
    Subscription _removals, _orbit, _sounds;
};

}  // namespace Kestrane::Testing
