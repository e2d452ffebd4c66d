#pragma once
// How a jar-label row is made from an N-value test of the log: the sampling
// range, the N text, and the layer the sample lies in with its depth range
// and thickness. Shared by the jar data dialog and the headless label job.
// Depths are metres; `unit` is the depth unit text of the settings.

#include <string>
#include <string_view>

#include "kolmark/core/labellog.h"

class MessageSink;

// The elevation when it is unknown.
inline constexpr double kUnknownElevation = -9999.99;
// A test depth that is no number a label can show (row and depth).
inline constexpr int kMessageUnusableTestDepth = 61901;
// Top and bottom of no layer.
inline constexpr double kNoLayerDepth = -9999;

// The collar elevation of title item 13: its number when it starts
// numerically, 0 when it is empty, else unknown; a number that is not finite
// or lies beyond kDeepestPlausibleDepth is unknown too.
double ElevationFromItem(std::string_view item13);

// Whether a test depth is a number a label can show: it starts numerically
// and is no absurd depth (IsAbsurdDepth, the rule the load path holds every
// depth to). "nan", "-nan", "1e300", "+inf" and "25000" are not.
bool IsUsableTestDepth(std::string_view depthText);
// The first N-value row, from 1 up to the last row whose depth field holds
// anything, whose depth is not IsUsableTestDepth; 0 when there is none. A
// row whose depth is text ends the tests the labels see, so it counts too.
int FirstUnusableTestRow(const LabelLogTables& log);
// Message 61901 for the test in `row` (from 1) with that depth text.
void ShowUnusableTestDepth(MessageSink& sink, int row, std::string_view depthText);
// True when every test depth is usable; otherwise message 61901 names the
// row and its depth (cut to a readable length) and the result is false.
bool CheckTestDepths(const LabelLogTables& log, MessageSink& sink);

// "%4.2f" of the depth, or with `asElevation` of elevation - depth (empty
// when the elevation is unknown).
std::string FormatDepthValue(double depth, bool asElevation, double elevation);
// "<top><u> ～ <bottom><u>"; empty when `asElevation` is on and the
// elevation unknown.
std::string FormatSamplingRange(double top, double bottom, bool asElevation, double elevation,
                                std::string_view unit);
// As FormatSamplingRange, and empty when top or bottom is below 0 (no layer).
std::string FormatLayerRange(double top, double bottom, bool asElevation, double elevation,
                             std::string_view unit);
// "%4.2f<u>" of bottom - top; empty when either is below 0.
std::string FormatThickness(double top, double bottom, std::string_view unit);
// "<blows>/<penetration>", the penetration in cm or (cm off) in mm; 30 cm
// when the text has none; empty when the text does not start numerically.
std::string FormatNText(std::string_view nText, bool cm);

// The group a layer row belongs to, by the pattern code of its name.
struct LayerGroup {
    int kind = 0;   // 0 plain layer, 1 a layer with its own range, 2 a run
    int first = 0;  // the row above the group (0: the top of the log)
    int last = 0;   // the last row of the group
};
// `layerCount` rows of `layers` count.
LayerGroup FindLayerGroup(const RecordTable& layers, int layerCount, int row);

struct LayerAtDepth {
    std::string name;
    double top = kNoLayerDepth;
    double bottom = kNoLayerDepth;
};
// The layer at `depth` among the first `layerCount` rows: a sample in a run
// of layers drawn with patterns 800..849 and an auxiliary name gets the
// range of the whole run; below the deepest layer there is none.
LayerAtDepth FindLayerAtDepth(const RecordTable& layers, int layerCount, double depth);

// Layers counted from row 1 while field 1 starts numerically.
int CountLabelLayers(const LabelLogTables& log);
// N-value tests counted the same way.
int CountLabelTests(const LabelLogTables& log);

struct JarRowOptions {
    bool nInCm = false;               // "cm表示"
    bool samplingAsElevation = false;  // "採取深度 " as elevation
    bool layerAsElevation = false;     // "深度(土質)" as elevation
};

// Fields 2..6 of a jar row for the test at `depthText` with `nText`.
std::array<std::string, kJarFieldCount + 1> MakeJarRow(const LabelLogTables& log,
                                                        std::string_view depthText,
                                                        std::string_view nText,
                                                        const JarRowOptions& options,
                                                        double elevation, std::string_view unit);

// The jar rows are full: %1 tests got no label.
inline constexpr int kMessageTestsWithoutLabel = 61902;

// One row per N-value test of the log, each after the last filled row, with
// `date` as field 1. A full table (120 rows) stops it with 61902 and the
// number of tests left without a row; a test depth that CheckTestDepths
// refuses stops it before any row is added.
// Returns the number of rows added.
int AddAllJarRows(const LabelLogTables& log, JarLabelRows& rows, std::string_view date,
                  const JarRowOptions& options, double elevation, std::string_view unit,
                  MessageSink& sink);
