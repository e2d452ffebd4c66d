#pragma once
// The rules of the section's option dialogs without their windows: the scale
// and page-range values with their corrections and standard settings, the
// check for the editor's pattern bitmaps, the help list, and the set-up of
// the data folder.

#include <filesystem>
#include <string>
#include <vector>

#include "kolsek/core/sectionpaging.h"
#include "kolsek/core/sectiontables.h"
#include "kolsek/core/sectiontransform.h"

class MessageSink;
class SectionSetup;



// The values of the scale dialog.
struct ScaleValues {
    int DistanceScale = 100;
    int DepthScale = 100;
    int RulerTop = 0;
    int RulerBottom = -10;
    int RulerStep = 1;
    double FigureTopElevation = 0.0;
    int DepthPerPage = 0;
    int DepthOverlap = 0;
    int PageStartDistance = 0;
    int DistancePerPage = 0;
    int DistanceOverlap = 0;

    static ScaleValues From(const SectionSettingsLine& line);
    void StoreInto(SectionSettingsLine& line) const;
};

// "標準の設定": scales outside 80..500 become 100; the ruler from the maxima
// of the last drawing, step and top elevation by the depth scale; the pages as
// long as the paper allows, without overlap.
void StandardScaleValues(ScaleValues& values, double maxElevation, double maxBottom,
                         const SectionSystemSettings& system, PaperMm paper);

// The corrections after the dialog's OK, each with its message (4016, the two
// per-page limits). True when something was corrected and the dialog is to
// be shown again.
bool CorrectScaleValues(ScaleValues& values, const SectionSystemSettings& system, PaperMm paper,
                        MessageSink& sink);

// The scale command's passes: the dialog runs until a pass needs no
// correction or Cancel, at most 11 times. `runDialog` shows the values and
// returns false on Cancel. The settings line takes every accepted pass; it is
// written to the settings work file at the end unless all 11 passes needed
// corrections.
class ScaleDialogRunner {
public:
    virtual ~ScaleDialogRunner() = default;
    virtual bool Run(ScaleValues& values) = 0;
};
bool RunScaleCommand(SectionState& state, PaperMm paper, ScaleDialogRunner& dialog,
                     MessageSink& sink);

// True when the editor's pattern bitmaps are in their folder (J1.bmp there).
bool EditorPatternBitmapsFound(const SectionPaths& paths);

// The lines of the help text (Helpsk.txt); a missing file shows 4010 with its path.
std::vector<std::string> ReadHelpLines(const std::filesystem::path& path, MessageSink& sink);

// The set-up command: `folder` (file-system path text) becomes the data
// folder, written atomically to the location file, then the settings and
// fonts are read from it. A folder that is not absolute is refused with
// "パス名が異常です" and nothing changes; a location file that cannot be
// written shows 4005 and the folder holds for this run only.
bool ApplySectionSetup(const std::string& folder, SectionSetup& setup, SectionState& state,
                       MessageSink& sink);
