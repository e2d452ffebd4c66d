#pragma once
// The view's data commands whose dialogs are the test and core grids: each
// builds its dialog, copies title items and settings in, runs it modally and,
// on OK, sets DataChangedFlag and copies them back (the N value command also
// rewrites the settings file). Cancel changes nothing. The caller redraws.

#include "listgrid/listgrideditor.h"

struct AppState;
struct SystemSettings;
class MessageSink;
class QWidget;

namespace datacmd {
inline constexpr int kNValue = 32775;
inline constexpr int kMiniRam = 32802;
inline constexpr int kCoreRecovery = 32806;
inline constexpr int kCoreRqd = 32807;
inline constexpr int kFractureBand = 32805;
inline constexpr int kCasing = 32812;
inline constexpr int kFreeNote = 32781;
inline constexpr int kWaterLevel = 32771;
inline constexpr int kSample = 32780;
inline constexpr int kGeologyColor = 1010;
inline constexpr int kRockProperty = 32804;
inline constexpr int kHoleProtect = 32809;
inline constexpr int kDailyWaterLevel = 32813;
inline constexpr int kBlankColumn = 32803;
inline constexpr int kRelDensity = 32800;
// The range-class dialog in modes 0..3.
inline constexpr int kGeoAge = 32773;
inline constexpr int kRockBody = 32817;
inline constexpr int kFractureDegree = 32816;
inline constexpr int kInstrument = 32814;
// The material-class dialog in modes 0 and 1.
inline constexpr int kEngClass = 32796;
inline constexpr int kCoreMass = 32815;
inline constexpr int kObservation = 32776;
inline constexpr int kDrilling = 32772;
inline constexpr int kInsituTest = 32779;
inline constexpr int kGwLogResult = 32810;
inline constexpr int kGwLogData = 32811;
inline constexpr int kLugeon = 32808;
inline constexpr int kAll[] = {kNValue,       kMiniRam,     kCoreRecovery, kCoreRqd,
                               kFractureBand, kCasing,      kFreeNote,     kBlankColumn,
                               kRelDensity,   kGeoAge,      kRockBody,     kFractureDegree,
                               kInstrument,   kEngClass,    kCoreMass,     kObservation,
                               kDrilling,     kInsituTest,  kGwLogResult,  kGwLogData,
                               kLugeon,       kWaterLevel,  kSample,       kGeologyColor,
                               kRockProperty, kHoleProtect, kDailyWaterLevel};
}  // namespace datacmd

// The Enter-key mode and the scroll option of the settings, as every grid takes them.
GridOptions GridOptionsOf(const SystemSettings& settings);

// Each returns true when the dialog was closed with OK.
bool OnNValue(AppState& state, MessageSink& sink, QWidget* parent);
bool OnMiniRam(AppState& state, MessageSink& sink, QWidget* parent);
bool OnCoreRecovery(AppState& state, MessageSink& sink, QWidget* parent);
bool OnCoreRqd(AppState& state, MessageSink& sink, QWidget* parent);
bool OnFractureBand(AppState& state, MessageSink& sink, QWidget* parent);
bool OnCasing(AppState& state, MessageSink& sink, QWidget* parent);
bool OnFreeNote(AppState& state, MessageSink& sink, QWidget* parent);
bool OnBlankColumn(AppState& state, MessageSink& sink, QWidget* parent);
bool OnRelDensity(AppState& state, MessageSink& sink, QWidget* parent);
// The range-class table of `mode` (0 geological age, 1 rock body, 2 fracture
// degree, 3 instruments).
bool OnRangeClass(int mode, AppState& state, MessageSink& sink, QWidget* parent);
// The engineering classification (mode 0) or the core mass (mode 1).
bool OnMaterialClass(int mode, AppState& state, MessageSink& sink, QWidget* parent);
bool OnObservation(AppState& state, MessageSink& sink, QWidget* parent);
bool OnDrilling(AppState& state, MessageSink& sink, QWidget* parent);
bool OnInsituTest(AppState& state, MessageSink& sink, QWidget* parent);
bool OnGwLogResult(AppState& state, MessageSink& sink, QWidget* parent);
bool OnGwLogData(AppState& state, MessageSink& sink, QWidget* parent);
bool OnLugeon(AppState& state, MessageSink& sink, QWidget* parent);
// The dialogs of the descriptive columns that exchange nothing but their table.
bool OnWaterLevel(AppState& state, MessageSink& sink, QWidget* parent);
bool OnDailyWaterLevel(AppState& state, MessageSink& sink, QWidget* parent);
bool OnSample(AppState& state, MessageSink& sink, QWidget* parent);
bool OnRockProperty(AppState& state, MessageSink& sink, QWidget* parent);
bool OnHoleProtect(AppState& state, MessageSink& sink, QWidget* parent);
// The layers: title items 49 and 50 go in and out; OK also recomputes the
// layers' derived patterns.
bool OnGeologyColor(AppState& state, MessageSink& sink, QWidget* parent);

// The command `id` of datacmd::kAll; false for any other id.
bool RunDataCommand(int id, AppState& state, MessageSink& sink, QWidget* parent);
