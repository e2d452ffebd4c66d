#pragma once
// What the pattern tests share: drawing a code or a painter into a shape log
// in world units, and comparing the log with expected lines and shapes.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/patterndispatch.h"
#include "common/recordingdevice.h"

namespace patterntest {

inline constexpr double kTol = 1e-9;

// Draws one code through the dispatcher and returns the shapes in world
// units; `result`, when given, receives the dispatcher's result.
inline std::vector<WorldShape> Draw(int code, const PatternBox& box, int penWidth = 1,
                                    int* result = nullptr) {
    RecordingDevice dc;
    const WorldTransform wt;
    std::vector<WorldShape> log;
    PatternCanvas pc(dc, wt, penWidth, 0, &log);
    const int drawn = DrawPatternOnCanvas(pc, code, box);
    if (result) *result = drawn;
    return log;
}

// Draws with a painter routine directly.
template <class Paint>
std::vector<WorldShape> DrawWith(const PatternBox& box, Paint paint) {
    RecordingDevice dc;
    const WorldTransform wt;
    std::vector<WorldShape> log;
    PatternCanvas pc(dc, wt, 1, 0, &log);
    paint(pc, box);
    return log;
}

inline std::vector<WorldShape> OfKind(const std::vector<WorldShape>& log, WorldShapeKind kind) {
    std::vector<WorldShape> out;
    for (const WorldShape& s : log) {
        if (s.kind == kind) out.push_back(s);
    }
    return out;
}

// A line (x1, y1)-(x2, y2), and its pen width when w is not 0.
struct Ln {
    double x1, y1, x2, y2;
    int w = 0;
};

inline void ExpectLine(const WorldShape& s, const Ln& l) {
    EXPECT_EQ(s.kind, WorldShapeKind::Line);
    EXPECT_NEAR(s.x, l.x1, kTol);
    EXPECT_NEAR(s.y, l.y1, kTol);
    EXPECT_NEAR(s.x2, l.x2, kTol);
    EXPECT_NEAR(s.y2, l.y2, kTol);
    if (l.w != 0) { EXPECT_EQ(s.penWidth, l.w); }
}

inline void ExpectLines(const std::vector<WorldShape>& log, const std::vector<Ln>& lines) {
    ASSERT_EQ(log.size(), lines.size());
    for (size_t i = 0; i < lines.size(); ++i) {
        SCOPED_TRACE("line " + std::to_string(i));
        ExpectLine(log[i], lines[i]);
    }
}

}  // namespace patterntest
