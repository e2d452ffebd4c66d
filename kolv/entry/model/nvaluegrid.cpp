/*
 * Edits N-value rows in two kinds: in the 300 mm kind the N text is typed, in the 100 mm kind it
 * is composed from three 10 cm blow counts. SetKind switches the enabled fields, and
 * ReadExtraFields then decides which side is the source and which is derived or cleared. The
 * graph-break flag is kept in a check box, and the remark and flag columns are swapped between
 * list and table, so LoadRow and StoreRow must stay mirror images. Remarks can also be filled in
 * bulk according to the computed N value.
 */
#include "kolv/entry/model/nvaluegrid.h"

#include <algorithm>

#include "common/numtext.h"
#include "common/text.h"
#include "logstore/logtables.h"
#include "logstore/penetration.h"
#include "logstore/phrasemaster.h"
#include "resources/dialogtexts.h"

namespace {

// A remark list with fewer entries than this gets one empty entry at its end.
constexpr int kFewRemarks = 5;

// N values above this take the refusal word.
constexpr double kRefusalAbove = 3100.0;

}  // namespace

// A plain count stands for 10 cm, while "blows/cm" states its own penetration. "5", "6", "7" give
// 18 blows over 30 cm and so "18"; "20", "30/4" and a blank give 50 over 14 and so "50/14". Texts
// that do not start as a number are left out, and without a usable one the result is empty.
std::string ComposeNText(const std::string& first, const std::string& second,
                         const std::string& third) {
    const std::string* texts[3] = {&first, &second, &third};
    bool any = false;
    for (const std::string* text : texts) any = any || IsNumericStart(*text) == 1;
    if (!any) return std::string();
    int blows = 0;
    int penetration = 0;
    for (const std::string* text : texts) {
        if (IsNumericStart(*text) != 1) continue;
        if (text->find('/') == std::string::npos) {
            blows += AtoI(*text);
            penetration += 10;
        } else {
            std::string before;
            std::string after;
            TextBefore(before, *text, "/");
            TextAfter(after, *text, "/");
            blows += AtoI(before);
            // With no number after the slash, the blows still count but add no penetration.
            if (IsNumericStart(after) == 1) penetration += AtoI(after);
        }
    }
    // Limits the blow count to three digits, which the widest N text "999/29" allows for.
    blows = std::clamp(blows, -9, 999);
    // A full 30 cm is written without its penetration. The format pads to two places, so 9 blows
    // become " 9".
    if (penetration == 30) return StrPrintf("%2d", blows);
    return StrPrintf("%2d/%d", blows, penetration);
}

GridSpec NValueGridSpec() {
    GridSpec gridSpec;
    gridSpec.storeKeepsThreeDecimals = true;
    gridSpec.maxRows = 200;
    const int widths[7] = {48, 48, 48, 48, 48, 88, 40};
    for (int k = 0; k < 7; ++k) gridSpec.columns.push_back({kNValueHeaders[k], widths[k]});
    gridSpec.fields = {{1, nvalueid::kDepth},
                   {2, nvalueid::kNText},
                   {1, nvalueid::kBlows10},
                   {1, nvalueid::kBlows20},
                   {2, nvalueid::kBlows30},
                   {1, nvalueid::kRemark},
                   {1, 0}};
    gridSpec.columns[0].widest = kWidestKeptDepth;
    gridSpec.columns[1].widest = "999/29";
    gridSpec.columns[2].widest = "99/10";
    gridSpec.columns[3].widest = "99/10";
    gridSpec.columns[4].widest = "99/10";
    gridSpec.columns[6].widest = kWidestFlag;
    gridSpec.keyCols = 2;
    gridSpec.nFields = 7;
    gridSpec.storeFields = 7;
    gridSpec.depthStep = 1.0;
    gridSpec.proposesDepth = true;
    gridSpec.overwriteFormatsDepth = true;
    return gridSpec;
}

NValueGrid::NValueGrid(LogTables& tables, MessageSink& sink, PointerCounter& pointer,
                       std::filesystem::path kjnMasterPath)
    : ListGridEditor(NValueGridSpec(), tables.NValueTable, sink, pointer),
      kjnMasterPath_(std::move(kjnMasterPath)) {}

// Remark and flag change places: table column 7 goes to list column 5 (counted from 0) and table
// column 6 to list column 6. StoreRow reverses this.
void NValueGrid::LoadRow(int row) {
    const RecordTable& table = Table();
    for (int c = 0; c < 5; ++c) PutListCell(List(), row - 1, c, table.At(row, c + 1), Sink());
    PutListCell(List(), row - 1, 5, table.At(row, 7), Sink());
    PutListCell(List(), row - 1, 6, table.At(row, 6), Sink());
}

