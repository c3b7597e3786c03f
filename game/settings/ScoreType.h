#pragma once

#include <cstdint>

namespace Kestrane {

/// What a scored amount was earned for. The shared vocabulary names it Common::Score::ScoreType;
/// it lives here so the statistics record needs nothing else of the game.
enum class ScoreType : int32_t {
    None = 0,
    Total = 1,
    Drifting = 2,
    AirtimeScore = 3,
    TwoWheels = 4,
    Looping = 5,
    Rolling = 6,
    Under = 7,
    LoopTheLoop = 8,
    PartRemove = 9,
    Time = 10,
    TerrainProp = 11,
    Waypoint = 12,
    PowerUp = 13,
    Through = 14,
    AirTime = 15,
    Distance = 16,
    DriveTime = 17
};

}  // namespace Kestrane
