#pragma once

#include <cstdint>
#include <glm/vec3.hpp>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Fields.h"
#include "engine/core/Ref.h"
#include "engine/platform/IAnalytics.h"
#include "terrain/ITrackGenerator.h"
#include "terrain/PieceStaging.h"
#include "terrain/RouteBase.h"
#include "terrain/TrackEvent.h"

namespace Kestrane::Terrain {

/// The track that never ends. Its object's children are the pieces of the run, laid end to end
/// along +x: generation builds the first RouteLength pieces, and each waypoint the vehicle reaches
/// removes the oldest piece behind it and appends a new one, drawn from AvailableParts, ahead.
/// The piece count therefore stays constant. It also reports the loading progress (steps that add
/// up to 100), marks where the vehicle starts (in piece 1) and keeps the list of pickups on the
/// track for the compass.
class EndlessRandomRoute : public RouteBase, public Interfaces::ITrackGenerator {
public:
    using trackRouteFinished = TrackEvent<const std::string&>;
    using trackWaypointChanged = TrackEvent<Engine::GameObject*>;

    float TrackSeed = 0;
    int RouteLength = 2;                                          // new pieces built by Generate()
    std::vector<Engine::Ref<Engine::GameObject>> AvailableParts;  // piece templates; order matters
    trackRouteFinished OnTrackRouteFinished;                      // never raised by this route
    trackWaypointChanged OnWaypointChanged;                       // raised with each new waypoint
    Engine::Ref<Engine::GameObject> PowerUpSpeed;
    Engine::Ref<Engine::GameObject> PowerUpFix;
    Engine::Ref<Engine::GameObject> PowerUpExperience;
    int generatedPartCount = 0;    // pieces made or kept; the next piece's sequence number
    glm::vec3 lastPosition{0.0f};  // world position of the next piece's origin
    int lastPiece = 0;             // pool index chosen last

    static void Fields(Engine::FieldList<EndlessRandomRoute> f) {
        f("TrackSeed", &EndlessRandomRoute::TrackSeed);
        f("RouteLength", &EndlessRandomRoute::RouteLength);
        f("AvailableParts", &EndlessRandomRoute::AvailableParts);
        f("PowerUpSpeed", &EndlessRandomRoute::PowerUpSpeed);
        f("PowerUpFix", &EndlessRandomRoute::PowerUpFix);
        f("PowerUpExperience", &EndlessRandomRoute::PowerUpExperience);
    }

    /// Copies start with no listeners and a route not yet generated.
    static constexpr bool CopiesDeclaredFieldsOnly = true;

    Engine::GameObject* CurrentWaypoint() const { return _currentWaypoint.Get(); }
    void SetCurrentWaypoint(Engine::GameObject* waypoint) {
        _currentWaypoint = Engine::Ref<Engine::GameObject>(waypoint);
    }
    /// The objects carrying the active pickups under the route, as of the last added piece; entries
    /// of pickups removed since then read as null.
    const std::vector<Engine::Ref<Engine::GameObject>>& PowerUps() const { return _powerUps; }
    void SetPowerUps(std::vector<Engine::Ref<Engine::GameObject>> powerUps) {
        _powerUps = std::move(powerUps);
    }

    /// Starts building the track (0.1 s later) and returns at once.
    void GenerateTrack() override;
    Engine::Routine DoGenerateTrack();
    /// Builds the start of the route: keeps the predefined pieces, then adds RouteLength pieces.
    void Generate() override;
    void AddPiece(bool isFirst);
    /// Makes the waypoint of piece 1 current and closes the start wall of piece 0.
    void AddWaypoints();
    /// The direct child whose own EndlessTrackLevel has this sequence number, or null.
    Engine::GameObject* GetTrackLevelByIndex(int index) const;
    Engine::GameObject* WaypointFromLevelByIndex(int index) const;
    void OnWaypointReached(const std::string& name);
    /// Advances the route by one piece: the oldest leaves, the next gate opens, and during a run the
    /// new piece comes in the next frame (see Update).
    void WaypointReached();
    /// Takes the piece with the lowest sequence number out of the route: at the end of the frame, or
    /// during a run as the next piece comes (AddPiece), and then apart over the frames that follow.
    void DeleteFirst();
    void DeleteFirstAndAddPiece();

    void Awake() override { running = true; }
    void OnDestroy() override;
    /// In a frame no gate was reached and no piece arrived in, one step of the work an arrival
    /// leaves: the new piece taken into the scene, else the gate's analytics line written, else the
    /// next part of the new piece woken, else the next part of the old one destroyed, else one piece
    /// of the pool copied ahead.
    void Update() override;
    /// How many of the pool's pieces have a copy made ahead, ready for AddPiece.
    int PreparedPieceCount() const;
    /// Whether the last arrival's work is done: the new piece whole, the old one gone.
    bool ArrivalSettled() const { return _staging.Idle(); }

private:
    int ChoosePiece(bool isFirst);
    void KeepPredefinedPiece(Engine::GameObject& child, int index);
    void RebuildPowerUps();
    void Listen(Engine::GameObject* waypoint);
    void StopListening(Engine::GameObject* waypoint);
    void PublishProgress(float increment);
    void LogWaypoint();
    void LetLeavingPieceGo();
    void MarkTrackPartsStatic(Engine::GameObject& piece);
    Engine::GameObject* CopyPiece(int k, Engine::GameObject& piece);

    Engine::Ref<Engine::GameObject> _currentWaypoint;
    // A copy of each pool piece made ahead (CloneHierarchy, not in the scene; empty: none yet), so
    // that the frame a piece arrives in only takes it into the scene. Made once generation has
    // marked the templates; nothing else changes a piece template during a run.
    std::vector<std::vector<std::shared_ptr<Engine::GameObject>>> _prepared;
    bool _preparing = false;
    // During a run a new piece comes into play over the frames after its arrival (see PieceStaging);
    // the first pieces, built while the run loads, come in whole.
    bool _stagesPieces = false;
    int64_t _arrivalFrame = -1;         // the frame the last gate was reached or piece added in
    std::optional<int> _duePiece;       // chosen at a gate: the pool index that comes in the next frame
    std::optional<int> _waypointToLog;  // the gate whose analytics line is still to be written
    Engine::AnalyticsParameters _waypointParameters;  // that line's one parameter, kept from gate to gate
    PieceStaging _staging;
    Engine::Ref<Engine::GameObject> _leaving;  // the piece DeleteFirst chose, until AddPiece
    std::vector<Engine::Ref<Engine::GameObject>> _powerUps;
};

}  // namespace Kestrane::Terrain
