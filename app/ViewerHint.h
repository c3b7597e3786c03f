#pragma once

#include <string>
#include <vector>

#include "engine/ui/Font.h"
#include "engine/ui/UiDrawList.h"

namespace Kestrane::App {

/// A few lines of small text in a dark box on the left of the window, drawn over the game's own
/// screens: the replay viewer's state and keys. It has a font of its own, so the game's texts and
/// their atlas are left as they are.
class ViewerHint {
public:
    static constexpr int PixelSize = 15;

    enum class Place {
        BelowScorePanel,  // during a run: between the HUD's score panel and the left steering button
        BottomEdge,       // over the end screen, whose results fill the middle
    };

    ViewerHint();
    /// Lays the lines out for a screen of `screen` pixels (rebuilt only when something changed).
    void Show(const std::vector<std::string>& lines, glm::vec2 screen, Place place);
    const Engine::UiDrawList& DrawList() const { return _list; }

private:
    void AddQuad(glm::vec2 min, glm::vec2 max, glm::vec2 uvMin, glm::vec2 uvMax, glm::vec4 color);

    Engine::UI::Font _font;
    Engine::UiDrawList _list;
    std::vector<std::string> _shown;
    glm::vec2 _screen{0.0f};
    Place _place = Place::BelowScorePanel;
    uint64_t _generation = 0;
};

}  // namespace Kestrane::App
