#include "kolv/sheet/densitycolumns.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "common/depthcompare.h"
#include "common/numtext.h"
#include "common/text.h"
#include "common/textplace.h"
#include "common/worldprimitives.h"
#include "kolv/sheet/itemtext.h"
#include "kolv/sheet/pagetexts.h"
#include "kolv/sheet/painterhelpers.h"
#include "logstore/penetration.h"

namespace {

constexpr int kClassCount = 6;
constexpr int kLayerRows = 200;
constexpr int kTestRows = 200;
// Below any N value: the lowest class takes every N.
constexpr double kLowestBound = -99;

const char* const kRelDensityWords[kClassCount] = {"非常に緩い", "緩い", "中位", "密な",
                                                   "非常に密な", ""};
const char* const kRelDensityCodes[kClassCount] = {"rd1", "rd2", "rd3", "rd4", "rd5", ""};
constexpr int kRelDensityLines[kClassCount] = {2, 1, 1, 1, 2, 1};
constexpr double kSandBounds[] = {kLowestBound, 4, 10, 30, 50};

const char* const kConsistencyWords[kClassCount] = {"非常に軟い", "軟らかい", "中位",
                                                    "硬い",       "非常に硬い", "固結した"};
const char* const kConsistencyCodes[kClassCount] = {"rc1", "rc2", "rc3", "rc4", "rc5", "rc5"};
constexpr int kConsistencyLines[kClassCount] = {2, 2, 1, 1, 2, 2};
constexpr double kClayBounds[] = {kLowestBound, 2, 4, 8, 15, 30};

// A relative-density row pairs with a property row nearer than this (m).
constexpr double kPairDistance = 0.1;

// An entry depth below this ends a list, as the end mark of a full table did.
constexpr double kEndMarkLimit = -9.0;

int ClassIndex(int index) { return std::clamp(index, 0, kClassCount - 1); }

// The class changes of one list within the layer being scanned.
struct OpenList {
    std::vector<DensityClassEntry>* entries;
    int (*classOf)(double);
    const int* lines;
    int previousClass = -1;  // of the previous classified test of this layer
    bool open = false;       // the last class change was kept (not past the bound)

    void StartLayer() {
        previousClass = -1;
        open = false;
    }
    void Classify(double n, double mid, double top, double bottom, double h) {
        const int index = classOf(n);
        double depth = std::max(mid - h, top + 0.05);
        depth = std::min(depth, bottom - lines[index] * h);
        if (index != previousClass) {
            previousClass = index;
            open = static_cast<int>(entries->size()) < kMaxDensityClassEntries;
            if (open) entries->push_back({depth, index});
        } else if (open) {
            entries->back().depth = depth;
        }
    }
};

double ColumnX(const SheetState& s, int row, int& flags) {
    flags = StyleTextAlign(s, row, 0);
    return PlaceInInterval(flags, s.EdgeX(row), s.EdgeX(row + 1));
}

void DrawDerivedColumn(SheetState& s, int row, int mode, const std::vector<DensityClassEntry>& list,
                       const char* const* codes, const char* const* words) {
    if (!s.ColumnDrawable(row)) return;
    DrawDevice& dc = *s.Device;
    int flags = 0;
    const double x = ColumnX(s, row, flags);
    const double width = s.EdgeX(row + 1) - s.EdgeX(row);
    const int placement = s.Numbers.For(s.Style()).I(row, 20);
    ClipToWorldRect(dc, s.Transform, 0, s.PageTop, s.SheetRightEdgeMm,
                    s.PageTop + s.DepthPerPage());
    const double h = s.CharHeight;
    for (const DensityClassEntry& e : list) {
        if (e.depth < kEndMarkLimit) break;
        if (e.depth < 0) continue;
        const int index = ClassIndex(e.index);
        if (mode == 0) {
            DrawWholeOnPage(s, e.depth, e.depth + h, [&](double shift) {
                s.Device->SetTextAlign(flags);
                WorldText(*s.Device, s.Transform, x, e.depth + shift, codes[index]);
            });
            continue;
        }
        const char* word = words[index];
        double top = e.depth;
        // A wrapped word that does not fit on one line starts higher, so
        // that its second line stays near the class's test.
        if (placement >= 21 && placement <= 23 &&
            MbcsCharCount(word) * s.CharWidth * 0.9 > width) {
            top -= 0.4 * h;
        }
        DrawItemText(s, 0, row, top, e.depth + h, e.depth + h, -1, s.CharWidth, h, word);
    }
}

}  // namespace

