/*
 * Turns N-value tests of a log into rows of label text. MakeJarRow reads the depth and N text,
 * asks FindLayerAtDepth for the layer, which in turn asks FindLayerGroup how far a run of layers
 * reaches, and hands the numbers to the Format functions. AddAllJarRows checks the test depths
 * first and then appends one such row per test. The functions keep no state between calls, and a
 * value that cannot be printed becomes an empty string.
 */
#include "kolmark/core/jarrows.h"


#include "common/messagesink.h"
#include "common/numtext.h"
#include "common/text.h"
#include "logstore/penetration.h"
#include "logstore/recorddepths.h"

namespace {

// kUnknownElevation (-9999.99) lies just below this bound, so a plain > tells known from unknown
// without comparing doubles for equality.
constexpr double kElevationKnownAbove = -9999;

// A depth or elevation a label can print: not absurd, the load path's one
// rule (a number of hundreds of digits would run across the page).
bool WithinDepthBound(double value) { return !IsAbsurdDepth(value); }

enum LayerFieldNumber : int {
    kLayerBottom = 1,
    kLayerName = 2,
    kLayerAuxName = 3,
    kLayerPattern = 5,
    kLayerAuxPattern = 6,
};

std::string Range(double top, double bottom, bool asElevation, double elevation,
                  std::string_view unit) {
    std::string text = FormatDepthValue(top, asElevation, elevation);
    text += unit;
    text += " ～ ";
    text += FormatDepthValue(bottom, asElevation, elevation);
    text += unit;
    return text;
}

bool HasName(const RecordTable& layers, int row) { return !layers.At(row, kLayerName).empty(); }

// Kind 2 when the auxiliary name's pattern is a whole number of 0 or more.
int RunKind(const RecordTable& layers, int row) {
    const std::string& pattern = layers.At(row, kLayerAuxPattern);
    return IsNumericStart(pattern) == 1 && AtoI(pattern) >= 0 ? 2 : 1;
}

}  // namespace

double ElevationFromItem(std::string_view item13) {
    // Compared with 0 and not with 1 as the depth checks are: an empty item has to pass here and
    // become elevation 0.
    if (IsNumericStart(item13) == 0) return kUnknownElevation;
    const double elevation = AtoF(item13);
    return WithinDepthBound(elevation) ? elevation : kUnknownElevation;
}

bool IsUsableTestDepth(std::string_view depthText) {
    return IsNumericStart(depthText) == 1 && WithinDepthBound(AtoF(depthText));
}

int FirstUnusableTestRow(const LabelLogTables& log) {
    const RecordTable& tests = log.NValues;
    // The last filled row is found first so that a gap counts as unusable: depths "1.15", "",
    // "3.15" give last = 3 and the result 2.
    int last = 0;
    for (int r = 1; r <= tests.RowBound(); ++r) {
        if (!tests.At(r, 1).empty()) last = r;
    }
    for (int r = 1; r <= last; ++r) {
        if (!IsUsableTestDepth(tests.At(r, 1))) return r;
    }
    return 0;
}

void ShowUnusableTestDepth(MessageSink& sink, int row, std::string_view depthText) {
    constexpr int kShown = 24;
    std::string depth(depthText);
    // Counted and cut in characters, not bytes, so that the cut does not split a multi-byte
    // character.
    if (MbcsCharCount(depth) > kShown) depth = MbcsMidChars(depth, 1, kShown) + "...";
    sink.Show(kMessageUnusableTestDepth, FormatInt(row) + "行目  " + depth);
}

bool CheckTestDepths(const LabelLogTables& log, MessageSink& sink) {
    const int row = FirstUnusableTestRow(log);
    if (row == 0) return true;
    ShowUnusableTestDepth(sink, row, log.NValues.At(row, 1));
    return false;
}

