#pragma once

#include "engine/core/Fields.h"
#include "game/MonoBase.h"

namespace Engine {
class NamedOperations;
}

namespace Kestrane::UI {

/// The targets of the animation events on an animated prop: show or hide its renderers, move it
/// to the layer "NOTPLAYER", remove it. Its own clip waits, rewound, until something plays it.
class TerrainPropAnimate : public MonoBase {
public:
    static constexpr bool CopiesDeclaredFieldsOnly = true;
    static void Fields(Engine::FieldList<TerrainPropAnimate>) {}

    void Start() override;
    /// Enables every renderer on its object and below.
    void OnEnableEvent();
    /// Disables every renderer on its object and below.
    void OnDisableEvent();
    /// Moves its object and each direct child to "NOTPLAYER".
    void OnChangeLayer();
    /// Destroys its object at the end of the frame.
    void OnRemove() override;

    /// The operations above, for clip events; "OnRemove" also reaches a TerrainProp.
    static void RegisterOperations(Engine::NamedOperations& operations);

private:
    void SetRenderersEnabled(bool enabled);
};

}  // namespace Kestrane::UI
