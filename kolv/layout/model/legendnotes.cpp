/*
 * Builds and reads the markers that headings use to refer to legend records, and runs the editing
 * of those records on a private copy. Texts pass from the table into cells_, through editText_
 * while a cell is being edited, and back into cells_ by Commit. Click rebuilds the marker from the
 * cells, so it has to follow a Commit to show the new text. The caller calls Store to bring the
 * cells back into a table.
 */
#include "kolv/layout/model/legendnotes.h"

#include "common/numtext.h"
#include "logstore/recordtable.h"
#include "logstore/stylefile.h"

namespace {

// One letter per record; the length has to match kLegendRecordCount, the bound LegendRecordName
// checks before it indexes.
constexpr char kLetters[] = "ABCDEFGHJKLM";

// The count field when it holds more than "@", else "@" and the last line.
std::string MarkerOf(int record, const std::string& count, int lastLine) {
    // A typed count wins over the real number of lines: with three lines and a count of "@5"
    // record 1 gives "@A@5", with a bare "@" it gives "@A@3".
    return LegendRecordName(record) + (count.size() > 1 ? count : "@" + FormatInt(lastLine));
}

}  // namespace

std::string LegendRecordName(int record) {
    if (record < 1 || record > kLegendRecordCount) return std::string();
    return std::string("@") + kLetters[record - 1];
}

int LastLegendLine(const RecordTable& legend, int record) {
    for (int line = kLegendTextLines; line >= 1; --line)
        if (!legend.At(record, line).empty()) return line;
    return 0;
}

void FillLegendLineCounts(RecordTable& legend) {
    for (int j = 1; j <= kLegendRecordCount; ++j) {
        std::string& count = legend.At(j, kLegendCountField);
        // A record without text gets "@0". That is two bytes long, so it counts as filled from
        // then on and does not follow lines typed later.
        if (count.size() <= 1) count = "@" + FormatInt(LastLegendLine(legend, j));
    }
}

std::string LegendMarker(const RecordTable& legend, int record) {
    return MarkerOf(record, legend.At(record, kLegendCountField), LastLegendLine(legend, record));
}

int MarkerLineCount(const std::string& marker) {
    const size_t first = marker.find('@');
    if (first == std::string::npos) return 0;
    const size_t second = marker.find('@', first + 1);
    if (second == std::string::npos) return 0;
    return AtoI(marker.substr(second + 1));
}

LegendNoteGrid::LegendNoteGrid(RecordTable& legend) {
    // Has to come before the copy, so that row 10 takes over the filled counts.
    FillLegendLineCounts(legend);
    for (int row = 1; row <= kRows; ++row)
        for (int j = 1; j <= kLegendRecordCount; ++j) cells_[row - 1][j - 1] = legend.At(j, row);
}

// Does not check its arguments; the public methods that take a position test it before they call
// this.
const std::string& LegendNoteGrid::Cell(int row, int record) const {
    return cells_[row - 1][record - 1];
}

void LegendNoteGrid::Click(int row, int record) {
    if (row < 1 || row > kRows || record < 1 || record > kLegendRecordCount) return;
    currentRecord_ = record;
    currentLine_ = row;
    int last = 0;
    // Searches the cells rather than the table, which does not hold the edits yet.
    for (int line = kLegendTextLines; line >= 1 && last == 0; --line)
        if (!Cell(line, record).empty()) last = line;
    marker_ = MarkerOf(record, Cell(kRows, record), last);
}

void LegendNoteGrid::BeginEdit(int row, int record) {
    if (row < 1 || row > kRows || record < 1 || record > kLegendRecordCount) return;
    // MoveEditTo overwrites editText_, so a running edit is saved first. A position outside the
    // grid returns above and leaves that edit running.
    if (editing_) Commit();
    modified_ = true;
    MoveEditTo(row, record);
}

void LegendNoteGrid::MoveEditTo(int row, int record) {
    editing_ = true;
    editRow_ = row;
    editRecord_ = record;
    editText_ = Cell(row, record);
    Click(row, record);
}

void LegendNoteGrid::Commit() {
    if (editing_) cells_[editRow_ - 1][editRecord_ - 1] = editText_;
}

void LegendNoteGrid::EditNext() {
    if (!editing_) return;
    Commit();
    if (editRow_ < kRows) {
        MoveEditTo(editRow_ + 1, editRecord_);
    } else if (editRecord_ < kLegendRecordCount) {
        MoveEditTo(1, editRecord_ + 1);
    } else {
        editing_ = false;
        // The edit stays on the last cell; clicking it again rebuilds the marker from the text
        // just committed.
        Click(editRow_, editRecord_);
    }
}

void LegendNoteGrid::EditPrevious() {
    if (!editing_) return;
    Commit();
    if (editRow_ > 1) {
        MoveEditTo(editRow_ - 1, editRecord_);
    } else {
        editing_ = false;
        Click(editRow_, editRecord_);
    }
}

void LegendNoteGrid::EndEdit() {
    if (!editing_) return;
    Commit();
    editing_ = false;
    // The marker follows what was just typed into the record.
    Click(editRow_, editRecord_);
}

bool LegendNoteGrid::LoadStandard(const std::filesystem::path& path) {
    RecordTable table('t', kLegendRecordCount, kLegendCountField);
    // The table starts with the present cells, so records the defaults do not fill come back
    // unchanged.
    Store(table);
    if (!LoadLegendDefaults(path, table)) return false;
    for (int row = 1; row <= kRows; ++row)
        for (int j = 1; j <= kLegendRecordCount; ++j) cells_[row - 1][j - 1] = table.At(j, row);
    return true;
}

LegendNoteGrid::OkResult LegendNoteGrid::OnOK() {
    if (editing_) {
        EndEdit();
        return OkResult::StillEditing;
    }
    if (currentRecord_ >= 1) {
        bool hasText = false;
        for (int line = 1; line <= kLegendTextLines; ++line)
            hasText = hasText || !Cell(line, currentRecord_).empty();
        // A record that was empty at opening carries "@0", so after text is typed its marker can
        // read "@A@0", and this asks. Just the current record is looked at.
        if (hasText && MarkerLineCount(marker_) <= 0) return OkResult::AskZeroLines;
    }
    return OkResult::Close;
}

void LegendNoteGrid::Store(RecordTable& legend) const {
    for (int row = 1; row <= kRows; ++row)
        for (int j = 1; j <= kLegendRecordCount; ++j) legend.At(j, row) = cells_[row - 1][j - 1];
}

bool LegendNoteGrid::CancelNeedsQuestion() const {
    if (!modified_) return false;
    for (const auto& row : cells_)
        for (const std::string& cell : row)
            if (!cell.empty()) return true;
    return false;
}
