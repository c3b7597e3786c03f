/*
 * Fades the picture to a tint after the vehicle's death by way of a material and the screen
 * effects. The death message starts a delay, after which shaderEnabled lets Update move TintColor
 * towards TintEnd. LateUpdate writes that colour into the material and copies the material's
 * values to the effects, so the material is the link between the two.
 */
#include "ui/hud/ColorShader.h"

#include <glm/common.hpp>

#include "engine/core/GameObject.h"
#include "engine/platform/Log.h"
#include "engine/render/ScreenEffects.h"

namespace Kestrane::UI {

// Makes the material on first use and keeps it until OnDisable drops it; the next call then builds
// a new one. Null means that no shader is named.
Engine::Material* ColorShader::material() {
    if (CurrentShader.empty()) return nullptr;
    if (!CurrentMaterial) {
        CurrentMaterial = std::make_shared<Engine::Material>();
        CurrentMaterial->name = CurrentShader;
        // The tint's properties are made with the material (they read 0, as unset ones do), so
        // that the frame of the wreck adds none.
        for (const char* property : {"_enabled", "_red", "_green", "_blue"})
            CurrentMaterial->SetFloat(property, 0);
        // Logged once per material, not per frame, as this branch runs only when one is made.
        if (CurrentShader != TintShader)
            Engine::Log::Warning("the colour tint has no shader \"" + CurrentShader +
                                 "\"; the image passes through");
    }
    return CurrentMaterial.get();
}

void ColorShader::Start() {
    // The tint is the wreck's moment: the picture drains to grey when the vehicle dies.
    _token.Subscribe<Messages::BodyPartKillMessage>(this);
}

void ColorShader::OnDestroy() {
    _token.Reset();
}

void ColorShader::handleGameMessage(const Messages::BodyPartKillMessage& message) {
    // A further death message does not restart the tint while FadePending() holds.
    if (message.Content == Common::BodyPartKillType::PlayerDead && !FadePending()) Activate();
}

void ColorShader::Activate() {
    // The colour goes back to its start before the delay, so the fade begins from TintStart.
    TintColor = TintStart;
    _lerpEnabler = StartCoroutine(StartShader());
}

Engine::Routine ColorShader::StartShader() {
    co_await Engine::WaitForSeconds{LerpDelay};
    shaderEnabled = true;
}

void ColorShader::Update() {
    // Covers 5 % of the remaining way per call, so the steps shrink: a channel going from 1 to 0
    // reads 0.95, then 0.9025.
    if (shaderEnabled) TintColor = glm::mix(TintColor, TintEnd, 0.05f);
}

void ColorShader::LateUpdate() {
    DrawThroughMaterial();
}

void ColorShader::DrawThroughMaterial() {
    Engine::ScreenEffects& effects = Engine::ScreenEffects::On(gameObject());
    Engine::Material* tint = material();
    if (!tint) {
        effects.channelMix = 0.0f;  // only copies the image
        return;
    }
    // Until the delay is over the properties of a new material stay at 0, which keeps the mix
    // below at 0 and the picture unchanged.
    if (shaderEnabled) {
        tint->SetFloat("_enabled", 1);
        tint->SetFloat("_red", TintColor.r);
        tint->SetFloat("_green", TintColor.g);
        tint->SetFloat("_blue", TintColor.b);
    }
    // Any other shader name leaves the mix at 0, even with the tint switched on.
    const bool known = CurrentShader == TintShader;
    effects.channelMix = known && tint->GetFloat("_enabled") > 0.5f ? 1.0f : 0.0f;
    effects.channelWeights = {tint->GetFloat("_red"), tint->GetFloat("_green"), tint->GetFloat("_blue")};
}

void ColorShader::OnDisable() {
    CurrentMaterial.reset();
    // Sets the mix back to 0, since the effects are a separate component and would otherwise keep
    // the last tint.
    if (auto* effects = gameObject().GetComponent<Engine::ScreenEffects>()) effects->channelMix = 0.0f;
}

}  // namespace Kestrane::UI
