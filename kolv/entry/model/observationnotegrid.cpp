/*
 * Edits depth ranges with notes on a copy of the observation table and writes that copy back only
 * when the dialog closes with Ok. ObservationRowsToEdit makes the copy, LoadRow puts it into the
 * list and StoreRow takes the list texts back. The note and the underline flag have no field id in
 * the spec, so they travel through ShowExtraColumn and ReadExtraFields instead. Table rows, table
 * fields and State().fieldText count from 1, list rows and columns from 0, which explains the many
 * offsets of one.
 */
#include "kolv/entry/model/observationnotegrid.h"

#include "common/messagesink.h"
#include "common/numtext.h"
#include "common/text.h"
#include "kolv/layout/model/fullwidthcheck.h"
#include "logstore/logtables.h"
#include "logstore/phrasemaster.h"
#include "resources/descriptivetexts.h"

namespace {

constexpr int kRows = 200;
constexpr int kMsgEditInTheBox = 134;
constexpr int kMsgNoData = 903;
constexpr int kReportedHits = 3;

// List columns (0-based).
constexpr int kTopColumn = 0;
constexpr int kBottomColumn = 1;
// From here on the list order leaves the table order: columns 2, 3 and 4 show table fields 4, 5
// and 3. LoadRow and StoreRow must agree on this mapping.
constexpr int kNoteColumn = 2;
constexpr int kUnderlineColumn = 3;
constexpr int kCarriedColumn = 4;

}  // namespace

GridSpec ObservationNoteGridSpec() {
    GridSpec gridSpec;
    gridSpec.storeKeepsThreeDecimals = true;
    gridSpec.maxRows = kRows;
    const char* const* h = kObservationNoteHeaders;
    gridSpec.columns = {{h[0], 48}, {h[1], 48}, {h[2], 200}, {h[3], 38}, {h[4], 8}};
    gridSpec.fields = {{1, observationid::kTop},
                       {1, observationid::kBottom},
                       {0, 0},  // the note: its edit is filled from the row, not the cell walk
                       {1, 0},  // the underline check
                       {0, observationid::kCarried}};
    gridSpec.columns[0].widest = kWidestKeptDepth;
    gridSpec.columns[1].widest = kWidestKeptDepth;
    gridSpec.columns[kUnderlineColumn].widest = kWidestFlag;
    // The note is read and typed in its own box; the list shows its start and
    // keeps the underline, a stop of the cell walk, in sight.
    gridSpec.columns[kNoteColumn].fitsTexts = false;
    gridSpec.keyCols = 4;  // the carried column is never part of the cell walk
    gridSpec.nFields = 5;
    gridSpec.storeFields = 5;
    gridSpec.proposesDepth = true;
    gridSpec.afterDepthFieldId = observationid::kBottom;
    return gridSpec;
}

RecordTable ObservationRowsToEdit(const LogTables& tables) {
    RecordTable rows = tables.ObservationTable;
    const RecordTable& layers = tables.LayerTable;
    // Only a table without observations is filled: a first row whose top is
    // no number is kept as it was read, with every row after it.
    bool empty = true;
    // Every field of the 200 rows is looked at until one holds text, so a single row with nothing
    // but a note already prevents the fill.
    for (int r = 1; r <= kRows && empty; ++r) {
        for (int f = 1; f <= rows.FieldCount() && empty; ++f) empty = rows.At(r, f).empty();
    }
    if (empty) {
        // Each layer bottom closes one range and opens the next: bottoms 1.20 and 3.50 give 0.0 to
        // 1.20 and 1.20 to 3.50. The fill ends at the first layer whose bottom is no number.
        std::string previous = "0.0";
        for (int k = 1; k <= kRows && StartsWithNumber(layers.At(k, 1)); ++k) {
            rows.At(k, 1) = previous;
            rows.At(k, 2) = layers.At(k, 1);
            rows.At(k, 5) = "1";
            previous = layers.At(k, 1);
        }
    }
    for (int r = 1; r <= kRows; ++r) {
        // A row whose top is no number gets no flag, and an explicit "0" is kept because it starts
        // like a number.
        if (StartsWithNumber(rows.At(r, 1)) && !StartsWithNumber(rows.At(r, 5))) rows.At(r, 5) = "1";
    }
    return rows;
}

// Takes off one line end per call: a text followed by two line ends keeps one, and a text followed
// by a single one is returned unchanged.
std::string TrimmedNote(const std::string& note) {
    const std::string twoEnds = "\r\n\r\n";
    // The size test comes first because size() - 4 would wrap round on a shorter note.
    if (note.size() >= twoEnds.size() && note.compare(note.size() - 4, 4, twoEnds) == 0) {
        return note.substr(0, note.size() - 2);
    }
    return note;
}

