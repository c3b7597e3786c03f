#pragma once

#include <glm/vec3.hpp>

#include "engine/core/Fields.h"
#include "game/Common.h"
#include "ui/tricks/TrickTextBase.h"

namespace Kestrane::Terrain {

/// A marker inside a track piece. The end marker (TrackEnd) tells the endless route where the next
/// piece starts; any marker with a trigger volume pays a pass-through bonus once.
class TrackPart : public TrickTextBase {
public:
    Common::TerrainPropType PropType = Common::TerrainPropType::None;
    glm::vec3 LocalPos{0.0f};  // position relative to the parent, noted on start

    static void Fields(Engine::FieldList<TrackPart> f) {
        TrickTextBase::Fields(f);
        f("PropType", &TrackPart::PropType);
    }

    /// For the end marker: where the next piece starts relative to this piece's origin, the far
    /// side of the marker's renderer along x at the marker's height and lateral offset. Zero for
    /// every other kind of marker.
    glm::vec3 GetAdjustedPosition() const;

    /// The vehicle (or anything else) entered the marker's trigger volume.
    void OnObjectEnter(const Engine::GameObject& other);
    using TrickTextBase::AddScore;
    /// Pays the pass-through bonus.
    Engine::Routine AddScore(int value) override;

    void Start() override;
    void OnTriggerEnter(Engine::Collider& other) override;

private:
    bool _alive = true;
};

}  // namespace Kestrane::Terrain
