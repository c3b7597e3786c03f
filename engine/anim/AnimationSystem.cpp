/*
 * Registers with the runtime for as long as it lives and advances the animation components that
 * have added themselves. The lists hold Ref handles rather than owning pointers, so a handle is
 * resolved and checked before use, and removing one component also sweeps out entries whose object
 * is gone. Within one call the Animation components go before the Animators.
 */
#include "engine/anim/AnimationSystem.h"

#include <algorithm>

#include "engine/anim/Animation.h"
#include "engine/anim/Animator.h"
#include "engine/core/Runtime.h"

namespace Engine {
namespace {

// Adding a component twice has no effect; a second entry would advance it twice a frame.
template <class T>
void AddOnce(std::vector<Ref<T>>& list, T& item) {
    if (std::find(list.begin(), list.end(), &item) == list.end()) list.emplace_back(&item);
}

template <class T>
void RemoveWithGone(std::vector<Ref<T>>& list, T& item) {
    std::erase_if(list, [&](const Ref<T>& ref) {
        T* live = ref.Get();
        return !live || live == &item;
    });
}

}  // namespace

AnimationSystem::AnimationSystem(Runtime& runtime) : _runtime(runtime) {
    _runtime.AddSystem(*this);
}

AnimationSystem::~AnimationSystem() {
    _runtime.RemoveSystem(*this);
}

void AnimationSystem::Add(Animation& animation) {
    AddOnce(_animations, animation);
}
void AnimationSystem::Remove(Animation& animation) {
    RemoveWithGone(_animations, animation);
}
void AnimationSystem::Add(Animator& animator) {
    AddOnce(_animators, animator);
}
void AnimationSystem::Remove(Animator& animator) {
    RemoveWithGone(_animators, animator);
}

void AnimationSystem::Animate(float deltaTime) {
    const float realSeconds = _runtime.Time().UnscaledDeltaTime();
    // Events may start, stop or destroy animations: walk a snapshot.
    // The snapshots keep their storage from frame to frame.
    _animationSnapshot.assign(_animations.begin(), _animations.end());
    for (auto& ref : _animationSnapshot) {
        if (Animation* animation = ref.Get()) animation->Advance(deltaTime, realSeconds);
    }
    // Taken only after the animations have run, so an Animator that one of their events added
    // still advances in this call. One added during the loop below waits for the next.
    _animatorSnapshot.assign(_animators.begin(), _animators.end());
    for (auto& ref : _animatorSnapshot) {
        if (Animator* animator = ref.Get()) animator->Advance(deltaTime, realSeconds);
    }
}

}  // namespace Engine
