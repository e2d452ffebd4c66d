#pragma once
// The legend records of the column headings: up to 12 records of 9 text
// lines and a line count "@n". A heading text refers to record j by its
// marker: "@", the record's letter, "@" and the number of lines ("@A@3").

#include <filesystem>
#include <string>

class RecordTable;

inline constexpr int kLegendRecordCount = 12;
inline constexpr int kLegendTextLines = 9;
inline constexpr int kLegendCountField = 10;

// "@A" .. "@H" for records 1..8, "@J" .. "@M" for 9..12 (no I).
std::string LegendRecordName(int record);

// The number of the last non-empty line 1..9 of record `record` (0 when none).
int LastLegendLine(const RecordTable& legend, int record);

// Opening: a count field of at most one byte becomes "@" and the last
// non-empty line's number, in the table itself.
void FillLegendLineCounts(RecordTable& legend);

// The marker of a record: its name and its count field when that is longer
// than one byte, else "@" and the last non-empty line.
std::string LegendMarker(const RecordTable& legend, int record);

// The line count of a marker: the number after the second "@" ("@A@3" gives 3).
int MarkerLineCount(const std::string& marker);

// The legend notes dialog without its window. The grid is transposed: one
// column per record (1..12) and one row per field (lines 1..9, row 10 the
// line count). The dialog edits a copy of the records; the caller's table
// gets them only when the dialog closes with OK.
class LegendNoteGrid {
public:
    // Opening: the empty line counts of `legend` are filled in the table
    // itself (FillLegendLineCounts), then the cells are copied.
    explicit LegendNoteGrid(RecordTable& legend);

    static constexpr int kRows = 10;

    // Row 1..10, record 1..12.
    const std::string& Cell(int row, int record) const;

    // A click on a cell: its column becomes the current record, its row the
    // current line, and the marker shows that record.
    void Click(int row, int record);
    int CurrentRecord() const { return currentRecord_; }
    int CurrentLine() const { return currentLine_; }
    // The marker of the current record ("@A@3"); empty before the first click.
    const std::string& Marker() const { return marker_; }

    // In-place editing. A double click starts an edit on the cell (and makes
    // it current); the dialog counts as modified from then on.
    void BeginEdit(int row, int record);
    bool Editing() const { return editing_; }
    int EditRow() const { return editRow_; }
    int EditRecord() const { return editRecord_; }
    const std::string& EditText() const { return editText_; }
    void SetEditText(std::string text) { editText_ = std::move(text); }
    // Enter or Down: the text goes into the cell and the edit moves to the
    // next row; after row 10 to row 1 of the next record (made current);
    // after the last cell the edit ends.
    void EditNext();
    // Up: the text goes into the cell; the previous row, or the end of the
    // edit at row 1.
    void EditPrevious();
    // Tab, Esc or the edit losing the focus: the text goes in, the edit ends.
    void EndEdit();

    // "標準の凡例": records 1..6 from the legend defaults file (ClmObh.mst).
    // False when the file cannot be read (nothing changes).
    bool LoadStandard(const std::filesystem::path& path);

    enum class OkResult { StillEditing, AskZeroLines, Close };
    // OK: during an edit the edit ends and the dialog stays. Otherwise, when
    // the current record has text but its marker shows no lines, the user is
    // to be asked (AskZeroLines); else Close.
    OkResult OnOK();
    // Writes every cell into `legend` (all 12 x 10, empty ones too).
    void Store(RecordTable& legend) const;
    // Cancel asks first (131) when a cell edit has begun and any cell holds text.
    bool CancelNeedsQuestion() const;

private:
    void Commit();
    void MoveEditTo(int row, int record);

    std::string cells_[kRows][kLegendRecordCount];
    int currentRecord_ = 0;
    int currentLine_ = 1;
    std::string marker_;
    bool modified_ = false;
    bool editing_ = false;
    int editRow_ = 0;
    int editRecord_ = 0;
    std::string editText_;
};
