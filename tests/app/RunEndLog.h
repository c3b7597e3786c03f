#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "game/GameManager.h"
#include "game/Messages.h"
#include "game/Subscription.h"
#include "terrain/Water.h"
#include "vehicle/HeightKill.h"

namespace Kestrane::Testing {

/// How a run ended, told from what any listener of the game can see (the runner's session line
/// needs the same word): the states the run passed through, the first kill request of the run,
/// and who sent it.
///   water   - the state became Water (the Water then removes "all" parts)
///   restart - the state became GameRestart (the pause menu then removes "all" parts)
///   stall   - a BodyPartKillMessage None: only the stall timer sends it
///   height  - a BodyPartKillMessage ForceKill sent by the vehicle's HeightKill
///   battery - a BodyPartKillMessage BatteryDead came first (the controller's ForceKill follows)
///   wreck   - none of these: parts broke off in crashes (or the axles were lost)
/// Attach it once the run is under way (its hub is the run's); call Frame() after every frame.
class RunEndLog {
public:
    explicit RunEndLog(Engine::Runtime& runtime) : _runtime(runtime) {
        _kills.Subscribe<Messages::BodyPartKillMessage>([this](const Messages::BodyPartKillMessage& message) {
            // The parts hear a kill first and the vehicle is dead before a late listener hears
            // it, so the first kill request of the run counts whatever the state by then.
            if (deadAt || !_cause.empty()) return;
            using Kind = Common::BodyPartKillType;
            if (message.Content == Kind::None) _cause = "stall";
            if (message.Content == Kind::BatteryDead) _cause = "battery";
            if (message.Content == Kind::ForceKill)
                _cause = SentByHeightKill(message.Sender()) ? "height" : "wreck";
        });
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
        if (!manager) return;
        const GameManager::GameStates state = manager->GameState();
        if (state == GameManager::GameStates::Water && _cause.empty()) _cause = "water";
        if (state == GameManager::GameStates::GameRestart && _cause.empty()) _cause = "restart";
        if (state == GameManager::GameStates::Dead && !deadAt) deadAt = Now();
    }

    /// The word for the end, once the vehicle is dead; empty before.
    std::string Reason() const {
        if (!deadAt) return "";
        return _cause.empty() ? "wreck" : _cause;
    }

    std::optional<float> deadAt;   // game seconds
    std::optional<float> orbitAt;  // the camera was sent to the wreck
    std::optional<float> allRemovedAt;
    std::string orbitTarget;
    std::vector<std::string> removals;
    std::vector<std::string> clips;  // effect clips asked for, in order

private:
    float Now() const { return _runtime.Time().time(); }
    static bool SentByHeightKill(const std::shared_ptr<void>& sender) {
        GameManager* manager = GameManager::Instance();
        Engine::GameObject* car = manager ? manager->Player() : nullptr;
        HeightKill* limit = car ? car->GetComponent<HeightKill>() : nullptr;
        return limit && sender.get() == static_cast<void*>(static_cast<Engine::Component*>(limit));
    }

    Engine::Runtime& _runtime;
    std::string _cause;
    Subscription _kills, _removals, _orbit, _sounds;
};

}  // namespace Kestrane::Testing
