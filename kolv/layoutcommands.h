#pragma once
// The view's commands whose dialogs edit the log's layout and heading: each
// builds its dialog, copies title items and settings in, runs it modally and,
// on OK, copies them back and marks the log as changed where the log changed.
// Cancel changes nothing. The caller redraws.

struct AppState;
struct PaperPage;
class MessageSink;
class QWidget;

namespace layoutcmd {
inline constexpr int kLogStyle = 1003;
inline constexpr int kTitleLayout = 1002;
inline constexpr int kHeading = 1009;
inline constexpr int kFontSet = 3002;
inline constexpr int kFullWidthCheck = 32782;
inline constexpr int kPageFooter = 32801;
}  // namespace layoutcmd

// Log style: the dialog edits a staged copy of the display items and legend
// notes; only OK puts it into the log (with title item 120, the log title
// followed by " ___") and marks the log as changed.
bool OnLogStyle(AppState& state, MessageSink& sink, const PaperPage& paper, QWidget* parent);
// Page footer: title items 61..69. The footer is printed with the log and
// saved in it, so OK marks the log as changed.
bool OnPageFooter(AppState& state, MessageSink& sink, const PaperPage& paper, QWidget* parent);
// Title block layout: title items 81..91 and 93..96; on OK bad band
// positions are repaired and the title-block geometry taken again.
bool OnTitleLayout(AppState& state, MessageSink& sink, QWidget* parent);
// Heading data: the title items of the heading, the contractor's name and
// telephone taken from the settings when the log has none (kept even after
// Cancel, as are the elevation options set from the dialog).
bool OnHeading(AppState& state, MessageSink& sink, QWidget* parent);
// Fonts: the dialog stores the slots and writes the font files itself; the
// log does not change.
bool OnFontSet(AppState& state, MessageSink& sink, QWidget* parent);
// The full-width check only reports.
void OnFullWidthCheck(AppState& state, QWidget* parent);
