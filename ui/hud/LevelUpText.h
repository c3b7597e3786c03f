#pragma once

#include "engine/core/Fields.h"
#include "game/Messages.h"
#include "game/MonoBase.h"

namespace Kestrane::UI {

/// On the level-up banner: shows the level just completed in the banner's localized text, and when
/// the banner's clip has ended (its closing event) asks for the banner's removal.
class LevelUpText : public MonoBase {
public:
    int Level = 0;  // the level completed; set by the viewer before the banner comes into play

    static void Fields(Engine::FieldList<LevelUpText> f) { f("Level", &LevelUpText::Level); }

    void OnEnable() override;
    /// Called by the closing event of the banner's clip: full speed again, and the banner may go.
    void OnAnimationFinished();
};

}  // namespace Kestrane::UI
