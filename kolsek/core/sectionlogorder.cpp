/*
 * Decides which rows of a boring's embedded log copy cannot be placed on a page, takes them out
 * before drawing, and settles the depth to which the boring is drawn. FindEmbeddedCopyFaults runs
 * the same steps over the lines of a main work file, one boring at a time in scratch tables, and
 * collects message lines. TellCopiesAtANewDepthPerPage does this for the old and the new depth per
 * page and shows only what changed. PrepareCopyForDrawing has to come before DrawnBoringDepth,
 * since the rows it removes must not count towards the log's reach.
 */
#include "kolsek/core/sectionlogorder.h"

#include <array>
#include <memory>
#include <optional>

#include "common/depthcompare.h"
#include "common/messagesink.h"
#include "common/numtext.h"
#include "common/text.h"
#include "kolsek/core/sectionblocks.h"
#include "kolsek/core/sectionfile.h"
#include "kolsek/core/sectionnumbers.h"
#include "kolsek/core/sectiontables.h"
#include "logstore/logdocument.h"
#include "logstore/recorddepths.h"

namespace {

// A depth as the messages write it.
std::string DepthText(double depth) { return FormatFixed(depth, 2); }

}  // namespace

// Lists at most one row far below the others, then the rows with a depth above 0. The tables are
// only read, so the row numbers hold until rows are taken out.
std::vector<CopyRowOnNoPage> CopyRowsOnNoPage(const SectionLogTables& logs, int pageDepth) {
    std::vector<CopyRowOnNoPage> rows;
    const std::array<const RecordTable*, 10> tables = logs.CopiedTables();
    if (const std::optional<RowFarBelow> far = FindRowFarBelowTheOthers(tables, pageDepth)) {
        rows.push_back({far->table->Section(), far->command, far->row, far->depth, false,
                        far->others});
    }
    for (const RecordTable* table : tables) {
        const LogTableDepths* entry = TableDepthsOfSection(table->Section());
        if (entry == nullptr) continue;
        // The scan ends at the first row whose field 1 does not start as a number; rows after such
        // a gap are not looked at.
        for (int row = 1; row <= table->RowBound() && IsNumericStart(table->At(row, 1)) >= 1;
             ++row) {
            for (int k = 0; k < entry->placingFields; ++k) {
                const std::string& text = table->At(row, entry->depthFields[k]);
                if (IsNumericStart(text) < 1) continue;
                const double depth = AtoF(text);
                if (IsAbsurdDepth(depth) || !DepthLess(depth, 0)) continue;
                // Only the far row can already be listed, and it is always at the front, so
                // comparing with the front is enough to keep a row from being told twice.
                const bool told = !rows.empty() && rows.front().section == table->Section() &&
                                  rows.front().row == row;
                if (!told) rows.push_back({table->Section(), entry->command, row, depth, true, 0});
                // One negative depth condemns the row, so a row with both ends above 0 gives a
                // single entry, with the first of them.
                break;
            }
        }
    }
    return rows;
}

// `rows` must come from these same tables, unchanged since, because rows are matched by section
// and number.
void LeaveOutRowsOnNoPage(SectionLogTables& logs, const std::vector<CopyRowOnNoPage>& rows) {
    for (RecordTable* table : logs.CopiedTables()) {
        bool any = false;
        for (const CopyRowOnNoPage& r : rows) any = any || r.section == table->Section();
        if (!any) continue;
        TakeOutRows(*table, [&](int row) {
            for (const CopyRowOnNoPage& r : rows) {
                if (r.section == table->Section() && r.row == row) return true;
            }
            return false;
        });
    }
}

// With 20 m a page and a log reaching 15 m, a typed 35 is kept, while 36 or -1 is replaced by 15.
// A `pageDepth` of 0 or less turns the upper limit off.
DrawnDepth DrawnBoringDepth(const std::string& depthText, const SectionLogTables& logs,
                            int pageDepth) {
    DrawnDepth drawn;
    drawn.depth = AtoFInRange(depthText, -kDeepestPlausibleDepth, kDeepestPlausibleDepth, 0.0);
    drawn.reach = DeepestPagedDepth(logs.CopiedTables(), pageDepth);
    const bool beyond =
        pageDepth > 0 && DepthGreater(drawn.depth, drawn.reach + static_cast<double>(pageDepth));
    if (DepthLess(drawn.depth, 0) || beyond) {
        drawn.depth = drawn.reach;
        drawn.asTyped = false;
    } else {
        drawn.shortOfLog = DepthGreater(drawn.reach - drawn.depth, kLogPastTheDepth);
    }
    return drawn;
}