void NValueGrid::AfterLoad() {
    Form().SetChecked(nvalueid::kStep1, 1);
    for (int id : {nvalueid::kStep075, nvalueid::kStep05, nvalueid::kStepNone}) {
        Form().SetChecked(id, 0);
    }
    step_ = 1.0;
    graphBreak_ = 0;
    Form().SetChecked(nvalueid::kGraphBreak, 0);
    exceptionFocusCount_ = 0;
    suppressComboChange_ = false;

    // The kind is not stored but inferred from the first row: one numeric 10 cm count there
    // selects the 100 mm kind. An empty grid opens in the 300 mm kind.
    bool counts = false;
    if (LastFilled() > 0) {
        for (int c = 2; c <= 4; ++c) counts = counts || IsNumericStart(Cell(0, c)) == 1;
    }
    SetKind(counts ? 1 : 0);

    // A missing remark master is not reported here: the list only offers texts.
    std::vector<std::string> remarks = PhraseListEntries(kjnMasterPath_, 1, nullptr);
    if (static_cast<int>(remarks.size()) < kFewRemarks) remarks.emplace_back();
    Form().entries[nvalueid::kRemark] = std::move(remarks);
    Form().hidden[nvalueid::kExceptionFontDepth] = true;
    ResetChecks();
}

// Exactly one side accepts input: the three counts or the N text. Existing rows are not converted
// by the switch.
void NValueGrid::SetKind(int kind) {
    kind_ = kind;
    Form().SetChecked(nvalueid::kKind300, kind == 0 ? 1 : 0);
    Form().SetChecked(nvalueid::kKind100, kind == 1 ? 1 : 0);
    for (int id : {nvalueid::kBlows10, nvalueid::kBlows20, nvalueid::kBlows30}) {
        Form().Enable(id, kind == 1);
    }
    Form().Enable(nvalueid::kNText, kind == 0);
    // Enter walks depth and the three counts in the 100 mm kind, depth and the
    // N text in the 300 mm kind.
    SetEnterFlag(2, kind == 1 ? 0 : 2);
    // The key columns cover depth and all three counts (5) or depth and the N text (2).
    SetKeyCols(kind == 1 ? 5 : 2);
}

void NValueGrid::ResetChecks() {
    graphBreak_ = 0;
    Form().SetChecked(nvalueid::kGraphBreak, 0);
}

void NValueGrid::ClearFields() {
    ListGridEditor::ClearFields();
    // Makes OnComboEditChange swallow the next edit change of the remark, once. It is set after
    // the base call, so it does not affect changes handled during the clearing itself.
    suppressComboChange_ = true;
}

void NValueGrid::ShowExtraColumn(int row, int column) {
    if (column == 7) {
        graphBreak_ = AtoI(Cell(row - 1, 6)) != 0 ? 1 : 0;
        Form().SetChecked(nvalueid::kGraphBreak, graphBreak_);
    }
}

void NValueGrid::AfterShowRow(int row, int column) {
    // A column outside 1..7 counts as the whole row; otherwise only the count columns 3 to 5
    // trigger a new N text.
    const bool countShown = !(column >= 1 && column <= 7) || (column >= 3 && column <= 5);
    if (kind_ != 1 || !countShown) return;
    const std::string n = ComposeNText(Cell(row - 1, 2), Cell(row - 1, 3), Cell(row - 1, 4));
    // A row without counts keeps the N text it has.
    if (n.empty()) return;
    Form().SetText(nvalueid::kNText, n);
    SetListCellText(List(), row - 1, 1, n);
}

void NValueGrid::ReadExtraFields() {
    // Indexes of fieldText count from 1: 2 is the N text, 3 to 5 are the counts, 7 is the flag.
    std::vector<std::string>& text = State().fieldText;
    text[7] = FormatInt(graphBreak_);
    if (kind_ == 1) {
        // The N text follows the counts even when they are all blank; it then becomes blank too.
        text[2] = ComposeNText(text[3], text[4], text[5]);
        Form().SetText(nvalueid::kNText, text[2]);
    } else {
        // A typed N text replaces the counts, so they are cleared here; BeforeUpdateRow puts them
        // back if the N text turns out unchanged.
        text[3].clear();
        text[4].clear();
        text[5].clear();
    }
}

