/*
 * Decodes an uncompressed BMP into a top-down image and repeats that image down a box on the
 * device. The decoder checks headers, sizes and the extent of the pixel data before it reads a
 * pixel, so its row loop needs no bounds tests. Drawing turns the world box into device pixels,
 * plans the stretches as plain rectangles and then makes one device call for each. The cache sits
 * in front of the loader and keeps failed loads as well as images.
 */
#include "common/patternbitmap.h"

#include <cstdint>
#include <string>

#include "common/textfile.h"

namespace {

constexpr size_t kFileHeaderSize = 14;
constexpr size_t kInfoHeaderSize = 40;

// Little-endian and without a bounds check: the caller makes sure that four bytes from `at` exist.
// The step through unsigned char keeps a byte such as 0xFF from being sign-extended over the
// higher bits.
std::uint32_t U32(std::string_view b, size_t at) {
    auto byte = [&](size_t i) {
        return static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + i]));
    };
    return byte(0) | byte(1) << 8 | byte(2) << 16 | byte(3) << 24;
}

std::uint16_t U16(std::string_view b, size_t at) {
    return static_cast<std::uint16_t>(static_cast<unsigned char>(b[at]) |
                                      static_cast<unsigned char>(b[at + 1]) << 8);
}

// Red lands in the high byte (0xRRGGBB), the reverse of the 0x00BBGGRR that pens use.
std::uint32_t Rgb(unsigned char r, unsigned char g, unsigned char bl) {
    return static_cast<std::uint32_t>(r) << 16 | static_cast<std::uint32_t>(g) << 8 | bl;
}

// 5 bits widened to 8, so that 31 becomes 255.
unsigned char Widen5(unsigned v) { return static_cast<unsigned char>(v << 3 | v >> 2); }

}  // namespace

std::optional<DevImage> DecodePatternBitmap(std::string_view bytes) {
    if (bytes.size() < kFileHeaderSize + kInfoHeaderSize) return std::nullopt;
    if (bytes[0] != 'B' || bytes[1] != 'M') return std::nullopt;
    const std::uint64_t dataOffset = U32(bytes, 10);
    const std::uint64_t infoSize = U32(bytes, 14);
    // Both values are held in 64 bits, so a huge infoSize cannot wrap the sum round and pass.
    if (infoSize < kInfoHeaderSize || kFileHeaderSize + infoSize > bytes.size()) {
        return std::nullopt;
    }
    const auto width = static_cast<std::int32_t>(U32(bytes, 18));
    // A negative height marks rows stored top-down, which this reader does
    // not take.
    const auto height = static_cast<std::int32_t>(U32(bytes, 22));
    const int bits = U16(bytes, 28);
    const std::uint32_t compression = U32(bytes, 30);
    // The pixel limit bites before both sides reach theirs: 8192 x 2048 is just accepted, 8192 x
    // 2049 is not.
    if (width <= 0 || height <= 0 || width > kMaxPatternBitmapSide ||
        height > kMaxPatternBitmapSide ||
        static_cast<long long>(width) * height > kMaxPatternBitmapPixels) {
        return std::nullopt;
    }
    // This also turns away 16 and 32 bit files that bring their own channel masks, so the loop
    // below can assume fixed layouts.
    if (compression != 0) return std::nullopt;
    if (bits != 1 && bits != 4 && bits != 8 && bits != 16 && bits != 24 && bits != 32) {
        return std::nullopt;
    }
    // Rows are padded to whole groups of 4 bytes: 10 pixels of 24 bits are 240 bits, (240 + 31) /
    // 32 = 8 groups, 32 bytes.
    const std::uint64_t stride = (static_cast<std::uint64_t>(width) * bits + 31) / 32 * 4;
    // The offset is tested first because the unsigned subtraction after it would wrap for an
    // offset past the end.
    if (dataOffset > bytes.size() || stride * height > bytes.size() - dataOffset) {
        return std::nullopt;
    }

    // The colour table follows the info header and always has 2^bits entries,
    // whatever the header says is used; entries past the file read as black.
    std::vector<std::uint32_t> palette;
    if (bits <= 8) {
        const size_t entries = size_t{1} << bits;
        const size_t tableAt = kFileHeaderSize + infoSize;
        // The full 2^bits entries are allocated even for a short table, so no masked index in the
        // loop below can fall outside the palette.
        palette.assign(entries, 0);
        for (size_t i = 0; i < entries && tableAt + 4 * i + 3 < bytes.size(); ++i) {
            const size_t at = tableAt + 4 * i;
            palette[i] = Rgb(static_cast<unsigned char>(bytes[at + 2]),
                             static_cast<unsigned char>(bytes[at + 1]),
                             static_cast<unsigned char>(bytes[at]));
        }
    }

    DevImage image;
    image.width = width;
    image.height = height;
    image.pixels.resize(static_cast<size_t>(width) * height);
    for (int row = 0; row < height; ++row) {
        // Rows are stored from the bottom of the image up.
        const size_t rowAt = dataOffset + static_cast<size_t>(row) * stride;
        // The first stored row goes to the last image row: with height 3, row 0 is written to row
        // 2.
        std::uint32_t* out = image.pixels.data() + static_cast<size_t>(height - 1 - row) * width;
        for (int x = 0; x < width; ++x) {
            std::uint32_t pixel = 0;
            if (bits <= 8) {
                const size_t bit = static_cast<size_t>(x) * bits;
                const auto byte = static_cast<unsigned char>(bytes[rowAt + bit / 8]);
                // The leftmost pixel sits in the highest bits. With 4 bits, x = 0 gives shift 4
                // and x = 1 gives shift 0.
                const unsigned shift = 8 - bits - bit % 8;
                const unsigned index = (byte >> shift) & ((1u << bits) - 1);
                pixel = palette[index];
            } else if (bits == 16) {
                const unsigned v = U16(bytes, rowAt + 2 * static_cast<size_t>(x));
                pixel = Rgb(Widen5(v >> 10 & 31), Widen5(v >> 5 & 31), Widen5(v & 31));
            } else {
                // The step is 3 or 4 bytes, stored blue, green, red; the fourth byte of a 32 bit
                // pixel is ignored.
                const size_t at = rowAt + static_cast<size_t>(x) * (bits / 8);
                pixel = Rgb(static_cast<unsigned char>(bytes[at + 2]),
                            static_cast<unsigned char>(bytes[at + 1]),
                            static_cast<unsigned char>(bytes[at]));
            }
            out[x] = pixel;
        }
    }
    return image;
}

