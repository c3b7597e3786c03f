#pragma once

#include "audio/AudioManager.h"
#include "engine/core/Fields.h"
#include "game/Messages.h"
#include "game/MonoBase.h"

namespace Kestrane::UI {

/// On the outstanding-trick banner: plays its sound when the banner shows, and when the banner's
/// clip has ended (its closing event) asks for the banner's removal.
class OutstandingMainText : public MonoBase {
public:
    AudioManager::Clip audioClip;  // may be none: a silent banner

    static void Fields(Engine::FieldList<OutstandingMainText> f) {
        f("audioClip", &OutstandingMainText::audioClip);
    }

    void Start() override;
    void OnAnimationFinished();
};

}  // namespace Kestrane::UI
