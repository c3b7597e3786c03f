/*
 * Checks where a text layout breaks lines, where it puts glyphs and what it reports as size and
 * line count. Expected values are not written as pixel numbers: the fixture lays out single lines
 * in a very wide box and the tests compare wrapped text with those. This keeps the cases
 * independent of the font's metrics, but the font has to load first. One layout object serves both
 * the measuring and the tested builds.
 */
#include "engine/ui/TextLayout.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/CanvasSystem.h"
#include "engine/ui/Font.h"

namespace Engine {
namespace {

constexpr int PixelSize = 20;

class TextLayoutTest : public ::testing::Test {
protected:
    /// The glyphs' left edges of `text` laid out on one line.
    std::vector<float> LoneLine(const std::string& text) {
        UI::TextLayout::Result lone;
        // The box is 10000 wide, far more than these short texts need at this pixel size, so the
        // width never forces a break.
        layout.Build(font, {text, PixelSize, {10000, 100}, UI::TextAnchor::UpperLeft, false}, lone);
        std::vector<float> lefts;
        for (const UI::TextLayout::GlyphQuad& glyph : lone.glyphs) lefts.push_back(glyph.min.x);
        return lefts;
    }
    float Width(const std::string& text) {
        UI::TextLayout::Result lone;
        layout.Build(font, {text, PixelSize, {10000, 100}, UI::TextAnchor::UpperLeft, false}, lone);
        return lone.size.x;
    }

    UI::Font font{UI::CanvasSystem::RegularFontFile};
    UI::TextLayout layout;
};

TEST_F(TextLayoutTest, WrappingBreaksBetweenWordsAndEachLineIsLaidOutAsOnItsOwn) {
    ASSERT_TRUE(font.IsLoaded());
    // The box width is given as a text instead of a number. For "one two three" with "one two" as
    // the widest fit, the third word no longer fits and starts the second line.
    struct Case {
        const char* name;
        std::string text;
        std::string fits;  // the widest text the box holds
        std::vector<std::string> lines;
    };
    const std::vector<Case> cases = {
        {"words fill a line", "one two three", "one two", {"one two", "three"}},
        {"a word wider than the box keeps its own line",
         "a enormousword b",
         "a b",
         {"a", "enormousword", "b"}},
        {"the space a line breaks on is dropped", "one  two", "one", {"one", "two"}},
        {"a second space stays at the end of its line", "one  two", "one ", {"one ", "two"}},
        {"a leading space is dropped", " one", "one", {"one"}},
        {"line breaks, an empty line among them", "one\n\ntwo three", "two", {"one", "", "two", "three"}},
    };
    UI::TextLayout::Result result;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The extra half pixel keeps the fitting text inside the box without depending on an exact
        // float comparison at the edge. The height of 500 leaves room for the four lines of the
        // longest case.
        const glm::vec2 box{Width(c.fits) + 0.5f, 500};
        layout.Build(font, {c.text, PixelSize, box}, result);

        ASSERT_EQ(result.lineCount, static_cast<int>(c.lines.size()));
        // Collects the expected left edges line by line, each line measured from its own start. A
        // wrapped line that kept its offset from the full text, or a leading space it should have
        // dropped, would shift its glyphs away from these values.
        std::vector<float> lefts;
        float widest = 0;
        for (const std::string& line : c.lines) {
            const std::vector<float> lone = LoneLine(line);
            lefts.insert(lefts.end(), lone.begin(), lone.end());
            widest = std::max(widest, Width(line));
        }
        // Has to stop the test on a mismatch, because the loop below indexes both lists by the
        // same number.
        ASSERT_EQ(result.glyphs.size(), lefts.size());
        for (size_t index = 0; index < lefts.size(); ++index)
            EXPECT_EQ(result.glyphs[index].min.x, lefts[index]);
        EXPECT_EQ(result.size.x, widest);
    }
}

TEST_F(TextLayoutTest, ALayoutIntoAResultReplacesWhatItHeld) {
    ASSERT_TRUE(font.IsLoaded());
    UI::TextLayout::Result result;
    layout.Build(font, {"a long first text\non two lines", PixelSize, {10000, 100}}, result);
    ASSERT_EQ(result.lineCount, 2);

    layout.Build(font, {"Go", PixelSize, {10000, 100}}, result);
    EXPECT_EQ(result.lineCount, 1);
    EXPECT_EQ(result.glyphs.size(), 2u);
    EXPECT_EQ(result.size.x, Width("Go"));

    // An empty text has no lines at all, whereas the empty line inside "one\n\ntwo three" above
    // counts as one of four.
    layout.Build(font, {"", PixelSize, {10000, 100}}, result);
    EXPECT_EQ(result.lineCount, 0);
    EXPECT_TRUE(result.glyphs.empty());
    EXPECT_EQ(result.size, glm::vec2(0));
}

}  // namespace
}  // namespace Engine
