#pragma once

#include "engine/core/Fields.h"
#include "engine/core/Ref.h"
#include "game/MonoBase.h"
#include "terrain/ITrackGenerator.h"

namespace Kestrane::Terrain {

/// The root of every track piece: its sequence number in the route and its waypoint. When the
/// piece comes into play it opens every wrong-way wall that does not stand at the world's origin,
/// so only the first piece of a run can start with a closed wall behind the vehicle.
class EndlessTrackLevel : public MonoBase, public Interfaces::ITrackGenerator {
public:
    bool Predefined = false;                   // placed in the world by hand; survives generation
    Engine::Ref<Engine::GameObject> Waypoint;  // the piece's waypoint (held inactive)
    bool IsStart = false;                      // keep the walls' start flags as they are

    static void Fields(Engine::FieldList<EndlessTrackLevel> f) {
        f("Predefined", &EndlessTrackLevel::Predefined);
        f("Waypoint", &EndlessTrackLevel::Waypoint);
        f("IsStart", &EndlessTrackLevel::IsStart);
    }

    /// 0 for the first piece of a route, then 1, 2, ... in the order of creation.
    int PartIndex() const { return _partIndex; }
    void SetPartIndex(int index) { _partIndex = index; }

    void Generate() override;
    void Generate(bool isStart);
    void OnEnable() override { Generate(); }

private:
    int _partIndex = 0;
};

}  // namespace Kestrane::Terrain
