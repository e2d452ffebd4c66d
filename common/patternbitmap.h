#pragma once
// Bitmap patterns: an uncompressed BMP file from the pattern folder, stretched
// to the width of a box and repeated downwards as often as the box needs.
//
// The decoder trusts nothing in the file: a file that is short, has zero or
// absurd sizes, is stored top-down, is compressed or has a bit depth other
// than 1, 4, 8, 16, 24 or 32 gives no bitmap, and nothing is read outside the
// bytes given.

#include <filesystem>
#include <optional>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "common/drawdevice.h"
#include "common/worldtransform.h"

// The largest image side and pixel count accepted; pattern tiles are a few
// hundred pixels at most.
inline constexpr int kMaxPatternBitmapSide = 8192;
inline constexpr long long kMaxPatternBitmapPixels = 16LL * 1024 * 1024;

// The image of a BMP file's bytes, top-down, or nothing when the bytes are
// not a bitmap this decoder can read safely. Palette entries that the file
// does not hold (a table cut short by the pixel data or the end of the file)
// read as black.
std::optional<DevImage> DecodePatternBitmap(std::string_view bytes);

// The file read and decoded; nothing when it cannot be read or decoded.
std::optional<DevImage> LoadPatternBitmap(const std::filesystem::path& path);

// The bitmap patterns of one pattern folder, each looked up and decoded on
// its first use and kept: a sheet draws the same few patterns on every paint,
// and one that is missing would otherwise be looked for again each time.
class PatternBitmapCache {
public:
    // The image of J<number>.BMP in `folder` (its name matched whatever its
    // case); null when the file is missing or no readable bitmap, which is
    // remembered as well. Another folder than the last one starts afresh.
    const DevImage* Find(const std::filesystem::path& folder, long number);

private:
    std::filesystem::path folder_;
    std::unordered_map<long, std::optional<DevImage>> images_;
};

// One stretch of the image into the box: destination in device pixels,
// source in image pixels (top-down).
struct PatternTileDraw {
    DevRect dest;
    DevRect source;
};

// The stretches that fill a box (x, y, width, height in device pixels) with
// an image of imageWidth x imageHeight pixels: tiles of the box width and of
// the height th = trunc(width / imageWidth x imageHeight) from the top, then
// the top part of the image in the rest of the box. Nothing when the box has
// no height or width or th is below one pixel.
std::vector<PatternTileDraw> PlanPatternTiles(int imageWidth, int imageHeight, int x, int y,
                                              int width, int height);

// Tiles the image into the box on the device with the raster operation.
void TilePatternImage(DrawDevice& dc, const DevImage& image, int x, int y, int width, int height,
                      RasterOp op);

// The bitmap file tiled into the world box x..x + width (mm), depth..depth +
// height (m), one pixel in from the left and one pixel narrower than the box.
// Returns 1 when the file was read and decoded (whether or not anything was
// visible), 0 when it is missing or not a readable bitmap (nothing is drawn).
int DrawPatternBitmap(DrawDevice& dc, const WorldTransform& wt, const std::filesystem::path& path,
                      double x, double depth, double width, double height, RasterOp op);
// The same with the image already decoded.
void DrawPatternBitmap(DrawDevice& dc, const WorldTransform& wt, const DevImage& image, double x,
                       double depth, double width, double height, RasterOp op);
