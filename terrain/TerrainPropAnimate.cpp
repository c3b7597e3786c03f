/*
 * Gives animation clips named functions to call on a prop. Start leaves the clip stopped at its
 * beginning; later, events look up a function by the names bound in RegisterOperations and act on
 * the object that holds the component. Nothing here keeps score or waits.
 */
#include "terrain/TerrainPropAnimate.h"

#include "engine/anim/Animation.h"
#include "engine/anim/NamedOperations.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/render/Renderer.h"
#include "terrain/TerrainProp.h"

namespace Kestrane::UI {

void TerrainPropAnimate::Start() {
    _animation = Engine::Ref<Engine::Animation>(gameObject().GetComponent<Engine::Animation>());
    if (Engine::Animation* animation = _animation.Get()) {
        animation->Stop();
        animation->Rewind();
    }
}

void TerrainPropAnimate::SetRenderersEnabled(bool enabled) {
    for (Engine::Renderer* renderer : gameObject().GetComponentsInChildren<Engine::Renderer>(true))
        renderer->SetEnabled(enabled);
}

void TerrainPropAnimate::OnEnableEvent() {
    SetRenderersEnabled(true);
}

void TerrainPropAnimate::OnDisableEvent() {
    SetRenderersEnabled(false);
}

void TerrainPropAnimate::OnChangeLayer() {
    const int layer = runtime().Layers().NameToLayer("NOTPLAYER");
    // A negative index means the layer is not defined, and the objects then keep their present
    // layers.
    if (layer < 0) return;
    gameObject().SetLayer(layer);
    for (Engine::Transform* child : transform().Children()) child->gameObject().SetLayer(layer);
}

void TerrainPropAnimate::OnRemove() {
    runtime().Destroy(&gameObject());
}

void TerrainPropAnimate::RegisterOperations(Engine::NamedOperations& operations) {
    operations.Register<TerrainPropAnimate>("OnEnableEvent",
                                            [](TerrainPropAnimate& prop) { prop.OnEnableEvent(); });
    operations.Register<TerrainPropAnimate>("OnDisableEvent",
                                            [](TerrainPropAnimate& prop) { prop.OnDisableEvent(); });
    operations.Register<TerrainPropAnimate>("OnChangeLayer",
                                            [](TerrainPropAnimate& prop) { prop.OnChangeLayer(); });
    // The same event name is bound once for each component type. Here it destroys the object
    // without further delay, while on a TerrainProp it starts the delayed removal that pays points
    // and plays the sound.
    operations.Register<TerrainPropAnimate>("OnRemove", [](TerrainPropAnimate& prop) { prop.OnRemove(); });
    operations.Register<Terrain::TerrainProp>("OnRemove",
                                              [](Terrain::TerrainProp& prop) { prop.OnRemove(); });
}

}  // namespace Kestrane::UI
