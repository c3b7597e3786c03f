/*
 * Checks that merging stacked solid rectangles lowers the number of blended pixels without
 * changing the picture. Rectangles are turned into a draw list, and a small software rasterizer
 * draws that list and its merged form over the same background. The tests then compare the two
 * pixel counts and the largest colour difference. The rasterizer reads quads as groups of six
 * indices with one colour, so both lists must keep that form.
 */
#include "engine/ui/UiSolidLayers.h"

#include <gtest/gtest.h>

#include <glm/common.hpp>
#include <glm/vec3.hpp>
#include <string>
#include <vector>

namespace Engine {
namespace {

constexpr int Side = 320;  // the test's screen, in pixels

struct Rect {
    glm::vec2 min;
    glm::vec2 max;
    glm::vec4 color;
    bool textured = false;  // a quad of its own command with a texture (a glyph, a sprite)
};

/// The rectangles as the canvas lists them: solid ones in one command until a textured one comes.
UiDrawList ListOf(const std::vector<Rect>& rects) {
    UiDrawList list;
    list.screenSize = {Side, Side};
    // One image is shared by the textured rectangles, so two of them in a row compare equal below
    // and stay in the same command.
    auto texture = std::make_shared<Image>(1, 1);
    for (const Rect& rect : rects) {
        // Taken before the four corners are appended, so it is the index of this rectangle's first
        // vertex. The second rectangle starts at 4 and its indices become 4, 5, 6, 4, 6, 7.
        const auto first = static_cast<uint32_t>(list.vertices.size());
        for (glm::vec2 corner :
             {rect.min, glm::vec2(rect.min.x, rect.max.y), rect.max, glm::vec2(rect.max.x, rect.min.y)})
            list.vertices.push_back({corner, {0, 0}, rect.color});
        std::shared_ptr<const Image> wanted = rect.textured ? texture : nullptr;
        // A command starts with a count of zero at the current end of the index list and grows by
        // six per rectangle. Solid, textured, solid therefore gives three commands, because the
        // comparison looks at the last command alone.
        if (list.commands.empty() || list.commands.back().texture != wanted)
            list.commands.push_back({wanted, static_cast<uint32_t>(list.indices.size()), 0});
        for (uint32_t corner : {0u, 1u, 2u, 0u, 2u, 3u}) list.indices.push_back(first + corner);
        list.commands.back().indexCount += 6;
    }
    return list;
}

/// The list blended (straight alpha, as the GL drawer blends) over a background, pixel centres
/// inside a quad's box taking it; how many pixels it blended.
struct Picture {
    std::vector<glm::vec4> pixels;
    long blended = 0;
};
Picture Draw(const UiDrawList& list) {
    Picture picture;
    picture.pixels.assign(Side * Side, glm::vec4(0.2f, 0.5f, 0.7f, 1.0f));
    for (const UiDrawCommand& command : list.commands) {
        for (uint32_t index = command.firstIndex; index < command.firstIndex + command.indexCount;
             index += 6) {
            // The limits start inverted and far outside the screen, so the first corner replaces
            // both. The box of the six corners equals the quad just because the quads are
            // axis-aligned.
            glm::vec2 min(1e9f), max(-1e9f);
            for (uint32_t corner = 0; corner < 6; ++corner) {
                min = glm::min(min, list.vertices[list.indices[index + corner]].position);
                max = glm::max(max, list.vertices[list.indices[index + corner]].position);
            }
            // The colour of the first corner stands for the whole quad; a gradient between corners
            // would not be drawn.
            const glm::vec4 color = list.vertices[list.indices[index]].color;
            for (int y = 0; y < Side; ++y) {
                for (int x = 0; x < Side; ++x) {
                    const glm::vec2 centre(x + 0.5f, y + 0.5f);
                    // The lower edge is inclusive and the upper one exclusive, so quads that share
                    // an edge do not both blend a pixel. A band from y 120 to 200.5 covers rows
                    // 120 to 199, since the centre of row 200 lies exactly on the excluded edge.
                    if (centre.x < min.x || centre.x >= max.x || centre.y < min.y || centre.y >= max.y)
                        continue;
                    glm::vec4& pixel = picture.pixels[y * Side + x];
                    // Over the background, the dimming colour with alpha 0.55 gives red 0 * 0.55 +
                    // 0.2 * 0.45 = 0.09. Alpha becomes 0.55 + 1 * 0.45 = 1, so the picture stays
                    // opaque.
                    pixel = glm::vec4(glm::vec3(color) * color.a + glm::vec3(pixel) * (1 - color.a),
                                      color.a + pixel.a * (1 - color.a));
                    ++picture.blended;
                }
            }
        }
    }
    return picture;
}

TEST(UiSolidLayers, StackedSolidRectanglesBlendFewerPixelsForTheSamePicture) {
    const glm::vec4 dim{0, 0, 0.03f, 0.55f}, panel{0.07f, 0.09f, 0.15f, 0.94f}, bar{0, 0, 0, 0.88f};
    const glm::vec4 flash{0.62f, 0.06f, 0.03f, 0.07f}, edge{1, 0.42f, 0.1f, 1}, glyph{1, 1, 1, 0.9f};
    struct Case {
        std::string name;
        std::vector<Rect> rects;
        // False asks for exactly the same count as before, not merely for no gain. In the first
        // case the plain list blends 320 * 320 + 240 * 220 = 155200 pixels, and the merged one
        // must stay below that.
        bool fewerPixels;
    } cases[] = {
        {"a panel on a full-screen dimming",
         {{{0, 0}, {Side, Side}, dim}, {{40, 30}, {280, 250}, panel}},
         true},
        {"bars and a band on a flash, an edge on the band",
         {{{0, 0}, {Side, Side}, flash},
          {{0, 0}, {Side, 64}, bar},
          {{0, 256}, {Side, Side}, bar},
          {{0, 120}, {Side, 200.5f}, bar},
          {{0, 184}, {Side, 200.5f}, edge}},
         true},
        {"a quad drawn in between on the place keeps both",
         {{{0, 0}, {Side, Side}, dim}, {{100, 100}, {110, 110}, edge}, {{40, 30}, {280, 250}, panel}},
         false},
        {"a glyph between, elsewhere, does not stop the merge",
         {{{0, 0}, {Side, Side}, dim}, {{300, 300}, {310, 310}, edge}, {{40, 30}, {280, 250}, panel}},
         true},
        {"a textured quad between ends the command",
         {{{0, 0}, {Side, Side}, dim}, {{300, 300}, {310, 310}, glyph, true}, {{40, 30}, {280, 250}, panel}},
         false},
        {"a panel over the edge of the earlier one",
         {{{0, 0}, {200, 200}, dim}, {{100, 100}, {280, 250}, panel}},
         false},
        {"a small square is left alone", {{{0, 0}, {Side, Side}, dim}, {{40, 30}, {80, 70}, panel}}, false},
    };
    // One object merges the lists of all the cases in turn, so anything left over from an earlier
    // list would show up as a wrong picture.
    UiSolidLayers layers;
    for (const Case& test : cases) {
        const UiDrawList list = ListOf(test.rects);
        const Picture drawn = Draw(list);
        const Picture merged = Draw(layers.Merge(list));
        if (test.fewerPixels)
            EXPECT_LT(merged.blended, drawn.blended) << test.name;
        else
            EXPECT_EQ(merged.blended, drawn.blended) << test.name;
        // Keeps the largest difference over all pixels and channels. A small tolerance is needed
        // because merged colours are computed in another order and may round differently.
        float worst = 0;
        for (size_t pixel = 0; pixel < drawn.pixels.size(); ++pixel) {
            const glm::vec4 difference = glm::abs(drawn.pixels[pixel] - merged.pixels[pixel]);
            worst = std::max({worst, difference.r, difference.g, difference.b, difference.a});
        }
        EXPECT_LT(worst, 1e-5f) << test.name;
    }
}

}  // namespace
}  // namespace Engine