int SoilKindDigit(double v) {
    // A pattern number read as "inf" or "nan" has no decimal digit.
    if (!std::isfinite(v)) return 0;
    return static_cast<int>((v - std::floor(v)) * 10.1);
}

int SandClassOf(double n) {
    int index = 0;
    for (int k = 0; k < static_cast<int>(std::size(kSandBounds)); ++k) {
        if (kSandBounds[k] <= n) index = k;
    }
    return index;
}

int ClayClassOf(double n) {
    int index = 0;
    for (int k = 0; k < static_cast<int>(std::size(kClayBounds)); ++k) {
        if (kClayBounds[k] < n) index = k;
    }
    return index;
}

const char* RelDensityWord(int index) { return kRelDensityWords[ClassIndex(index)]; }
const char* RelDensityCode(int index) { return kRelDensityCodes[ClassIndex(index)]; }
int RelDensityLines(int index) { return kRelDensityLines[ClassIndex(index)]; }
const char* ConsistencyWord(int index) { return kConsistencyWords[ClassIndex(index)]; }
const char* ConsistencyCode(int index) { return kConsistencyCodes[ClassIndex(index)]; }
int ConsistencyLines(int index) { return kConsistencyLines[ClassIndex(index)]; }

void DeriveDensityClasses(const LogTables& tables, double h, DensityClassLists& lists) {
    TableNumbersCache numbers;
    DeriveDensityClasses(tables, numbers, h, lists);
}

void DeriveDensityClasses(const LogTables& tables, TableNumbersCache& numbers, double h,
                          DensityClassLists& lists) {
    lists.Sand.clear();
    lists.Clay.clear();
    const RecordTable& layers = tables.LayerTable;
    const RecordTable& tests = tables.NValueTable;
    const TableNumbers& layerNumbers = numbers.For(layers);
    const TableNumbers& testNumbers = numbers.For(tests);
    const int layerRows = std::min(kLayerRows, layers.RowBound());
    const int testRows = std::min(kTestRows, tests.RowBound());

    int lastNamed = 0;
    for (int r = 1; r <= layerRows && layerNumbers.IsNumber(r, 1); ++r) {
        if (!layers.At(r, 2).empty()) lastNamed = r;
    }
    // Each test by the middle of its penetrated length, in depth order: a
    // test out of order stands where its depth puts it. A middle that is no
    // finite number ("+nan") lies in no layer.
    struct Test {
        double mid;
        double n;
        bool taken = false;
    };
    std::vector<Test> middles;
    for (int k = 1; k <= testRows; ++k) {
        if (!testNumbers.IsNumber(k, 1) || !testNumbers.IsNumber(k, 2)) continue;
        const PenetrationText test = testNumbers.Penetration(k, 2);
        const double mid =
            testNumbers.F(k, 1) + test.Penetration(kStandardPenetrationCm) * 0.01 * 0.5;
        if (!std::isfinite(mid)) continue;
        middles.push_back({mid, test.NValue(kStandardPenetrationCm, kStandardPenetrationCm)});
    }
    std::stable_sort(middles.begin(), middles.end(),
                     [](const Test& a, const Test& b) { return a.mid < b.mid; });
    OpenList sand{&lists.Sand, SandClassOf, kRelDensityLines};
    OpenList clay{&lists.Clay, ClayClassOf, kConsistencyLines};
    double previousBoundary = 0.0;
    for (int r = 1; r <= lastNamed; ++r) {
        if (layers.At(r, 2).empty()) continue;
        const double bottom = layerNumbers.F(r, 1);
        const int digit = SoilKindDigit(layerNumbers.F(r, 5));
        const bool isSand = digit == 1 || digit == 3;
        const bool isClay = digit == 2 || digit == 3;
        sand.StartLayer();
        clay.StartLayer();
        // A test belongs to the first layer that holds its middle; one at a
        // boundary to the upper layer. Every layer looks through all the
        // tests it holds, so one out of order loses neither itself nor those
        // after it.
        auto test = std::lower_bound(
            middles.begin(), middles.end(), previousBoundary,
            [](const Test& t, double depth) { return t.mid < depth; });
        for (; test != middles.end() && !(test->mid > bottom); ++test) {
            if (test->taken) continue;
            test->taken = true;
            if (isSand) sand.Classify(test->n, test->mid, previousBoundary, bottom, h);
            if (isClay) clay.Classify(test->n, test->mid, previousBoundary, bottom, h);
        }
        previousBoundary = bottom;
    }
}

struct DensityClassesMemo {
    bool derived = false;
    unsigned long long layers = 0;  // the tables' revisions
    unsigned long long tests = 0;
    double h = 0;
    DensityClassLists lists;
};

