#pragma once

#include <array>
#include <cstdint>
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>
#include <vector>

#include "engine/ui/UiDrawList.h"

namespace Engine {

/// Fewer blended pixels for the same picture: where a solid, axis-aligned rectangle of a canvas is
/// drawn inside an earlier one of the same draw command and nothing drawn in between touches it
/// (a panel on a full-screen dimming, a bar on a flash, an edge on a band), the pair becomes one
/// rectangle in the colour the two blends give, and the earlier one is cut around it. Over any
/// background, straight alpha blended: rgb = c2 a2 + c1 a1 (1 - a2) over (a2 + a1 (1 - a2)), the
/// sum of the alphas as the blend sums them; the pixels differ only by rounding (one blend rounded
/// to 1/255 instead of two). On a software rasteriser, stacked screens of blending are what the
/// end screen over the death layer cost.
class UiSolidLayers {
public:
    /// Smaller rectangles are kept as they are: they save little and each takes a look back.
    static constexpr float MinMergedArea = 64.0f * 64.0f;

    /// `list` with its stacked solid rectangles merged; valid until the next call. The list's
    /// indices must all refer to its vertices.
    const UiDrawList& Merge(const UiDrawList& list);

private:
    /// One quad or other group of six indices of a solid command, in drawing order.
    struct Item {
        glm::vec2 min{0};
        glm::vec2 max{0};
        glm::vec4 color{0};
        bool rectangle = false;  // a solid, axis-aligned rectangle of one colour
        bool changed = false;    // cut or merged: drawn from new vertices
        std::array<uint32_t, 6> indices{};
    };

    void MergeCommand(const UiDrawList& list, const UiDrawCommand& command);
    /// Reads six indices as an item: a rectangle when they draw one.
    static Item ReadItem(const UiDrawList& list, const uint32_t* indices);
    /// Puts `item` on the earlier rectangle it lies in, when nothing drawn since touches it.
    bool MergeOntoEarlier(const Item& item);
    void Emit(const Item& item);

    UiDrawList _merged;
    std::vector<Item> _items;  // of the command being merged (storage kept)
};

}  // namespace Engine
