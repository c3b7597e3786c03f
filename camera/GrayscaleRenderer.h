#pragma once

#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/Ref.h"

/// Applies the grey-scale effect to the camera on its object: after every frame's updates, the
/// blend of the Grayscale settings on Volume (while they are enabled on an active object) becomes
/// the camera's grey-scale effect, which the renderer applies to the whole scene; with no settings in
/// play, none. Headless the amount is set all the same and nothing is drawn.
class GrayscaleRenderer : public Engine::Component {
public:
    Engine::Ref<Engine::GameObject> Volume;  // the object carrying the Grayscale settings

    static void Fields(Engine::FieldList<GrayscaleRenderer> f) { f("Volume", &GrayscaleRenderer::Volume); }

    /// The blend in play now: the settings' blend, clamped to 0..1, or 0.
    float Blend() const;

    void LateUpdate() override;
    void OnDisable() override;
};
