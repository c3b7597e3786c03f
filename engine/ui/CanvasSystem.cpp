/*
 * Turns the registered canvases into flat lists of placed graphics and buttons, which hit tests
 * then search from the back. LayOut empties both lists, picks the root canvases and walks each
 * hierarchy from the top. Every object gets its parent's frame and hands its own to its children,
 * so position, scale, alpha and the group flags build up on the way down. Results also go back
 * into the RectTransforms and buttons, so those hold the state of the last layout that reached
 * them.
 */
#include "engine/ui/CanvasSystem.h"

// The canvases in play and their layout; drawing and input are beside it (CanvasDrawing,
// CanvasInput).

#include <algorithm>
#include <cmath>

#include "engine/core/Runtime.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EnabledComponent.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"

namespace Engine::UI {
namespace {

/// What an object under a canvas without a RectTransform is: its parent's whole rectangle.
const RectTransform& FillParent() {
    // Built on the first call and shared afterwards, so Walk can hold a reference to it.
    static const RectTransform fill = [] {
        RectTransform rect;
        rect.anchorMin = {0, 0};
        rect.anchorMax = {1, 1};
        rect.sizeDelta = {0, 0};
        return rect;
    }();
    return fill;
}

/// The canvas components of one object, found in one pass (the layout runs twice a frame).
struct CanvasParts {
    // The first usable component of a kind wins; a second Graphic on the same object is not laid
    // out.
    RectTransform* rect = nullptr;
    Graphic* graphic = nullptr;
    Button* button = nullptr;
    CanvasGroup* group = nullptr;
    Slider* slider = nullptr;

