#pragma once
// The legend notes dialog: the 12 legend records of the column headings in a
// transposed grid (one column per record, one row per line, the last row the
// line count). It edits a copy; OK writes the records into the table it was
// given and returns the marker of the record last chosen.

#include <QDialog>
#include <filesystem>
#include <string>

#include "kolv/layout/model/legendnotes.h"

class MessageSink;
class QComboBox;
class QLineEdit;
class QPushButton;
class QTableWidget;
class RecordTable;

class CLegendNoteDlg : public QDialog {
public:
    // `legend` gets its empty line counts filled at once and the records on OK.
    CLegendNoteDlg(RecordTable& legend, std::filesystem::path defaultsPath,
                   const std::filesystem::path& helpPath, int enterKeyMode, MessageSink& sink,
                   QWidget* parent = nullptr);

    // The marker of the record last chosen ("@A@3"); empty after Cancel.
    const std::string& Result() const { return result_; }

    void accept() override;
    void reject() override;
    // "標準の凡例" and "凡例のヘルプ".
    void LoadStandardLegend();
    void ShowLegendHelp();
    // The grid's click and double click (row 1..10, record 1..12).
    void OnCellClicked(int row, int record);
    void OnCellDoubleClicked(int row, int record);
    // A key in the cell edit; true when it was one of the edit's own keys.
    bool OnEditKey(int key);

    LegendNoteGrid& Grid() { return grid_; }
    QTableWidget* Table() const { return table_; }
    QLineEdit* CellEdit() const { return cellEdit_; }
    QLineEdit* MarkerEdit() const { return marker_; }
    QComboBox* HelpCombo() const { return help_; }

private:
    void Refresh();
    void PlaceCellEdit();
    void EndCellEdit();

    RecordTable& legend_;
    std::filesystem::path defaultsPath_;
    MessageSink& sink_;
    LegendNoteGrid grid_;
    std::string result_;
    QTableWidget* table_ = nullptr;
    QLineEdit* cellEdit_ = nullptr;
    QLineEdit* marker_ = nullptr;
    QComboBox* help_ = nullptr;
    QPushButton* helpButton_ = nullptr;
};
