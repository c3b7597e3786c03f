#pragma once

#include <array>
#include <glm/vec2.hpp>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/core/Input.h"
#include "engine/core/ListenerList.h"
#include "engine/core/Ref.h"
#include "engine/core/RuntimeSystem.h"
#include "engine/ui/Font.h"
#include "engine/ui/ScreenQuad.h"
#include "engine/ui/SpriteLibrary.h"
#include "engine/ui/TextLayout.h"
#include "engine/ui/UiDrawList.h"

namespace Engine {
class Runtime;
class GameObject;
}  // namespace Engine

namespace Engine::UI {

class Button;
class Canvas;
class Graphic;
class Image;
class Text;
class UIParticle;

/// The canvases' frame work. In the input moment (after the physics steps, before the frame
/// updates) of a frame with pointer or key events it lays the canvases out and turns the events
/// into button events; in the render moment (after LateUpdate, so everything the frame changed
/// shows) it lays them out and fills the draw list that the renderer draws over the scene. Create
/// it before the renderer, so the list is ready when the renderer draws.
///
/// Draw order: canvases by sortingOrder (then the order they came into play), within a canvas
/// parents before children, siblings in order; the last drawn is on top and catches pointers first.
///
/// Constructing it joins the runtime's frame loop (and destroying it leaves it); create it before
/// a scene loads, so the scene's canvases find it.
class CanvasSystem : public RuntimeSystem {
public:
    static constexpr const char* RegularFontFile = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    static constexpr const char* BoldFontFile = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

    explicit CanvasSystem(Runtime& runtime);
    CanvasSystem(const CanvasSystem&) = delete;
    CanvasSystem& operator=(const CanvasSystem&) = delete;
    ~CanvasSystem() override;

    /// The window's size in pixels, set by the app (and again when it changes). Until then (headless)
    /// each canvas lays out on a screen of its own reference resolution.
    void SetScreenSize(glm::vec2 pixels) { _screenSize = pixels; }
    glm::vec2 ScreenSize() const { return _screenSize; }

    SpriteLibrary& Sprites() { return _sprites; }
    Font& RegularFont() { return *_regular; }
    Font& BoldFont() { return *_bold; }

    void HandleInput(Input& input) override;
    /// Simulates the particle effects where the latest layout put them.
    void Animate(float deltaSeconds) override;
    void Render() override;
    /// Lays out every canvas: rectangles, group alpha and interactability (RectTransform::ScreenRect
    /// reads the result).
    void LayOut();
    /// Lays out and fills the draw list.
    void BuildDrawList();
    /// Whether Render fills the draw list (the default) or only lays the canvases out: a session
    /// that draws nothing (headless) needs the layout for its buttons but no quads or text layouts.
    void SetFillsDrawList(bool fills) { _fillsDrawList = fills; }
    const UiDrawList& DrawList() const { return _drawList; }

    /// The button a pointer at `screenPoint` would press: the top-most graphic that catches
    /// pointers there decides; null when it belongs to no button (or nothing is there). Uses the
    /// latest layout.
    Button* ButtonAt(glm::vec2 screenPoint) const;
    /// The button Enter and Space press; null for none.
    Button* Selected() const;
    void SetSelected(Button* button);

    // Called by the canvases as they come into and leave play.
    void Add(Canvas& canvas);
    void Remove(Canvas& canvas);

private:
    /// A local frame of the walk: pivot-relative local coordinates to screen pixels, the local
    /// rectangle, and the groups' effect so far.
    struct Frame {
        glm::vec2 origin{0}, axisX{1, 0}, axisY{0, 1};
        glm::vec2 rectMin{0}, rectSize{0};
        float alpha = 1;
        bool interactable = true;
        bool blocksRaycasts = true;
        glm::vec2 Map(glm::vec2 local) const { return origin + axisX * local.x + axisY * local.y; }
    };
    struct Element {
        GameObject* object;
        Graphic* graphic;
        Frame frame;
        ScreenQuad quad;
        /// Reads as null once the graphic is gone: hit tests between frames meet the latest layout,
        /// and the frame's end may have destroyed what it laid out.
        Ref<Graphic> alive;
    };
    struct PointerState {
        Ref<Button> pressed;
        Ref<Button> hovered;
    };

    /// The enabled canvases not inside another, by sorting order (a list kept by the system: valid
    /// until the next call).
    const std::vector<Canvas*>& RootCanvases() const;
    void LayOutCanvas(Canvas& canvas);
    void Walk(GameObject& object, const Frame& parent, bool isRoot);
    void BuildOnce();
    void AddImage(const Image& image, const Frame& frame);
    void AddText(Text& text, const Frame& frame);
    void AddParticles(const UIParticle& particles, const Frame& frame);
    /// What an outlined glyph's quad carries besides its colour (see UiDrawKind::OutlinedGlyphs).
    struct GlyphOutline {
        glm::vec4 color;
        glm::vec2 offset;  // texture coordinates
        glm::vec4 box;     // the glyph's texture rectangle
    };
    void AddQuad(const std::shared_ptr<const Engine::Image>& texture, const Frame& frame, glm::vec2 min,
                 glm::vec2 max, glm::vec2 uvMin, glm::vec2 uvMax, const glm::vec4& color,
                 const GlyphOutline* outline = nullptr);
    /// The outline (Text::effectDistance in local units `distance`) and, unless `fill` has no alpha,
    /// the glyphs of a laid-out text in one quad each.
    void AddOutlinedGlyphs(const Text& text, const Font& font, const Frame& frame, glm::vec2 toLocal,
                           const glm::vec4& fill, const glm::vec4& outline, glm::vec2 distance);
    /// Whether the glyph quads of a text grown by `margin` (raster pixels) leave every earlier glyph
    /// alone: then each glyph can draw its outline and itself together, as no later outline falls on
    /// an earlier glyph.
    static bool GrownGlyphsApart(const Text& text, glm::vec2 margin);

    void HandlePointer(const PointerEvent& event);
    void MoveHover(PointerState& state, Button* now);
    void HandleKey(Input& input, Key key);
    void PressByKey(Key key);
    void ReleaseByKey(Key key);
    Button* KeyTarget(Key key) const;
    bool Usable(const Button* button) const;
    void Press(Button& button);
    void Release(Button& button, bool over);
    void MakeClickCalls(Button& button);
    void Fire(Button& button, ListenerList<>& listeners);

    Runtime& _runtime;
    glm::vec2 _screenSize{0};
    SpriteLibrary _sprites;
    std::unique_ptr<Font> _regular;
    std::unique_ptr<Font> _bold;
    TextLayout _textLayout;               // lays out every text whose layout is stale, in its kept storage
    std::vector<Ref<Canvas>> _canvases;   // in the order they came into play
    mutable std::vector<Canvas*> _roots;  // RootCanvases' list
    std::vector<Element> _elements;       // draw order of the latest layout
    std::vector<Ref<Button>> _buttons;    // hierarchy order of the latest layout
    std::unordered_map<int64_t, PointerState> _pointers;
    std::array<Ref<Button>, static_cast<size_t>(Key::Count)> _keyHolders;
    Ref<Button> _selected;
    UiDrawList _drawList;
    bool _fillsDrawList = true;
};

}  // namespace Engine::UI
