#pragma once

#include <glm/vec2.hpp>
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/Material.h"

/// Draws the scene's main camera with a replacement shader chosen in the data: every surface goes
/// through CurrentShader instead of its own look (the GL renderer lists the shaders it has;
/// headless nothing is drawn). Distortion and Curvature are kept for the shader's tuning but not
/// passed on.
class CRT : public Engine::Component {
public:
    std::string CurrentShader;  // the replacement shader's name
    float Distortion = 0.15f;
    glm::vec2 Curvature{5, 4};

    static void Fields(Engine::FieldList<CRT> f) {
        f("CurrentShader", &CRT::CurrentShader);
        f("Distortion", &CRT::Distortion);
        f("Curvature", &CRT::Curvature);
    }

    /// CurrentMaterial, made from CurrentShader when missing; it lives only while the component is
    /// enabled and is never saved.
    const std::shared_ptr<Engine::Material>& material();

    void Start() override;
    void OnDisable() override;

private:
    std::shared_ptr<Engine::Material> CurrentMaterial;
};