std::string ObservationFullWidthReport(const ListGridEditor& grid) {
    const ObservationNoteTexts& t = kObservationNoteTexts;
    std::string report = t.reportHead;
    int hits = 0;
    const int n = grid.CountFilledRows();
    for (int row = 0; row < n; ++row) {
        // A multi-line note has to fit into one line of the report, so its line ends are shown as
        // "/".
        const std::string oneLine = ReplaceAll(grid.Cell(row, kNoteColumn), kLineEnd, "/");
        if (!HasFullWidthAlnum(oneLine)) continue;
        ++hits;
        if (hits == 1) report += std::string(t.reportFound) + kLineEnd;
        // The fourth hit only adds the line that says there are more and ends the search; its own
        // text is not listed.
        if (hits > kReportedHits) {
            report += std::string(t.reportMore) + kLineEnd;
            break;
        }
        // At most 30 bytes of the note, never half a character.
        std::string head;
        MbcsMid(head, oneLine, 1, 30);
        report += StrPrintf(t.reportLine, grid.Cell(row, kTopColumn).c_str(),
                            grid.Cell(row, kBottomColumn).c_str(), head.c_str());
        report += kLineEnd;
    }
    if (hits == 0) report += t.reportNone;
    return report;
}

// ObservationRowsHolder is the first base, so `rows` is already filled when ListGridEditor
// receives it. The editor therefore works on the copy, while table_ refers to the log's own table
// for OnOK.
ObservationNoteGrid::ObservationNoteGrid(LogTables& tables, MessageSink& sink,
                                         PointerCounter& pointer,
                                         std::filesystem::path kijMasterPath)
    : ObservationRowsHolder(tables),
      ListGridEditor(ObservationNoteGridSpec(), rows, sink, pointer),
      table_(tables.ObservationTable),
      kijMasterPath_(std::move(kijMasterPath)) {}

// `row` counts from 1 as in the table, hence row - 1 for the list.
void ObservationNoteGrid::LoadRow(int row) {
    const RecordTable& from = Table();
    PutListCell(List(), row - 1, kTopColumn, from.At(row, 1), Sink());
    SetListCellText(List(), row - 1, kBottomColumn, from.At(row, 2));
    SetListCellText(List(), row - 1, kNoteColumn, from.At(row, 4));
    SetListCellText(List(), row - 1, kUnderlineColumn, from.At(row, 5));
    SetListCellText(List(), row - 1, kCarriedColumn, from.At(row, 3));
}

void ObservationNoteGrid::AfterLoad() {
    ResetChecks();
    Form().hidden[observationid::kCarried] = true;
    Form().entries[observationid::kPhrases] = PhraseListEntries(kijMasterPath_, 1, &Sink());
}

// A new range starts underlined, the same default that ObservationRowsToEdit gives a row without a
// flag.
void ObservationNoteGrid::ResetChecks() { Form().SetChecked(observationid::kUnderline, 1); }

// The note edit is not among the fields of the spec, so it is emptied here in addition to what the
// base clears.
void ObservationNoteGrid::ClearFields() {
    ListGridEditor::ClearFields();
    Form().SetText(observationid::kNote, std::string());
}

// Row and column count from 1 here, so the note arrives as column 3 and the underline flag as
// column 4.
void ObservationNoteGrid::ShowExtraColumn(int row, int column) {
    if (column == kNoteColumn + 1) {
        Form().SetText(observationid::kNote, Cell(row - 1, kNoteColumn));
    } else if (column == kUnderlineColumn + 1) {
        const std::string& flag = Cell(row - 1, kUnderlineColumn);
        // A flag that is no number counts as set: "" and "1" check the box, "0" and "-1" clear it.
        Form().SetChecked(observationid::kUnderline, !StartsWithNumber(flag) || AtoI(flag) > 0 ? 1 : 0);
    }
}

// Completes State().fieldText with what the cell walk does not read. The note is trimmed and the
// bottom formatted only while OnControlClicked has raised the matching flag, so any other read
// takes the texts as typed.
void ObservationNoteGrid::ReadExtraFields() {
    std::vector<std::string>& text = State().fieldText;
    text[kNoteColumn + 1] = Form().Text(observationid::kNote);
    if (trimNote_) text[kNoteColumn + 1] = TrimmedNote(text[kNoteColumn + 1]);
    text[kUnderlineColumn + 1] = FormatInt(Form().Checked(observationid::kUnderline));
    // An empty bottom has to stay empty, since ValidateFields recognises a missing bottom by its
    // text.
    if (formatBottom_ && StartsWithNumber(text[kBottomColumn + 1])) {
        text[kBottomColumn + 1] = DepthText2(text[kBottomColumn + 1]);
    }
}