// The returned row numbers are those from before the removal, so they no longer index `logs`.
std::vector<CopyRowOnNoPage> PrepareCopyForDrawing(SectionLogTables& logs, int logKind,
                                                   int pageDepth) {
    LeaveOutValuesBeyondReason(logs, logKind);
    std::vector<CopyRowOnNoPage> rows = CopyRowsOnNoPage(logs, pageDepth);
    LeaveOutRowsOnNoPage(logs, rows);
    return rows;
}

// `state` must already hold the new depth per page; `before` is the old one.
void TellCopiesAtANewDepthPerPage(SectionState& state, int before, MessageSink& sink) {
    const int now = RuledDepthPerPage(state);
    std::vector<std::string> lines;
    if (now == before || !ReadMainWorkLines(state, state.Work, lines)) return;
    const EmbeddedCopyFaults was = FindEmbeddedCopyFaults(lines, before);
    const EmbeddedCopyFaults is = FindEmbeddedCopyFaults(lines, now);
    const struct {
        int message;
        const std::string& was;
        const std::string& is;
    } told[] = {{kMessageRowsOnNoPage, was.rowsOnNoPage, is.rowsOnNoPage},
                {kMessageDepthsNotDrawn, was.depthsNotDrawn, is.depthsNotDrawn},
                {kMessageDepthsShortOfLogs, was.depthsShortOfLogs, is.depthsShortOfLogs}};
    for (const auto& t : told) {
        // The whole text is compared, so one changed boring shows the unchanged lines of that
        // message again.
        if (!t.is.empty() && t.is != t.was) sink.Show(t.message, t.is);
    }
}

EmbeddedCopyFaults FindEmbeddedCopyFaults(const std::vector<std::string>& mainLines,
                                          int pageDepth) {
    // The blocks are read into tables of their own, so the open section's stay as they are.
    auto scratch = std::make_unique<SectionState>();
    EmbeddedCopyFaults faults;
    ImportMainBlocks(*scratch, mainLines, [&](int row, const LeftOutRows& leftOut) {
        const BoringTable& borings = scratch->Borings;
        if (!borings.HasLog(row)) return;
        const std::string boring =
            "柱状図 " + FormatInt(row) + " 行目 「" + TextForMessage(borings.At(row, 3)) + "」 ";
        for (const LeftOutRows::Table& table : leftOut.Tables()) {
            AddMessageLine(faults.rowsLeftOut,
                           boring + LeftOutRowLine(table.section, table.rows, table.bound));
        }
        SectionLogTables& logs = scratch->Logs;
        // Depth order is checked before PrepareCopyForDrawing takes rows out, so rows that will
        // not be drawn are checked too.
        for (const RecordTable* table : logs.CopiedTables()) {
            const std::string line = RowOutOfDepthOrder(*table);
            if (!line.empty()) AddMessageLine(faults.rowsOutOfOrder, boring + line);
        }
        // A boring that takes no place in the figure is told as such alone.
        if (!BoringRowPlaced(borings, row)) return;
        for (const CopyRowOnNoPage& r :
             PrepareCopyForDrawing(logs, AtoI(borings.At(row, 9)), pageDepth)) {
            const std::string where =
                r.above ? " 深度が 0 より小さい" : " ほかの行の最深 " + DepthText(r.others) + " m";
            AddMessageLine(faults.rowsOnNoPage,
                           boring + TableRowLine(r.command, r.row, DepthText(r.depth)) + where);
        }
        const DrawnDepth drawn = DrawnBoringDepth(borings.At(row, 8), logs, pageDepth);
        // Indexed by boring row and grown on demand: the list can end before the last boring, and
        // skipped rows hold only the filler value.
        if (faults.drawnDepths.size() <= static_cast<size_t>(row)) {
            faults.drawnDepths.resize(static_cast<size_t>(row) + 1);
        }
        faults.drawnDepths[static_cast<size_t>(row)] = drawn.depth;
        if (drawn.asTyped && !drawn.shortOfLog) return;
        AddMessageLine(drawn.asTyped ? faults.depthsShortOfLogs : faults.depthsNotDrawn,
                       boring + "項目 8 「" + TextForMessage(borings.At(row, 8)) +
                           "」 データの最深 " + DepthText(drawn.reach) + " m");
    });
    return faults;
}
