/*
 * Copies a clamped blend into the camera's screen effects each LateUpdate, so a change to the
 * settings or their object shows without any notification.
 */
#include "camera/GrayscaleRenderer.h"

#include <algorithm>

#include "camera/Grayscale.h"
#include "engine/core/GameObject.h"
#include "engine/render/ScreenEffects.h"

float GrayscaleRenderer::Blend() const {
    Engine::GameObject* volume = Volume.Get();
    if (!volume || !volume->ActiveInHierarchy()) return 0.0f;
    const Grayscale* settings = volume->GetComponent<Grayscale>();
    return settings && settings->Enabled() ? std::clamp(settings->blend, 0.0f, 1.0f) : 0.0f;
}

void GrayscaleRenderer::LateUpdate() {
    Engine::ScreenEffects::On(gameObject()).grayscaleAmount = Blend();
}

// LateUpdate no longer refreshes the amount once disabled, so the last grey would otherwise stay.
void GrayscaleRenderer::OnDisable() {
    if (auto* effects = gameObject().GetComponent<Engine::ScreenEffects>()) effects->grayscaleAmount = 0.0f;
}