void DensityClassesPainter(SheetState& s, int, int) {
    if (!s.DensityClassesMemory) s.DensityClassesMemory = std::make_shared<DensityClassesMemo>();
    DensityClassesMemo& memo = *s.DensityClassesMemory;
    const unsigned long long layers = s.Tables->LayerTable.Revision();
    const unsigned long long tests = s.Tables->NValueTable.Revision();
    const double h = s.QualificationCharHeight;
    // Every page would derive the same from every layer and test of the log.
    if (!memo.derived || memo.layers != layers || memo.tests != tests || !(memo.h == h)) {
        DeriveDensityClasses(*s.Tables, s.Numbers, h, memo.lists);
        memo.derived = true;
        memo.layers = layers;
        memo.tests = tests;
        memo.h = h;
    }
    s.DensityClasses = memo.lists;
}

void DrawDerivedDensityColumn(SheetState& s, int row, int mode) {
    DrawDerivedColumn(s, row, mode, s.DensityClasses.Sand, kRelDensityCodes, kRelDensityWords);
}

void DrawDerivedConsistencyColumn(SheetState& s, int row, int mode) {
    DrawDerivedColumn(s, row, mode, s.DensityClasses.Clay, kConsistencyCodes, kConsistencyWords);
}

void DrawRelDensityColumn(SheetState& s, int row, int field) {
    if (field != 2 && field != 3) return;
    if (!s.ColumnDrawable(row)) return;
    const RecordTable& rows = s.Tables->RelDensityTable;
    const TableNumbers& numbers = s.Numbers.For(rows);
    const double left = s.EdgeX(row);
    const double right = s.EdgeX(row + 1);
    double previous = 0.0;
    // Where the text above ended (the first: where its interval starts):
    // rows closer together than a line (two at one depth) would print their
    // classes over each other, so a text that would start above that end
    // starts there, its leader bent down to it.
    double textAbove = previous;
    for (int r = 1; r <= rows.RowBound() && numbers.IsNumber(r, 1); ++r) {
        const double d = numbers.F(r, 1);
        const double end = DrawItemText(s, 0, row, previous, d, d, -1, s.CharWidth, s.CharHeight,
                                        rows.At(r, field), TextRoom{textAbove});
        DrawLeaderLine(s, left, right, d, end, d, 0.6, s.Settings->RuledLineWidth);
        previous = d;
        textAbove = end;
    }
}

void DrawPropertyDensityColumn(SheetState& s, int row, int) {
    if (!s.ColumnDrawable(row)) return;
    const RecordTable& properties = s.Tables->PropertyTable;
    const RecordTable& densities = s.Tables->RelDensityTable;
    const TableNumbers& propertyNumbers = s.Numbers.For(properties);
    const TableNumbers& densityNumbers = s.Numbers.For(densities);
    // Every property row looks through the density rows for its pair, so
    // their depths are gathered once, not once per property row.
    std::vector<double> densityDepths(1, 0.0);
    while (static_cast<int>(densityDepths.size()) <= densities.RowBound() &&
           densityNumbers.IsNumber(static_cast<int>(densityDepths.size()), 1)) {
        densityDepths.push_back(densityNumbers.F(static_cast<int>(densityDepths.size()), 1));
    }
    const int densityRows = static_cast<int>(densityDepths.size()) - 1;
    std::vector<bool> taken(densityRows + 1, false);
    const double left = s.EdgeX(row);
    const double right = s.EdgeX(row + 1);
    int flags = 0;
    const double x = ColumnX(s, row, flags);
    const int placement = s.Numbers.For(s.Style()).I(row, 20);
    const double w = s.CharWidth;
    const double h = s.CharHeight;

    double next = 0.0;
    for (int r = 1; r <= properties.RowBound() && propertyNumbers.IsNumber(r, 1); ++r) {
        const double d = propertyNumbers.F(r, 1);
        std::string second;
        for (int k = 1; k <= densityRows; ++k) {
            if (DepthLess(std::fabs(densityDepths[k] - d), kPairDistance)) {
                taken[k] = true;
                second = densities.At(k, 3);
                break;
            }
        }
        next = DrawBoxTextPair(s, left, right, x, next, d, d, flags, placement, -1, w, h,
                               properties.At(r, 3), second, true, TextRoom{next});
    }
    next = 0.0;
    for (int k = 1; k <= densityRows; ++k) {
        if (taken[k]) continue;
        const double d = densityDepths[k];
        next = DrawItemText(s, 0, row, next, d, d, -1, w, h, densities.At(k, 3), TextRoom{next});
    }
}
