/*
 * Edits the title notes of the section in a list whose row r (from 0) stands for Notes[r + 1].
 * Reload packs the notes and fills the scratch table, from which LoadRow fills the list. A
 * complete cell edit then goes straight into Notes, while adding and moving only set
 * MouseEditMode, and ListUpdate later brings the changed Notes into the list. Adding, positioning,
 * deleting and storing therefore call ListUpdate first. Storing rebuilds Notes from the list and
 * writes the work file; cancelling reads that file back.
 */
#include "kolsek/core/titlenotegrid.h"

#include <algorithm>
#include <cmath>

#include "common/messagesink.h"
#include "common/numtext.h"
#include "common/text.h"
#include "common/textfile.h"
#include "kolsek/core/placementgrid.h"
#include "kolsek/core/sectionediting.h"
#include "kolsek/core/sectionfile.h"
#include "logstore/logtables.h"

namespace {

// Tolerance for coordinates parsed from cell text, far below the 0.01 step in which ListNotes
// writes them.
constexpr double kSameCoordinate = 0.000001;
constexpr const char* kSameData = "同じデータがあります";

bool IsListed(const TitleNote& note) { return !note.text.empty() && note.x > kEmptyCoordinateLimit; }

// A font No. other than "2" is "1".
std::string FontNo(const std::string& text) { return text == "2" ? "2" : "1"; }

bool HasDigit(const std::string& text) {
    return std::any_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// Listed notes first, in their order; the others emptied after them.
void PackNotes(std::array<TitleNote, kTitleNoteCount + 1>& notes) {
    // Notes 1 and 3 in use become 1 and 2. Without this the list rows, which have no gaps, would
    // no longer match the note numbers.
    std::vector<TitleNote> listed;
    for (int n = 1; n <= kTitleNoteCount; ++n) {
        if (IsListed(notes[n])) listed.push_back(notes[n]);
    }
    for (int n = 1; n <= kTitleNoteCount; ++n) {
        if (n <= static_cast<int>(listed.size())) {
            notes[n] = listed[n - 1];
        } else {
            notes[n].x = notes[n].y = kEmptyCoordinate;
            notes[n].text.clear();
        }
    }
}

}  // namespace

// AfterLoad offers these as ready entries of the text field.
const char* const kTitleNotePhrases[7] = {"断面図", "推定断面図", "横断図", "断　面　図",
                                          "縮尺",   "Ｖ＝",       "Ｈ＝"};

GridSpec TitleNoteGridSpec() {
    GridSpec gridSpec;
    gridSpec.maxRows = kTitleNoteCount;
    gridSpec.columns = {{"記事", 120}, {"X m", 46}, {"Z m", 46}, {"Font", 38}, {"", 6}};
    // X is ten times the distance along the section, Z the negated
    // elevation; a note further left or higher up than the empty mark is
    // not listed.
    const std::string lowest = FormatFixed(kEmptyCoordinateLimit, 2);
    gridSpec.columns[1].widest = FormatFixed(10 * kMaxPlacementDistance, 2) + "\n" + lowest;
    gridSpec.columns[2].widest = lowest;
    gridSpec.columns[3].widest = WidestOf({"1", "2"});
    gridSpec.fields = {{1, noteid::kText}, {1, noteid::kX}, {1, noteid::kZ}, {1, noteid::kFont},
                       {2, noteid::kSpacer}};
    gridSpec.keyCols = 5;
    gridSpec.nFields = 5;
    gridSpec.storeFields = 5;
    gridSpec.depthFieldId = noteid::kText;
    gridSpec.hasFieldButtons = false;
    gridSpec.scrollsToLastRow = false;
    gridSpec.storeOrder = StoreOrder::ListOrder;
    return gridSpec;
}

TitleNoteGrid::TitleNoteGrid(SectionState& state, MessageSink& sink, PointerCounter& pointer)
    : ListGridEditor(TitleNoteGridSpec(), scratch_, sink, pointer), state_(state) {
    // Opening the editor already repacks state_.Notes, before anything is edited.
    Reload();
}

// Rewrites the 50 rows from Notes, blanking those after the last listed note, and returns how many
// notes were listed. A cell that cannot be put ends it early, with the count of the rows completed
// so far.
int TitleNoteGrid::ListNotes() {
    List().DeleteAllItems();
    int count = 0;
    for (int n = 1; n <= kTitleNoteCount; ++n) {
        const TitleNote& note = state_.Notes[n];
        if (!IsListed(note)) continue;
        const std::string cells[5] = {note.text, FormatFixed(note.x, 2), FormatFixed(note.y, 2),
                                      note.fontNo, std::string()};
        for (int c = 0; c < 5; ++c) {
            if (!PutListCell(List(), count, c, cells[c], Sink())) return count;
        }
        ++count;
    }
    for (int row = count; row < kTitleNoteCount; ++row) {
        for (int c = 0; c < 5; ++c) {
            if (!PutListCell(List(), row, c, std::string(), Sink())) return count;
        }
    }
    return count;
}

void TitleNoteGrid::ShowCurrentNo() { Form().SetText(noteid::kCurrentNo, FormatInt(state_.CurrentNoteNo)); }

void TitleNoteGrid::Reload() {
    // Packing comes first because the loop below stops at the first unlisted note.
    PackNotes(state_.Notes);
    scratch_.Clear();
    for (int n = 1; n <= kTitleNoteCount && IsListed(state_.Notes[n]); ++n) {
        const TitleNote& note = state_.Notes[n];
        scratch_.At(n, 1) = FormatFixed(note.x, 2);
        scratch_.At(n, 2) = note.text;
        scratch_.At(n, 3) = FormatFixed(note.y, 2);
        scratch_.At(n, 4) = note.fontNo;
    }
}

void TitleNoteGrid::LoadRow(int row) {
    // The scratch table holds x in field 1 and the text in field 2, the list the other way round.
    // Its rows count from 1, the list's from 0.
    const std::string cells[5] = {scratch_.At(row, 2), scratch_.At(row, 1), scratch_.At(row, 3),
                                  scratch_.At(row, 4), std::string()};
    for (int c = 0; c < 5; ++c) {
        if (!PutListCell(List(), row - 1, c, cells[c], Sink())) return;
    }
}

void TitleNoteGrid::AfterLoad() {
    const int count = LastFilled();
    Form().entries[noteid::kText].assign(std::begin(kTitleNotePhrases), std::end(kTitleNotePhrases));
    Form().entries[noteid::kFont] = {"1", "2"};
    Form().hidden[noteid::kX] = Form().hidden[noteid::kZ] = Form().hidden[noteid::kSpacer] = true;
    // The next free number: 3 notes give 4, and a full table stays at 50.
    state_.CurrentNoteNo = std::min(count + 1, kTitleNoteCount);
    ShowCurrentNo();
}

// Brings the result of a click on the section into the list and ends the mode. In modes other than
// placing and moving a note it does nothing, so a second call in a row has no effect.
void TitleNoteGrid::ListUpdate() {
    const int mode = state_.MouseEditMode;
    if (mode == editmode::kPlaceNote) {
        // A row chosen before the note was placed stays chosen.
        const int selected = GetSelectedListRow(List());
        PackNotes(state_.Notes);
        const int count = ListNotes();
        if (selected >= 0 && selected < count) List().SetSelected(selected, true);
        if (count >= kTitleNoteCount) {
            Sink().Show(4001);
            state_.CurrentNoteNo = kTitleNoteCount;
        } else {
            state_.CurrentNoteNo = count + 1;
        }
        ShowCurrentNo();
        ClearFields();
        Changed();
        state_.MouseEditMode = editmode::kNone;
    } else if (mode == editmode::kMoveNote) {
        // Counted before ListNotes rewrites the rows, as the old count is lost afterwards. A move
        // must neither add notes nor leave none, else message 4014 is shown.
        const int before = CountFilledRows();
        const int count = ListNotes();
        if (count >= 1 && count <= before) {
            ClearFields();
            Changed();
        } else {
            Sink().Show(4014);
        }
        state_.MouseEditMode = editmode::kNone;
    }
}

void TitleNoteGrid::AfterShowRow(int row, int) {
    state_.CurrentNoteNo = row;
    ShowCurrentNo();
}

void TitleNoteGrid::SetCellFromEditor(int listRow, int listColumn, const std::string& text) {
    // The base writes the cell first, so the checks below see the whole row with the new text.
    ListGridEditor::SetCellFromEditor(listRow, listColumn, text);
    const std::string noteText = Cell(listRow, 0);
    const std::string x = Cell(listRow, 1);
    const std::string z = Cell(listRow, 2);
    const std::string font = Cell(listRow, 3);
    // Only a complete row reaches Notes; until then the edit stays in the list. HasDigit keeps a
    // cell such as "-" from passing as a coordinate.
    const bool accepted = !noteText.empty() && HasDigit(x) && HasDigit(z) &&
                          AtoF(x) >= kEmptyCoordinateLimit && AtoF(z) >= kEmptyCoordinateLimit &&
                          AtoI(font) >= 1;
    if (!accepted) return;
    TitleNote& note = state_.Notes[listRow + 1];
    note.text = noteText;
    note.x = AtoF(x);
    note.y = AtoF(z);
    note.fontNo = FontNo(font);
    // A font No. such as 3 is accepted but stored as 1, so the cell is rewritten to show what the
    // note got.
    SetListCellText(List(), listRow, 3, note.fontNo);
    Changed();
    state_.MouseEditMode = editmode::kNone;
}

void TitleNoteGrid::OnAdd() {
    // Takes in a note placed since the last call before the mode is set anew; otherwise its row
    // would be missing from the count.
    ListUpdate();
    const int filled = CountFilledRows();
    // Every note is in use: a placed note would overwrite the last one.
    if (filled >= kTitleNoteCount) {
        Sink().Show(4001);
        state_.MouseEditMode = editmode::kNone;
        return;
    }
    // A current number that already belongs to a filled row moves on to the next free one: with 3
    // rows filled, 2 becomes 4.
    if (filled >= state_.CurrentNoteNo) {
        state_.CurrentNoteNo = std::min(filled + 1, kTitleNoteCount);
        ShowCurrentNo();
    }
    const std::string text = Form().Text(noteid::kText);
    if (text.empty()) {
        Sink().Show(4008);
        state_.MouseEditMode = editmode::kNone;
        return;
    }
    // No note is made here: text and font wait in the state for the click on the section that
    // places it.
    state_.MouseEditMode = editmode::kPlaceNote;
    state_.CurrentNoteText = text;
    state_.CurrentNoteFont = FontNo(Form().Text(noteid::kFont));
    Changed();
}

void TitleNoteGrid::OnPosition() {
    ListUpdate();
    state_.CurrentNoteNo = 1;
    ShowCurrentNo();
    state_.MouseEditMode = editmode::kMoveNote;
    Changed();
}

void TitleNoteGrid::OnDelete() {
    ListUpdate();
    const int sel = GetSelectedListRow(List());
    if (sel < 0) return;
    const std::string text = Cell(sel, 0);
    if (!text.empty() && !state_.NoteDeleteConfirmed) {
        const std::string question = StrPrintf("(%d) %.80s 削除します", sel + 1, text.c_str());
        if (Sink().ShowText(question, MessageButtons::YesNo) != MessageAnswer::Yes) return;
        state_.NoteDeleteConfirmed = true;
    }
    // The later notes move up, so the notes stay packed and match the rows.
    if (sel < kTitleNoteCount) {
        // sel counts from 0 and the notes from 1: deleting row 1 copies note 3 to 2, 4 to 3 and so
        // on up to 50 to 49, after which note 50 is emptied.
        for (int n = sel + 1; n < kTitleNoteCount; ++n) state_.Notes[n] = state_.Notes[n + 1];
        TitleNote& last = state_.Notes[kTitleNoteCount];
        last.x = last.y = kEmptyCoordinate;
        last.text.clear();
    }
    ListNotes();
    ClearFields();
    // Makes OnCancel ask before the deletion is thrown away.
    State().modified = 1;
    State().curRow = 0;
    Changed();
    state_.MouseEditMode = editmode::kNone;
}

void TitleNoteGrid::OnControlClicked(int id) {
    switch (id) {
        case noteid::kAdd:
            OnAdd();
            return;
        case noteid::kPosition:
            OnPosition();
            return;
        case noteid::kRefresh:
            ListUpdate();
            return;
        case noteid::kDelete:
        case gridid::kDelete:
            OnDelete();
            return;
        case noteid::kUp:
            MoveSelectedRow(-1, kTitleNoteCount - 1);
            return;
        case noteid::kDown:
            MoveSelectedRow(1, CountFilledRows() - 1);
            return;
        default:
            ListGridEditor::OnControlClicked(id);
    }
}

// Rows may have been moved up or down since loading, so the notes are numbered anew by their row.
// Duplicates are reported, not refused.
void TitleNoteGrid::StoreRowsInListOrder() {
    ListUpdate();
    const int filled = CountFilledRows();
    SameRowsLines same(std::string(kSameData) + kLineEnd);
    for (int t = 0; t < filled; ++t) {
        const std::string text = Cell(t, 0);
        const double x = AtoF(Cell(t, 1));
        const double z = AtoF(Cell(t, 2));
        if (text.empty() || x < kEmptyCoordinateLimit || z < kEmptyCoordinateLimit) continue;
        // Comparing with earlier rows alone reports each pair once. Equal text and one equal
        // coordinate are enough: rows 2 and 5 with the same text, both at X 120.00 but at
        // different Z, are paired.
        for (int e = 0; e < t; ++e) {
            if (Cell(e, 0) != text) continue;
            const bool sameX = std::fabs(AtoF(Cell(e, 1)) - x) < kSameCoordinate;
            const bool sameZ = std::fabs(AtoF(Cell(e, 2)) - z) < kSameCoordinate;
            if (sameX || sameZ) same.AddPair(e + 1, t + 1, text);
        }
        TitleNote& note = state_.Notes[t + 1];
        note.text = text;
        note.x = x;
        note.y = z;
        note.fontNo = FontNo(Cell(t, 3));
    }
    for (int n = filled + 1; n <= kTitleNoteCount; ++n) {
        state_.Notes[n].x = state_.Notes[n].y = kEmptyCoordinate;
        state_.Notes[n].text.clear();
    }
    state_.MouseEditMode = editmode::kNone;
    WriteTitleNotes(state_, state_.Work, Sink());
    // The section's own mark of unsaved changes, apart from State().modified, which OnCancel
    // tests.
    state_.Modified = true;
    Changed();
    // Shown last, after the write, so the message holds nothing back.
    if (same.Pairs() > 0) Sink().ShowText(same.Text());
}

void TitleNoteGrid::OnCancel() {
    // Any answer but Yes leaves the mode and the notes as they are and sets no close result.
    if (State().modified == 1 &&
        Sink().Show(132, std::string(), MessageButtons::YesNo) != MessageAnswer::Yes) {
        return;
    }
    state_.MouseEditMode = editmode::kNone;
    // Edits went into Notes as they were made, so undoing them means reading the stored notes
    // again.
    ReadTitleNotes(state_, state_.Work);
    Changed();
    SetCloseResult(GridClose::Cancel);
}
