#pragma once
// The paper defaults of the settings block, applied once at start to the
// program's own printer settings (never to the system's default printer), so
// that every print and preview of the run starts from them.

#include <optional>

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
