#pragma once
// The rules of the section's option dialogs without their windows: the scale
// and page-range values with their corrections and standard settings, the
// check for the editor's pattern bitmaps, the help list, and the set-up of
// the data folder.

#include <filesystem>
#include <string>
#include <vector>

#include "common/fieldrange.h"
#include "kolsek/core/sectionpaging.h"
#include "kolsek/core/sectiontables.h"
#include "kolsek/core/sectiontransform.h"

class MessageSink;
class SectionSetup;

// The values of the scale dialog. As typed into it, a whole number that is
// none is kNotANumber (common/fieldrange.h) and a top elevation that is no
// number is NaN.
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

// The scale dialog's edits, by control id.
namespace sectionscaleid {
inline constexpr int kDistanceScale = 1012;
inline constexpr int kDepthScale = 1013;
inline constexpr int kDepthSpan = 1064;  // the depth that fits the paper, worked out
inline constexpr int kRulerTop = 1062;
inline constexpr int kRulerBottom = 1063;
inline constexpr int kRulerStep = 1065;
inline constexpr int kFigureTop = 1068;
inline constexpr int kDepthPerPage = 1069;
inline constexpr int kDepthOverlap = 1070;
inline constexpr int kPageStart = 1071;
inline constexpr int kDistancePerPage = 1072;
inline constexpr int kDistanceOverlap = 1073;
}  // namespace sectionscaleid

// The first edit of the scale dialog, in its order, whose value is outside
// the limits its field takes, or no number: the scales 20..2000, the depth
// that fits `paper` at the depth scale 1..1000, the ruler's ends
// -1000..4000 and its step 1..100, the top elevation -2000..4000, the depth
// per page 1..1000 and its overlap 0..1000, the left-end distance
// -100..10000, the distance per page 1..10000 and its overlap 0..1000. The
// dialog then stays open with the limit message; controlId 0 when all fit.
RangeRefusal CheckScaleLimits(const ScaleValues& values, const SectionSystemSettings& system,
                              PaperMm paper);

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
// corrections. A ruler accepted whose ticks stop above the borings is told
// (kMessageRulerStopsAboveBorings).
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
