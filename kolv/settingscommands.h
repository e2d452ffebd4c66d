#pragma once
// The view's commands whose dialogs edit settings and masters rather than the
// log: each copies the settings in, runs its dialog modally and, on OK, copies
// them back and rewrites the settings file (the masters' editors write their
// own files). None marks the log as changed. The caller redraws.

struct AppState;
class CKwView;
class MessageSink;
class QWidget;

namespace settingscmd {
inline constexpr int kScaleDepth = 3001;
inline constexpr int kLayoutSheet = 3005;
inline constexpr int kPhraseMaster = 3006;
inline constexpr int kSetup = 3008;
inline constexpr int kSoilNamePattern = 3009;
inline constexpr int kKeyOptions = 3011;
}  // namespace settingscmd

// Key options: the Enter-key mode and the scroll-to-last-row option of the
// data dialogs.
bool OnKeyOptions(AppState& state, QWidget* parent);
// The phrase masters: the editor reads and writes them itself.
void OnPhraseMaster(AppState& state, MessageSink& sink, QWidget* parent);
// The soil names and pattern table: the editor writes its two files itself;
// on OK the five pattern options and the bitmap folder go back into the
// settings, which are saved, and the pattern colours and both sets of the
// soil-name dictionary are read again. True after OK.
bool OnSoilNamePattern(AppState& state, MessageSink& sink, QWidget* parent);
// Scales and depth per page: the dialog runs a second time when its overlap
// was not below its depth per page; the settings are saved unless it does.
void OnScaleDepth(AppState& state, CKwView& view, MessageSink& sink, QWidget* parent);
// The layout property sheet: on OK its settings go into the settings block
// (an empty contractor name becomes the standard one) and Sys.ndx is saved.
bool OnLayoutSheet(AppState& state, MessageSink& sink, QWidget* parent);
// Set-up: a new data folder goes into the location file (written whole or not
// at all) and everything is loaded again from it. A folder that is no
// absolute path is refused and nothing changes.
bool OnSetup(AppState& state, MessageSink& sink, QWidget* parent);
