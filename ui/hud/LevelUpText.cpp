#include "ui/hud/LevelUpText.h"

#include <string>

#include "game/GameManager.h"
#include "ui/hud/BannerLabel.h"

namespace Kestrane::UI {

void LevelUpText::OnEnable() {
    BannerLabel::Show(gameObject(), "level", std::to_string(Level));
}

void LevelUpText::OnAnimationFinished() {
    if (GameManager* manager = GameManager::Instance()) manager->SetTimeScale(1);
    Publish<Messages::UIMessage>(Messages::UIMessageType::RemoveLevelUp);
}

}  // namespace Kestrane::UI
