#pragma once
// The grid of the observation-notes dialog: up to 200 depth ranges, each with
// a multi-line note (lines joined by CR LF) and an underline flag, and a
// third field read from the file that no control shows and that is carried
// through unchanged.
//
// The note cell holds the whole note, so the list row is the row's copy of
// it: the note edit shows that text, and OK stores it. The note is edited only
// in its multi-line edit, never in the list. An empty table opens with one
// range per layer (from the previous bottom to the layer's bottom); like the
// "1" of an underline flag the file left out, that opening fill lives in the
// dialog until OK, so Cancel leaves the log exactly as it was.

#include <filesystem>
#include <string>

#include "listgrid/listgrideditor.h"
#include "logstore/recordtable.h"

struct LogTables;

namespace observationid {
inline constexpr int kTop = 1018;
inline constexpr int kBottom = 1019;
inline constexpr int kNote = 1020;       // multi-line
inline constexpr int kCarried = 1022;    // hidden, read-only: field 3
inline constexpr int kUnderline = 1033;
inline constexpr int kPhrases = 1173;
inline constexpr int kFullWidthCheck = 1182;
}  // namespace observationid

GridSpec ObservationNoteGridSpec();

// The rows of the observation table as the dialog opens them: a table
// without any observation is filled from the layer bottoms, and a present
// row without an underline value gets "1".
RecordTable ObservationRowsToEdit(const LogTables& tables);

// A note that ends in an empty line loses that last line end.
std::string TrimmedNote(const std::string& note);

// The report of the full-width check over the filled rows of `grid`: the
// first three notes that hold full-width letters or digits, then "  - -".
std::string ObservationFullWidthReport(const ListGridEditor& grid);

// Holds the rows being edited, so that they exist before the grid over them.
struct ObservationRowsHolder {
    explicit ObservationRowsHolder(const LogTables& tables) : rows(ObservationRowsToEdit(tables)) {}
    RecordTable rows;
};

class ObservationNoteGrid : private ObservationRowsHolder, public ListGridEditor {
public:
    // `kijMasterPath`: the phrase master; a missing one is reported (32790).
    ObservationNoteGrid(LogTables& tables, MessageSink& sink, PointerCounter& pointer,
                        std::filesystem::path kijMasterPath);

    void OnControlClicked(int id) override;
    void OnControlKillFocus(int id) override;
    void OnComboSelChange(int id, int index) override;
    void OnGridDblClk(int listRow, int listColumn) override;
    KeyAction PreTranslateKey(GridKey key, int focusedId) override;
    bool ValidateFields(int count, bool show) override;
    std::string NextDepthText(int row, int mode) const override;
    void OnOK() override;

protected:
    void LoadRow(int row) override;
    void AfterLoad() override;
    void ResetChecks() override;
    void ClearFields() override;
    void ShowExtraColumn(int row, int column) override;
    void ReadExtraFields() override;
    bool AutoDepthOn() const override { return true; }
    void BeforeEnterNextRow() override { UpdateRowFromFields(); }
    void StoreRow(int k, const std::vector<std::string>& cells,
                  const std::string& depthText) override;

private:
    RecordTable& table_;
    std::filesystem::path kijMasterPath_;
    bool trimNote_ = false;       // an add or overwrite trims the note
    bool formatBottom_ = false;   // an overwrite writes the bottom "%.2f"
};
