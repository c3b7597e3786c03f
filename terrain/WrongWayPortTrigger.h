#pragma once

#include <string>
#include <vector>

#include "engine/core/Fields.h"
#include "engine/core/Ref.h"
#include "game/MonoBase.h"

namespace Kestrane::Terrain {

/// The sensor across the track that closes the wrong-way wall behind the vehicle: 0.2 s after
/// the vehicle has left it, the wall in WrongWayBlock becomes solid. It acts once.
class WrongWayPortTrigger : public MonoBase {
public:
    Engine::Ref<Engine::GameObject> WrongWayBlock;  // holds the wall to close
    bool IsStart = false;
    std::vector<std::string> collidingTags;  // tags that have left the sensor; never cleared

    static void Fields(Engine::FieldList<WrongWayPortTrigger> f) {
        f("WrongWayBlock", &WrongWayPortTrigger::WrongWayBlock);
        f("IsStart", &WrongWayPortTrigger::IsStart);
    }

    /// Another collider's object left the sensor.
    void OnObjectExit(const Engine::GameObject& other);
    Engine::Routine ChangeTrigger();

    void Awake() override;
    void Start() override;
    void OnTriggerExit(Engine::Collider& other) override;
};

}  // namespace Kestrane::Terrain
