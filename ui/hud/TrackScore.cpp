/*
 * Shows `score` on each enabling, so it must be set before; the clip's end restores full speed
 * before RemoveTrackCompleted goes out.
 */
#include "ui/hud/TrackScore.h"

#include "ui/hud/BannerLabel.h"
#include "ui/hud/FullSpeed.h"

namespace Kestrane::UI {

void TrackScore::OnEnable() {
    BannerLabel::Show(gameObject(), "score", score);
}

void TrackScore::OnAnimationFinished() {
    RestoreFullSpeed();
    Publish<Messages::UIMessage>(Messages::UIMessageType::RemoveTrackCompleted);
}

}  // namespace Kestrane::UI
