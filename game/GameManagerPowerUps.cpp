// The game manager's spawn points and power-ups: the table of points, the taken pickups' effects
// and their replacements.
#include "game/GameManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "game/SpawnPoint.h"
#include "game/Vector3Extensions.h"
#include "terrain/EndlessTrackLevel.h"
#include "terrain/PowerUpCollider.h"

namespace Kestrane {
namespace {

using ScoreType = Common::Score::ScoreType;

/// Seconds between a pickup's removal and its replacement.
constexpr double PowerUpRespawnDelay = 0.3;

/// The kind of the pickup on a power-up template (its PowerUpCollider, on the template or a child),
/// or none.
std::optional<Common::PowerUpType> PowerUpTypeOf(const Engine::GameObject& powerUp) {
    if (auto* pickup = powerUp.GetComponentInChildren<PowerUpCollider>(true)) return pickup->PowerUp;
    return std::nullopt;
}

}  // namespace

void GameManager::handleSpawnPointMessage(const Messages::SpawnPointMessage& message) {
    spawnPoints.emplace_back(message.Content, false);
}

void GameManager::handlePowerUpMessage(const Messages::PowerUpMessage& message) {
    if (_gameState != GameStates::Running) return;
    using Common::PowerUpType;
    switch (message.Content.Type) {
        case PowerUpType::PartFix:
            if (PlayerIsDamaged()) {
                InstantiatePlayer(TransformCopy::Create(_currentPlayerCar->transform()));
                PlaySound(Sound::RepairSpawn);
            } else {
                PlaySound(Sound::PickupCollected);
            }
            break;
        case PowerUpType::Boost:
        case PowerUpType::Battery:
            PlaySound(Sound::PickupCollected);
            break;
        case PowerUpType::PartFixRemoved:
        case PowerUpType::BoostRemoved: {
            Engine::Ref<Engine::GameObject> powerup(
                GetPowerUpByType(Common::PowerUpTypeByRemoved(message.Content.Type)));
            StartCoroutine(SpawnPowerUp(powerup, message.Content.TransformCopy));
            break;
        }
        case PowerUpType::Experience:
            AddScore(Common::Score::PartRemove, ScoreType::PartRemove);
            PlaySound(Sound::PickupCollected);
            break;
        default:
            break;
    }
}

std::shared_ptr<TransformCopy> GameManager::ReserveSpawnPoint() {
    std::vector<std::pair<std::shared_ptr<TransformCopy>, bool>*> candidates;
    for (auto& entry : spawnPoints) {
        if (!entry.first->StartPosition && !entry.second) candidates.push_back(&entry);
    }
    // A fresh copy has an identity rotation, so a power-up placed there stands upright.
    if (candidates.empty()) return std::make_shared<TransformCopy>();
    // The draw leaves out the last candidate of two or more, as the game always has.
    const int count = static_cast<int>(candidates.size());
    auto* chosen = candidates[runtime().Random().Range(0, count - 1)];
    chosen->second = true;
    return chosen->first;
}

void GameManager::FreeSpawnPoint(const std::shared_ptr<TransformCopy>& pos) {
    if (!pos) return;
    for (auto& [point, reserved] : spawnPoints) {
        if (point->StartPosition || !reserved) continue;
        if (Extensions::Vector3Extensions::CompareXZ(point->position, pos->position)) reserved = false;
    }
}

Engine::Routine GameManager::SpawnPowerUp(Engine::Ref<Engine::GameObject> powerup,
                                          std::shared_ptr<TransformCopy> freePosition) {
    co_await Engine::WaitForSeconds{PowerUpRespawnDelay};
    if (!powerup) co_return;
    // Reserve first, so the point being freed is never the one the new power-up takes.
    std::shared_ptr<TransformCopy> reserved = ReserveSpawnPoint();
    if (freePosition) FreeSpawnPoint(freePosition);
    Engine::GameObject* spawned = runtime().Instantiate(*powerup, reserved->position, reserved->rotation);
    // The replacement belongs to the track piece of its point and goes with it, so a long run
    // leaves no pickups behind.
    if (Engine::Transform* piece = TrackPieceOf(reserved)) spawned->transform().SetParent(piece);
    if (Common::Config::EnablePowerupLifeTime) {
        try {
            if (auto* pickup = spawned->GetComponentInChildren<PowerUpCollider>(true))
                pickup->StartPowerup(PowerUpLifeTime);
        } catch (const std::exception& error) {
            ReportError(error, "SpawnPowerUp");
        }
    }
}

void GameManager::ForgetSpawnPoint(const std::shared_ptr<TransformCopy>& point) {
    std::erase_if(spawnPoints, [&point](const auto& entry) { return entry.first == point; });
}

Engine::Transform* GameManager::TrackPieceOf(const std::shared_ptr<TransformCopy>& point) const {
    if (!CurrentGameWorld) return nullptr;
    for (SpawnPoint* spawnPoint : CurrentGameWorld->GetComponentsInChildren<SpawnPoint>(true)) {
        if (spawnPoint->Position() != point) continue;
        for (Engine::Transform* node = &spawnPoint->transform(); node; node = node->Parent()) {
            if (node->gameObject().GetComponent<Terrain::EndlessTrackLevel>()) return node;
        }
        return nullptr;
    }
    return nullptr;
}

Engine::Routine GameManager::SpawnPowerUpWithDelay(float delay, Engine::Ref<Engine::GameObject> powerup) {
    co_await Engine::WaitForSeconds{delay};
    StartCoroutine(SpawnPowerUp(std::move(powerup), nullptr));
}

Engine::GameObject* GameManager::GetPowerUpByType(Common::PowerUpType powerUpType) const {
    for (const auto& powerUp : PowerUps) {
        if (powerUp && PowerUpTypeOf(*powerUp) == powerUpType) return powerUp.Get();
    }
    return nullptr;
}

}  // namespace Kestrane