void NValueGrid::BeforeUpdateRow(int listRow) {
    // Leaving a field of a row that was only clicked in the 300 mm kind must
    // not wipe the row's 10 cm counts: they go only when the N text changed.
    if (kind_ == 0 && State().fieldText[2] == Cell(listRow, 1)) {
        // List columns count from 0 and fieldText from 1, so cells 2 to 4 return to entries 3 to
        // 5.
        for (int c = 2; c <= 4; ++c) State().fieldText[c + 1] = Cell(listRow, c);
    }
}

void NValueGrid::OnControlClicked(int id) {
    switch (id) {
        case nvalueid::kGraphBreak:
            graphBreak_ = Form().Checked(nvalueid::kGraphBreak) ? 1 : 0;
            OnOptionCheck();
            return;
        case nvalueid::kKind300:
            SetKind(0);
            return;
        case nvalueid::kKind100:
            SetKind(1);
            return;
        case nvalueid::kStep1:
        case nvalueid::kStep075:
        case nvalueid::kStep05:
        case nvalueid::kStepNone: {
            const double steps[4] = {1.0, 0.75, 0.5, 0.0};
            // Relies on the four step ids being consecutive, from kStep1 to kStepNone in the order
            // of the array. Renumbering them would pick a wrong step or read outside it, and would
            // break the loop below.
            step_ = steps[id - nvalueid::kStep1];
            for (int radio = nvalueid::kStep1; radio <= nvalueid::kStepNone; ++radio) {
                Form().SetChecked(radio, radio == id ? 1 : 0);
            }
            return;
        }
        case nvalueid::kFillSelfWeight:
            OnFillSelfWeightRemarks();
            return;
        case nvalueid::kFillRefusal:
            OnFillRefusalRemarks();
            return;
        default:
            ListGridEditor::OnControlClicked(id);
    }
}

void NValueGrid::OnControlKillFocus(int id) {
    // These two words are input for the bulk fill, not part of a row, so leaving them must not be
    // handled as a row edit.
    if (id == nvalueid::kSelfWeightWord || id == nvalueid::kRefusalWord) return;
    ListGridEditor::OnControlKillFocus(id);
}

void NValueGrid::OnComboEditChange(int id) {
    if (id == nvalueid::kRemark && suppressComboChange_) {
        suppressComboChange_ = false;
        return;
    }
    ListGridEditor::OnComboEditChange(id);
}

void NValueGrid::OnControlSetFocus(int id) {
    // Other ids return before the counter is touched, so only the first focus on this field after
    // a load sets the labels.
    if (id != nvalueid::kExceptionFontDepth || exceptionFocusCount_++ > 0) return;
    Form().SetText(nvalueid::kExceptionLabel1, kNValueTexts.exceptionFontUse1);
    Form().SetText(nvalueid::kExceptionLabel2, kNValueTexts.exceptionFontUse2);
}

void NValueGrid::FillRemarks(bool selfWeight) {
    const std::string word =
        Form().Text(selfWeight ? nvalueid::kSelfWeightWord : nvalueid::kRefusalWord);
    const int n = CountFilledRows();
    for (int row = 0; row < n; ++row) {
        const double value =
            ComputeNValue(Cell(row, 1), kStandardPenetrationCm, kStandardPenetrationCm);
        // Rows that miss the condition keep their remark, while matching rows have theirs
        // replaced. An N value of exactly 0 takes the self-weight word; exactly 3100 does not take
        // the refusal word.
        if (selfWeight ? value <= 0 : value > kRefusalAbove) SetListCellText(List(), row, 5, word);
    }
}

void NValueGrid::OnFillSelfWeightRemarks() { FillRemarks(true); }
void NValueGrid::OnFillRefusalRemarks() { FillRemarks(false); }

int NValueGrid::AfterDepthFieldId() const {
    // The N text is disabled in the 100 mm kind, so the step after the depth has to go to the
    // first count.
    return kind_ == 1 ? nvalueid::kBlows10 : nvalueid::kNText;
}

void NValueGrid::StoreRow(int k, const std::vector<std::string>& cells,
                          const std::string& depthText) {
    RecordTable& table = Table();
    table.At(k, 1) = depthText;
    // Cells count from 0 and table columns from 1, so the N text in cells[1] goes to column 2. The
    // depth comes from depthText, not from cells[0].
    for (int f = 2; f <= 5; ++f) table.At(k, f) = cells[f - 1];
    table.At(k, 6) = cells[6];
    // ASCII commas in a remark are stored as full-width ones, so the table text can differ from
    // what was typed.
    table.At(k, 7) = ReplaceAll(cells[5], ",", "，");
}
