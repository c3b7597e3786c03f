#pragma once

#include <memory>
#include <string>
#include <vector>

#include "audio/AudioManager.h"
#include "engine/core/AudioClip.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "game/GameManager.h"

namespace Kestrane::Testing {

/// An audio manager whose effect clips are named after their fields, and the names of the clips
/// that the game asks the effect player for, in order.
struct SoundLog {
    std::vector<std::string> played;
    std::shared_ptr<GameMessenger::GameMessageSubscriptionToken> token;

    SoundLog(Engine::Runtime& runtime, GameManager& manager) {
        auto* audio = runtime.CreateGameObject("AudioManager")->AddComponent<AudioManager>();
        for (auto [clip, name] :
             {std::pair{&AudioManager::Score, "Score"}, std::pair{&AudioManager::RepairSpawn, "RepairSpawn"},
              std::pair{&AudioManager::PickupCollected, "PickupCollected"}}) {
            audio->*clip = std::make_shared<Engine::AudioClip>(name, 44100, std::vector<float>(10));
        }
        token = manager.Messenger().Subscribe<AudioSourceMessage>(
            [this](const AudioSourceMessage& message) { played.push_back(message.Content.audioClip->name); });
    }
};

}  // namespace Kestrane::Testing
