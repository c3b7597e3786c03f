#include "ui/hud/TrackScore.h"

#include "game/GameManager.h"
#include "ui/hud/BannerLabel.h"

namespace Kestrane::UI {

void TrackScore::OnEnable() {
    BannerLabel::Show(gameObject(), "score", score);
}

void TrackScore::OnAnimationFinished() {
    if (GameManager* manager = GameManager::Instance()) manager->SetTimeScale(1);
    Publish<Messages::UIMessage>(Messages::UIMessageType::RemoveTrackCompleted);
}

}  // namespace Kestrane::UI