    explicit CanvasParts(const GameObject& object) {
        for (auto& component : object.Components()) {
            Component* part = component.get();
            if (part->IsDestroyed()) continue;
            // Taken before the Enabled check: a disabled RectTransform still places its object.
            if (auto* found = part->As<RectTransform>()) {
                if (!rect) rect = found;
                continue;
            }
            if (!part->Enabled()) continue;
            if (auto* found = part->As<Graphic>()) {
                if (!graphic) graphic = found;
            } else if (auto* found = part->As<Button>()) {
                if (!button) button = found;
            } else if (auto* found = part->As<CanvasGroup>()) {
                if (!group) group = found;
            } else if (auto* found = part->As<Slider>()) {
                if (!slider) slider = found;
            }
        }
    }
};

// Corners run around the rectangle from its low corner. All four are mapped, because a rotated
// frame leaves no side parallel to the screen.
ScreenQuad QuadOf(const auto& frame) {
    const glm::vec2 low = frame.rectMin;
    const glm::vec2 high = frame.rectMin + frame.rectSize;
    return {{frame.Map(low), frame.Map({low.x, high.y}), frame.Map(high), frame.Map({high.x, low.y})}};
}

}  // namespace

CanvasSystem::CanvasSystem(Runtime& runtime)
    : _runtime(runtime),
      _regular(std::make_unique<Font>(RegularFontFile)),
      _bold(std::make_unique<Font>(BoldFontFile)) {
    // Joins the loop last, when the fonts and all other members exist.
    _runtime.AddSystem(*this);
}

CanvasSystem::~CanvasSystem() {
    _runtime.RemoveSystem(*this);
}

// Adding a canvas twice keeps its first place, which settles ties in sortingOrder.
void CanvasSystem::Add(Canvas& canvas) {
    if (std::find(_canvases.begin(), _canvases.end(), &canvas) == _canvases.end())
        _canvases.emplace_back(&canvas);
}

void CanvasSystem::Remove(Canvas& canvas) {
    // Also sweeps out references whose canvas is gone.
    std::erase_if(_canvases, [&](const Ref<Canvas>& ref) { return !ref || ref.Get() == &canvas; });
}

void CanvasSystem::SetSelected(Button* button) {
    _selected = Ref<Button>(button);
}

Button* CanvasSystem::Selected() const {
    return _selected.Get();
}
const std::vector<Canvas*>& CanvasSystem::RootCanvases() const {
    // Twice a frame: the list keeps its storage, and an insertion sort (stable, like the sort by
    // sorting order it stands for) needs no buffer.
    std::vector<Canvas*>& roots = _roots;
    roots.clear();
    for (auto& ref : _canvases) {
        Canvas* canvas = ref.Get();
        if (!canvas || !canvas->IsActiveAndEnabled()) continue;
        bool nested = false;
        // A canvas below an enabled one is reached by the outer canvas's walk; listing it here too
        // would lay it out twice.
        for (Transform* node = canvas->transform().Parent(); node && !nested; node = node->Parent())
            nested = EnabledComponent<Canvas>(node->gameObject()) != nullptr;
        if (!nested) roots.push_back(canvas);
    }
    for (size_t index = 1; index < roots.size(); ++index) {
        // The strict comparison keeps equals in order: A=1, B=0, C=0 becomes B, C, A.
        for (size_t at = index; at > 0 && roots[at]->sortingOrder < roots[at - 1]->sortingOrder; --at)
            std::swap(roots[at], roots[at - 1]);
    }
    return roots;
}

void CanvasSystem::LayOut() {
    _elements.clear();
    _buttons.clear();
    for (Canvas* canvas : RootCanvases()) LayOutCanvas(*canvas);
}

void CanvasSystem::LayOutCanvas(Canvas& canvas) {
    const glm::vec2 screen =
        _screenSize.x > 0 && _screenSize.y > 0 ? _screenSize : canvas.referenceResolution;
    const float scale = canvas.ScaleFactor(screen);
    Frame root;
    root.axisX = {scale, 0};
    root.axisY = {0, scale};
    // The root rectangle is in canvas units: a 1920x1080 screen at scale 2 gives 960x540.
    root.rectSize = screen / scale;
    Walk(canvas.gameObject(), root, true);
}

void CanvasSystem::Walk(GameObject& object, const Frame& parent, bool isRoot) {
    // Skips the whole subtree, whose RectTransforms keep their earlier layout.
    if (!object.ActiveSelf()) return;
    const CanvasParts parts(object);
    // Runs before any placement is read here or below, so what it changes there counts in this
    // same pass.
    if (parts.slider) parts.slider->UpdateVisuals();
    RectTransform* rect = parts.rect;
    Frame frame = parent;
    // The root fills the screen whatever its own RectTransform says.
    if (!isRoot) {
        const RectTransform& placement = rect ? *rect : FillParent();
        const Transform& transform = object.transform();
        const glm::vec2 size = placement.SizeIn(parent.rectSize);
        // The pivot picks the point between the anchors: in a parent 800 wide from 0, anchors 0.25
        // and 0.75 with pivot 0.5 give 400.
        const glm::vec2 anchor =
            parent.rectMin +
            parent.rectSize *
                (placement.anchorMin + (placement.anchorMax - placement.anchorMin) * placement.pivot);
        const glm::vec2 pivotAt = anchor + placement.anchoredPosition + glm::vec2(transform.LocalPosition());
        const glm::vec3 turned = transform.LocalRotation() * glm::vec3(1, 0, 0);
        glm::vec2 direction(turned.x, turned.y);
        // Only the x axis's direction on the screen plane counts. Turned edge-on it has almost no
        // length there, and normalizing it would divide by nearly zero, so the object then stays
        // unrotated.
        direction = glm::length(direction) > 1e-6f ? glm::normalize(direction) : glm::vec2(1, 0);
        const glm::vec2 scale(transform.LocalScale());
        const glm::vec2 localX = direction * scale.x;
        const glm::vec2 localY = glm::vec2(-direction.y, direction.x) * scale.y;
        frame.origin = parent.Map(pivotAt);
        // Local axes are expressed through the parent's, so scales multiply: 2 above and 0.5 here
        // give 1 pixel per unit.
        frame.axisX = parent.axisX * localX.x + parent.axisY * localX.y;
        frame.axisY = parent.axisX * localY.x + parent.axisY * localY.y;
        // The origin sits at the pivot: size 100 with pivot 0.5 spans -50 to 50.
        frame.rectMin = -placement.pivot * size;
        frame.rectSize = size;
    }
    if (CanvasGroup* group = parts.group) {
        const bool fresh = group->ignoreParentGroups;
        // Alpha 0.5 inside 0.5 gives 0.25, or 0.5 when parent groups are ignored. This precedes
        // the element's creation, so a group also affects its own object's graphic.
        frame.alpha = (fresh ? 1 : parent.alpha) * std::clamp(group->alpha, 0.0f, 1.0f);
        frame.interactable = (fresh || parent.interactable) && group->interactable;
        frame.blocksRaycasts = (fresh || parent.blocksRaycasts) && group->blocksRaycasts;
    }
    const ScreenQuad quad = QuadOf(frame);
    if (rect) {
        rect->_layout.quad = quad;
        rect->_layout.size = frame.rectSize;
    }
    if (Button* button = parts.button) {
        // Usable reads this flag, so a group's change reaches its buttons with the next layout.
        button->_groupAllows = frame.interactable;
        _buttons.emplace_back(button);
    }
    // Added before the children, so they come later in the list and lie on top.
    if (parts.graphic)
        _elements.push_back({&object, parts.graphic, frame, quad, Ref<Graphic>(parts.graphic)});
    // Layout calls no game code, so the hierarchy holds still while it is walked.
    for (Transform* child : object.transform().Children()) Walk(child->gameObject(), frame, false);
}

}  // namespace Engine::UI
