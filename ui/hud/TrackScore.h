#pragma once

#include <string>

#include "engine/core/Fields.h"
#include "game/Messages.h"
#include "game/MonoBase.h"

namespace Kestrane::UI {

/// On the track-completed banner: shows the section's number (or a finished route's points) in the
/// banner's localized text, and when the banner's clip has ended asks for the banner's removal.
class TrackScore : public MonoBase {
public:
    std::string score;  // the number shown; set by the viewer before the banner comes into play

    static void Fields(Engine::FieldList<TrackScore> f) { f("score", &TrackScore::score); }

    void OnEnable() override;
    /// Called by the closing event of the banner's clip: full speed again, and the banner may go.
    void OnAnimationFinished();
};

}  // namespace Kestrane::UI
