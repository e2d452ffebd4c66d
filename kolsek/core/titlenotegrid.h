#pragma once
// The list of the title-notes editor: up to 50 short texts with their font
// No. and their place on the figure. The place is not typed: "追加" sets the
// mode in which the next click on the view places the note, "位置修正" the
// mode in which a note is dragged there; the list is brought up to date after
// each. OK stores the rows as notes 1.. and writes the title-note work file;
// Cancel reads that file again, undoing every change since.
//
// The notes are kept packed (note n is row n), so that a note added after a
// delete never takes the number of a note that is still in use.

#include <functional>

#include "listgrid/listgrideditor.h"
#include "kolsek/core/sectiontables.h"

namespace noteid {
inline constexpr int kText = 1026;  // combo
inline constexpr int kX = 1035;     // hidden
inline constexpr int kZ = 1036;     // hidden
inline constexpr int kFont = 1049;  // combo "1" / "2"
inline constexpr int kSpacer = 1050;
inline constexpr int kAdd = 1030;
inline constexpr int kCurrentNo = 1032;  // read-only
inline constexpr int kPosition = 1033;
inline constexpr int kRefresh = 1045;
inline constexpr int kUp = 1046;
inline constexpr int kDown = 1047;
inline constexpr int kDelete = 1031;
}  // namespace noteid

GridSpec TitleNoteGridSpec();

// The texts the note combo offers.
extern const char* const kTitleNotePhrases[7];

class TitleNoteGrid : public ListGridEditor {
public:
    TitleNoteGrid(SectionState& state, MessageSink& sink, PointerCounter& pointer);

    // Called after every change of the notes, so that the view repaints.
    void SetChangedNotice(std::function<void()> notice) { changed_ = std::move(notice); }

    // Packs the notes and takes them as the rows the next Load lists.
    void Reload();
    // Ends a placing or dragging mode: the list shows the notes again.
    void ListUpdate();
    int ListNotes();

    void OnControlClicked(int id) override;
    void OnCancel() override;

protected:
    void LoadRow(int row) override;
    void AfterLoad() override;
    void AfterShowRow(int row, int column) override;
    void SetCellFromEditor(int listRow, int listColumn, const std::string& text) override;
    bool CheckDepthCells() override { return true; }
    void StoreRowsInListOrder() override;

private:
    void OnAdd();
    void OnPosition();
    void OnDelete();
    void ShowCurrentNo();
    void Changed() {
        if (changed_) changed_();
    }

    SectionState& state_;
    RecordTable scratch_{'H', kTitleNoteCount, 5};
    std::function<void()> changed_;
};