std::string FormatDepthValue(double depth, bool asElevation, double elevation) {
    if (!asElevation) return StrPrintf("%4.2f", depth);
    // Depth counts downwards and elevation upwards: elevation 12.50 and depth 5.15 give "7.35".
    if (elevation > kElevationKnownAbove) return StrPrintf("%4.2f", elevation - depth);
    return std::string();
}

std::string FormatSamplingRange(double top, double bottom, bool asElevation, double elevation,
                                std::string_view unit) {
    // Without this check Range would still join the units and the "～" around two empty numbers.
    if (asElevation && !(elevation > kElevationKnownAbove)) return std::string();
    return Range(top, bottom, asElevation, elevation, unit);
}

std::string FormatLayerRange(double top, double bottom, bool asElevation, double elevation,
                             std::string_view unit) {
    // FindLayerAtDepth leaves both at kNoLayerDepth when it finds no layer; a top of 0 is a real
    // one and passes.
    if (top < 0 || bottom < 0) return std::string();
    return FormatSamplingRange(top, bottom, asElevation, elevation, unit);
}

std::string FormatThickness(double top, double bottom, std::string_view unit) {
    if (top < 0 || bottom < 0) return std::string();
    return StrPrintf("%4.2f", bottom - top) + std::string(unit);
}

std::string FormatNText(std::string_view nText, bool cm) {
    // "12" without a penetration gives "12/30" in cm and "12/300" in mm.
    if (IsNumericStart(nText) != 1) return std::string();
    const int penetration = ParsePenetration(nText, kStandardPenetrationCm);
    // In millimetres the penetration of a log's text may pass int.
    return StrPrintf("%d/%ld", AtoI(nText), cm ? penetration : penetration * 10L);
}

LayerGroup FindLayerGroup(const RecordTable& layers, int layerCount, int row) {
    const int code = AtoI(layers.At(row, kLayerPattern));
    if (code < 800 || code > 899) return LayerGroup{0, row - 1, row};
    // Without an auxiliary name the layer stands alone; its top is the nearest named row above, or
    // 0 when there is none.
    if (layers.At(row, kLayerAuxName).empty()) {
        int above = row - 1;
        while (above > 0 && !HasName(layers, above)) --above;
        return LayerGroup{1, above, row};
    }
    const int kind = RunKind(layers, row);
    // Codes 850 to 899 do not join rows: even with kind 2 the group is this one row.
    if (code >= 850) return LayerGroup{kind, row - 1, row};

    // A run: rows of the same name with an auxiliary name; rows without a
    // name lie inside it.
    const std::string& name = layers.At(row, kLayerName);
    auto endsRun = [&](int r) {
        if (!HasName(layers, r)) return false;
        return layers.At(r, kLayerName) != name || layers.At(r, kLayerAuxName).empty();
    };
    // Stops on the row that ends the run, not on the run's first row, because the bottom of that
    // row is the top of the run.
    int first = row - 1;
    while (first > 0 && !endsRun(first)) --first;
    int last = row;
    // Nameless rows are passed over but do not move `last`, so the bottom is read from a named
    // row.
    for (int r = row + 1; r <= layerCount && !endsRun(r); ++r) {
        if (HasName(layers, r)) last = r;
    }
    return LayerGroup{kind, first, last};
}

