#pragma once
// The mapping from sheet coordinates to device pixels: x in millimetres
// across the sheet (from the left margin) and depth in metres down the log.
//
// A painter is handed the transform it draws with. The editor's view sets it
// up for each drawing (margins, resolution, scales); the sheet master shifts
// and rescales its vertical part for the title block and for each page; the
// pattern painters swap the vertical factor for one element at a time. The
// section and label programs keep transforms of their own.

// Device pixels per millimetre for a resolution of one pixel per inch.
constexpr double kPixelsPerMmPerDpi = 0.03937007874015748;

struct WorldTransform {
    double LeftMm = 5.0;            // left margin in mm
    double TopMm = 5.0;             // top margin in mm
    double PxPerMmX = 0;            // device pixels per mm across (DPI x kPixelsPerMmPerDpi)
    double PxPerMmY = 0;            // device pixels per mm down
    double HorizontalFactor = 1.0;  // device pixels per mm of sheet x
    double VerticalFactor = 10.0;   // device pixels per metre of depth
    double DepthOrigin = 0;         // metres added to every depth before scaling
    // Height of the title and heading block above the first depth row, in
    // units of HeadingHeightFactor pixels.
    double HeadingHeight = 0;
    double HeadingHeightFactor = 10.0;

    // Resolution and the two scale denominators (1:100 gives 10 mm of paper
    // per metre of depth): sets PxPerMmX/Y, HorizontalFactor and VerticalFactor.
    void SetDevice(int dpiX, int dpiY, int horizontalScale, int verticalScale);

    // Device x and y, truncated toward zero and kept within -32767..32767.
    int XToDevice(double xMm) const;
    int DepthToDevice(double depth) const;
    // The inverses, without clamping; 0 when the factor is 0.0001 or less.
    double DeviceToX(int px) const;
    double DeviceToDepth(int py) const;
    // The depth that lands on the same device row once VerticalFactor is
    // PxPerMmY x 10 (the scale the patterns are designed at).
    double ToPatternDepth(double depth) const;

    // Pixel lengths of a horizontal (mm) and a vertical (m) distance,
    // truncated toward zero, not clamped.
    int WidthToDevice(double mm) const;
    int HeightToDevice(double metres) const;

    // Top of the depth part in pixels: the margin and the heading block.
    double DepthTopPixels() const;

    bool operator==(const WorldTransform&) const = default;
};

// Where device coordinates are held: what lies beyond piles up at the limit
// instead of wrapping (the coordinates of the drawing interface are 16-bit).
inline constexpr int kDeviceLimit = 32767;

// A double pixel value truncated toward zero and clamped to -32767..32767.
int ClampToDevice(double value);
// The same held to -limit..limit (a device that only measures may take more).
int ClampToDevice(double value, int limit);
