/*
 * Binds names to the classes of the score displays, in two tables: one for components, one for the
 * operations that a clip's event can call. The banner types stand in both, so that a banner found
 * by its component name can also be told that its clip has ended.
 */
#include "ui/hud/ScoreComponents.h"

#include "engine/anim/NamedOperations.h"
#include "engine/core/ComponentRegistry.h"
#include "ui/hud/LevelSlider.h"
#include "ui/hud/LevelUpText.h"
#include "ui/hud/LevelUpTextViewer.h"
#include "ui/hud/OutstandingMainText.h"
#include "ui/hud/ScoreCoinPanel.h"
#include "ui/hud/ScoreText.h"
#include "ui/hud/TrackScore.h"
#include "ui/tricks/OutstandingTextViewer.h"

namespace Kestrane::UI {

// The strings are lookup keys apart from the C++ names: renaming a class is harmless here, while
// changing a string breaks data that still uses the old one.
void RegisterScoreComponents(Engine::ComponentRegistry& registry) {
    registry.Register<::ScoreText>("ScoreText");
    registry.Register<LevelSlider>("LevelSlider");
    registry.Register<ScoreCoinPanel>("ScoreCoinPanel");
    registry.Register<Tricks::OutstandingTextViewer>("OutstandingTextViewer");
    registry.Register<OutstandingMainText>("OutstandingMainText");
    registry.Register<LevelUpTextViewer>("LevelUpTextViewer");
    registry.Register<LevelUpText>("LevelUpText");
    registry.Register<TrackScore>("TrackScore");
}

void RegisterScoreOperations(Engine::NamedOperations& operations) {
    // Three types share this operation name; the type argument tells the entries apart.
    operations.Register<OutstandingMainText>("OnAnimationFinished",
                                             [](OutstandingMainText& text) { text.OnAnimationFinished(); });
    operations.Register<LevelUpText>("OnAnimationFinished",
                                     [](LevelUpText& text) { text.OnAnimationFinished(); });
    operations.Register<TrackScore>("OnAnimationFinished",
                                    [](TrackScore& text) { text.OnAnimationFinished(); });
}

}  // namespace Kestrane::UI
