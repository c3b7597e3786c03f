/*
 * Notes the animator's current state on start, then leaves the timed exit to a coroutine.
 */
#include "ui/hud/AnimatorDelay.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"

void AnimatorDelay::Start() {
    _animator = Engine::Ref<Engine::Animator>(gameObject().GetComponent<Engine::Animator>());
    if (Engine::Animator* animator = _animator.Get())
        defaultAnimationHash = animator->CurrentStateFullPathHash();
    StartCoroutine(PlayAnimation());
}

Engine::Routine AnimatorDelay::PlayAnimation() {
    co_await Engine::WaitForSecondsRealtime{Delay};
    // Taken from the Ref again after the wait, since the animator may have gone meanwhile.
    if (Engine::Animator* animator = _animator.Get()) animator->Play(ExitState);
}
