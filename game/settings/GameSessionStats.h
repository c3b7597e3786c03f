#pragma once

#include "engine/core/SpareMapNodes.h"
#include "game/settings/ScoreType.h"

#include <map>
#include <string>
#include <string_view>

/// The statistics of the current run and the lasting records ("savegame.json"). Between runs the
/// file holds the finished run's values; Reset() clears them at the next start.
class GameSessionStats {
public:
    int Score = 0;  // points of the run
    int LoopRollCount = 0;
    int LoopAroundCount = 0;
    std::string Reason;  // end-of-run reason key
    int HighScore = 0;   // best Score ever; kept across runs
    int AirtimeScore = 0;
    int RollScore = 0;
    int LoopScore = 0;
    int TwoWheelsScore = 0;
    int LoopTheLoopScore = 0;
    int UnderScore = 0;
    int DriftScore = 0;
    int PartRemoveScore = 0;
    int TimeScore = 0;
    int TerrainPropScore = 0;
    int Level = 0;
    int BestLevel = 0;            // kept across runs
    std::string SelectedVehicle;  // name of the chosen vehicle template; kept across runs
    std::string LastWorld;        // instance name of the last world; kept across runs
    float Distance = 0;           // metres driven in the run
    float DriveTime = 0;          // seconds of running time in the run
    float AirTime = 0;            // seconds in the air in the run
    /// Points of the run by the kind they were earned for, for run summaries; not saved.
    std::map<Kestrane::ScoreType, int> PointsByType;

    /// Adds to Score and raises HighScore to it.
    void AddScore(int value);
    /// Adds to the run's DriveTime, Distance or AirTime; other types change nothing.
    void AddScore(float value, Kestrane::ScoreType scoreType);
    /// Adds to Score (raising HighScore) and to the type's own score field, if it has one.
    void AddScore(int value, Kestrane::ScoreType scoreType);
    /// Names the end of the run (a key of the string table "KilledReasons": "water", "stall", ...)
    /// unless an earlier end has named it already: the first end of a run is the one it died of.
    void SetReasonOnce(std::string_view reasonKey);
    /// Clears the run's values and sets Level 1; HighScore, BestLevel, SelectedVehicle and
    /// LastWorld stay. Makes room for the run's points of every kind.
    void Reset();

    /// Score for Total, the type's own field for the ten scored types, 0 otherwise.
    int GetScoreForType(Kestrane::ScoreType scoreType) const;
    int ScoreWithoutTime() const { return Score - TimeScore; }
    /// Points at which the current level ends: 2^(Level + 4).
    int NextLevel() const;
    /// Points at which the current level began: 0 at level 1, else 2^(Level + 3).
    int PrevLevel() const;

    bool operator==(const GameSessionStats&) const = default;

private:
    /// The type's own score field of self (const or not), or null for the types without one.
    template <class Self>
    static auto ScoreField(Self& self, Kestrane::ScoreType scoreType) -> decltype(&self.Score);
    static int PowerOfTwo(int exponent);

    /// A node for every kind of points (made by Reset), so that a run's first points of a kind take
    /// no memory.
    Engine::SpareMapNodes<std::map<Kestrane::ScoreType, int>> _spareNodes;
};
