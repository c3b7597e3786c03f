#pragma once

#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/Ref.h"

namespace Engine {
class BoxCollider;
class Renderer;
}  // namespace Engine

/// The water beside or below the road of a track piece, on the water surface's object, whose
/// trigger volume is live only while the surface is on screen. The vehicle's first plunge during a
/// run ends the run: the state becomes Water, 2 consolation points are added and 0.2 s later every
/// body part is removed (BodyPartMessageRemove "all"), so the vehicle dies in one piece. Everything
/// that falls in throws up a splash with its sound: the vehicle's first plunge, loose parts of a
/// vehicle and any other object; the vehicle's further contacts make none.
class Water : public Engine::Component {
public:
    Engine::Ref<Engine::GameObject> Splash;  // the splash effect template; none: no splash

    static constexpr bool CopiesDeclaredFieldsOnly = true;
    static void Fields(Engine::FieldList<Water> f) { f("Splash", &Water::Splash); }

    void Start() override;
    void Update() override;
    void OnTriggerEnter(Engine::Collider& other) override;

    /// True while the trigger volume is live.
    bool TriggerEnabled() const;

private:
    /// The vehicle fell in during a run.
    void Drown();
    void MakeSplash(const glm::vec3& where);
    /// A piece that has come off a vehicle: a body part without a parent, or a wheel or antenna
    /// no longer under a vehicle's controller (both carry the vehicle's tag).
    static bool IsLoosePart(const Engine::GameObject& object);

    Engine::Ref<Engine::Renderer> _renderer;
    Engine::Ref<Engine::BoxCollider> _collider;
};
