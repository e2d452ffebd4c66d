/*
 * Passes each shape a pattern painter asks for to the world drawing functions, with a solid pen in
 * the canvas's width and colour. When a log was given, the shape is first appended to it in world
 * units, so the log follows the drawing order and does not depend on what is visible.
 */
#include "common/patterncanvas.h"

#include "common/worldprimitives.h"

// Does nothing without a log. Fields that have no parameter here keep their defaults until the
// caller fills them in.
void PatternCanvas::Log(WorldShapeKind kind, double x, double y, double rx, double ry,
                        int width) {
    if (!log_) return;
    WorldShape s;
    s.kind = kind;
    s.x = x;
    s.y = y;
    s.rx = rx;
    s.ry = ry;
    s.penWidth = width;
    log_->push_back(s);
}

void PatternCanvas::Line(double x1, double y1, double x2, double y2, int extraWidth) {
    // The widened pen is both logged and drawn: pen width 1 with extraWidth 1 gives 2.
    const int width = penWidth_ + extraWidth;
    Log(WorldShapeKind::Line, x1, y1, 0, 0, width);
    if (log_) {
        // back() is the entry Log has just added, so this has to follow that call directly.
        log_->back().x2 = x2;
        log_->back().y2 = y2;
    }
    WorldLine(dc_, wt_, x1, y1, x2, y2, kPenSolid, width, color_);
}

void PatternCanvas::Circle(double x, double y, double radius) {
    Log(WorldShapeKind::Circle, x, y, radius, 0, penWidth_);
    WorldCircle(dc_, wt_, x, y, radius, kPenSolid, penWidth_, color_);
}

void PatternCanvas::Diamond(double x, double y, double halfWidth, double halfHeight) {
    Log(WorldShapeKind::Diamond, x, y, halfWidth, halfHeight, penWidth_);
    WorldDiamond(dc_, wt_, x, y, halfWidth, halfHeight, kPenSolid, penWidth_, color_);
}

void PatternCanvas::DiamondWithBar(double x, double y, double halfWidth, double halfHeight) {
    Log(WorldShapeKind::DiamondWithBar, x, y, halfWidth, halfHeight, penWidth_);
    WorldDiamondWithBar(dc_, wt_, x, y, halfWidth, halfHeight, kPenSolid, penWidth_, color_);
}

void PatternCanvas::Ellipse(double x, double y, double radiusX, double radiusY) {
    Log(WorldShapeKind::Ellipse, x, y, radiusX, radiusY, penWidth_);
    WorldEllipse(dc_, wt_, x, y, radiusX, radiusY, kPenSolid, penWidth_, color_);
}

void PatternCanvas::Arc(double x, double y, double radius, double startX, double startY,
                        double endX, double endY) {
    Log(WorldShapeKind::Arc, x, y, radius, 0, penWidth_);
    if (log_) {
        WorldShape& s = log_->back();
        s.sx = startX;
        s.sy = startY;
        s.ex = endX;
        s.ey = endY;
    }
    WorldArc(dc_, wt_, x, y, radius, startX, startY, endX, endY, kPenSolid, penWidth_, color_);
}

// Logged as two Line shapes, since there is no kind for a chevron; both strokes take extraWidth.
void PatternCanvas::Chevron(double x, double y, double a, double tipY, int extraWidth) {
    Line(x - a, y, x, tipY, extraWidth);
    Line(x, tipY, x + a, y, extraWidth);
}
