#pragma once

#include <vector>

#include "engine/anim/AnimatableProperties.h"
#include "engine/anim/AnimationClipLibrary.h"
#include "engine/anim/NamedOperations.h"
#include "engine/core/Ref.h"
#include "engine/core/RuntimeSystem.h"

namespace Engine {

class Animation;
class Animator;
class Runtime;

/// Advances every Animation and Animator in play, in the frame's animation moment (after the frame
/// updates and resumed routines, before LateUpdate), and owns what they need: the clip library,
/// the animatable properties and the operations events may call.
///
/// Constructing it joins the runtime's frame loop (and destroying it leaves it); create it before a
/// scene loads, so the scene's animations find it when they come into play.
class AnimationSystem : public RuntimeSystem {
public:
    explicit AnimationSystem(Runtime& runtime);
    AnimationSystem(const AnimationSystem&) = delete;
    AnimationSystem& operator=(const AnimationSystem&) = delete;
    ~AnimationSystem() override;

    AnimationClipLibrary& Clips() { return _clips; }
    AnimatableProperties& Properties() { return _properties; }
    NamedOperations& Operations() { return _operations; }

    void Animate(float deltaTime) override;

    // Called by the components as they come into and leave play.
    void Add(Animation& animation);
    void Remove(Animation& animation);
    void Add(Animator& animator);
    void Remove(Animator& animator);

private:
    Runtime& _runtime;
    AnimationClipLibrary _clips;
    AnimatableProperties _properties;
    NamedOperations _operations;
    std::vector<Ref<Animation>> _animations;
    std::vector<Ref<Animator>> _animators;
    std::vector<Ref<Animation>> _animationSnapshot;  // this frame's, walked while events change the lists
    std::vector<Ref<Animator>> _animatorSnapshot;
};

}  // namespace Engine
