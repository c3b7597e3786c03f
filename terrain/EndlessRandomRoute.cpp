#include "terrain/EndlessRandomRoute.h"

#include <algorithm>
#include <glm/gtc/quaternion.hpp>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Noise.h"
#include "engine/core/Runtime.h"
#include "game/GameManager.h"
#include "game/SpawnPoint.h"
#include "terrain/EndlessTrackLevel.h"
#include "terrain/PowerUpCollider.h"
#include "terrain/TrackPart.h"
#include "terrain/TrackScoring.h"
#include "terrain/TrackWaypoint.h"
#include "terrain/WrongWayBlock.h"

namespace Kestrane::Terrain {
namespace {

/// Seconds of game time between the loading screen's request and the first pieces.
constexpr double GenerationDelay = 0.1;
/// Share of the loading progress that generation reports; the waypoints report the rest.
constexpr float GenerationProgress = 75.0f;
constexpr float WaypointProgress = 25.0f;
/// Draws before the choice of a piece gives up avoiding the last template: the noise can sit at
/// one value (at whole-number sample points it always reads 0.5), and a run must never hang.
constexpr int MaxPieceDraws = 64;

EndlessTrackLevel* OwnLevel(Engine::GameObject& child) {
    return child.GetComponent<EndlessTrackLevel>();
}

TrackPart* FirstEndMarker(const Engine::GameObject& piece) {
    for (TrackPart* part : piece.GetComponentsInChildren<TrackPart>()) {
        if (part->PropType == Common::TerrainPropType::TrackEnd) return part;
    }
    return nullptr;
}

std::vector<Engine::GameObject*> DirectChildren(const Engine::GameObject& object) {
    std::vector<Engine::GameObject*> children;
    for (Engine::Transform* child : object.transform().Children()) {
        if (!child->gameObject().IsDestroyed()) children.push_back(&child->gameObject());
    }
    return children;
}

}  // namespace

void EndlessRandomRoute::PublishProgress(float increment) {
    try {
        Publish<Messages::LevelLoadMessage>(increment);
    } catch (const std::exception&) {
        // The loading screen's progress is cosmetic: generation goes on without it.
    }
}

void EndlessRandomRoute::GenerateTrack() {
    StartCoroutine(DoGenerateTrack());
}

Engine::Routine EndlessRandomRoute::DoGenerateTrack() {
    co_await Engine::WaitForSeconds{GenerationDelay};
    Generate();
    AddWaypoints();
    Publish<Messages::ButtonEventMessage>(Common::ButtonType::LevelLoadDone);
}

void EndlessRandomRoute::Generate() {
    const int length = RouteLength;
    const float step = GenerationProgress / static_cast<float>(length + 2);
    lastPosition = glm::vec3(0.0f);

    // Only pieces belong to the route, numbered in their order; anything else the world hangs
    // here (its light, scenery) stays where it is.
    std::vector<Engine::GameObject*> pieces;
    for (Engine::GameObject* child : DirectChildren(gameObject())) {
        if (OwnLevel(*child)) pieces.push_back(child);
    }
    int kept = 0;
    for (int index = static_cast<int>(pieces.size()) - 1; index >= 0; --index) {
        Engine::GameObject& child = *pieces[index];
        EndlessTrackLevel* level = OwnLevel(child);
        if (level->Predefined) {
            KeepPredefinedPiece(child, index);
            ++kept;
            continue;
        }
        try {
            runtime().DestroyImmediate(&child);
        } catch (const std::exception&) {
            try {
                runtime().Destroy(&child);
            } catch (const std::exception&) {
            }
        }
    }
    generatedPartCount = kept;
    PublishProgress(step);

    // No copy made from now on may carry a start flag: the start goes into piece 1 below.
    for (auto& part : AvailableParts) {
        if (!part) continue;
        for (SpawnPoint* point : part->GetComponentsInChildren<SpawnPoint>()) point->PlayerStart = false;
        MarkTrackPartsStatic(*part);
    }
    // The templates are final now: copies made ahead from here on are what AddPiece would make.
    _prepared.assign(AvailableParts.size(), {});
    _preparing = true;
    PublishProgress(step);

    _stagesPieces = false;
    for (int i = kept; i < length + kept; ++i) {
        AddPiece(i == 0);
        PublishProgress(step);
    }
    _stagesPieces = true;

    if (Engine::GameObject* start = GetTrackLevelByIndex(1)) {
        if (auto* point = start->GetComponentInChildren<SpawnPoint>()) point->PlayerStart = true;
    }
}

void EndlessRandomRoute::KeepPredefinedPiece(Engine::GameObject& child, int index) {
    if (auto* first = child.GetComponentInChildren<EndlessTrackLevel>(true)) first->SetPartIndex(index);
    if (index == 0) {
        // The first piece shows no pickups.
        for (PowerUpCollider* pickup : child.GetComponentsInChildren<PowerUpCollider>()) {
            if (Engine::Transform* holder = pickup->transform().Parent())
                holder->gameObject().SetActive(false);
        }
    }
    if (TrackPart* end = FirstEndMarker(child)) lastPosition += end->GetAdjustedPosition();
}

int EndlessRandomRoute::ChoosePiece(bool isFirst) {
    const int count = static_cast<int>(AvailableParts.size());
    const float c = static_cast<float>(generatedPartCount);
    const float a = lastPosition.x * 1.5f + c;
    const float b = lastPosition.y * 1.5f + c;
    int k = 0;
    for (int draw = 0; draw < MaxPieceDraws; ++draw) {
        const float r = runtime().Random().Range(1.0f, 100.0f);
        const float v = Engine::Noise::Perlin(a * r, b * r);
        k = std::clamp(static_cast<int>(v * static_cast<float>(count)), 0, count - 1);
        if (isFirst || count == 1 || k != lastPiece) return k;
    }
    return (lastPiece + 1) % count;
}

void EndlessRandomRoute::AddPiece(bool isFirst) {
    const std::optional<int> chosen = std::exchange(_duePiece, std::nullopt);
    _staging.WakeAll();  // the piece before is whole by now
    LetLeavingPieceGo();
    if (AvailableParts.empty()) {
        runtime().Platform().CrashReporter().RecordError("the route has no piece templates", "", "AddPiece");
        return;
    }
    const int k = chosen ? *chosen : ChoosePiece(isFirst);
    lastPiece = k;
    Engine::GameObject* piece = AvailableParts[k].Get();
    if (!piece) {
        runtime().Platform().CrashReporter().RecordError("a piece template of the route is missing", "",
                                                         "AddPiece");
        return;
    }
    Engine::GameObject* copy = CopyPiece(k, *piece);
    copy->transform().SetParent(&transform(), true);
    _arrivalFrame = runtime().Time().FrameCount();

    if (auto* level = copy->GetComponentInChildren<EndlessTrackLevel>(true)) {
        level->SetPartIndex(generatedPartCount);
        for (WrongWayBlock* block : copy->GetComponentsInChildren<WrongWayBlock>())
            block->OpenUnlessAtOrigin();
    }
    if (TrackPart* end = FirstEndMarker(*piece)) lastPosition += end->GetAdjustedPosition();
    RebuildPowerUps();
    ++generatedPartCount;
}

void EndlessRandomRoute::MarkTrackPartsStatic(Engine::GameObject& piece) {
    // Track markers are static scenery (the vehicle's front collider tells them from loose
    // objects). Marked on the template before copying, so every copy carries the flag.
    for (TrackPart* part : piece.GetComponentsInChildren<TrackPart>(true)) part->gameObject().SetStatic(true);
}

Engine::GameObject* EndlessRandomRoute::CopyPiece(int k, Engine::GameObject& piece) {
    const glm::quat unturned(1, 0, 0, 0);
    std::vector<std::shared_ptr<Engine::GameObject>> copies;
    if (k < static_cast<int>(_prepared.size()) && !_prepared[k].empty()) {
        copies = std::exchange(_prepared[k], {});
    } else {
        MarkTrackPartsStatic(piece);
        copies = Engine::CloneHierarchy(runtime(), piece, false);
    }
    if (_stagesPieces && !copies.empty()) {
        // Placed and its walls opened while whole: the parts held back wake as they are.
        Engine::GameObject& root = *copies.front();
        root.transform().SetPositionAndRotation(lastPosition, unturned);
        for (WrongWayBlock* block : root.GetComponentsInChildren<WrongWayBlock>())
            block->OpenUnlessAtOrigin();
        _staging.HoldBack(root);
    }
    return runtime().InstantiatePrepared(std::move(copies), lastPosition, unturned);
}

void EndlessRandomRoute::Update() {
    // Each of these costs up to about half a median frame: one a frame, never in the frame of a gate
    // or of an arrival.
    if (!_preparing || _arrivalFrame == runtime().Time().FrameCount()) return;
    if (_duePiece) {
        AddPiece(false);
        return;
    }
    if (_waypointToLog) {
        LogWaypoint();
        return;
    }
    if (_staging.Waking()) {
        _staging.Step(runtime());
        if (!_staging.Waking()) RebuildPowerUps();  // the new piece's pickups are live now
        return;
    }
    if (_staging.Step(runtime())) return;
    for (size_t k = 0; k < _prepared.size() && k < AvailableParts.size(); ++k) {
        if (!_prepared[k].empty() || !AvailableParts[k]) continue;
        _prepared[k] = Engine::CloneHierarchy(runtime(), *AvailableParts[k], false);
        return;
    }
}

int EndlessRandomRoute::PreparedPieceCount() const {
    return static_cast<int>(std::count_if(_prepared.begin(), _prepared.end(),
                                          [](const auto& copies) { return !copies.empty(); }));
}

void EndlessRandomRoute::RebuildPowerUps() {
    _powerUps.clear();
    for (PowerUpCollider* pickup : gameObject().GetComponentsInChildren<PowerUpCollider>()) {
        _powerUps.emplace_back(&pickup->gameObject());
    }
}

void EndlessRandomRoute::Listen(Engine::GameObject* waypoint) {
    if (!waypoint) return;
    if (auto* gate = waypoint->GetComponent<TrackWaypoint>()) {
        gate->OnTrackWaypointReached.Add(this, [this](const std::string& name) { OnWaypointReached(name); });
    }
}

void EndlessRandomRoute::StopListening(Engine::GameObject* waypoint) {
    if (!waypoint) return;
    if (auto* gate = waypoint->GetComponent<TrackWaypoint>()) gate->OnTrackWaypointReached.Remove(this);
}

void EndlessRandomRoute::AddWaypoints() {
    if (Engine::GameObject* first = WaypointFromLevelByIndex(0)) {
        StopListening(first);
        first->SetActive(false);
    }
    SetCurrentWaypoint(WaypointFromLevelByIndex(1));
    if (Engine::GameObject* current = CurrentWaypoint()) {
        current->SetActive(true);
        Listen(current);
    }
    if (Engine::GameObject* piece = GetTrackLevelByIndex(0)) {
        if (auto* wall = piece->GetComponentInChildren<WrongWayBlock>()) wall->IsStart = true;
    }
    PublishProgress(WaypointProgress);
}

Engine::GameObject* EndlessRandomRoute::GetTrackLevelByIndex(int index) const {
    for (Engine::GameObject* child : DirectChildren(gameObject())) {
        auto* level = OwnLevel(*child);
        if (level && level->PartIndex() == index) return child;
    }
    return nullptr;
}

Engine::GameObject* EndlessRandomRoute::WaypointFromLevelByIndex(int index) const {
    Engine::GameObject* piece = GetTrackLevelByIndex(index);
    return piece ? OwnLevel(*piece)->Waypoint.Get() : nullptr;
}

void EndlessRandomRoute::OnWaypointReached(const std::string&) {
    WaypointReached();
}

void EndlessRandomRoute::WaypointReached() {
    if (!running) return;
    if (_duePiece) AddPiece(false);  // the last gate's piece first
    Engine::GameObject* current = CurrentWaypoint();
    EndlessTrackLevel* level = nullptr;
    if (current && current->transform().Parent()) {
        level = current->transform().Parent()->gameObject().GetComponentInChildren<EndlessTrackLevel>(true);
    }
    StopListening(current);
    int k = 0;
    if (level) {
        k = level->PartIndex();
        if (level->Waypoint) level->Waypoint->SetActive(false);
        if (k != 0) DeleteFirst();
    }
    // The new piece lies beyond the next one: chosen now, it comes in the next frame, which has
    // less to do, unless the next gate's piece is the new one itself.
    if (_stagesPieces && !AvailableParts.empty() && GetTrackLevelByIndex(k + 1)) {
        _duePiece = ChoosePiece(false);
        _arrivalFrame = runtime().Time().FrameCount();
    } else {
        AddPiece(false);
    }

    SetCurrentWaypoint(WaypointFromLevelByIndex(k + 1));
    if (Engine::GameObject* next = CurrentWaypoint()) {
        next->SetActive(true);
        Listen(next);
    }
    if (OnWaypointChanged.IsSet()) OnWaypointChanged.Invoke(CurrentWaypoint());
    Publish<Messages::DisplayTextMessage>(Messages::DisplayTextMessageContent{
        Messages::DisplayTextMessageType::DisplayTextTrackCompleted, "", k});
    AwardPoints(Common::Score::TrackScore, Common::Score::ScoreType::Waypoint);
    // The analytics line (a file write) waits for a quieter frame too; one still waiting goes first.
    LogWaypoint();
    _waypointToLog = k;
    if (!_duePiece) LogWaypoint();
}

void EndlessRandomRoute::LogWaypoint() {
    if (!_waypointToLog) return;
    const int64_t k = *std::exchange(_waypointToLog, std::nullopt);
    if (_waypointParameters.empty())
        _waypointParameters.push_back({std::string(Common::Analytics::WaypointReached), k});
    _waypointParameters.front().Value = k;
    runtime().Platform().Analytics().LogEvent(Common::Analytics::WaypointReached, _waypointParameters);
}

void EndlessRandomRoute::OnDestroy() {
    try {
        LogWaypoint();  // a run that ends at once still counts its last gate
    } catch (const std::exception&) {
        // Closing without platform services: there is no log to write to.
    }
}

void EndlessRandomRoute::DeleteFirst() {
    Engine::GameObject* oldest = nullptr;
    int lowest = 0;
    for (Engine::GameObject* child : DirectChildren(gameObject())) {
        auto* level = child->GetComponentInChildren<EndlessTrackLevel>(true);
        if (!level) continue;
        if (!oldest || level->PartIndex() < lowest) {
            oldest = child;
            lowest = level->PartIndex();
        }
    }
    if (!oldest) return;
    try {
        if (!_stagesPieces) {
            runtime().Destroy(oldest);
            return;
        }
        // It leaves the route as the new piece comes (so the route always counts its length) and is
        // taken apart over the frames after.
        _staging.Finish(runtime());
        _leaving = Engine::Ref<Engine::GameObject>(oldest);
    } catch (const std::exception&) {
        // A piece that cannot be removed stays behind the vehicle; the run goes on.
    }
}

void EndlessRandomRoute::LetLeavingPieceGo() {
    Engine::GameObject* oldest = std::exchange(_leaving, {}).Get();
    if (!oldest) return;
    try {
        for (EndlessTrackLevel* level : oldest->GetComponentsInChildren<EndlessTrackLevel>(true))
            runtime().Destroy(level);
        _staging.TakeApart(*oldest);
    } catch (const std::exception&) {
        // As in DeleteFirst: the piece stays behind the vehicle.
    }
}

void EndlessRandomRoute::DeleteFirstAndAddPiece() {
    DeleteFirst();
    AddPiece(false);
}

}  // namespace Kestrane::Terrain
