/*
 * Takes the section's scale values from the settings line to a dialog and back, and applies a new
 * program folder. The scale command copies the line into a ScaleValues, lets the dialog edit it,
 * corrects it, stores it back, and shows the dialog again while something had to be corrected.
 * Accepted values are then checked against the borings as drawn, so that the user hears what the
 * new ruler or page depth changes. The limits and the standard values work on the same ScaleValues
 * and leave the section's state alone.
 */
#include "kolsek/core/sectionoptions.h"

#include <cstdlib>

#include "common/messagesink.h"
#include "common/numtext.h"
#include "common/textfile.h"
#include "kolsek/core/sectionblocks.h"
#include "kolsek/core/sectionfile.h"
#include "kolsek/core/sectionlogorder.h"
#include "kolsek/core/sectionruler.h"
#include "logstore/programfolder.h"
#include "logstore/programpaths.h"
#include "resources/plaintexts.h"

namespace fs = std::filesystem;

namespace {

// Bounds how often one scale command shows the dialog, since each correction brings it up again.
constexpr int kMaxScalePasses = 11;
constexpr int kStandardScale = 100;

}  // namespace

ScaleValues ScaleValues::From(const SectionSettingsLine& line) {
    ScaleValues v;
    v.DistanceScale = line.DistanceScale;
    v.DepthScale = line.DepthScale;
    v.RulerTop = line.RulerTop;
    v.RulerBottom = line.RulerBottom;
    v.RulerStep = line.RulerStep;
    v.FigureTopElevation = line.FigureTopElevation;
    v.DepthPerPage = line.DepthPerPage;
    v.DepthOverlap = line.DepthOverlap;
    v.PageStartDistance = line.PageStartDistance;
    v.DistancePerPage = line.DistancePerPage;
    v.DistanceOverlap = line.DistanceOverlap;
    return v;
}

void ScaleValues::StoreInto(SectionSettingsLine& line) const {
    line.DistanceScale = DistanceScale;
    line.DepthScale = DepthScale;
    line.RulerTop = RulerTop;
    line.RulerBottom = RulerBottom;
    line.RulerStep = RulerStep;
    line.FigureTopElevation = FigureTopElevation;
    line.DepthPerPage = DepthPerPage;
    line.DepthOverlap = DepthOverlap;
    line.PageStartDistance = PageStartDistance;
    line.DistancePerPage = DistancePerPage;
    line.DistanceOverlap = DistanceOverlap;
    // Must come last: the derived values are to follow the fields just copied.
    line.RefreshDerived();
}

RangeRefusal CheckScaleLimits(const ScaleValues& v, const SectionSystemSettings& system,
                              PaperMm paper) {
    namespace id = sectionscaleid;
    // A depth scale that is no number is passed on as such, so that no span is worked out from the
    // marker.
    const int depthSpan = v.DepthScale == kNotANumber
                              ? kNotANumber
                              : SpanPerPage(v.DepthScale, paper.height, system.TopMarginMm);
    RangeRefusal r = FirstIntRefusal({
        {id::kDistanceScale, v.DistanceScale, 20, 2000},
        {id::kDepthScale, v.DepthScale, 20, 2000},
        {id::kDepthSpan, depthSpan, 1, 1000},
        {id::kRulerTop, v.RulerTop, -1000, 4000},
        {id::kRulerBottom, v.RulerBottom, -1000, 4000},
        {id::kRulerStep, v.RulerStep, 1, 100},
    });
    if (r.Refused()) return r;
    // Written as a negated range so that a NaN, for which both comparisons are false, is refused
    // too.
    if (!(v.FigureTopElevation >= -2000 && v.FigureTopElevation <= 4000)) {
        return {id::kFigureTop, kMessageRealRange, "-2000", "4000"};
    }
    return FirstIntRefusal({
        {id::kDepthPerPage, v.DepthPerPage, 1, 1000},
        {id::kDepthOverlap, v.DepthOverlap, 0, 1000},
        {id::kPageStart, v.PageStartDistance, -100, 10000},
        {id::kDistancePerPage, v.DistancePerPage, 1, 10000},
        {id::kDistanceOverlap, v.DistanceOverlap, 0, 1000},
    });
}

void StandardScaleValues(ScaleValues& v, double maxElevation, double maxBottom,
                         const SectionSystemSettings& system, PaperMm paper) {
    // A scale from 80 to 500 is kept and any other becomes 100. This comes first because the ruler
    // step and both page spans below follow from the scales.
    for (int* scale : {&v.DistanceScale, &v.DepthScale}) {
        if (*scale < 80 || *scale > 500) *scale = kStandardScale;
    }
    const int t = static_cast<int>(maxElevation + 0.5);
    // The deepest bottom is given as a positive depth and turned into a level below 0: 35.4 gives
    // -35. A bottom under 0.5 would round to 0, so -1 is the highest level allowed.
    const int b = std::min(-static_cast<int>(maxBottom + 0.5), -1);
    v.RulerTop = t;
    v.RulerBottom = b;
    const int d = v.DepthScale;
    struct Band {
        int from, step, above;
    };
    // By the depth scale: the ruler step and the room above the highest collar.
    constexpr Band kBands[] = {{450, 10, 50}, {270, 10, 20}, {180, 5, 10}, {90, 2, 5}, {0, 1, 4}};
    // The bands run from the largest scale down and the first match wins. At 1:200 the 450 and 270
    // bands are passed over and 180 gives a step of 5; with a highest collar of 12.6, t is 13 and
    // the figure's top 23.
    for (const Band& band : kBands) {
        if (d >= band.from || band.from == 0) {
            v.RulerStep = band.step;
            v.FigureTopElevation = t + band.above;
            break;
        }
    }
    v.DepthPerPage = SpanPerPage(v.DepthScale, paper.height, system.TopMarginMm);
    v.DepthOverlap = 0;
    v.PageStartDistance = v.DistanceScale < 270 ? -2 : -5;
    v.DistancePerPage = SpanPerPage(v.DistanceScale, paper.width, system.LeftMarginMm);
    v.DistanceOverlap = 0;
}

