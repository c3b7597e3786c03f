/*
 * Sums the progress steps it receives and copies the sum to the slider on each Update. A
 * LevelLoadDone message ends this: the screen publishes LoadingScreenClose, starts the fade and is
 * destroyed after a short delay. The message subscriptions last from OnEnable to OnDisable.
 */
#include "ui/menus/LoadingScreen.h"

#include "engine/anim/Animation.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"

namespace Kestrane::UI {
namespace {

constexpr const char* FadeClip = "TitleScreenFadeoutCanvasGroup";
constexpr float FadeoutFinishedDelay = 0.1f;

}  // namespace

void LoadingScreen::OnEnable() {
    levelToken.Subscribe<Messages::LevelLoadMessage>(
        [this](const Messages::LevelLoadMessage& message) { handleGameMessage(message); });
    token.Subscribe<Messages::ButtonEventMessage>(
        [this](const Messages::ButtonEventMessage& message) { handleGameMessage(message); });
    alive = true;
}

void LoadingScreen::Start() {
    loadingProgress = 0;
    if (Engine::UI::Slider* bar = slider.Get()) bar->SetValue(0);
}

void LoadingScreen::OnDisable() {
    levelToken.Reset();
    token.Reset();
}

void LoadingScreen::Update() {
    // Steps that arrive between two frames show as one move: 10 and then 25 take the bar from 0 to
    // 35.
    if (Engine::UI::Slider* bar = slider.Get()) bar->SetValue(loadingProgress);
}

void LoadingScreen::handleGameMessage(const Messages::LevelLoadMessage& message) {
    loadingProgress += message.Content;
}

void LoadingScreen::handleGameMessage(const Messages::ButtonEventMessage& message) {
    // A second LevelLoadDone finds alive false, so the close message and the fade are not
    // repeated.
    if (!alive || message.Content != Common::ButtonType::LevelLoadDone) return;
    LoadingScreenTextFinished();
    Fadeout();
    alive = false;
}

void LoadingScreen::OnAnimationFinished() {
    Publish<Messages::ButtonEventMessage>(Common::ButtonType::LevelLoadStart);
}

void LoadingScreen::LoadingScreenTextFinished() {
    Publish<Messages::ButtonEventMessage>(Common::ButtonType::LoadingScreenClose);
}

void LoadingScreen::Fadeout() {
    if (Engine::UI::Slider* bar = slider.Get()) bar->gameObject().SetActive(false);
    // With an Animation, the clip's closing event has to call FadeoutFinished. Without one no such
    // event comes, so the fallback calls it directly.
    if (auto* animation = gameObject().GetComponent<Engine::Animation>())
        animation->Play(FadeClip);
    else
        StartCoroutine(FadeoutFallback());
}

Engine::Routine LoadingScreen::FadeoutFallback() {
    FadeoutFinished();
    co_await Engine::WaitForSeconds{0.1};
}

void LoadingScreen::FadeoutFinished() {
    StartCoroutine(DestroyAfter(FadeoutFinishedDelay));
}

Engine::Routine LoadingScreen::DestroyAfter(float seconds) {
    co_await Engine::WaitForSeconds{seconds};
    // This takes the component along with its object, so nothing of it should be used after this
    // line.
    runtime().Destroy(&gameObject());
}

}  // namespace Kestrane::UI
