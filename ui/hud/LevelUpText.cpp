/*
 * Fills the label on activation, so Level must be set before; the clip's end publishes
 * RemoveLevelUp, which LevelUpTextViewer answers.
 */
#include "ui/hud/LevelUpText.h"

#include <string>

#include "ui/hud/BannerLabel.h"
#include "ui/hud/FullSpeed.h"

namespace Kestrane::UI {

void LevelUpText::OnEnable() {
    BannerLabel::Show(gameObject(), "level", std::to_string(Level));
}

void LevelUpText::OnAnimationFinished() {
    RestoreFullSpeed();
    Publish<Messages::UIMessage>(Messages::UIMessageType::RemoveLevelUp);
}

}  // namespace Kestrane::UI
