#pragma once

#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/Ref.h"

namespace Kestrane::UI {

/// The end screen's main results, each on its own label: score, distance (whole metres), drift
/// points, air time and drive time ("MM:SS").
class GameEndTotalScore : public Engine::Component {
public:
    Engine::Ref<Engine::GameObject> Score;
    Engine::Ref<Engine::GameObject> Distance;
    Engine::Ref<Engine::GameObject> AirTime;
    Engine::Ref<Engine::GameObject> DriveTime;
    Engine::Ref<Engine::GameObject> Drift;

    static void Fields(Engine::FieldList<GameEndTotalScore> f) {
        f("Score", &GameEndTotalScore::Score);
        f("Distance", &GameEndTotalScore::Distance);
        f("AirTime", &GameEndTotalScore::AirTime);
        f("DriveTime", &GameEndTotalScore::DriveTime);
        f("Drift", &GameEndTotalScore::Drift);
    }

    void Start() override;
};

}  // namespace Kestrane::UI
