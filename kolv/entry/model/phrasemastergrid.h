#pragma once
// The grid of the phrase master editor: one master (category 1..26) at a time
// in a list of 250 rows, edited in place only (no field controls in sight, no
// add or overwrite), rows kept in list order, with insert, delete and move.
// The editor writes the master file itself: on Save, on OK when modified, and
// on Yes to the question when another category is chosen.

#include <array>
#include <filesystem>
#include <string>

#include "listgrid/listgrideditor.h"
#include "logstore/phrasemaster.h"
#include "logstore/recordtable.h"

namespace phraseid {
inline constexpr int kPath = 1116;
inline constexpr int kStatus = 1081;
inline constexpr int kSave = 1167;
inline constexpr int kInsert = 1165;
inline constexpr int kMoveUp = 1171;
inline constexpr int kMoveDown = 1172;
inline constexpr int kNote1518 = 1082;  // the note of categories 15 and 18
inline constexpr int kNote26 = 1132;    // the note of category 26
}  // namespace phraseid

GridSpec PhraseMasterGridSpec();

class PhraseMasterGrid : public ListGridEditor {
public:
    // `paths`: the master of each category, [0] for category 1.
    PhraseMasterGrid(std::array<std::filesystem::path, 26> paths, MessageSink& sink,
                     PointerCounter& pointer);

    // Opening: category 1 loaded, status " ", notes hidden.
    void Open(const GridOptions& options);
    // Returns the number of phrases read; 0 for a category outside 1..26.
    int LoadPhraseMaster(int category);
    // Writes the grid into the current category's master; false, with the
    // file named in a message, when it cannot be written (the modified flag
    // then stays set).
    bool SavePhraseMaster();
    void SwitchPhraseCategory(int category);
    void OnInsertRow();
    void OnDeleteRowQuestioned();
    void OnMoveRowUp();
    void OnMoveRowDown();

    int Category() const { return category_; }
    bool Modified() const { return State().modified == 1; }

    void OnControlClicked(int id) override;
    void OnCancel() override;

    // The delete question is asked once per program run.
    static void ResetDeleteQuestionForTests() { deleteConfirmed_ = false; }

protected:
    // OK saves a modified master first; a failed save keeps the dialog open.
    bool CheckDepthCells() override;
    void OnCellEditPlaced() override;
    void StoreRowsInListOrder() override;

private:
    void SelectFirstEmptyRow(int phrases);

    std::array<std::filesystem::path, 26> paths_;
    RecordTable scratch_{'?', 250, 2};  // never filled: the list starts with 250 empty rows
    int category_ = 0;
    static bool deleteConfirmed_;
};