// Mends `v` in place and returns whether the user should see the dialog again. The overlaps are
// reset without a message, and a negative ruler step just loses its sign, which does not count as
// a correction.
bool CorrectScaleValues(ScaleValues& v, const SectionSystemSettings& system, PaperMm paper,
                        MessageSink& sink) {
    bool corrected = false;
    if (v.RulerBottom > v.RulerTop) {
        sink.Show(4016);
        v.RulerBottom = v.RulerTop - 10;
        corrected = true;
    }
    v.RulerStep = std::abs(v.RulerStep);
    if (v.RulerStep == 0) {
        sink.Show(4016);
        v.RulerStep = 1;
        corrected = true;
    }
    // An overlap as wide as the page would leave no advance from one page to the next. The test
    // for 0 keeps an overlap already reset from counting as a correction on every pass.
    if (v.DistanceOverlap >= v.DistancePerPage && v.DistanceOverlap != 0) {
        v.DistanceOverlap = 0;
        corrected = true;
    }
    if (v.DepthOverlap >= v.DepthPerPage && v.DepthOverlap != 0) {
        v.DepthOverlap = 0;
        corrected = true;
    }
    // The limit is applied after the overlap test, so an overlap of 30 on a typed 40 passes even
    // if the page is then cut to 25. The cut returns true, and the next pass finds 30 >= 25 and
    // resets the overlap.
    const int maxDistance = SpanPerPage(v.DistanceScale, paper.width, system.LeftMarginMm);
    if (v.DistancePerPage > maxDistance) {
        sink.ShowText(StrPrintf(kTextDistancePerPageLimit, maxDistance));
        v.DistancePerPage = maxDistance;
        corrected = true;
    }
    const int maxDepth = SpanPerPage(v.DepthScale, paper.height, system.TopMarginMm);
    if (v.DepthPerPage > maxDepth) {
        sink.ShowText(StrPrintf(kTextDepthPerPageLimit, maxDepth));
        v.DepthPerPage = maxDepth;
        corrected = true;
    }
    return corrected;
}

bool RunScaleCommand(SectionState& state, PaperMm paper, ScaleDialogRunner& dialog,
                     MessageSink& sink) {
    ScaleValues values = ScaleValues::From(state.Line);
    // Read before any pass stores into the line, since the messages at the end compare the old
    // page depth with the new.
    const int pageDepth = RuledDepthPerPage(state);
    bool accepted = false;
    bool write = false;
    for (int pass = 1; pass <= kMaxScalePasses; ++pass) {
        if (!dialog.Run(values)) {
            write = true;  // Cancel still writes the line as it stands
            break;
        }
        const bool corrected = CorrectScaleValues(values, state.System, paper, sink);
        // Stored even when corrected, so a Cancel on a later pass writes the corrected values, not
        // those the command began with.
        values.StoreInto(state.Line);
        state.Modified = true;
        if (!corrected) {
            accepted = true;
            write = true;
            break;
        }
    }
    if (write) WriteSettingsWorkFile(state, state.Work, sink);
    if (accepted) {
        // The ruler keeps its limit of ticks; the user is told when the
        // ruler typed leaves the borings without them.
        const std::string stop =
            RulerStopsAboveBorings(state.Line, state.Borings, BoringDepthsAsDrawn(state));
        if (!stop.empty()) sink.Show(kMessageRulerStopsAboveBorings, stop);
        // Pages of another depth may leave other rows of the logs out.
        TellCopiesAtANewDepthPerPage(state, pageDepth, sink);
    }
    return accepted;
}

bool EditorPatternBitmapsFound(const SectionPaths& paths) {
    std::error_code ec;
    // One bitmap stands for the whole set. With the error code, a folder that cannot be reached
    // gives false instead of throwing.
    return fs::is_regular_file(paths.EditorPatternFolder / "J1.bmp", ec);
}

std::vector<std::string> ReadHelpLines(const fs::path& path, MessageSink& sink) {
    std::vector<std::string> lines;
    // A failed read is told but does not stop the caller, who still gets the list.
    if (!ReadTextLines(path, lines)) sink.Show(4010, PathText(path));
    return lines;
}

bool ApplySectionSetup(const std::string& folder, SectionSetup& setup, SectionState& state,
                       MessageSink& sink) {
    const fs::path path(folder);
    // A relative path would change its meaning with the current directory. Refusing here leaves
    // the pointer file, `setup` and `state` untouched.
    if (folder.size() < 2 || !path.is_absolute()) {
        sink.ShowText(kTextBadPathName);
        return false;
    }
    // A pointer that cannot be written is told, yet the folder still takes effect in `setup`.
    if (!WritePathPointer(PathPointerFile(kSectionDataFolder), path)) sink.Show(4005);
    setup.SetProgramFolder(path);
    setup.LoadSystemSetup(state, true);
    return true;
}
