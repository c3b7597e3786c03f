/*
 * Renders small canvases through the GL renderer, reads the pixels back and checks them against
 * the layout or against a second rendering. One scene frame lays the canvas out, fills its draw
 * list and draws it; the renderer holds that list by pointer, so it follows whatever the canvas
 * built last. The tests build objects, call RenderFrame, then probe single pixels or scan the
 * whole image with brightness thresholds. Image rows run from the bottom up, as canvas y does, so
 * a layout position serves directly as a pixel position. Two tests change the list or the renderer
 * halfway, to draw the same content by another route.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "UiTestScene.h"
#include "engine/platform/Window.h"
#include "engine/render/gl/GlRenderer.h"
#include "engine/render/gl/PngFile.h"

#include "tests/support/OffscreenGlSuite.h"
#include "tests/support/PixelProbe.h"
#include "tests/support/TempFolder.h"

namespace Engine {
namespace {

/// A canvas drawn for real by the GL renderer in SDL's offscreen driver and read back.
class CanvasGlTest : public Testing::OffscreenGlSuite {
protected:
    void SetUp() override {
        // GTEST_SKIP returns from SetUp at once, so the renderer stays null; the test body is then
        // not run.
        if (!window) GTEST_SKIP() << "no GL ES context can be made here: " << openError;
        // After the canvas system: its list is built in the render moment before the renderer draws it.
        renderer = std::make_unique<GlRenderer>(scene.runtime);
        // The render target and the canvas screen get the same size, so that a rectangle from the
        // layout and a pixel read back share one coordinate system.
        renderer->SetTargetSize(window->DrawableSize());
        renderer->SetUiDrawList(&scene.canvases.DrawList());
        scene.canvases.SetScreenSize(glm::vec2(window->DrawableSize()));
    }
    // Runs one whole frame and returns its pixels. The picture is saved before the caller checks
    // anything, so a failing test still leaves an image to look at.
    Image RenderFrame(const char* artifact) {
        scene.Frame();
        Image frame = renderer->ReadPixels();
        Testing::SaveArtifact(frame, artifact);
        return frame;
    }
    /// The game's canvas at `referenceResolution`, filled black; its root object.
    GameObject& BlackCanvas(glm::vec2 referenceResolution) {
        // The backdrop is stretched over the canvas by anchors (0, 0) to (1, 1) with no extra
        // size, and is made first so that later children draw over it. Black gives a brightness of
        // 0, so whatever a scan finds lit was drawn by the test.
        UI::Canvas* canvas = scene.MakeCanvas("GameUI");
        canvas->referenceResolution = referenceResolution;
        GameObject& root = canvas->gameObject();
        scene.Element("Backdrop", root, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0})
            ->AddComponent<UI::Image>()
            ->color = {0, 0, 0, 1};
        return root;
    }
    // The plain mean of the three channels, from 0 to 1: white gives 1, pure red only 0.33.
    static float Brightness(const Image& image, int x, int y) {
        const glm::vec4 color = Testing::PixelAt(image, {x, y});
        return (color.r + color.g + color.b) / 3;
    }

    // Declared before the renderer, so it is destroyed after it: the renderer is built on
    // scene.runtime.
    Testing::UiTestScene scene;
    std::unique_ptr<GlRenderer> renderer;
};

TEST_F(CanvasGlTest, AScaledCanvasDrawsImagesAndUprightTextWhereTheLayoutPutsThem) {
    GameObject& root = BlackCanvas({640, 360});  // half size on the 320 x 180 window
    // The canvas centre is (320, 180), so the button's centre is (60, 60) in canvas units and (30,
    // 30) in pixels.
    UI::Button* button = scene.MakeButton("Left", root, {-260, -120}, {80, 80});
    button->gameObject().GetComponent<UI::Image>()->color = {1, 0, 0, 1};
    GameObject* labelBox = scene.Box("Label", root, {100, 0}, {200, 200});
    auto* label = labelBox->AddComponent<UI::Text>();
    label->text = "T";
    label->fontSize = 160;
    label->bold = true;
    label->alignment = UI::TextAnchor::MiddleCenter;

    Image frame = RenderFrame("canvas_frame.png");
    const UI::ScreenQuad buttonRect = UI::ScreenQuad(scene.Rect(button->gameObject()));
    const glm::ivec2 buttonCentre((buttonRect.Min() + buttonRect.Max()) / 2.0f);
    EXPECT_EQ(buttonCentre, glm::ivec2(30, 30)) << "(-260, -120) from the centre at half scale";
    const glm::ivec3 red = Testing::BytesAt(frame, buttonCentre);
    EXPECT_GT(red.r, 240);
    EXPECT_LT(red.g, 10);

    // The glyph's lit pixels lie inside its box, and a "T" has its bar at the top.
    const UI::ScreenQuad box = scene.Rect(*labelBox);
    // The bounds start inverted, so the first lit pixel sets both. With no lit pixel the height
    // stays negative and the ASSERT_GT below ends the test before the bounds are used.
    int lit = 0, outside = 0;
    glm::ivec2 low(frame.Width(), frame.Height()), high(-1);
    for (int y = 0; y < frame.Height(); ++y) {
        for (int x = 0; x < frame.Width(); ++x) {
            // At 0.9 only nearly white pixels count: the red button, at about 0.33, and the soft
            // edges of the glyph are passed over.
            if (Brightness(frame, x, y) < 0.9f) continue;
            // Half a pixel is added to test the pixel's centre, not its lower left corner.
            const bool inside = box.Contains({x + 0.5f, y + 0.5f});
            ++(inside ? lit : outside);
            if (!inside) continue;
            low = glm::min(low, glm::ivec2(x, y));
            high = glm::max(high, glm::ivec2(x, y));
        }
    }
    EXPECT_GT(lit, 300);
    EXPECT_EQ(outside, 0);
    ASSERT_GT(high.y - low.y, 20);
    // Counts the lit pixels of one row, between the glyph's left and right bounds.
    auto litInRow = [&](int y) {
        int count = 0;
        for (int x = low.x; x <= high.x; ++x) count += Brightness(frame, x, y) >= 0.9f ? 1 : 0;
        return count;
    };
    const int span = high.y - low.y;
    // The larger y is the higher row. With a span of 60, the row 6 below the top must hold over
    // twice the lit pixels of the row 6 above the bottom: the bar against the stem. An upside-down
    // glyph would reverse the two.
    EXPECT_GT(litInRow(high.y - span / 10), 2 * litInRow(low.y + span / 10)) << "the bar is on top: upright";
    // The box centre is at (320 + 100) / 2 = 210 pixels.
    EXPECT_NEAR((low.x + high.x) / 2.0f, 210, 3) << "centred in its box";
}

// Here one canvas unit is one pixel, and the texts cover accents, both effects, three alignments
// and wrapping.
TEST_F(CanvasGlTest, LabelsWithAccentsOutlinesAndShadowsStayInsideTheirBoxes) {
    GameObject& root = BlackCanvas({320, 180});
    struct Label {
        const char* text;
        glm::vec2 position;
        UI::TextAnchor alignment;
        UI::TextEffect effect;
        bool bold;
    } labels[] = {
        {"Été à Noël: 1 234 points", {0, 60}, UI::TextAnchor::MiddleCenter, UI::TextEffect::Outline, true},
        {"Çà et là, ŒUVRE déjà vue", {0, 20}, UI::TextAnchor::MiddleLeft, UI::TextEffect::Shadow, false},
        {"wrapped into two lines of text", {0, -40}, UI::TextAnchor::UpperRight, UI::TextEffect::None, false},
    };
    std::vector<GameObject*> boxes;
    for (const Label& label : labels) {
        GameObject* box = scene.Box(label.text, root, label.position, {200, 36});
        auto* text = box->AddComponent<UI::Text>();
        text->text = label.text;
        text->fontSize = 14;
        text->alignment = label.alignment;
        text->effect = label.effect;
        text->bold = label.bold;
        text->color = {1, 0.9f, 0.2f, 1};
        text->effectColor = {0.3f, 0.3f, 1, 1};
        boxes.push_back(box);
    }
    // The last label gets a narrower box, 120 instead of 200 units, so that its text has to wrap.
    // It then covers x 100 to 220 and y 30 to 70.
    boxes.back()->GetComponent<UI::RectTransform>()->sizeDelta = {120, 40};

    Image frame = RenderFrame("canvas_labels.png");
    int lit = 0, outside = 0;
    for (int y = 0; y < frame.Height(); ++y) {
        for (int x = 0; x < frame.Width(); ++x) {
            // The low threshold takes in faint edges and the effect colour as well as the text,
            // since the effects must stay inside too.
            if (Brightness(frame, x, y) < 0.05f) continue;
            bool inside = false;
            // A pixel is inside when at least one of the three boxes contains its centre.
            for (GameObject* box : boxes) inside |= scene.Rect(*box).Contains({x + 0.5f, y + 0.5f});
            ++(inside ? lit : outside);
        }
    }
    EXPECT_GT(lit, 500);
    EXPECT_EQ(outside, 0) << "see canvas_labels.png";
}

TEST_F(CanvasGlTest, AnOutlinedTextInOneQuadAGlyphLooksAsItsFourCopiesAndItselfDrawnInTurn) {
    // A lone glyph (drawn with its outline in one quad) and rows of close glyphs (outlines a quad
    // each, then the glyphs), in translucent colours over grey.
    GameObject& root = BlackCanvas({320, 180});
    root.transform().Find("Backdrop")->gameObject().GetComponent<UI::Image>()->color = {0.5f, 0.45f, 0.4f, 1};
    struct Label {
        const char* text;
        glm::vec2 position;
        glm::vec2 distance;
    } labels[] = {{"<", {-110, 30}, {3, -3}}, {"00:04", {40, 40}, {2, -2}}, {"km/h", {40, -40}, {1, -1}}};
    // The texts are kept so that their effect can be switched off for the second rendering.
    std::vector<UI::Text*> texts;
    for (const Label& label : labels) {
        auto* text = scene.Box(label.text, root, label.position, {150, 60})->AddComponent<UI::Text>();
        text->text = label.text;
        text->fontSize = 40;
        text->bold = true;
        text->alignment = UI::TextAnchor::MiddleCenter;
        text->color = {1, 0.9f, 0.3f, 0.8f};
        text->effect = UI::TextEffect::Outline;
        text->effectColor = {0.1f, 0.2f, 0.6f, 0.6f};
        text->effectDistance = label.distance;
        texts.push_back(text);
    }
    Image outlined = RenderFrame("canvas_outline_one_pass.png");

    // The same texts drawn the way outlines were: four copies moved diagonally, then the glyphs.
    for (UI::Text* text : texts) text->effect = UI::TextEffect::None;
    // Builds the list again without effects, so that it holds the bare glyph quads to copy from.
    scene.Frame();
    const UiDrawList& plain = scene.canvases.DrawList();
    // A real copy: the canvas rebuilds its own list on the next frame, while this one must stay as
    // edited here.
    UiDrawList copies = plain;
    copies.commands.resize(1);  // the backdrop; then the glyphs, all in the atlas
    const UiDrawCommand& glyphs = plain.commands.at(1);
    ASSERT_EQ(plain.commands.size(), 2u);
    // Appends one draw command with every glyph quad moved by offsetOf(the label's distance) and
    // recoloured. Called five times, it leaves six commands: the backdrop, four outline copies and
    // the glyphs on top.
    auto addGlyphs = [&](auto offsetOf, const glm::vec4& color) {
        // The command starts where the index list now ends and is empty; each glyph added below
        // lengthens it by 6.
        copies.commands.push_back({glyphs.texture, static_cast<uint32_t>(copies.indices.size()), 0});
        for (uint32_t index = glyphs.firstIndex; index < glyphs.firstIndex + glyphs.indexCount; index += 6) {
            const auto first = static_cast<uint32_t>(copies.vertices.size());
            // Finds the label a glyph belongs to from its number: glyph 0 is "<", 1 to 5 are
            // "00:04" and 6 to 9 are "km/h". Changing a label's text means changing these limits
            // and the count of 10 below.
            const size_t text = (index - glyphs.firstIndex) / 6 < 1   ? 0
                                : (index - glyphs.firstIndex) / 6 < 6 ? 1
                                                                      : 2;
            for (uint32_t corner = 0; corner < 4; ++corner) {
                // The first index of a quad names its first corner, and the other three follow it
                // in the vertex list. The offset needs no scaling, as a canvas unit is a pixel
                // here.
                UiVertex vertex = plain.vertices[plain.indices[index] + corner];
                vertex.position += offsetOf(labels[text].distance);
                vertex.color = color;
                copies.vertices.push_back(vertex);
            }
            // Two triangles, 0-1-2 and 0-2-3, over the four vertices just added.
            for (uint32_t corner : {0u, 1u, 2u, 0u, 2u, 3u}) copies.indices.push_back(first + corner);
            copies.commands.back().indexCount += 6;
        }
    };
    ASSERT_EQ(glyphs.indexCount / 6, 10u) << "1 + 5 + 4 glyphs, in the labels' order";
    glm::vec4 outline = texts[0]->effectColor;
    // The outline fades with the text: 0.6 * 0.8 gives an alpha of 0.48.
    outline.a *= texts[0]->color.a;
    for (glm::vec2 sign : {glm::vec2(1, 1), glm::vec2(-1, 1), glm::vec2(1, -1), glm::vec2(-1, -1)})
        addGlyphs([sign](glm::vec2 distance) { return distance * sign; }, outline);
    addGlyphs([](glm::vec2) { return glm::vec2(0); }, texts[0]->color);
    // The frame inside RenderFrame still rebuilds the canvas's list, but the renderer now draws
    // this one, which has to live until the pixels are read.
    renderer->SetUiDrawList(&copies);
    Image reference = RenderFrame("canvas_outline_five_copies.png");

    int worst = 0;
    for (int y = 0; y < outlined.Height(); ++y) {
        for (int x = 0; x < outlined.Width(); ++x) {
            // The bytes are subtracted as signed integers, so a darker pixel gives a negative
            // difference and not a wrapped one.
            const glm::ivec3 difference =
                glm::abs(Testing::BytesAt(outlined, {x, y}) - Testing::BytesAt(reference, {x, y}));
            const int most = std::max({difference.r, difference.g, difference.b});
            worst = std::max(worst, most);
        }
    }
    // Each of the five blends rounds to 1/255; the one quad rounds once.
    EXPECT_LE(worst, 3) << "see canvas_outline_one_pass.png and canvas_outline_five_copies.png";
}

TEST_F(CanvasGlTest, GlyphsAddedToTheAtlasLaterAreUploadedAloneAndDrawAsAWholeUploadWould) {
    GameObject& root = BlackCanvas({320, 180});
    auto* text = scene.Box("Label", root, {0, 0}, {300, 80})->AddComponent<UI::Text>();
    text->text = "ab";
    text->fontSize = 40;
    text->alignment = UI::TextAnchor::MiddleCenter;
    // The first frame puts "a" and "b" in the atlas and uploads it; the version read next marks
    // that state.
    scene.Frame();
    const Image& atlas = *scene.canvases.RegularFont().Atlas();
    const uint64_t uploaded = atlas.Version();

    text->text = "ab%&Qz";  // four glyphs new to the atlas
    const Image partly = RenderFrame("canvas_atlas_grown.png");
    const Image::Region changed = atlas.ChangedSince(uploaded);
    // Checked first, because an empty region has no area and would pass the size limit below
    // without proving anything.
    ASSERT_FALSE(changed.Empty());
    EXPECT_LT(static_cast<long>(changed.width) * changed.height,
              static_cast<long>(atlas.Width()) * atlas.Height() / 20)
        << "the new glyphs' rectangle, not the whole atlas";

    // A renderer of its own uploads the atlas whole.
    renderer = std::make_unique<GlRenderer>(scene.runtime);
    // A new renderer has neither size nor list, so both steps of SetUp are repeated. The text is
    // unchanged, and the two frames should differ only in how the atlas reached the GPU.
    renderer->SetTargetSize(window->DrawableSize());
    renderer->SetUiDrawList(&scene.canvases.DrawList());
    const Image whole = RenderFrame("canvas_atlas_whole.png");
    ASSERT_EQ(partly.Pixels().size(), whole.Pixels().size());
    EXPECT_TRUE(partly.Pixels() == whole.Pixels());
    // Two blank frames would be equal too, so the label must also be seen to show.
    long lit = 0;
    for (int y = 0; y < partly.Height(); ++y)
        for (int x = 0; x < partly.Width(); ++x) lit += Brightness(partly, x, y) > 0.5f;
    EXPECT_GT(lit, 500) << "the label shows, white on black";
}

TEST_F(CanvasGlTest, AZoomingLabelIsDrawnFromScaledGlyphsAsTallAsItsSize) {
    GameObject& root = BlackCanvas({320, 180});
    GameObject* box = scene.Box("Countdown", root, {0, 0}, {60, 30});
    auto* label = box->AddComponent<UI::Text>();
    label->text = "GO!";
    label->fontSize = 24;
    label->bold = true;
    label->alignment = UI::TextAnchor::MiddleCenter;
    // Height in rows of everything lit, both ends included: rows 80 to 97 give 18.
    auto litRows = [](const Image& frame) {
        int low = frame.Height(), high = -1;
        for (int y = 0; y < frame.Height(); ++y) {
            for (int x = 0; x < frame.Width(); ++x) {
                if (Brightness(frame, x, y) < 0.5f) continue;
                low = std::min(low, y);
                high = std::max(high, y);
            }
        }
        return high - low + 1;
    };
    const int rest = litRows(RenderFrame("canvas_zoom_rest.png"));
    // Zooming to 6x (144 px, past the largest raster size: glyphs of 128 px enlarged).
    for (int frame = 1; frame < 30; ++frame) {
        // Frame 1 gives 1.17 and frame 29 gives 5.83. The divisor is a float, since a whole-number
        // division would step the scale by whole units.
        const float scale = 1 + 5 * frame / 30.0f;
        box->transform().SetLocalScale({scale, scale, 1});
        scene.Frame();
    }
    // At 6x the box is 360 x 180 on a 320 x 180 window, wider than the screen but no taller. Only
    // rows are measured, so a cut at the sides does no harm.
    box->transform().SetLocalScale({6, 6, 1});
    const int zoomed = litRows(RenderFrame("canvas_zoom_large.png"));
    // The tolerance is 8 percent: 18 rows at rest must become 108, give or take 8.6.
    EXPECT_NEAR(zoomed, rest * 6, rest * 6 * 0.08) << "see canvas_zoom_rest.png and canvas_zoom_large.png";
}

TEST_F(CanvasGlTest, SpritesComeFromPngFilesTheRightWayUpAndAMissingOneDrawsSolid) {
    // A sprite red in its top half and blue in its bottom half (image rows run from the bottom up).
    Image sprite(4, 4);
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 4; ++x) {
            // Four bytes a pixel, row after row: x 1, y 2 starts at byte (2 * 4 + 1) * 4 = 36.
            uint8_t* p = &sprite.Pixels()[(static_cast<size_t>(y) * 4 + x) * 4];
            p[0] = y >= 2 ? 255 : 0;
            p[2] = y >= 2 ? 0 : 255;
            p[3] = 255;
        }
    }
    const Engine::Testing::TempFolder temp("kestrane-sprites");
    const std::filesystem::path& folder = temp.Path();
    std::string error;
    ASSERT_TRUE(PngFile::Write(sprite, folder / "Flag.png", error)) << error;
    // The temporary stream closes at the end of this statement, so the file is complete before the
    // folder is loaded.
    std::ofstream(folder / "Broken.png") << "not a png";
    ::testing::internal::CaptureStderr();
    // The count covers the sprites that decoded: the broken file is reported on stderr and does
    // not stop the others.
    EXPECT_EQ(scene.canvases.Sprites().LoadFolder(folder), 1);
    EXPECT_NE(::testing::internal::GetCapturedStderr().find("cannot decode the sprite"), std::string::npos);

    UI::Canvas* canvas = scene.MakeCanvas("GameUI");
    canvas->referenceResolution = {320, 180};
    GameObject& root = canvas->gameObject();
    // The box covers x 48 to 112 and y 58 to 122, so each sprite pixel becomes a 16 x 16 block.
    GameObject* flag = scene.Box("Flag", root, {-80, 0}, {64, 64});
    flag->AddComponent<UI::Image>()->sprite = "Flag";
    GameObject* missing = scene.Box("Missing", root, {80, 0}, {64, 64});
    auto* solid = missing->AddComponent<UI::Image>();
    solid->sprite = "NoSuchSprite";
    solid->color = {0, 1, 0, 1};

    ::testing::internal::CaptureStderr();
    Image frame = RenderFrame("canvas_sprites.png");
    // The warning comes while the frame is made, so the capture has to enclose RenderFrame.
    EXPECT_NE(::testing::internal::GetCapturedStderr().find("no sprite \"NoSuchSprite\""), std::string::npos);
    auto at = [&](int x, int y) { return Testing::BytesAt(frame, {x, y}); };
    // The sprite's colours meet at y = 90. Probing 20 pixels to either side keeps clear of rows
    // where filtering could mix them.
    EXPECT_EQ(at(80, 90 + 20), glm::ivec3(255, 0, 0)) << "the top of the sprite at the top";
    EXPECT_EQ(at(80, 90 - 20), glm::ivec3(0, 0, 255));
    EXPECT_EQ(at(240, 90), glm::ivec3(0, 255, 0)) << "solid colour for a missing sprite";
}

}  // namespace
}  // namespace Engine
