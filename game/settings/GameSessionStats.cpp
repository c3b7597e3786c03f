/*
 * Keeps the running totals of one drive together with the best score so far. Whole points pass
 * through the two-argument AddScore into Score, HighScore, the map by kind and, for ten kinds, a
 * field of their own, while float amounts go to time and distance totals and earn no points.
 * ScoreField is the one mapping from kind to field, shared by adding and reading. Reset has to
 * come before a run's first points, or they pile onto the values of the previous run.
 */
#include "game/settings/GameSessionStats.h"

#include <algorithm>
#include <cmath>
#include <limits>

using Kestrane::ScoreType;

void GameSessionStats::AddScore(int value) {
    Score += value;
    // A negative value lowers Score only: at 100 and 100, adding -30 leaves Score 70 and HighScore
    // 100.
    HighScore = std::max(HighScore, Score);
}

// The argument's type picks the overload: 5.0f with Distance adds 5 metres, while the int 5 would
// count as 5 points.
void GameSessionStats::AddScore(float value, ScoreType scoreType) {
    switch (scoreType) {
        case ScoreType::DriveTime:
            DriveTime += value;
            break;
        case ScoreType::Distance:
            Distance += value;
            break;
        case ScoreType::AirTime:
            AirTime += value;
            break;
        default:
            break;
    }
}

void GameSessionStats::AddScore(int value, ScoreType scoreType) {
    AddScore(value);
    // Kinds without a field still count here: 50 for Waypoint raises Score and the map entry, yet
    // GetScoreForType(Waypoint) stays 0.
    _spareNodes.Entry(PointsByType, scoreType) += value;
    if (int* field = ScoreField(*this, scoreType)) {
        *field += value;
    }
}

void GameSessionStats::SetReasonOnce(std::string_view reasonKey) {
    if (Reason.empty()) Reason = reasonKey;
}

void GameSessionStats::Reset() {
    Score = 0;
    LoopRollCount = 0;
    LoopAroundCount = 0;
    AirTime = 0;
    Distance = 0;
    DriveTime = 0;
    // Reopens Reason for SetReasonOnce, which ignores new keys while an old one stands.
    Reason.clear();
    // The run's first points of each kind take a node made here (at the start of the run), not new
    // memory in the middle of the drive.
    _spareNodes.Clear(PointsByType);
    // DriveTime is the last kind, so this holds 17 + 1 = 18 entries; a kind added after it would
    // be left out.
    ScoreType kinds[static_cast<int>(ScoreType::DriveTime) + 1];
    for (int kind = 0; kind <= static_cast<int>(ScoreType::DriveTime); ++kind)
        kinds[kind] = static_cast<ScoreType>(kind);
    _spareNodes.MakeFor(PointsByType, kinds);
    AirtimeScore = 0;
    RollScore = 0;
    LoopScore = 0;
    TwoWheelsScore = 0;
    LoopTheLoopScore = 0;
    UnderScore = 0;
    DriftScore = 0;
    PartRemoveScore = 0;
    TimeScore = 0;
    TerrainPropScore = 0;
    Level = 1;
}

int GameSessionStats::GetScoreForType(ScoreType scoreType) const {
    if (scoreType == ScoreType::Total) {
        return Score;
    }
    const int* field = ScoreField(*this, scoreType);
    return field != nullptr ? *field : 0;
}

int GameSessionStats::NextLevel() const {
    return PowerOfTwo(Level + 4);
}

int GameSessionStats::PrevLevel() const {
    // Level 1 spans 0 to 32 and level 2 spans 32 to 64; the plain formula would start level 1 at
    // 16.
    return Level == 1 ? 0 : PowerOfTwo(Level + 3);
}

template <class Self>
auto GameSessionStats::ScoreField(Self& self, ScoreType scoreType) -> decltype(&self.Score) {
    switch (scoreType) {
        case ScoreType::Drifting:
            return &self.DriftScore;
        case ScoreType::AirtimeScore:
            return &self.AirtimeScore;
        case ScoreType::TwoWheels:
            return &self.TwoWheelsScore;
        case ScoreType::Looping:
            return &self.LoopScore;
        case ScoreType::Rolling:
            return &self.RollScore;
        case ScoreType::Under:
            return &self.UnderScore;
        case ScoreType::LoopTheLoop:
            return &self.LoopTheLoopScore;
        case ScoreType::PartRemove:
            return &self.PartRemoveScore;
        case ScoreType::Time:
            return &self.TimeScore;
        case ScoreType::TerrainProp:
            return &self.TerrainPropScore;
        default:
            return nullptr;
    }
}

int GameSessionStats::PowerOfTwo(int exponent) {
    // Computed in floating point and cut toward zero; saturated, since a level read from a
    // hand-edited file could ask for more than an int holds.
    double value = std::pow(2.0, exponent);
    // Casting a double beyond int's range is undefined, so the limit is tested first: Level 27
    // asks for 2^31 and gets 2147483647.
    return value >= static_cast<double>(std::numeric_limits<int>::max()) ? std::numeric_limits<int>::max()
                                                                         : static_cast<int>(value);
}
