#pragma once
// The view's data commands whose dialogs are the test and core grids: each
// builds its dialog, copies title items and settings in, runs it modally and,
// on OK, sets DataChangedFlag and copies them back (the N value command also
// rewrites the settings file). Cancel changes nothing. The caller redraws.

#include "common/listgrid/listgrideditor.h"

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
inline constexpr int kAll[] = {kNValue, kMiniRam, kCoreRecovery, kCoreRqd, kFractureBand, kCasing,
                               kFreeNote};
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

// The command `id` of datacmd::kAll; false for any other id.
bool RunDataCommand(int id, AppState& state, MessageSink& sink, QWidget* parent);
