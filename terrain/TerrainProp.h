#pragma once

#include <string>
#include <vector>

#include "engine/core/Fields.h"
#include "engine/core/Ref.h"
#include "game/Common.h"
#include "game/MonoBase.h"

namespace Kestrane::Terrain {

/// A breakable roadside prop (crate, fence, sign, tree, cone). It sits on the prop object inside a
/// holder; the prop object's direct children are its broken pieces, held inactive until it breaks.
/// The vehicle's first touch breaks it: the pieces show, a second later the parts move to the layer
/// "NOTPLAYER" (they stop blocking the vehicle), and after its break clip and `Delay` the holder
/// goes in an effect, with the prop's points and the explosion sound. A prop of kind
/// DestroyableFromBlender sits one level deeper: its parent holds the sibling parts and the
/// parent's parent is removed.
class TerrainProp : public MonoBase {
public:
    static constexpr bool CopiesDeclaredFieldsOnly = true;
    static constexpr const char* RemoveClip = "Terrain prop remove";
    static constexpr float ForcedRemoveDelay = 0.1f;  // seconds from a forced break to the removal
    static constexpr float LayerChangeDelay = 1.0f;   // seconds from the break to "NOTPLAYER"

    Common::TerrainPropType terrainPropType = Common::TerrainPropType::None;
    Engine::Ref<Engine::GameObject> DestroyParticle;  // effect template shown at the removal
    float Delay = 2.0f;                               // seconds from the break to an unforced removal
    bool alive = true;
    std::vector<std::string> collidingTags;  // tags that have touched the prop; never cleared
    Engine::Ref<Engine::GameObject> center;  // the middle of the prop's height, made on start

    static void Fields(Engine::FieldList<TerrainProp> f) {
        f("terrainPropType", &TerrainProp::terrainPropType);
        f("DestroyParticle", &TerrainProp::DestroyParticle);
        f("Delay", &TerrainProp::Delay);
    }

    void Start() override;
    void OnCollisionEnter(const Engine::Collision& collision) override;
    /// The first touch of a collider with this tag on `other`'s object: the vehicle's breaks the
    /// prop; a broken-off vehicle part counts for nothing.
    void OnObjectTouch(const Engine::GameObject& other);

    /// Breaks the prop; once only unless forced. A forced break is removed 0.1 s later.
    void KillProp(bool forceKill);
    /// After `delay` seconds, moves the prop's holder and its direct children to "NOTPLAYER".
    Engine::Routine OnChangeLayer(float delay);
    /// Called by the closing event of the break clip: the removal after `Delay`.
    void OnRemove() override;
    using MonoBase::Remove;
    /// After `delay` seconds of game time: the effect, the points, the sound, and the holder goes.
    Engine::Routine Remove(float delay) override;

private:
    bool FromBlender() const { return terrainPropType == Common::TerrainPropType::DestroyableFromBlender; }
    void ShowPieces();
    void ShowEffect(const glm::vec3& where);
    void ShowSiblingEffects();
    /// The holder that goes at the removal (and whose children change layer).
    Engine::GameObject* Holder() const;
    Engine::GameObject* RemovedObject() const;
};

}  // namespace Kestrane::Terrain
