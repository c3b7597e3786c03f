#pragma once

#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/Messages.h"
#include "game/Subscription.h"
#include "messenger/IGameMessageHandler.h"

namespace Kestrane::UI {

/// Takes the dashboard off the screen a moment (0.2 s of game time) after the vehicle dies, once
/// per run however often the death is announced.
class DashboardViewer : public Engine::Component,
                        public GameMessenger::Interfaces::IGameMessageHandler<Messages::BodyPartKillMessage> {
public:
    Engine::Ref<Engine::GameObject> Dashboard;
    bool dead = false;  // the vehicle's death was seen

    static constexpr bool CopiesDeclaredFieldsOnly = true;
    static void Fields(Engine::FieldList<DashboardViewer> f) { f("Dashboard", &DashboardViewer::Dashboard); }

    void handleGameMessage(const Messages::BodyPartKillMessage& message) override;
    /// Waits `delay` game seconds, then deactivates the dashboard (if there is one).
    Engine::Routine HideDashboard(float delay);

    void Start() override;
    void OnDestroy() override;

private:
    Subscription _token;
};

}  // namespace Kestrane::UI
