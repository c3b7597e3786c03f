#pragma once

#include <mutex>

#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/Ref.h"

namespace Engine {
class Rigidbody;
}

namespace Kestrane::Terrain {

/// Breaks the TerrainProp on the same object, forced and at once, the first time the prop itself
/// moves faster than `MaxSpeed`: a prop knocked flying goes 0.1 s later instead of tumbling on.
class TerrainPropSpeedKill : public Engine::Component {
public:
    static constexpr bool CopiesDeclaredFieldsOnly = true;

    float MaxSpeed = 20.0f;  // metres per second
    bool sentMessage = false;

    static void Fields(Engine::FieldList<TerrainPropSpeedKill> f) {
        f("MaxSpeed", &TerrainPropSpeedKill::MaxSpeed);
    }

    void Start() override;
    void Update() override;

private:
    static std::mutex obj;  // one lock for every instance; taken on the main thread only
    Engine::Ref<Engine::Rigidbody> _rigidbody;
    bool _lockWasTaken = false;
};

}  // namespace Kestrane::Terrain