LayerAtDepth FindLayerAtDepth(const RecordTable& layers, int layerCount, double depth) {
    LayerAtDepth result;
    int start = 0;
    for (int i = 1; i <= layerCount; ++i) {
        // Strictly greater: a sample exactly on a boundary belongs to the layer below it, so depth
        // 3.00 skips a layer whose bottom is 3.00.
        if (HasName(layers, i) && AtoF(layers.At(i, kLayerBottom)) > depth) {
            start = i;
            break;
        }
    }
    if (start == 0) return result;

    int layerRow = start;
    LayerGroup group;
    bool called = false;
    // Walks down to the last row of a run. With A to 2.00 and a kind 2 run B to 3.00, 4.00 and
    // 5.00, depth 2.50 starts at row 2, goes on to row 4 and yields 2.00 to 5.00. A layer of kind
    // 0 or 1 stops the walk at once.
    for (int r = start; r <= layerCount; ++r) {
        if (!HasName(layers, r)) continue;
        group = FindLayerGroup(layers, layerCount, r);
        called = true;
        layerRow = r;
        if (group.kind == 0 || group.kind == 1 || group.last == r) break;
    }
    int topRow;
    // A finished run takes its top from the row above the whole group; otherwise the top is the
    // nearest named row above this layer.
    if (called && group.kind == 2 && group.last == layerRow) {
        topRow = group.first;
    } else {
        topRow = layerRow - 1;
        while (topRow > 0 && !HasName(layers, topRow)) --topRow;
    }
    result.name = layers.At(layerRow, kLayerName);
    result.bottom = AtoF(layers.At(layerRow, kLayerBottom));
    result.top = topRow > 0 ? AtoF(layers.At(topRow, kLayerBottom)) : 0.0;
    return result;
}

namespace {

// Counting ends at the first row that is not numeric, so tests after a gap would be dropped
// silently; AddAllJarRows calls CheckTestDepths before it counts for that reason.
int CountNumericRows(const RecordTable& table) {
    int n = 0;
    while (n < table.RowBound() && IsNumericStart(table.At(n + 1, 1)) == 1) ++n;
    return n;
}

}  // namespace

int CountLabelLayers(const LabelLogTables& log) { return CountNumericRows(log.Layers); }
int CountLabelTests(const LabelLogTables& log) { return CountNumericRows(log.NValues); }

std::array<std::string, kJarFieldCount + 1> MakeJarRow(const LabelLogTables& log,
                                                        std::string_view depthText,
                                                        std::string_view nText,
                                                        const JarRowOptions& options,
                                                        double elevation, std::string_view unit) {
    std::array<std::string, kJarFieldCount + 1> row{};
    const double depth = AtoF(depthText);
    const int penetration = ParsePenetration(nText, kStandardPenetrationCm);
    // The penetration is in cm and the depth in metres: 5.15 with 30 cm gives 5.15 to 5.45. The
    // date field stays empty here for the caller to fill.
    row[kJarSamplingDepth] = FormatSamplingRange(depth, depth + penetration * 0.01,
                                                 options.samplingAsElevation, elevation, unit);
    row[kJarNValue] = FormatNText(nText, options.nInCm);
    // The upper end of the sampling range alone picks the layer, even when the range reaches into
    // the next one.
    const LayerAtDepth layer = FindLayerAtDepth(log.Layers, CountLabelLayers(log), depth);
    row[kJarSoilName] = layer.name;
    row[kJarLayerRange] =
        FormatLayerRange(layer.top, layer.bottom, options.layerAsElevation, elevation, unit);
    row[kJarThickness] = FormatThickness(layer.top, layer.bottom, unit);
    return row;
}

int AddAllJarRows(const LabelLogTables& log, JarLabelRows& rows, std::string_view date,
                  const JarRowOptions& options, double elevation, std::string_view unit,
                  MessageSink& sink) {
    if (!CheckTestDepths(log, sink)) return 0;
    const int tests = CountLabelTests(log);
    int added = 0;
    for (int i = 1; i <= tests; ++i) {
        // Looked up again for each test, since the row just added moves it; empty rows above the
        // last filled one are not reused.
        const int last = rows.LastFilledRow();
        if (last >= kJarRowCount) {
            // The current test has no row either, hence the + 1: 125 tests on an empty table of
            // 120 rows stop at i = 121 and report 5.
            sink.Show(kMessageTestsWithoutLabel, FormatInt(tests - i + 1));
            break;
        }
        auto row = MakeJarRow(log, log.NValues.At(i, 1), log.NValues.At(i, 2), options, elevation,
                              unit);
        row[kJarDate] = std::string(date);
        rows.Rows[last + 1] = row;
        ++added;
    }
    return added;
}