// The base checks run first. The bottom is judged from State().fieldText, so the fields must have
// been read before; with `show` false a refusal stays silent.
bool ObservationNoteGrid::ValidateFields(int count, bool show) {
    if (!ListGridEditor::ValidateFields(count, show)) return false;
    // A range without a bottom would be stored ending at 0.00, and the sheet
    // ends the column at the first row without both depths.
    if (!StartsWithNumber(State().fieldText[kBottomColumn + 1])) {
        if (show) Sink().Show(kMsgNoData);
        return false;
    }
    return true;
}

// The bottom of the row before `row`: after an add the range just added, in a
// cell edit the row that is current when the edit opens.
std::string ObservationNoteGrid::NextDepthText(int row, int mode) const {
    // `row` counts from 1, so for row 3 the bottom comes from list row 1, the second range. The
    // first row has nothing before it and gets no proposal.
    if (mode != 1 || row - 1 < 1) return std::string();
    return Cell(row - 2, kBottomColumn);
}

void ObservationNoteGrid::OnControlClicked(int id) {
    switch (id) {
        case gridid::kAdd:
            // The flags reach ReadExtraFields through members, so they are raised just for the
            // base call and lowered right after it. An add trims the note; an overwrite also
            // formats the bottom.
            trimNote_ = true;
            ListGridEditor::OnControlClicked(id);
            trimNote_ = false;
            return;
        case gridid::kOverwrite:
            trimNote_ = true;
            formatBottom_ = true;
            ListGridEditor::OnControlClicked(id);
            trimNote_ = false;
            formatBottom_ = false;
            return;
        case observationid::kUnderline:
            OnOptionCheck();
            return;
        case observationid::kFullWidthCheck:
            Sink().ShowText(ObservationFullWidthReport(*this));
            return;
        default:
            ListGridEditor::OnControlClicked(id);
    }
}

// Leaving the note takes the same path as a click on the underline check, as neither is an
// ordinary field of the cell walk.
void ObservationNoteGrid::OnControlKillFocus(int id) {
    if (id == observationid::kNote) {
        OnOptionCheck();
        return;
    }
    ListGridEditor::OnControlKillFocus(id);
}

// The phrase goes to the end of the note with its own line end, so "A" and then "B" picked in turn
// stand on two lines. An index outside the list, such as -1 for no selection, changes nothing.
void ObservationNoteGrid::OnComboSelChange(int id, int index) {
    if (id != observationid::kPhrases) return;
    const std::vector<std::string>& phrases = Form().entries[id];
    if (index < 0 || index >= static_cast<int>(phrases.size())) return;
    Form().SetText(observationid::kNote,
                   Form().Text(observationid::kNote) + phrases[index] + kLineEnd);
    Form().SetText(observationid::kPhrases, std::string());
    OnOptionCheck();
}

// Cells of the note column only point the user to the note box, and the carried column does not
// react, which keeps its value unchanged.
void ObservationNoteGrid::OnGridDblClk(int listRow, int listColumn) {
    if (listRow >= 0 && listColumn == kNoteColumn) {
        Sink().Show(kMsgEditInTheBox);
        return;
    }
    if (listRow >= 0 && listColumn == kCarriedColumn) return;
    ListGridEditor::OnGridDblClk(listRow, listColumn);
}

// While a cell is being edited in the list, Enter belongs to that edit and goes to the base even
// if the note is named as focused.
KeyAction ObservationNoteGrid::PreTranslateKey(GridKey key, int focusedId) {
    // In the note, Enter starts a new line whatever the Enter-key option says.
    if (State().editing != 1 && key == GridKey::Enter && focusedId == observationid::kNote) {
        return KeyAction::PassOn;
    }
    return ListGridEditor::PreTranslateKey(key, focusedId);
}

// The reverse of LoadRow, with k counting from 1. It writes into the dialog's copy, not into the
// log.
void ObservationNoteGrid::StoreRow(int k, const std::vector<std::string>& cells,
                                   const std::string& depthText) {
    RecordTable& rows = Table();
    rows.At(k, 1) = depthText;
    rows.At(k, 2) = DepthText2(cells[kBottomColumn]);
    rows.At(k, 3) = cells[kCarriedColumn];
    rows.At(k, 4) = cells[kNoteColumn];
    rows.At(k, 5) = cells[kUnderlineColumn];
}

void ObservationNoteGrid::OnOK() {
    ListGridEditor::OnOK();
    // A refused OK leaves the close result different from Ok, and the log's table then stays
    // untouched.
    if (CloseResult() == GridClose::Ok) table_ = rows;
}
