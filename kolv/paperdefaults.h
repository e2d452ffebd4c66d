#pragma once
// The paper defaults of the settings block, applied once at start to the
// program's own printer settings (never to the system's default printer), so
// that every print and preview of the run starts from them.

#include <optional>

class ProgramPrinter;
class QPrinter;

struct PaperChoice {
    bool a4 = false;         // false: A3
    bool landscape = false;  // false: portrait
};

// The paper that the settings ask for: only when `applyAtStart` is 1 and both
// the size (0 A3, 1 A4) and the orientation (0 portrait, 1 landscape) are
// valid; otherwise nothing is to change.
std::optional<PaperChoice> PaperDefaultsFor(int applyAtStart, int sizeSetting,
                                            int orientationSetting);

// Sets `printer` to the paper of the settings; false when nothing changed.
bool ApplyPaperDefaults(QPrinter& printer, int applyAtStart, int sizeSetting,
                        int orientationSetting);
bool ApplyPaperDefaults(ProgramPrinter& printer, int applyAtStart, int sizeSetting,
                        int orientationSetting);

struct SystemSettings;

// The resolution every printed page is drawn at.
inline constexpr int kPrintDpi = 600;

// The program's printer settings as a run starts with them, the same for the
// window and the print forms of the command line: the print resolution, A4
// portrait, then the paper defaults of the settings when they apply at start.
// Call after the settings are loaded and before the view's first update, which
// derives the depth per page from this paper.
void SetUpProgramPrinter(QPrinter& printer, const SystemSettings& settings);
void SetUpProgramPrinter(ProgramPrinter& printer, const SystemSettings& settings);
