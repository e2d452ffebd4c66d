// Bitmap patterns: decoding files safely, and tiling an image into a box.

#include "common/patternbitmap.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "common/recordingdevice.h"
#include "common/textfile.h"
#include "tests/support/tempdir.h"

namespace {

std::filesystem::path Fixture(const std::string& name) {
    return std::filesystem::path(KOLV_SOURCE_DIR) / "tests/common/fixtures" / name / "J1.BMP";
}

struct GoodFile {
    const char* name;
    int width;
    int height;
    std::vector<std::uint32_t> pixels;  // top-down, 0x00RRGGBB
};

class ReadableBitmap : public testing::TestWithParam<GoodFile> {};

TEST_P(ReadableBitmap, GivesTheImageTopDown) {
    const GoodFile& c = GetParam();
    const auto image = LoadPatternBitmap(Fixture(std::string("bitmap-") + c.name));
    ASSERT_TRUE(image.has_value());
    EXPECT_EQ(image->width, c.width);
    EXPECT_EQ(image->height, c.height);
    EXPECT_EQ(image->pixels, c.pixels);
}

INSTANTIATE_TEST_SUITE_P(
    Files, ReadableBitmap,
    testing::Values(
        // Bottom row black, white; top row white, black.
        GoodFile{"one-bit-bottom-up", 2, 2, {0xffffff, 0x000000, 0x000000, 0xffffff}},
        // The colours-used field says 2: the table is still read as 256
        // entries, and the pixels come from the data offset.
        GoodFile{"eight-bit-short-colour-table", 2, 1, {0xff0000, 0x0000ff}},
        // Rows padded to four bytes.
        GoodFile{"twenty-four-bit-padded-rows",
                 3,
                 2,
                 {0xffffff, 0x000000, 0x808080, 0xff0000, 0x00ff00, 0x0000ff}}),
    [](const auto& info) {
        std::string n = info.param.name;
        for (char& ch : n) {
            if (ch == '-') ch = '_';
        }
        return n;
    });

class UnreadableBitmap : public testing::TestWithParam<const char*> {};

// None of these may crash or read outside the file; each is "no bitmap", and
// drawing it draws nothing and reports it as not drawn.
TEST_P(UnreadableBitmap, GivesNoBitmapAndDrawsNothing) {
    const auto path = Fixture(std::string("bitmap-") + GetParam());
    ASSERT_TRUE(std::filesystem::exists(path));
    EXPECT_FALSE(LoadPatternBitmap(path).has_value());
    RecordingDevice dc;
    const WorldTransform wt;
    EXPECT_EQ(DrawPatternBitmap(dc, wt, path, 0, 0, 10, 5, RasterOp::Copy), 0);
    EXPECT_TRUE(dc.Records().empty());
}

INSTANTIATE_TEST_SUITE_P(Files, UnreadableBitmap,
                         testing::Values("empty-file", "short-header", "zero-width", "absurd-size",
                                         "top-down-rows", "pixel-data-cut-short", "two-bit-depth",
                                         "run-length-compressed", "data-offset-past-end",
                                         "not-a-bitmap"),
                         [](const auto& info) {
                             std::string n = info.param;
                             for (char& ch : n) {
                                 if (ch == '-') ch = '_';
                             }
                             return n;
                         });

TEST(PatternBitmapFile, MissingFileDrawsNothing) {
    RecordingDevice dc;
    const WorldTransform wt;
    EXPECT_EQ(
        DrawPatternBitmap(dc, wt, Fixture("bitmap-no-such-case"), 0, 0, 10, 5, RasterOp::Copy), 0);
    EXPECT_TRUE(dc.Records().empty());
}

// A folder's patterns are read once: the cache answers from what it read
// first, a missing file stays missing, and another folder is read afresh.
TEST(PatternBitmapCache, ReadsEachPatternOfAFolderOnce) {
    TempDir one;
    TempDir two;
    std::string bytes;
    ASSERT_TRUE(ReadFileBytes(Fixture("bitmap-one-bit-bottom-up"), bytes));
    one.Write("j1.bmp", bytes);  // found whatever the case of its name
    two.Write("J2.BMP", bytes);

    PatternBitmapCache cache;
    const DevImage* first = cache.Find(one.Path(), 1);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->width, 2);
    EXPECT_EQ(cache.Find(one.Path(), 2), nullptr);

