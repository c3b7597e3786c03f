#include "engine/ui/CanvasSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/AnimationSystem.h"
#include "engine/core/Runtime.h"
#include "engine/platform/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

namespace Engine::UI {
namespace {

/// What an object under a canvas without a RectTransform is: its parent's whole rectangle.
const RectTransform& FillParent() {
    static const RectTransform fill = [] {
        RectTransform rect;
        rect.anchorMin = {0, 0};
        rect.anchorMax = {1, 1};
        rect.sizeDelta = {0, 0};
        return rect;
    }();
    return fill;
}

template <class T>
T* EnabledComponent(const GameObject& object) {
    for (auto& component : object.Components()) {
        if (auto* typed = dynamic_cast<T*>(component.get());
            typed && typed->Enabled() && !typed->IsDestroyed())
            return typed;
    }
    return nullptr;
}

/// The canvas components of one object, found in one pass (the layout runs twice a frame).
struct CanvasParts {
    RectTransform* rect = nullptr;
    Graphic* graphic = nullptr;
    Button* button = nullptr;
    CanvasGroup* group = nullptr;
    Slider* slider = nullptr;

    explicit CanvasParts(const GameObject& object) {
        for (auto& component : object.Components()) {
            Component* part = component.get();
            if (part->IsDestroyed()) continue;
            if (auto* found = dynamic_cast<RectTransform*>(part)) {
                if (!rect) rect = found;
                continue;
            }
            if (!part->Enabled()) continue;
            if (auto* found = dynamic_cast<Graphic*>(part)) {
                if (!graphic) graphic = found;
            } else if (auto* found = dynamic_cast<Button*>(part)) {
                if (!button) button = found;
            } else if (auto* found = dynamic_cast<CanvasGroup*>(part)) {
                if (!group) group = found;
            } else if (auto* found = dynamic_cast<Slider*>(part)) {
                if (!slider) slider = found;
            }
        }
    }
};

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
    _runtime.AddSystem(*this);
}

CanvasSystem::~CanvasSystem() {
    _runtime.RemoveSystem(*this);
}

void CanvasSystem::Add(Canvas& canvas) {
    if (std::find(_canvases.begin(), _canvases.end(), &canvas) == _canvases.end())
        _canvases.emplace_back(&canvas);
}

void CanvasSystem::Remove(Canvas& canvas) {
    std::erase_if(_canvases, [&](const Ref<Canvas>& ref) { return !ref || ref.Get() == &canvas; });
}

void CanvasSystem::SetSelected(Button* button) {
    _selected = Ref<Button>(button);
}

Button* CanvasSystem::Selected() const {
    return _selected.Get();
}

// ---- Layout ----

std::vector<Canvas*> CanvasSystem::RootCanvases() const {
    std::vector<Canvas*> roots;
    for (auto& ref : _canvases) {
        Canvas* canvas = ref.Get();
        if (!canvas || !canvas->IsActiveAndEnabled()) continue;
        bool nested = false;
        for (Transform* node = canvas->transform().Parent(); node && !nested; node = node->Parent())
            nested = EnabledComponent<Canvas>(node->gameObject()) != nullptr;
        if (!nested) roots.push_back(canvas);
    }
    std::stable_sort(roots.begin(), roots.end(),
                     [](const Canvas* a, const Canvas* b) { return a->sortingOrder < b->sortingOrder; });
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
    root.rectSize = screen / scale;
    Walk(canvas.gameObject(), root, true);
}

void CanvasSystem::Walk(GameObject& object, const Frame& parent, bool isRoot) {
    if (!object.ActiveSelf()) return;
    const CanvasParts parts(object);
    if (parts.slider) parts.slider->UpdateVisuals();
    RectTransform* rect = parts.rect;
    Frame frame = parent;
    if (!isRoot) {
        const RectTransform& placement = rect ? *rect : FillParent();
        const Transform& transform = object.transform();
        const glm::vec2 size = placement.SizeIn(parent.rectSize);
        const glm::vec2 anchor =
            parent.rectMin +
            parent.rectSize *
                (placement.anchorMin + (placement.anchorMax - placement.anchorMin) * placement.pivot);
        const glm::vec2 pivotAt = anchor + placement.anchoredPosition + glm::vec2(transform.LocalPosition());
        const glm::vec3 turned = transform.LocalRotation() * glm::vec3(1, 0, 0);
        glm::vec2 direction(turned.x, turned.y);
        direction = glm::length(direction) > 1e-6f ? glm::normalize(direction) : glm::vec2(1, 0);
        const glm::vec2 scale(transform.LocalScale());
        const glm::vec2 localX = direction * scale.x;
        const glm::vec2 localY = glm::vec2(-direction.y, direction.x) * scale.y;
        frame.origin = parent.Map(pivotAt);
        frame.axisX = parent.axisX * localX.x + parent.axisY * localX.y;
        frame.axisY = parent.axisX * localY.x + parent.axisY * localY.y;
        frame.rectMin = -placement.pivot * size;
        frame.rectSize = size;
    }
    if (CanvasGroup* group = parts.group) {
        const bool fresh = group->ignoreParentGroups;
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
        button->_groupAllows = frame.interactable;
        _buttons.emplace_back(button);
    }
    if (parts.graphic)
        _elements.push_back({&object, parts.graphic, frame, quad, Ref<Graphic>(parts.graphic)});
    // Layout calls no game code, so the hierarchy holds still while it is walked.
    for (Transform* child : object.transform().Children()) Walk(child->gameObject(), frame, false);
}

// ---- Drawing ----

void CanvasSystem::Render() {
    BuildDrawList();
}

void CanvasSystem::BuildDrawList() {
    const uint64_t regular = _regular->Generation();
    const uint64_t bold = _bold->Generation();
    BuildOnce();
    // A font atlas that filled up and started over moved the glyphs of texts laid out before it.
    if (_regular->Generation() != regular || _bold->Generation() != bold) BuildOnce();
}

void CanvasSystem::BuildOnce() {
    LayOut();
    _drawList.Clear();
    const std::vector<Canvas*> roots = RootCanvases();
    _drawList.screenSize = _screenSize.x > 0 && _screenSize.y > 0 ? _screenSize
                           : roots.empty()                        ? glm::vec2(0)
                                                                  : roots.front()->referenceResolution;
    for (const Element& element : _elements) {
        if (auto* image = dynamic_cast<Image*>(element.graphic))
            AddImage(*image, element.frame);
        else if (auto* text = dynamic_cast<Text*>(element.graphic))
            AddText(*text, element.frame);
    }
}

void CanvasSystem::AddQuad(const std::shared_ptr<const Engine::Image>& texture, const Frame& frame,
                           glm::vec2 min, glm::vec2 max, glm::vec2 uvMin, glm::vec2 uvMax,
                           const glm::vec4& color) {
    auto& list = _drawList;
    const auto first = static_cast<uint32_t>(list.vertices.size());
    list.vertices.push_back({frame.Map(min), uvMin, color});
    list.vertices.push_back({frame.Map({min.x, max.y}), {uvMin.x, uvMax.y}, color});
    list.vertices.push_back({frame.Map(max), uvMax, color});
    list.vertices.push_back({frame.Map({max.x, min.y}), {uvMax.x, uvMin.y}, color});
    if (list.commands.empty() || list.commands.back().texture != texture)
        list.commands.push_back({texture, static_cast<uint32_t>(list.indices.size()), 0});
    for (uint32_t corner : {0u, 1u, 2u, 0u, 2u, 3u}) list.indices.push_back(first + corner);
    list.commands.back().indexCount += 6;
}

void CanvasSystem::AddImage(const Image& image, const Frame& frame) {
    glm::vec4 color = image.color;
    color.a *= frame.alpha;
    if (color.a <= 0) return;
    auto texture = image.sprite.empty() ? nullptr : _sprites.Get(image.sprite);
    glm::vec2 min = frame.rectMin;
    glm::vec2 max = frame.rectMin + frame.rectSize;
    glm::vec2 uvMin(0), uvMax(1);
    if (image.imageType == ImageType::Filled) {
        const float amount = std::clamp(image.fillAmount, 0.0f, 1.0f);
        if (amount <= 0) return;
        const int axis = image.fillMethod == FillMethod::Horizontal ? 0 : 1;
        if (image.fillOrigin == 0) {
            max[axis] = min[axis] + frame.rectSize[axis] * amount;
            uvMax[axis] = amount;
        } else {
            min[axis] = max[axis] - frame.rectSize[axis] * amount;
            uvMin[axis] = 1 - amount;
        }
    }
    AddQuad(texture, frame, min, max, uvMin, uvMax, color);
}

void CanvasSystem::AddText(Text& text, const Frame& frame) {
    glm::vec4 color = text.color;
    color.a *= frame.alpha;
    const float pixelsX = glm::length(frame.axisX);
    const float pixelsY = glm::length(frame.axisY);
    if (color.a <= 0 || text.text.empty() || pixelsX <= 1e-4f || pixelsY <= 1e-4f) return;
    Font& font = text.bold ? *_bold : *_regular;
    TextLayout::Key key{std::max(1, static_cast<int>(std::lround(text.fontSize * pixelsY))),
                        frame.rectSize * glm::vec2(pixelsX, pixelsY),
                        text.alignment,
                        text.wrap,
                        text.lineSpacing,
                        &font,
                        font.Generation()};
    Text::Cache& cache = text._cache;
    if (!cache.valid || !(cache.key == key) || cache.text != text.text) {
        cache.result = TextLayout::Build(
            font, {text.text, key.pixelSize, key.boxSize, key.alignment, key.wrap, key.lineSpacing});
        key.fontGeneration = font.Generation();
        cache.key = key;
        cache.text = text.text;
        cache.valid = true;
    }
    const glm::vec2 toLocal(1 / pixelsX, 1 / pixelsY);
    auto drawGlyphs = [&](glm::vec2 offset, const glm::vec4& tint) {
        for (const TextLayout::GlyphQuad& glyph : cache.result.glyphs) {
            AddQuad(font.Atlas(), frame, frame.rectMin + glyph.min * toLocal + offset,
                    frame.rectMin + glyph.max * toLocal + offset, glyph.uvMin, glyph.uvMax, tint);
        }
    };
    glm::vec4 effectColor = text.effectColor;
    effectColor.a *= color.a;
    const glm::vec2 distance = text.effectDistance;
    if (text.effect == TextEffect::Shadow) drawGlyphs(distance, effectColor);
    if (text.effect == TextEffect::Outline) {
        for (glm::vec2 sign : {glm::vec2(1, 1), glm::vec2(-1, 1), glm::vec2(1, -1), glm::vec2(-1, -1)})
            drawGlyphs(distance * sign, effectColor);
    }
    drawGlyphs({0, 0}, color);
}

// ---- Pointers and keys ----

Button* CanvasSystem::ButtonAt(glm::vec2 screenPoint) const {
    for (auto element = _elements.rbegin(); element != _elements.rend(); ++element) {
        if (!element->alive) continue;
        if (!element->graphic->raycastTarget || !element->frame.blocksRaycasts) continue;
        if (!element->quad.Contains(screenPoint)) continue;
        for (Transform* node = &element->object->transform(); node; node = node->Parent()) {
            if (auto* button = EnabledComponent<Button>(node->gameObject())) return button;
            if (EnabledComponent<Canvas>(node->gameObject())) break;
        }
        return nullptr;  // caught by a graphic that is no button's
    }
    return nullptr;
}

bool CanvasSystem::Usable(const Button* button) const {
    return button && button->IsActiveAndEnabled() && button->interactable && button->_groupAllows;
}

void CanvasSystem::Fire(Button& button, ListenerList<>& listeners) {
    auto keepAlive = button.shared_from_this();  // a listener may destroy the button's object at once
    listeners.Invoke();
}

void CanvasSystem::Press(Button& button) {
    ++button._holders;
    Fire(button, button.onPress);
}

void CanvasSystem::Release(Button& button, bool over) {
    auto keepAlive = button.shared_from_this();
    button._holders = std::max(0, button._holders - 1);
    Fire(button, button.onRelease);
    if (!over || !Usable(&button)) return;
    Fire(button, button.onClick);
    if (!button.IsDestroyed()) MakeClickCalls(button);
}

void CanvasSystem::MakeClickCalls(Button& button) {
    auto* animation = _runtime.FindSystem<AnimationSystem>();
    for (const ButtonCall& call : button.clickCalls) {
        if (button.IsDestroyed()) return;  // an earlier call took the button away
        AnimationEvent event;
        event.functionName = call.operation;
        int taken = 0;
        if (GameObject* target = call.target.Get(); target && animation) {
            taken = animation->Operations().Invoke(*target, event);
        } else if (animation) {
            // No target: the nearest object at or above the button that takes the call (a panel
            // template cannot refer to the scene object that handles its buttons).
            for (Transform* node = &button.transform(); node && taken == 0; node = node->Parent())
                taken = animation->Operations().Invoke(node->gameObject(), event);
        }
        if (taken == 0) {
            Log::Warning("Button on " + button.gameObject().Name() + ": nothing took the call \"" +
                         call.operation + "\"");
        }
    }
}

void CanvasSystem::MoveHover(PointerState& state, Button* now) {
    Button* before = state.hovered.Get();
    if (before == now) return;
    state.hovered = Ref<Button>(now);
    if (before && Usable(before)) Fire(*before, before->onPointerExit);
}

void CanvasSystem::HandlePointer(const PointerEvent& event) {
    PointerState& state = _pointers[event.pointerId];
    Button* under = ButtonAt(event.position);
    switch (event.kind) {
        case PointerEvent::Kind::Down:
            MoveHover(state, under);
            if (Usable(under)) {
                state.pressed = Ref<Button>(under);
                Press(*under);
            }
            break;
        case PointerEvent::Kind::Move:
            MoveHover(state, under);
            break;
        case PointerEvent::Kind::Up: {
            MoveHover(state, under);
            Button* pressed = state.pressed.Get();
            state.pressed.Reset();
            if (pressed) Release(*pressed, pressed == under);
            // A lifted finger is gone; the mouse stays where it is.
            if (event.pointerId != Input::MousePointer) {
                MoveHover(state, nullptr);
                _pointers.erase(event.pointerId);
            }
            break;
        }
    }
}

Button* CanvasSystem::KeyTarget(Key key) const {
    if ((key == Key::Enter || key == Key::Space) && Usable(_selected.Get())) return _selected.Get();
    for (auto ref = _buttons.rbegin(); ref != _buttons.rend(); ++ref) {
        Button* button = ref->Get();
        if (Usable(button) && button->AnswersKey(key)) return button;
    }
    return nullptr;
}

void CanvasSystem::PressByKey(Key key) {
    Button* target = KeyTarget(key);
    if (!target) return;
    _keyHolders[static_cast<size_t>(key)] = Ref<Button>(target);
    Press(*target);
}

void CanvasSystem::ReleaseByKey(Key key) {
    Ref<Button>& holder = _keyHolders[static_cast<size_t>(key)];
    Button* button = holder.Get();
    holder.Reset();
    if (button) Release(*button, true);
}

void CanvasSystem::HandleKey(Input& input, Key key) {
    const bool down = input.GetKeyDown(key);
    const bool up = input.GetKeyUp(key);
    if (down && up) {
        // Both within the frame: held now means it was let go and pressed again.
        if (input.GetKey(key)) {
            ReleaseByKey(key);
            PressByKey(key);
        } else {
            PressByKey(key);
            ReleaseByKey(key);
        }
    } else if (down) {
        PressByKey(key);
    } else if (up) {
        ReleaseByKey(key);
    }
}

void CanvasSystem::HandleInput(Input& input) {
    bool anyKey = false;
    for (size_t key = 0; key < static_cast<size_t>(Key::Count); ++key)
        anyKey |= input.GetKeyDown(static_cast<Key>(key)) || input.GetKeyUp(static_cast<Key>(key));
    if (input.PointerEvents().empty() && !anyKey) return;  // most frames: nothing to hit-test
    // Hit tests meet the canvas as it stands now, after the physics steps of this frame.
    LayOut();
    for (const PointerEvent& event : input.PointerEvents()) HandlePointer(event);
    for (size_t key = 0; key < static_cast<size_t>(Key::Count); ++key)
        HandleKey(input, static_cast<Key>(key));
}

}  // namespace Engine::UI
