#pragma once
// The mapping of the section figure onto one page of a device.
//
// Section coordinates: x is the distance along the section line in tenths of
// a metre (a boring at d m lies at x = 10 d), y the negated elevation in
// metres (y = -elevation), so that y grows downwards like device y. The view
// sets the resolution, the scales and the margins before each drawing; the
// renderer sets the origins of the page it draws; the pattern dispatcher
// swaps the two factors for one element at a time (and puts them back).

#include "common/worldtransform.h"

struct SectionTransform {
    double XOrigin = 0;            // added to x before scaling: -(x of the page's left edge)
    double YOrigin = 0;            // added to y before scaling: the elevation of the page's top
    double HorizontalFactor = 1.0;  // device pixels per x unit
    double VerticalFactor = 10.0;   // device pixels per metre of y
    double PixelsPerMmX = 0;
    double PixelsPerMmY = 0;
    double LeftMarginMm = 0;
    double TopMarginMm = 0;
    int DistanceScale = 100;  // 1 : DistanceScale along the section line
    int DepthScale = 100;     // 1 : DepthScale of elevation
    // Where XToDevice and YToDevice hold what lies beyond. A drawing is held
    // at the 16-bit limit of the device; a drawing only measured takes more
    // (kMeasuringDeviceLimit), so that what a boring draws within the
    // section's bounds reaches no limit and is measured where it lies.
    int DeviceLimit = kDeviceLimit;

    // Resolution (pixels per inch), the two scale denominators and the
    // margins in mm: the factors of one drawing.
    void SetDevice(int dpiX, int dpiY, int distanceScale, int depthScale, int leftMarginMm,
                   int topMarginMm);

    // Device pixels, truncated toward zero and held to -DeviceLimit..DeviceLimit.
    int XToDevice(double x) const;
    int YToDevice(double y) const;
    // A length in x units or metres of y as device pixels, truncated, not clamped.
    int WidthToDevice(double x) const;
    int HeightToDevice(double y) const;

    // The coordinates that a pattern painter drawing at 1 mm per x unit and
    // 10 mm per metre must get to land on the pixels of (x, y): snapped to
    // whole device pixels (their centres, so that no rounding of the way back
    // moves them to the pixel before).
    double XToPatternX(double x) const;
    double YToPatternY(double y) const;

    // A length on paper (mm) as a length in x units or metres of y.
    double PaperMmToSectionX(double mm) const { return DistanceScale * mm * 0.01; }
    double PaperMmToSectionY(double mm) const { return DepthScale * mm * 0.001; }

    // The section inverse of XToDevice / YToDevice (for the mouse): 0 when a
    // factor is not positive.
    double DeviceToX(int px) const;
    double DeviceToY(int py) const;
};

// The limit of a measuring transform: 2^29 pixels, 19 km of paper at the
// 720 dots per inch the figure is measured at (a boring's 20 km at 1:20 is
// 1 km of paper), while sums and differences of two coordinates still fit int.
inline constexpr int kMeasuringDeviceLimit = 1 << 29;

// Metres of distance (across the paper's width) or of elevation (down its
// height) that one page holds at `scale`: scale x (paper - margin - 10) / 1000
// in integers, truncated toward zero.
int SpanPerPage(int scale, int paperMm, int marginMm);

// b0 + (v - a0) / (a1 - a0) x (b1 - b0); 0 when |a1 - a0| < 1e-6.
double LinearMap(double v, double a0, double a1, double b0, double b1);

// The transform the editor's pattern painters draw with for a section
// element: 1 mm per x unit, 10 mm per metre, margins and page top as the
// section's, no left origin (XToPatternX values are made relative to the
// page's left edge by PatternWorldX).
WorldTransform SectionPatternWorld(const SectionTransform& st);
double PatternWorldX(const SectionTransform& st, double x);
double PatternWorldY(const SectionTransform& st, double y);