std::optional<DevImage> LoadPatternBitmap(const std::filesystem::path& path) {
    std::string bytes;
    if (!ReadFileBytes(path, bytes)) return std::nullopt;
    return DecodePatternBitmap(bytes);
}

std::vector<PatternTileDraw> PlanPatternTiles(int imageWidth, int imageHeight, int x, int y,
                                              int width, int height) {
    std::vector<PatternTileDraw> plan;
    if (imageWidth <= 0 || imageHeight <= 0 || width <= 0 || height <= 0) return plan;
    // Dividing as double keeps the fraction: a 20 x 10 image in a box 30 wide gives th = 15, where
    // integer division would give 10. A th of 0 must not get further, since the tile loop would
    // never end.
    const int th = static_cast<int>(static_cast<double>(width) / imageWidth * imageHeight);
    if (th < 1) return plan;
    // The top `rows` pixel rows of the box get the top rows / th of the image.
    // The source rows are worked out from the bottom of the image, as the
    // bottom-up files count them, and then turned top-down.
    auto topPart = [&](int top, int rows) {
        // For a 20 x 10 image with th = 50, a rest of 25 rows has share 0.5: fromBottom 5,
        // sourceRows 5, sourceTop 0.
        const double share = static_cast<double>(rows) / th;
        const int fromBottom = static_cast<int>((1.0 - share) * imageHeight);
        const int sourceRows = static_cast<int>(share * imageHeight);
        // A strip too thin for one whole source row is left undrawn.
        if (sourceRows < 1) return;
        const int sourceTop = imageHeight - fromBottom - sourceRows;
        plan.push_back({DevRect{x, top, x + width, top + rows},
                        DevRect{0, sourceTop, imageWidth, sourceTop + sourceRows}});
    };
    if (height <= th) {
        topPart(y, height);
        return plan;
    }
    int tiles = 0;
    while (static_cast<long long>(tiles + 1) * th <= height) {
        const int top = y + tiles * th;
        plan.push_back(
            {DevRect{x, top, x + width, top + th}, DevRect{0, 0, imageWidth, imageHeight}});
        ++tiles;
    }
    const int rest = height - tiles * th;
    if (rest > 0) topPart(y + tiles * th, rest);
    return plan;
}

void TilePatternImage(DrawDevice& dc, const DevImage& image, int x, int y, int width, int height,
                      RasterOp op) {
    for (const PatternTileDraw& d :
         PlanPatternTiles(image.width, image.height, x, y, width, height)) {
        dc.StretchImage(d.dest, image, d.source, op);
    }
}

void DrawPatternBitmap(DrawDevice& dc, const WorldTransform& wt, const DevImage& image, double x,
                       double depth, double width, double height, RasterOp op) {
    // The left edge moves in by one and the width shrinks by one, so the right edge stays put: a
    // left of 100 and a scaled width of 50.7 give dx 101, dw 49 and a right edge of 150. A box too
    // narrow for this plans no tiles.
    const int dx = wt.XToDevice(x) + 1;
    const int dy = wt.DepthToDevice(depth);
    const int dw = static_cast<int>(wt.HorizontalFactor * width) - 1;
    const int dh = static_cast<int>(wt.VerticalFactor * height);
    TilePatternImage(dc, image, dx, dy, dw, dh, op);
}

int DrawPatternBitmap(DrawDevice& dc, const WorldTransform& wt, const std::filesystem::path& path,
                      double x, double depth, double width, double height, RasterOp op) {
    const std::optional<DevImage> image = LoadPatternBitmap(path);
    if (!image) return 0;
    DrawPatternBitmap(dc, wt, *image, x, depth, width, height, op);
    return 1;
}

const DevImage* PatternBitmapCache::Find(const std::filesystem::path& folder, long number) {
    // The returned pointers point into this map, so a change of folder invalidates those handed
    // out before.
    if (folder != folder_) {
        images_.clear();
        folder_ = folder;
    }
    // A new entry starts empty and stays so when loading fails; the next call finds it and does
    // not try the file again.
    auto [it, added] = images_.try_emplace(number);
    if (added) it->second = LoadPatternBitmap(ResolveNoCase(folder, "J" + std::to_string(number) + ".BMP"));
    return it->second ? &*it->second : nullptr;
}