    std::filesystem::remove(one.Path() / "j1.bmp");
    one.Write("J2.BMP", bytes);
    EXPECT_EQ(cache.Find(one.Path(), 1), first);    // kept, not read again
    EXPECT_EQ(cache.Find(one.Path(), 2), nullptr);  // remembered as missing

    EXPECT_EQ(cache.Find(two.Path(), 1), nullptr);
    EXPECT_NE(cache.Find(two.Path(), 2), nullptr);
}

struct TileCase {
    const char* name;
    int imageWidth, imageHeight, width, height;
    std::vector<PatternTileDraw> plan;
};

class TilePlan : public testing::TestWithParam<TileCase> {};

TEST_P(TilePlan, StretchesToTheWidthAndRepeatsDownwards) {
    const TileCase& c = GetParam();
    const auto plan = PlanPatternTiles(c.imageWidth, c.imageHeight, 5, 7, c.width, c.height);
    ASSERT_EQ(plan.size(), c.plan.size());
    for (size_t i = 0; i < plan.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(plan[i].dest, c.plan[i].dest);
        EXPECT_EQ(plan[i].source, c.plan[i].source);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TilePlan,
    testing::Values(
        // Tile height 32: three whole tiles, then the top 8 rows of the image
        // into the last 4 rows.
        TileCase{"ThreeTilesAndARest",
                 32,
                 64,
                 16,
                 100,
                 {{{5, 7, 21, 39}, {0, 0, 32, 64}},
                  {{5, 39, 21, 71}, {0, 0, 32, 64}},
                  {{5, 71, 21, 103}, {0, 0, 32, 64}},
                  {{5, 103, 21, 107}, {0, 0, 32, 8}}}},
        // A box lower than one tile gets the top 20/32 of the image.
        TileCase{"TopPartOnly", 32, 64, 16, 20, {{{5, 7, 21, 27}, {0, 0, 32, 40}}}},
        TileCase{"ExactlyTwoTiles",
                 10,
                 10,
                 20,
                 40,
                 {{{5, 7, 25, 27}, {0, 0, 10, 10}}, {{5, 27, 25, 47}, {0, 0, 10, 10}}}},
        // An image far wider than the box has no tile to repeat.
        TileCase{"TileBelowOnePixel", 400, 10, 30, 100, {}},
        TileCase{"ZeroHeight", 32, 64, 16, 0, {}}, TileCase{"ZeroWidth", 32, 64, 0, 50, {}}),
    [](const auto& info) { return std::string(info.param.name); });

// At 1:100 on a 96 dpi device a box 10 mm wide starts one pixel in from its
// left edge and is 36 pixels wide; the raster operation is passed on.
TEST(PatternBitmapFile, DrawsIntoTheWorldBoxOnePixelIn) {
    RecordingDevice dc;
    WorldTransform wt;
    wt.SetDevice(96, 96, 100, 100);
    const auto path = Fixture("bitmap-one-bit-bottom-up");
    ASSERT_EQ(DrawPatternBitmap(dc, wt, path, 10, 1.0, 10, 2.0, RasterOp::And), 1);
    const auto images = dc.RecordsOf(RecordKind::Image);
    ASSERT_FALSE(images.empty());
    const DevRect& first = images.front().rect;
    EXPECT_EQ(first.left, wt.XToDevice(10) + 1);
    EXPECT_EQ(first.right - first.left, 36);
    EXPECT_EQ(first.top, wt.DepthToDevice(1.0));
    // 75 rows high: two tiles of 36 rows; the 3 rows left would take less
    // than one row of the 2-row image and stay empty.
    ASSERT_EQ(images.size(), 2u);
    EXPECT_EQ(images.back().rect.bottom, first.top + 72);
    for (const DrawRecord& r : images) EXPECT_EQ(r.rasterOp, RasterOp::And);
}

}  // namespace
