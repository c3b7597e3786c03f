/*
 * Reacts to PlayerDead alone, other kinds such as BatteryLow being ignored, and leaves the waiting
 * to a coroutine.
 */
#include "ui/hud/DashboardViewer.h"

#include "engine/core/GameObject.h"

namespace Kestrane::UI {

void DashboardViewer::Start() {
    _token.Subscribe<Messages::BodyPartKillMessage>(this);
}

void DashboardViewer::OnDestroy() {
    _token.Reset();
}

void DashboardViewer::handleGameMessage(const Messages::BodyPartKillMessage& message) {
    if (message.Content != Common::BodyPartKillType::PlayerDead || dead) return;
    // Set before the coroutine starts, so a second announcement during the 0.2 s wait starts no
    // second one.
    dead = true;
    StartCoroutine(HideDashboard(0.2f));
}

Engine::Routine DashboardViewer::HideDashboard(float delay) {
    co_await Engine::WaitForSeconds{delay};
    if (Engine::GameObject* dashboard = Dashboard.Get()) dashboard->SetActive(false);
}

}  // namespace Kestrane::UI
