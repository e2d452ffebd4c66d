#pragma once
// The view's commands whose dialogs edit settings and masters rather than the
// log: each copies the settings in, runs its dialog modally and, on OK, copies
// them back and rewrites the settings file. None marks the log as changed.
// The caller redraws.

struct AppState;
class QWidget;

namespace settingscmd {
inline constexpr int kKeyOptions = 3011;
}  // namespace settingscmd

// Key options: the Enter-key mode and the scroll-to-last-row option of the
// data dialogs.
bool OnKeyOptions(AppState& state, QWidget* parent);
