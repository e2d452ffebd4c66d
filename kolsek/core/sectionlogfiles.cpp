#include "kolsek/core/sectionlogfiles.h"

#include <map>

#include "common/cp932.h"
#include "common/messagesink.h"
#include "common/numtext.h"
#include "common/text.h"
#include "common/textfile.h"
#include "kolsek/core/sectionfile.h"
#include "kolsek/core/sectionlogimport.h"
#include "kolsek/core/sectionlogorder.h"
#include "kolsek/core/sectionnumbers.h"
#include "kolsek/core/sectiontransform.h"
#include "logstore/programpaths.h"

namespace {

// The embedded copies of the current main work file, by log path.
std::map<std::string, std::string> PreviousCopies(const SectionState& state) {
    std::map<std::string, std::string> copies;
    std::vector<std::string> lines;
    if (!ReadMainWorkLines(state, state.Work, lines)) return copies;
    std::string path;
    std::string* copy = nullptr;
    int field = 0;
    for (const std::string& line : lines) {
        if (line.rfind("$$Z", 0) == 0) {
            copy = nullptr;
            field = 0;
            path.clear();
            continue;
        }
        if (line.rfind("$$", 0) == 0) {
            if (field >= kBoringFieldCount && !path.empty()) {
                if (!copy) copy = &copies[path];
            }
            if (copy) AppendLine(*copy, line);
            continue;
        }
        if (copy) {
            AppendLine(*copy, line);
        } else if (++field == 2) {
            path = line;
        }
    }
    return copies;
}

}  // namespace

std::filesystem::path ResolveLogPath(const std::filesystem::path& logPath,
                                     const std::filesystem::path& sectionFolder) {
    // An absolute path joined to the folder stays itself, and with no folder
    // the join is the path as written: only a relative path can be taken from
    // beside the section.
    const std::filesystem::path beside = sectionFolder / logPath;
    std::error_code error;
    return std::filesystem::is_regular_file(beside, error) ? beside : logPath;
}

bool RebuildSectionWorkFiles(SectionState& state, MessageSink& sink,
                             const std::filesystem::path& sectionFolder) {
    BoringTable& b = state.Borings;
    for (int f = 1; f <= kBoringFieldCount; ++f) b.At(0, f).clear();
    b.At(0, 1) = "0";

    int last = 0;
    for (int row = 1; row <= kMaxBorings && IsNumericStart(b.At(row, 1)) > 0; ++row) last = row;
    SectionSettingsLine& line = state.Line;
    if (last == 0 || b.HasLog(last)) {
        const double distance = AtoF(b.At(last, 1)) + line.DistanceScale * 10.0 * 0.01;
        for (int f = 1; f <= kBoringFieldCount; ++f) b.At(last + 1, f).clear();
        b.At(last + 1, 1) = FormatFixed(distance, 2);
        ++last;
    }
    for (int row = last + 1; row <= kBoringLastRow; ++row) {
        for (int f = 1; f <= kBoringFieldCount; ++f) b.At(row, f).clear();
    }

    const std::map<std::string, std::string> previous = PreviousCopies(state);
    std::string out;
    AppendLine(out, "$$_ZKOLVZ100");
    AppendLine(out, FormatInt(last));
    for (int row = 0; row <= last; ++row) {
        AppendLine(out, StrPrintf("$$Z%d", row));
        if (!b.HasLog(row)) {
            for (int f = 3; f <= kBoringFieldCount; ++f) b.At(row, f).clear();
            for (int f = 1; f <= kBoringFieldCount; ++f) AppendLine(out, b.At(row, f));
            continue;
        }
        int kind = AtoI(b.At(row, 9));
        const std::string logPath = b.At(row, 2);
        const std::filesystem::path file =
            ResolveLogPath(std::filesystem::path(Cp932ToUtf8(logPath)), sectionFolder);
        const bool read = ReadLogIntoSection(file, kind, state, sink);
        if (read) b.At(row, 9) = FormatInt(kind);
        for (int f = 1; f <= kBoringFieldCount; ++f) AppendLine(out, b.At(row, f));
        // The copy holds the names as the log has them: the renderer splits
        // alternation names (PrepareSectionLayerNames) before it draws the
        // column from the copy it reads back.
        if (read) {
            out += EmbeddedLogText(state.Logs);
        } else if (auto it = previous.find(logPath); it != previous.end()) {
            out += it->second;
        } else {
            state.Logs.Clear();
            out += EmbeddedLogText(state.Logs);
        }
    }
    AppendLine(out, "$$Z END");

    // The copies as the drawing will read them: the rows on no page and the
    // depths not drawn as typed are told now, as when a file is opened, and
    // the ruler set up for a section not yet drawn reaches the borings as
    // they are drawn.
    const EmbeddedCopyFaults copies = FindEmbeddedCopyFaults(SplitLines(out), line.DepthPerPage);
    if (state.RulerSetupDue()) {
        // Read as the drawing reads them, so that the ruler set up from them
        // is a whole number of metres that int holds.
        const auto number = [&](int row, int field) {
            return AtoFInRange(b.At(row, field), -1e7, 1e7, 0.0);
        };
        double highest = 0.0;
        double deepest = 0.0;
        for (int row = 1; row <= kMaxBorings && IsNumericStart(b.At(row, 1)) > 0; ++row) {
            // A boring the figure cannot place sets up no ruler.
            if (!BoringRowPlaced(b, row)) continue;
            const size_t r = static_cast<size_t>(row);
            const double depth = r < copies.drawnDepths.size() && copies.drawnDepths[r]
                                     ? *copies.drawnDepths[r]
                                     : number(row, 8);
            highest = std::max(highest, number(row, 7));
            deepest = std::max(deepest, depth - number(row, 7));
        }
        state.SectionMaxElevation = highest;
        state.SectionMaxBottom = deepest;
        line.RulerTop = static_cast<int>(highest + 0.5);
        line.RulerBottom = -static_cast<int>(deepest + 0.5);
        line.PageStartDistance = -2;
        line.FigureTopElevation = line.RulerTop + 5.0;
        line.RefreshDerived();
    }
    // A settings line that cannot be written is kept and the borings are
    // still written: the placement and the ruler it set up go on together.
    const bool settingsWritten = WriteSettingsWorkFile(state, state.Work, sink);
    const bool mainWritten = WriteMainWorkFile(state, state.Work, std::move(out), sink);
    if (!copies.rowsOnNoPage.empty()) sink.Show(kMessageRowsOnNoPage, copies.rowsOnNoPage);
    if (!copies.depthsNotDrawn.empty()) sink.Show(kMessageDepthsNotDrawn, copies.depthsNotDrawn);
    if (!copies.depthsShortOfLogs.empty()) {
        sink.Show(kMessageDepthsShortOfLogs, copies.depthsShortOfLogs);
    }
    return mainWritten && settingsWritten;
}

void FillPerPageValues(SectionSettingsLine& line, const SectionSystemSettings& system,
                       int paperWidthMm, int paperHeightMm) {
    if (line.DepthPerPage <= 0) {
        line.DepthPerPage = SpanPerPage(line.DepthScale, paperHeightMm, system.TopMarginMm);
        line.FigureTopElevation = 5.0;
        line.DepthOverlap = 0;
    }
    if (line.DistancePerPage <= 0) {
        line.DistancePerPage = SpanPerPage(line.DistanceScale, paperWidthMm, system.LeftMarginMm);
        line.PageStartDistance = -2;
        line.DistanceOverlap = 0;
    }
    line.RefreshDerived();
}
