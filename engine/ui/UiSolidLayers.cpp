/*
 * Rewrites a draw list so that a solid rectangle lying wholly on another is drawn as one blended
 * colour, with the lower one cut away around it. Merge takes the commands in order and sends
 * untextured quads through MergeCommand, which collects them as items, folds each onto an earlier
 * one where it can, and emits the rest as indices. Merging stays within a command, so the order
 * between commands holds.
 */
#include "engine/ui/UiSolidLayers.h"

#include <algorithm>
#include <glm/common.hpp>
#include <glm/vec3.hpp>

namespace Engine {
namespace {

constexpr std::array<uint32_t, 6> QuadCorners = {0, 1, 2, 0, 2, 3};

// Strict comparisons: rectangles that only share an edge, such as 0..10 and 10..20, do not
// overlap. The pieces cut below depend on this.
bool Overlap(glm::vec2 minA, glm::vec2 maxA, glm::vec2 minB, glm::vec2 maxB) {
    return minA.x < maxB.x && minB.x < maxA.x && minA.y < maxB.y && minB.y < maxA.y;
}

bool Contains(glm::vec2 outerMin, glm::vec2 outerMax, glm::vec2 innerMin, glm::vec2 innerMax) {
    return outerMin.x <= innerMin.x && outerMin.y <= innerMin.y && innerMax.x <= outerMax.x &&
           innerMax.y <= outerMax.y;
}

/// `top` blended over `bottom` as one colour (straight alpha).
glm::vec4 Over(const glm::vec4& top, const glm::vec4& bottom) {
    // Alpha 0.5 over 0.5 gives 0.75. Colours are weighted by their share of alpha and divided by
    // the total, so a fully transparent result returns early.
    const float alpha = top.a + bottom.a * (1.0f - top.a);
    if (alpha <= 0.0f) return glm::vec4(0.0f);
    const glm::vec3 color = (glm::vec3(top) * top.a + glm::vec3(bottom) * bottom.a * (1.0f - top.a)) / alpha;
    return {color, alpha};
}

}  // namespace

const UiDrawList& UiSolidLayers::Merge(const UiDrawList& list) {
    _merged.screenSize = list.screenSize;
    // The vertices are copied whole so that untouched quads keep their indices; new corners are
    // appended behind them.
    _merged.vertices = list.vertices;
    _merged.indices.clear();
    _merged.commands.clear();
    for (const UiDrawCommand& command : list.commands) {
        UiDrawCommand merged = command;
        merged.firstIndex = static_cast<uint32_t>(_merged.indices.size());
        // A command reaching past the index list stays in place with no indices.
        const bool inList = command.firstIndex + command.indexCount <= list.indices.size();
        if (inList && !command.texture && command.kind == UiDrawKind::Plain && command.indexCount % 6 == 0)
            MergeCommand(list, command);
        else if (inList)
            _merged.indices.insert(_merged.indices.end(), list.indices.begin() + command.firstIndex,
                                   list.indices.begin() + command.firstIndex + command.indexCount);
        merged.indexCount = static_cast<uint32_t>(_merged.indices.size()) - merged.firstIndex;
        _merged.commands.push_back(merged);
    }
    // The reference is to a member, which the next Merge overwrites.
    return _merged;
}

UiSolidLayers::Item UiSolidLayers::ReadItem(const UiDrawList& list, const uint32_t* indices) {
    Item item;
    std::copy(indices, indices + 6, item.indices.begin());
    const UiVertex& first = list.vertices[indices[0]];
    // The bounds are filled in for other shapes too, because those must still block merges beneath
    // them.
    item.min = item.max = first.position;
    for (uint32_t index : item.indices) {
        item.min = glm::min(item.min, list.vertices[index].position);
        item.max = glm::max(item.max, list.vertices[index].position);
    }
    const uint32_t base = indices[0];
    for (size_t corner = 0; corner < 6; ++corner) {
        // The four corners may be read as consecutive vertices only once this pattern holds.
        if (indices[corner] != base + QuadCorners[corner]) return item;
    }
    // The canvas's corners: min, (min x, max y), max, (max x, min y).
    const UiVertex* corners = &list.vertices[base];
    const bool straight =
        corners[0].position.x == corners[1].position.x && corners[2].position.x == corners[3].position.x &&
        corners[0].position.y == corners[3].position.y && corners[1].position.y == corners[2].position.y;
    const bool oneColor =
        std::all_of(corners, corners + 4, [&](const UiVertex& v) { return v.color == first.color; });
    item.rectangle = straight && oneColor;
    item.color = first.color;
    return item;
}

void UiSolidLayers::MergeCommand(const UiDrawList& list, const UiDrawCommand& command) {
    _items.clear();
    const uint32_t* indices = list.indices.data() + command.firstIndex;
    for (uint32_t offset = 0; offset < command.indexCount; offset += 6) {
        const Item item = ReadItem(list, indices + offset);
        const glm::vec2 size = item.max - item.min;
        // Small or irregular quads are kept as they are. MergeOntoEarlier comes last because it
        // changes _items and, on success, has already added the item.
        if (!item.rectangle || size.x * size.y < MinMergedArea || !MergeOntoEarlier(item))
            _items.push_back(item);
    }
    for (const Item& item : _items) Emit(item);
}

bool UiSolidLayers::MergeOntoEarlier(const Item& item) {
    // The last item drawn where this one goes must be a rectangle holding it whole.
    auto under = std::find_if(_items.rbegin(), _items.rend(), [&](const Item& earlier) {
        return Overlap(earlier.min, earlier.max, item.min, item.max);
    });
    // If the nearest overlapping item does not hold this one whole, looking further down would
    // blend with the wrong colour.
    if (under == _items.rend() || !under->rectangle || !Contains(under->min, under->max, item.min, item.max))
        return false;
    // Copied first, since the erase invalidates `under`. Stepping the reverse iterator once before
    // base() yields the element itself rather than the one after it.
    Item base = *under;
    auto at = _items.erase(std::next(under).base());
    // What is left of the earlier rectangle around this one: the rows below and above it, then the
    // columns left and right of it in its rows.
    auto piece = [&](glm::vec2 min, glm::vec2 max) {
        if (min.x >= max.x || min.y >= max.y) return;
        Item cut = base;
        cut.min = min;
        cut.max = max;
        cut.changed = true;
        // The pieces take the old rectangle's slot, so items drawn over it later stay above them.
        // Insertion may reallocate, hence the refreshed iterator.
        at = std::next(_items.insert(at, cut));
    };
    // For a base of 0..100 both ways and an item at x 20..60, y 30..70, the pieces cover 3000,
    // 3000, 800 and 1600. With the item's 1600 that makes 10000, with no overlap.
    piece(base.min, {base.max.x, item.min.y});
    piece({base.min.x, item.max.y}, base.max);
    piece({base.min.x, item.min.y}, {item.min.x, item.max.y});
    piece({item.max.x, item.min.y}, {base.max.x, item.max.y});
    Item merged = item;
    merged.color = Over(item.color, base.color);
    merged.changed = true;
    // Appending is sound because nothing after the old rectangle overlaps this area. The result is
    // still a rectangle, so a third layer can merge onto it.
    _items.push_back(merged);
    return true;
}

void UiSolidLayers::Emit(const Item& item) {
    if (!item.changed) {
        _merged.indices.insert(_merged.indices.end(), item.indices.begin(), item.indices.end());
        return;
    }
    const auto first = static_cast<uint32_t>(_merged.vertices.size());
    // Held by value, as the pushes below may move the vertices.
    const glm::vec2 uv = _merged.vertices[item.indices[0]].uv;  // the solid texel's coordinates
    for (glm::vec2 corner :
         {item.min, glm::vec2(item.min.x, item.max.y), item.max, glm::vec2(item.max.x, item.min.y)})
        _merged.vertices.push_back({corner, uv, item.color});
    for (uint32_t corner : QuadCorners) _merged.indices.push_back(first + corner);
}

}  // namespace Engine
