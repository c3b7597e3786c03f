#pragma once

#include <glm/vec4.hpp>
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/Material.h"
#include "engine/core/Routine.h"
#include "game/Messages.h"
#include "game/Subscription.h"
#include "messenger/IGameMessageHandler.h"

namespace Kestrane::UI {

/// The colour tint pass on the camera of its object. Its shader ("Hidden/ColorTint") replaces
/// every pixel by the sum of its red, green and blue weighted by TintColor's r, g and b while its
/// "_enabled" is 1, and passes the image through otherwise; with no shader set the pass passes
/// the image through whatever else happens. When the vehicle dies the tint starts at TintStart
/// (the eye's weights: the picture turns grey) and, LerpDelay seconds later, fades toward TintEnd
/// (lighter weights: the grey darkens), closing 5 % of the difference every frame.
class ColorShader : public Engine::Component,
                    public GameMessenger::Interfaces::IGameMessageHandler<Messages::BodyPartKillMessage> {
public:
    /// The one tint shader the game has.
    static constexpr const char* TintShader = "Hidden/ColorTint";

    std::string CurrentShader;  // "" for none: the image passes through
    glm::vec4 TintColor{0.3f, 0.59f, 0.11f, 1};
    glm::vec4 TintStart{0.3f, 0.59f, 0.11f, 1};
    glm::vec4 TintEnd{0.23f, 0.42f, 0.1f, 1};
    float LerpDelay = 0.3f;  // seconds from activation to the start of the fade
    bool shaderEnabled = false;

    static void Fields(Engine::FieldList<ColorShader> f) {
        f("CurrentShader", &ColorShader::CurrentShader);
        f("TintColor", &ColorShader::TintColor);
        f("TintStart", &ColorShader::TintStart);
        f("TintEnd", &ColorShader::TintEnd);
        f("LerpDelay", &ColorShader::LerpDelay);
        f("shaderEnabled", &ColorShader::shaderEnabled);
    }

    /// CurrentMaterial, made from CurrentShader when missing (null while no shader is set).
    Engine::Material* material();
    /// Starts the tint at TintStart and the fade after LerpDelay.
    void Activate();
    /// The fade's start is still waiting for its delay.
    bool FadePending() const { return _lerpEnabler.IsRunning(); }

    void handleGameMessage(const Messages::BodyPartKillMessage& message) override;

    void Start() override;
    void Update() override;
    void LateUpdate() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    Engine::Routine StartShader();
    /// What the shader draws this frame, handed to the camera's screen passes.
    void DrawThroughMaterial();

    std::shared_ptr<Engine::Material> CurrentMaterial;
    Subscription _token;
    Engine::RoutineHandle _lerpEnabler;
};

}  // namespace Kestrane::UI
