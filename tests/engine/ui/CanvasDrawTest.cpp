/*
 * Builds small canvases, runs frames and reads back the draw list that the canvas system produced:
 * positions, colours, texture coordinates and how quads are grouped into commands. UiTestScene
 * supplies the runtime, the canvases and the boxes on an 800 x 600 screen whose y axis points up.
 * Changes to components show in the list after the next frame, so the tests alternate between
 * setting fields, calling Frame() and reading. Two tests work on a Font directly, with an atlas of
 * their own, to control when it fills up, and one checks the rounding of raster sizes alone.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "UiTestScene.h"
#include "engine/anim/Animation.h"
#include "engine/ui/Font.h"
#include "engine/ui/TextLayout.h"
#include "engine/ui/UIParticle.h"

namespace Engine {
namespace {

using Testing::UiTestScene;

// Sets no texture, so the image becomes a plain coloured quad. It is returned so that callers can
// go on configuring it.
UI::Image* Solid(GameObject& object, glm::vec4 color) {
    auto* image = object.AddComponent<UI::Image>();
    image->color = color;
    return image;
}

/// The corners of quad `index` of the draw list (4 vertices each, in order).
const UiVertex& Corner(const UiDrawList& list, size_t quad, size_t corner) {
    // There is no range check here, so the tests assert the vertex count before they use it.
    // Corner 0 is the lower left and corner 2 the upper right.
    return list.vertices[quad * 4 + corner];
}

TEST(CanvasDrawTest, CanvasesDrawBySortingOrderParentsFirstAndSolidRunsBatch) {
    UiTestScene scene;
    // Created first but with the higher sorting order, so creation order alone would give the
    // wrong result.
    GameObject& top = scene.MakeCanvas("Top", 5)->gameObject();
    GameObject& bottom = scene.MakeCanvas("Bottom", 0)->gameObject();
    GameObject* panel = scene.Box("Panel", top, {0, 0}, {100, 100});
    Solid(*panel, {1, 0, 0, 1});
    Solid(*scene.Box("OnPanel", *panel, {0, 0}, {50, 50}), {0, 1, 0, 1});
    Solid(*scene.Box("Behind", bottom, {0, 0}, {300, 300}), {0, 0, 1, 1});
    auto* label = scene.Box("Label", top, {0, 100}, {200, 40})->AddComponent<UI::Text>();
    label->text = "Go";
    Solid(*scene.Box("Hidden", top, {0, 0}, {10, 10}), {1, 1, 1, 1})->gameObject().SetActive(false);

    scene.Frame();
    const UiDrawList& list = scene.canvases.DrawList();
    EXPECT_EQ(list.screenSize, glm::vec2(800, 600));
    ASSERT_EQ(list.vertices.size(), 4u * 3 + 4u * 2)
        << "three boxes and two glyphs; the inactive one is left out";
    EXPECT_EQ(Corner(list, 0, 0).color, glm::vec4(0, 0, 1, 1)) << "the lower sorting order first";
    EXPECT_EQ(Corner(list, 1, 0).color, glm::vec4(1, 0, 0, 1)) << "then the parent";
    EXPECT_EQ(Corner(list, 2, 0).color, glm::vec4(0, 1, 0, 1)) << "then its child, on top";
    ASSERT_EQ(list.commands.size(), 2u) << "solid quads in a row share one command";
    EXPECT_EQ(list.commands[0].texture, nullptr);
    // Three quads of two triangles each take 3 * 6 = 18 indices, and the text, which needs the
    // font atlas, starts its own command at index 18.
    EXPECT_EQ(list.commands[0].indexCount, 18u);
    EXPECT_EQ(list.commands[1].texture, scene.canvases.RegularFont().Atlas());
    EXPECT_EQ(list.commands[1].firstIndex, 18u);
    // A 300 x 300 box in the middle (400, 300) of the screen reaches from (250, 150) to (550,
    // 450).
    EXPECT_EQ(Corner(list, 0, 0).position, glm::vec2(250, 150));
    EXPECT_EQ(Corner(list, 0, 2).position, glm::vec2(550, 450));
}

TEST(CanvasDrawTest, GroupsMultiplyAlphaAndFilledImagesCrop) {
    UiTestScene scene;
    GameObject& root = scene.MakeCanvas("GameUI")->gameObject();
    GameObject* outer = scene.Box("Outer", root, {0, 0}, {400, 400});
    outer->AddComponent<UI::CanvasGroup>()->alpha = 0.5f;
    Solid(*scene.Box("Faded", *outer, {0, 0}, {10, 10}), {1, 1, 1, 0.8f});
    GameObject* inner = scene.Box("Inner", *outer, {0, 0}, {200, 200});
    inner->AddComponent<UI::CanvasGroup>()->alpha = 0.5f;
    Solid(*scene.Box("Fainter", *inner, {0, 0}, {10, 10}), {1, 1, 1, 1});
    GameObject* own = scene.Box("Own", *outer, {0, 0}, {200, 200});
    auto* ownGroup = own->AddComponent<UI::CanvasGroup>();
    // The group's own alpha still applies; it just no longer takes in the 0.5 of Outer.
    ownGroup->ignoreParentGroups = true;
    Solid(*scene.Box("Full", *own, {0, 0}, {10, 10}), {1, 1, 1, 1});
    UI::Image* gauge = Solid(*scene.Box("Gauge", root, {0, -200}, {100, 10}), {1, 1, 0, 1});
    gauge->imageType = UI::ImageType::Filled;
    gauge->fillAmount = 0.25f;
    gauge->fillOrigin = 1;

    scene.Frame();
    const UiDrawList& list = scene.canvases.DrawList();
    ASSERT_EQ(list.vertices.size(), 16u);
    // The image's 0.8 times the outer group's 0.5. The next one is under two groups, 0.5 * 0.5 =
    // 0.25, and the third leaves the outer group out.
    EXPECT_FLOAT_EQ(Corner(list, 0, 0).color.a, 0.4f);
    EXPECT_FLOAT_EQ(Corner(list, 1, 0).color.a, 0.25f);
    EXPECT_FLOAT_EQ(Corner(list, 2, 0).color.a, 1.0f);
    // The gauge spans x from 350 to 450 around (400, 100). A quarter of its 100 pixels from the
    // right leaves 425 to 450.
    EXPECT_EQ(Corner(list, 3, 0).position, glm::vec2(425, 95)) << "a quarter, filled from the right";
    EXPECT_EQ(Corner(list, 3, 2).position, glm::vec2(450, 105));
    // The texture is cropped along with the quad, not squeezed into it: the left edge reads at 1 -
    // 0.25 = 0.75.
    EXPECT_FLOAT_EQ(Corner(list, 3, 0).uv.x, 0.75f);

    ownGroup->alpha = 0;
    gauge->fillAmount = 0;
    scene.Frame();
    // Full and the gauge drop out altogether, leaving Faded and Fainter with four vertices each.
    EXPECT_EQ(scene.canvases.DrawList().vertices.size(), 8u) << "nothing drawn at alpha 0 or an empty fill";
}

TEST(CanvasDrawTest, AClipFadesAGroupAndSlidesAnElementOnTheCanvas) {
    UiTestScene scene;
    GameObject& root = scene.MakeCanvas("GameUI")->gameObject();
    GameObject* banner = scene.Box("Banner", root, {0, 0}, {100, 20});
    banner->AddComponent<UI::CanvasGroup>();
    Solid(*banner, {1, 1, 1, 1});
    AnimationClip clip;
    clip.name = "Banner In";
    clip.curves.push_back({"", "CanvasGroup", "alpha", AnimationCurve::Linear(0, 0, 1, 1)});
    // The banner slides in from 200 pixels left of its place while it fades in, both over one
    // second.
    clip.curves.push_back({"", "RectTransform", "anchoredPosition.x", AnimationCurve::Linear(0, -200, 1, 0)});
    scene.animation.Clips().Add(clip);
    auto* animation = banner->AddComponent<Animation>();
    animation->clip = "Banner In";
    ASSERT_TRUE(animation->Play());

    // The first frame after Play() shows the clip at time 0 whatever its length; the second shows
    // it at 0.25 s.
    scene.runtime.Frame(0.25f);
    EXPECT_TRUE(scene.canvases.DrawList().vertices.empty()) << "fully faded at the start";
    scene.runtime.Frame(0.25f);
    const UiDrawList& list = scene.canvases.DrawList();
    ASSERT_EQ(list.vertices.size(), 4u);
    EXPECT_FLOAT_EQ(list.vertices[0].color.a, 0.25f);
    // Screen middle 400, minus the offset of 150 left at a quarter of the way, minus half the
    // width of 100.
    EXPECT_FLOAT_EQ(list.vertices[0].position.x, 400 - 150 - 50);
}

/// The box around a text's glyph quads in the draw list.
UI::ScreenQuad GlyphBounds(const UiDrawList& list) {
    // Starts inside out, so the first vertex sets both corners. With no vertices it stays that
    // way, so callers make sure that something was drawn.
    glm::vec2 low(1e9f), high(-1e9f);
    for (const UiVertex& vertex : list.vertices) {
        low = glm::min(low, vertex.position);
        high = glm::max(high, vertex.position);
    }
    // Corners run lower left, upper left, upper right, lower right.
    return {{low, {low.x, high.y}, high, {high.x, low.y}}};
}

TEST(CanvasDrawTest, TextGlyphsLandInsideTheRectangleWhereTheAlignmentSays) {
    UiTestScene scene;
    GameObject& root = scene.MakeCanvas("GameUI")->gameObject();
    auto* label =
        scene.Box("Label", root, {0, 0}, {300, 100})->AddComponent<UI::Text>();  // 250..550 x 250..350
    label->text = "Été 42";  // accents of the second language are glyphs like any other
    label->fontSize = 30;
    struct Case {
        UI::TextAnchor alignment;
        float left, right, bottom, top;  // where the glyphs must touch (within 4 px), NAN: anywhere inside
    } cases[] = {
        {UI::TextAnchor::UpperLeft, 250, NAN, NAN, 350},
        {UI::TextAnchor::MiddleCenter, NAN, NAN, NAN, NAN},
        {UI::TextAnchor::LowerRight, NAN, 550, 250, NAN},
    };
    for (const Case& c : cases) {
        label->alignment = c.alignment;
        scene.Frame();
        const UiDrawList& list = scene.canvases.DrawList();
        // The text has six characters, but the space makes no quad.
        ASSERT_EQ(list.vertices.size(), 5u * 4) << "five visible glyphs";
        UI::ScreenQuad bounds = GlyphBounds(list);
        const glm::vec2 low = bounds.Min(), high = bounds.Max();
        const int alignment = static_cast<int>(c.alignment);
        EXPECT_GE(low.x, 250) << alignment;
        EXPECT_LE(high.x, 550) << alignment;
        EXPECT_GE(low.y, 250) << alignment;
        EXPECT_LE(high.y, 350) << alignment;
        // NAN marks a side without an expectation. It needs isnan(), because NAN compares unequal
        // even to itself.
        if (!std::isnan(c.left)) {
            EXPECT_NEAR(low.x, c.left, 4) << alignment;
        }
        if (!std::isnan(c.right)) {
            EXPECT_NEAR(high.x, c.right, 4) << alignment;
        }
        if (!std::isnan(c.top)) {
            EXPECT_NEAR(high.y, c.top, 8) << alignment << " (the accent reaches up)";
        }
        if (!std::isnan(c.bottom)) {
            EXPECT_NEAR(low.y, c.bottom, 10) << alignment << " (the descent)";
        }
        if (alignment == static_cast<int>(UI::TextAnchor::MiddleCenter)) {
            // Centred text is measured by the middle of its glyphs, which need not be exact, as
            // the shapes differ at either end.
            EXPECT_NEAR((low.x + high.x) / 2, 400, 3);
            EXPECT_NEAR((low.y + high.y) / 2, 300, 6);
        }
    }

    // Wrapping: a narrow box breaks between words. The outline of glyphs this close comes first, a
    // quad each reading the four copies, and then the glyphs.
    label->text = "one two three";
    label->alignment = UI::TextAnchor::UpperLeft;
    // 80 pixels hold one word of this text at size 30, so every space turns into a line break.
    label->gameObject().GetComponent<UI::RectTransform>()->sizeDelta = {80, 200};
    label->effect = UI::TextEffect::Outline;
    scene.Frame();
    // A reference, read again after the later frames below: it has to be the canvas system's own
    // list, which a frame refills, and not a copy.
    const UiDrawList& list = scene.canvases.DrawList();
    // Eleven letters without the spaces, each with an outline quad and a glyph quad of four
    // vertices.
    ASSERT_EQ(list.vertices.size(), 11u * 4 * 2);
    UI::ScreenQuad bounds = GlyphBounds(list);
    EXPECT_GT(bounds.Max().y - bounds.Min().y, 2 * 30) << "three lines (two would be shorter)";
    ASSERT_EQ(list.commands.size(), 2u);
    EXPECT_EQ(list.commands[0].kind, UiDrawKind::OutlinedGlyphs);
    EXPECT_EQ(list.vertices.front().outlineColor, glm::vec4(0, 0, 0, 0.5f)) << "the outline comes first";
    // Glyph and outline colour travel separately in a vertex, so an alpha of 0 here hides the
    // letter and leaves its outline.
    EXPECT_EQ(list.vertices.front().color.a, 0) << "without the glyph";
    EXPECT_EQ(list.commands[1].kind, UiDrawKind::Plain);
    EXPECT_EQ(list.vertices.back().color, label->color);

    // A glyph alone draws its outline and itself in one quad, grown by the outline's distance.
    label->text = "W";
    label->effect = UI::TextEffect::None;
    scene.Frame();
    // Kept by value, because the next frame overwrites the list it was measured from.
    const UI::ScreenQuad bare = GlyphBounds(list);
    label->effect = UI::TextEffect::Outline;
    scene.Frame();
    ASSERT_EQ(list.vertices.size(), 4u);
    EXPECT_EQ(list.commands.back().kind, UiDrawKind::OutlinedGlyphs);
    EXPECT_EQ(list.vertices.front().color, label->color);
    // Growth of the whole box, so the outline's distance counts twice, once for each side.
    const glm::vec2 grown = GlyphBounds(list).Max() - GlyphBounds(list).Min() - (bare.Max() - bare.Min());
    EXPECT_NEAR(grown.x, 2 * std::abs(label->effectDistance.x), 1e-3f);
    EXPECT_NEAR(grown.y, 2 * std::abs(label->effectDistance.y), 1e-3f);
}

TEST(CanvasDrawTest, AFullGlyphAtlasStartsOverAndTheLayoutDuringItIsRedone) {
    UI::Font font(UI::CanvasSystem::RegularFontFile, 64);  // room for a dozen glyphs of 20 px
    ASSERT_TRUE(font.IsLoaded());
    UI::TextLayout layout;
    UI::TextLayout::Result result;
    // Eight glyphs take up most of the small atlas, so that the nine new ones of the next layout
    // cannot all be added to it.
    layout.Build(font, {"ABCDEFGH", 20, {1000, 100}}, result);
    const uint64_t before = font.Generation();
    // Unwrapped lines are measured one by one: the atlas fills up in the second, after the first
    // line's glyphs were placed.
    const std::string text = "mnop\nqrstu";
    // The last argument turns wrapping off, which is what makes the lines get measured one at a
    // time.
    layout.Build(font, {text, 20, {1000, 100}, {}, false}, result);
    EXPECT_GT(font.Generation(), before) << "the atlas started over";
    // The nine letters of both lines; the line break makes no glyph.
    ASSERT_EQ(result.glyphs.size(), 9u);
    const std::string glyphs = "mnopqrstu";
    for (size_t index = 0; index < glyphs.size(); ++index) {
        UI::Font::Glyph glyph = font.GetGlyph(static_cast<char32_t>(glyphs[index]), 20);
        // After the restart the first line's old places may belong to other glyphs. If the layout
        // kept them, the letters m to p would disagree with the font here.
        EXPECT_EQ(result.glyphs[index].uvMin, glyph.uvMin)
            << glyphs[index] << " is where the atlas has it now";
    }
}

TEST(CanvasDrawTest, AZoomingTextDrawsItsGlyphsAtAFewSizesAndASettledOneAtItsOwn) {
    UiTestScene scene;
    GameObject& root = scene.MakeCanvas("GameUI")->gameObject();
    GameObject* box = scene.Box("Countdown", root, {0, 0}, {200, 100});
    auto* label = box->AddComponent<UI::Text>();
    label->text = "GO!";
    label->fontSize = 40;
    label->alignment = UI::TextAnchor::MiddleCenter;
    UI::Font& font = scene.canvases.RegularFont();
    // Reads the draw list at the time of the call, so it must follow a Frame() to see the latest
    // scale.
    auto glyphHeight = [&scene] {
        UI::ScreenQuad bounds = GlyphBounds(scene.canvases.DrawList());
        return bounds.Max().y - bounds.Min().y;
    };
    scene.Frame();
    const float restHeight = glyphHeight();
    const size_t before = font.GlyphCount();
    // Taken together with the count: the two counts can be compared only as long as the atlas has
    // not started over in between.
    const uint64_t generation = font.Generation();
    // A zoom from 1x to 5x over 60 frames passes 160 pixel sizes.
    for (int frame = 1; frame <= 60; ++frame) {
        // Runs from 1.07 at frame 1 to 5 at frame 60, which takes the 40 px text from about 43 to
        // 200 px.
        const float scale = 1 + 4 * frame / 60.0f;
        box->transform().SetLocalScale({scale, scale, 1});
        scene.Frame();
        // The text on screen must follow the scale smoothly even though its bitmaps come in a few
        // sizes, so the quads are stretched to fit.
        ASSERT_NEAR(glyphHeight(), restHeight * scale, restHeight * scale * 0.1f) << "frame " << frame;
    }
    EXPECT_EQ(font.Generation(), generation);
    // A raster size for each pixel size on the way could ask for up to 3 * 160 glyphs instead of
    // at most 24.
    EXPECT_LE(font.GlyphCount() - before, 3u * 8) << "three glyphs at no more than eight raster sizes";
    // Settled at 5x (200 px), the text is drawn at its own size once more.
    const size_t zoomed = font.GlyphCount();
    // The scale stays the same for these frames, which is what makes the zoom count as settled.
    for (int frame = 0; frame < 20; ++frame) scene.Frame();
    // One new bitmap each for G, O and the exclamation mark, at the full 200 px.
    EXPECT_EQ(font.GlyphCount(), zoomed + 3);
    EXPECT_NEAR(glyphHeight(), restHeight * 5, restHeight * 5 * 0.05f) << "the bitmap boxes round to pixels";
}

TEST(CanvasDrawTest, TheRasterSizesOfAZoomAreQuarterOctavesUpTo128Pixels) {
    // A quarter octave is a factor of about 1.19, so the steps up to the limit run 64, 76, 91,
    // 108, 128. A size goes up to the next step: 70 becomes 76, 76 stays and 77 becomes 91. Above
    // 128 the raster size stays at 128 and the quad is enlarged instead.
    const std::pair<int, int> cases[] = {{1, 1},   {8, 8},   {9, 10},    {16, 16},   {17, 19},  {70, 76},
                                         {76, 76}, {77, 91}, {128, 128}, {129, 128}, {300, 128}};
    for (auto [pixelSize, raster] : cases) EXPECT_EQ(UI::Font::RasterSize(pixelSize), raster) << pixelSize;
}

TEST(CanvasDrawTest, GlyphsOfManySizesShareTheAtlasOnShelvesOfTheirHeight) {
    UI::Font font(UI::CanvasSystem::BoldFontFile, 512);
    ASSERT_TRUE(font.IsLoaded());
    const uint64_t generation = font.Generation();
    float area = 0;
    // Small digits and large capitals by turns: on rows as tall as their tallest glyph, the small
    // ones would waste most of each row and the atlas would start over long before this.
    for (int size = 12; size <= 30; ++size) {
        for (char32_t digit = U'0'; digit <= U'9'; ++digit) {
            const UI::Font::Glyph small = font.GetGlyph(digit, size);
            // The sizes 12 to 30 pick the letters A to S, so each round of the outer loop brings
            // one new capital next to ten new digits.
            const UI::Font::Glyph large = font.GetGlyph(U'A' + static_cast<char32_t>(size - 12), 72);
            for (const UI::Font::Glyph& glyph : {small, large})
                area += (glyph.max.x - glyph.min.x + 1) * (glyph.max.y - glyph.min.y + 1);
        }
    }
    // No restart means that the 190 digits and 19 capitals are all in the atlas together.
    EXPECT_EQ(font.Generation(), generation);
    EXPECT_GT(area, 0.45f * 512 * 512) << "the glyphs fill the atlas this much";
}

TEST(CanvasDrawTest, AParticleBurstFliesItsWayFallsFadesAndEndsWithItsDuration) {
    UiTestScene scene;
    GameObject& root = scene.MakeCanvas("GameUI")->gameObject();
    GameObject* emitter = scene.Box("Sparks", root, {0, 0}, {0, 0});  // a point: every spark from it
    auto* sparks = emitter->AddComponent<UI::UIParticle>();
    sparks->burstCount = 8;
    sparks->emissionRate = 0;
    sparks->duration = 0.25f;
    sparks->direction = 90;  // to the right
    // No spread and a common starting point leave the speed as the one thing in which the sparks
    // differ.
    sparks->spreadAngle = 0;
    sparks->startSpeed = 300;
    sparks->gravity = 600;
    // Much longer than the test, so the sparks outlive the emitter's duration and all eight can
    // still be checked.
    sparks->startLifetime = 10;
    sparks->color = {1, 0.5f, 0, 1};
    sparks->endColor = {1, 0.5f, 0, 0};
    scene.Frame();  // laid out
    sparks->Play();
    EXPECT_FALSE(sparks->raycastTarget) << "sparks never catch a tap";
    scene.Frame();
    EXPECT_EQ(sparks->ParticleCount(), 8) << "the burst";
    // With the frame above these make 30, the half second that the checks below count on and twice
    // the duration of 0.25 s.
    for (int frame = 0; frame < 29; ++frame) scene.Frame();
    EXPECT_FALSE(sparks->IsPlaying()) << "its duration is over";
    ASSERT_EQ(sparks->ParticleCount(), 8);
    for (const UI::UIParticle::Particle& spark : sparks->Particles()) {
        // The slowest spark covers 0.6 * 300 * 0.5 = 90 pixels; the 5 allow for the time lost to
        // whole frames.
        EXPECT_GT(spark.position.x, 0.6f * 300 * 0.5f - 5) << "flown right, at 60 to 100 % of the speed";
        // Half of gravity times the time squared: 0.5 * 600 * 0.25 = 75 pixels down, negative as y
        // points up.
        EXPECT_NEAR(spark.position.y, -0.5f * 600 * 0.25f, 20.0f) << "and fallen for half a second";
    }
    const UiDrawList& list = scene.canvases.DrawList();
    // The sparks have lived a twentieth of their 10 s, so the fade towards alpha 0 has barely
    // begun and each still draws a quad.
    ASSERT_EQ(list.vertices.size(), 4u * 8);
    EXPECT_GT(Corner(list, 0, 0).position.x, 400.0f) << "right of the emitter in the screen's middle";

    // Without the clearing, the eight old sparks would still be alive and the new burst would make
    // it 16.
    sparks->Stop(true);
    sparks->Play();
    scene.Frame();
    EXPECT_EQ(sparks->ParticleCount(), 8) << "a stop that clears, and a new burst";
}

}  // namespace
}  // namespace Engine
