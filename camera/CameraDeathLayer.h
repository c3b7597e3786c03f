#pragma once

#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/Ref.h"
#include "game/Messages.h"
#include "game/Subscription.h"

/// Shows the death overlay the moment the vehicle dies (PlayerDead): the panel is hidden from the
/// start of the scene until then. Other kinds of part kills are ignored.
class CameraDeathLayer : public Engine::Component {
public:
    Engine::Ref<Engine::GameObject> DeathPanel;  // the overlay shown at death
    bool shaderEnabled = false;                  // set at death

    static void Fields(Engine::FieldList<CameraDeathLayer> f) {
        f("DeathPanel", &CameraDeathLayer::DeathPanel);
        f("shaderEnabled", &CameraDeathLayer::shaderEnabled);
    }

    void handleGameMessage(const Kestrane::Messages::BodyPartKillMessage& message);

    void Start() override;
    void OnDestroy() override;

private:
    Kestrane::Subscription _token;
};
