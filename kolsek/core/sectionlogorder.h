#pragma once
// What the logs a section embeds hold that the drawing takes wrongly or not
// at all. The section draws each boring from the copy of its log that the
// section file holds, in the order of its rows, as the editor and the label
// program draw a log: a row shallower than the one before it is drawn wrong
// without failing, and a row beyond its table's bound is not drawn, so the
// user is told where, as those programs tell it.

#include <optional>
#include <string>
#include <vector>

class MessageSink;
struct SectionLogTables;
struct SectionState;

// A row of a boring's copy that stands on no page of the log: the row far
// below every other row, which the editor leaves off the log's pages
// (FindRowFarBelowTheOthers, logstore/recorddepths.h: ten pages' depth below
// the rest, the pages the section's depth per page), or a row with a depth
// below 0, above the collar, where the log's first page begins (a layer
// typed -5000.00 would fill the column five kilometres up). The section
// draws neither: its figure and pages are the boring's without it.
struct CopyRowOnNoPage {
    char section = 0;  // its table's section letter
    int command = 0;   // the menu command that names its table (TableName)
    int row = 0;
    double depth = 0;     // the depth that puts it there (m)
    bool above = false;   // above the collar; else far below the others
    double others = 0;    // far below: the deepest depth of every other row (m)
};

// Those rows of `logs`, with pages `pageDepth` m deep (the row far below the
// rest only with a page depth): that row first, then the rows above the
// collar, table by table in the order of the copy, each row once.
std::vector<CopyRowOnNoPage> CopyRowsOnNoPage(const SectionLogTables& logs, int pageDepth);

// The same rows taken out of `logs` (the rows after each move up).
void LeaveOutRowsOnNoPage(SectionLogTables& logs, const std::vector<CopyRowOnNoPage>& rows);

// How far a boring's log may run on below its depth: the column draws a
// last layer that ends within it of the depth down to the depth.
inline constexpr double kLogPastTheDepth = 1.01;  // m

// How deep a boring is drawn: its depth (field 8 of its row) where the log it
// embeds reaches it within a page, since a boring's log ends at or a little
// short of its depth; else, for a depth below 0 or more than a page's depth
// beyond the log's deepest row, as far as the log reaches (DeepestPagedDepth
// of `logs`, the copy as it is drawn), so that a depth typed 5000.00 for
// 30.00 neither draws empty frames nor adds pages down to it. Without a page
// depth only a depth below 0 is not drawn as it stands. A depth short of
// its log (more than kLogPastTheDepth above where the log reaches: 5.00
// typed for 30.00) is drawn as typed, its frames ending there while the log
// is drawn as it stands, and is told.
struct DrawnDepth {
    double depth = 0;         // as drawn (m)
    bool asTyped = true;      // false: not the depth typed, which is told
    bool shortOfLog = false;  // drawn as typed, the log running on below it
    double reach = 0;         // how far the log reaches (m)
};
DrawnDepth DrawnBoringDepth(const std::string& depthText, const SectionLogTables& logs,
                            int pageDepth);

// The rows of the copies on no page (%1: the file, when one is opened, and
// EmbeddedCopyFaults::rowsOnNoPage): they are not drawn.
inline constexpr int kMessageRowsOnNoPage = 62016;
// The depths not drawn as they stand (%1: the file, when one is opened, and
// EmbeddedCopyFaults::depthsNotDrawn): those borings end where their logs do.
inline constexpr int kMessageDepthsNotDrawn = 62017;
// The depths short of their logs (%1: the file, when one is opened, and
// EmbeddedCopyFaults::depthsShortOfLogs): the frames end at the depth, the
// log runs on below them.
inline constexpr int kMessageDepthsShortOfLogs = 62019;

struct EmbeddedCopyFaults {
    // In each copy, each table that could not take every row of it: one
    // line each, "柱状図 ROW 行目 「NO.」 NAME n 行 ( 上限 m 行 )".
    std::string rowsLeftOut;
    // In each copy, the first row of each table that is shallower than the
    // row before it: one line each, "柱状図 ROW 行目 「NO.」 NAME n 行目 (depth
    // < depth before)".
    std::string rowsOutOfOrder;
    // In each copy, each row that stands on no page (CopyRowsOnNoPage), one
    // line each, "柱状図 ROW 行目 「NO.」 NAME n 行目 (depth) ほかの行の最深
    // D m" or "... (depth) 深度が 0 より小さい".
    std::string rowsOnNoPage;
    // Each boring whose depth is not drawn as it stands (DrawnBoringDepth),
    // one line each, "柱状図 ROW 行目 「NO.」 項目 8 「text」 データの最深 D m".
    std::string depthsNotDrawn;
    // Each boring whose depth is short of its log (DrawnDepth::shortOfLog),
    // in the same words.
    std::string depthsShortOfLogs;
    // How deep each boring placed in the figure is drawn, by row of the
    // boring table (m); nothing for the other rows.
    std::vector<std::optional<double>> drawnDepths;
};

// The faults of the copies the boring blocks of a main work file (or of a
// section file split into one) embed, read as the drawing reads the blocks;
// ROW is the boring table's row and NO. the boring's name; the pages are
// `pageDepth` m deep. Each text is empty when there is nothing to tell.
EmbeddedCopyFaults FindEmbeddedCopyFaults(const std::vector<std::string>& mainLines,
                                          int pageDepth);

// What a new depth per page of the section (RuledDepthPerPage, `before` the
// one it had) changes in the rows of its copies on no page and in the depths
// as drawn: each of those messages whose lines change is told again, whole
// (without the file), so that no row leaves the drawing without a word when
// the scale command or the paper lowers the pages.
void TellCopiesAtANewDepthPerPage(SectionState& state, int before, MessageSink& sink);

// What the copy of a boring holds that takes no place (the values beyond
// reason, LeaveOutValuesBeyondReason, and the rows on no page) taken out of
// `logs`, so that the copy is what its drawing reads: each drawing of the
// boring and each of its messages reads it so. Returns the rows on no page.
std::vector<CopyRowOnNoPage> PrepareCopyForDrawing(SectionLogTables& logs, int logKind,
                                                   int pageDepth);
