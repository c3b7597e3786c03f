/*
 * Keeps one message subscription from Start to OnDestroy, whose handler turns on the panel that
 * Start switched off.
 */
#include "camera/CameraDeathLayer.h"

#include "engine/core/GameObject.h"

void CameraDeathLayer::Start() {
    _token.Subscribe<Kestrane::Messages::BodyPartKillMessage>(this);
    if (Engine::GameObject* panel = DeathPanel.Get()) panel->SetActive(false);
}

void CameraDeathLayer::OnDestroy() {
    _token.Reset();
}

void CameraDeathLayer::handleGameMessage(const Kestrane::Messages::BodyPartKillMessage& message) {
    if (message.Content != Kestrane::Common::BodyPartKillType::PlayerDead) return;
    // Set even when no panel is assigned.
    shaderEnabled = true;
    if (Engine::GameObject* panel = DeathPanel.Get()) panel->SetActive(true);
}
