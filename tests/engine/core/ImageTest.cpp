/*
 * Checks how an image tracks changed pixels, so that a reader holding an older version can update
 * just one rectangle. MarkChanged records a region and advances the version; ChangedSince joins
 * the regions recorded after a given version.
 */
#include "engine/core/Image.h"

#include <gtest/gtest.h>

namespace Engine {
namespace {

void ExpectRegion(const Image::Region& region, Image::Region expected, const char* what) {
    EXPECT_EQ(region.x, expected.x) << what;
    EXPECT_EQ(region.y, expected.y) << what;
    EXPECT_EQ(region.width, expected.width) << what;
    EXPECT_EQ(region.height, expected.height) << what;
}

TEST(Image, TheChangesSinceAVersionAreTheRectangleHoldingThem) {
    Image atlas(64, 32);
    const uint64_t uploaded = atlas.Version();
    EXPECT_TRUE(atlas.ChangedSince(uploaded).Empty()) << "nothing changed yet";
    atlas.MarkChanged({4, 2, 10, 6});
    const uint64_t second = atlas.Version();
    // Only 32 - 20 = 12 rows fit, so the height becomes 12. Joined with the first region, x runs
    // from 4 to 35 and y from 2 to 32, which is 31 by 30.
    atlas.MarkChanged({30, 20, 5, 40});  // past the top: clipped
    ExpectRegion(atlas.ChangedSince(uploaded), {4, 2, 31, 30}, "both glyphs");
    ExpectRegion(atlas.ChangedSince(second), {30, 20, 5, 12}, "the last glyph");
    EXPECT_TRUE(atlas.ChangedSince(atlas.Version()).Empty());

    const uint64_t beforeClear = atlas.Version();
    atlas.MarkChanged();
    ExpectRegion(atlas.ChangedSince(beforeClear), {0, 0, 64, 32}, "a change of any pixel is the whole");

    const uint64_t old = atlas.Version();
    // The exact union would be 40 by 1, but the oldest changes are forgotten, and the whole image
    // is the answer that misses nothing. Each mark adds one to the version, so going back 3 covers
    // glyphs 37 to 39.
    for (int glyph = 0; glyph < 40; ++glyph) atlas.MarkChanged({glyph, 0, 1, 1});
    ExpectRegion(atlas.ChangedSince(old), {0, 0, 64, 32}, "more changes than remembered: the whole");
    ExpectRegion(atlas.ChangedSince(atlas.Version() - 3), {37, 0, 3, 1}, "the last three, still remembered");
}

}  // namespace
}  // namespace Engine
