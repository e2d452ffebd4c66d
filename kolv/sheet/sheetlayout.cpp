/*
 * Works out from the log style where the columns of the sheet lie and which display row holds an
 * item. Each search is written once as a template and reads the cells through IntAt, FloatAt and
 * NumericStartAt, whose overloads take either the style's texts or its parsed numbers; the public
 * pairs at the end only choose between the two. Both readings must agree, or a caller using the
 * texts would get other columns than one using the numbers. Nothing is kept between calls.
 */
#include "kolv/sheet/sheetlayout.h"

#include <algorithm>

#include "common/numtext.h"
#include "common/text.h"
#include "kolv/sheet/sheetstate.h"
#include "logstore/stylenumbers.h"

namespace {

// The style's cells read from its texts or from its parsed numbers alike.
int IntAt(const RecordTable& style, int row, int field) { return AtoI(style.At(row, field)); }
int IntAt(const TableNumbers& style, int row, int field) { return style.I(row, field); }
double FloatAt(const RecordTable& style, int row, int field) { return AtoF(style.At(row, field)); }
double FloatAt(const TableNumbers& style, int row, int field) { return style.F(row, field); }
int NumericStartAt(const RecordTable& style, int row, int field) {
    return IsNumericStart(style.At(row, field));
}
int NumericStartAt(const TableNumbers& style, int row, int field) {
    return style.NumericStart(row, field);
}

// Looks through all 50 rows, past a row without a width too, so a row found here need not have
// been laid out by LayOutColumns. Of duplicates the topmost row wins.
template <class Style>
int FindItemIn(const Style& style, int code) {
    for (int r = 1; r <= kMaxDisplayRows; ++r) {
        if (IntAt(style, r, 1) == code) return r;
    }
    return 0;
}

template <class Style>
int LayOutColumns(const Style& style, std::array<double, 61>& edges) {
    edges.fill(0.0);
    // Widths of 20 and 15 mm give the borders 5, 25 and 40 and n = 2, so the right edge is edges[n
    // + 1].
    edges[1] = 5.0;
    int n = 0;
    for (int r = 1; r <= kMaxDisplayRows; ++r) {
        if (NumericStartAt(style, r, 2) <= 0) break;
        // A width the sheet cannot use is held to its range (told at load).
        edges[r + 1] = edges[r] + DrawnColumnWidth(FloatAt(style, r, 2));
        ++n;
    }
    return n;
}

template <class Style>
int FindTurnedHeadings(const Style& style, int n, int c1, int c2, int c3) {
    auto isTurned = [&](int code) { return code == c1 || code == c2 || code == c3; };
    // Item 3104 counts wherever it stands in the style, while the alignment codes below count only
    // in the first n rows.
    int result = FindItemIn(style, 3104) > 0 ? 1 : 0;
    bool placementTurned = false;
    for (int r = 1; r <= n && r <= kMaxDisplayRows; ++r) {
        for (int field : {4, 8, 12, 16}) {
            if (isTurned(IntAt(style, r, field))) result = 1;
        }
        // A turned data placement is noted, but only the headings decide.
        if (isTurned(IntAt(style, r, 20))) placementTurned = true;
        if (result == 1 && placementTurned) break;
    }
    return result;
}

template <class Style>
int FindPropertyColumns(const Style& style) {
    for (int code = 1031; code <= 1036; ++code) {
        if (FindItemIn(style, code) > 0) return 1;
    }
    return 0;
}

}  // namespace

std::string DisplayItemName(std::string_view itemText) {
    const auto trimmed = [](std::string_view t) {
        const size_t first = t.find_first_not_of(' ');
        if (first == std::string_view::npos) return std::string_view();
        return t.substr(first, t.find_last_not_of(' ') + 1 - first);
    };
    const std::string_view text = trimmed(itemText);
    // A text that is all code, such as "1003", has no other character to find: min turns npos into
    // the text's length, the name comes out empty and the whole text is returned. "1003 Depth"
    // gives "Depth".
    const std::string_view name =
        trimmed(text.substr(std::min(text.size(), text.find_first_not_of("+-0123456789"))));
    return std::string(name.empty() ? text : name);
}

int FindDisplayItem(const RecordTable& style, int code) { return FindItemIn(style, code); }
int FindDisplayItem(const TableNumbers& style, int code) { return FindItemIn(style, code); }

int LayoutColumnPositions(const RecordTable& style, std::array<double, 61>& edges) {
    return LayOutColumns(style, edges);
}
int LayoutColumnPositions(const TableNumbers& style, std::array<double, 61>& edges) {
    return LayOutColumns(style, edges);
}

int HasTurnedHeadings(const RecordTable& style, int n, int c1, int c2, int c3) {
    return FindTurnedHeadings(style, n, c1, c2, c3);
}
int HasTurnedHeadings(const TableNumbers& style, int n, int c1, int c2, int c3) {
    return FindTurnedHeadings(style, n, c1, c2, c3);
}

int HasPropertyColumns(const RecordTable& style) { return FindPropertyColumns(style); }
int HasPropertyColumns(const TableNumbers& style) { return FindPropertyColumns(style); }
