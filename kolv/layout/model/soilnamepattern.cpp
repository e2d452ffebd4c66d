/*
 * Runs a dialog with two grids, the soil names and the pattern table, on a form model that holds
 * the field texts and check states. Open fills everything from the options and the two files;
 * clicks then move data between a grid row, the entry fields and the previews. The current kind,
 * line or bitmap, decides which number field is tested and how a preview is drawn. Edits stay in
 * the grids and set one modified flag per file; OnOK writes just the flagged files, and Options
 * reads the settings back from the form.
 */
#include "kolv/layout/model/soilnamepattern.h"

#include <algorithm>
#include <system_error>

#include "common/cp932.h"
#include "common/messagesink.h"
#include "common/numtext.h"
#include "common/text.h"
#include "common/textfile.h"
#include "listgrid/listgrideditor.h"
#include "logstore/programpaths.h"
#include "resources/savemessages.h"
#include "resources/soilpatterntexts.h"

namespace {

constexpr int kTooMany = 4001;
constexpr int kSameName = 4003;
constexpr int kNoRowChosen = 4004;
constexpr int kMasterNotSaved = 61910;  // "保存できませんでした\n( %1 )"
constexpr int kTableNotSaved = 4011;    // "%1\n保存できませんでした"
constexpr int kCannotChoose = 4018;
constexpr int kEmptyGoOn = 4020;
constexpr int kIncomplete = 3996;
constexpr int kNoDefault = 903;
constexpr int kDeleteRow = 1109;
constexpr int kCancelChanged = 131;
constexpr int kBadNumber = 32777;
constexpr int kNoData = 32778;
constexpr int kUnsuitable = 32791;
constexpr int kNoMonoBitmap = 32799;

constexpr char kMark[] = "o";
constexpr char kNoMark[] = "-";

// The special pattern codes that have a line element but no bitmap file.
bool IsLayerMarkCode(long n) { return n >= 10000 && n <= 10004; }

// Counts characters rather than bytes, because a Japanese character takes two bytes in code page
// 932 and the last byte alone would not be comparable.
std::string LastCharacter(const std::string& text) {
    const int n = MbcsCharCount(text);
    return n < 1 ? std::string() : MbcsMidChars(text, n, 1);
}

// A comma or double quote would change the fields when the master is read back.
bool BreaksFields(const std::string& text) {
    return text.find(',') != std::string::npos || text.find('"') != std::string::npos;
}

// The folder text is in code page 932 and is converted to UTF-8 before it becomes a path.
std::filesystem::path FolderPath(const std::string& folder) {
    return std::filesystem::path(Cp932ToUtf8(folder));
}

}  // namespace

// A name with this ending must have a pattern number below 10; ValidateEntry enforces it.
bool IsMixtureWord(const std::string& name) { return LastCharacter(name) == "り"; }
// A name with this ending must have a pattern number from 10 to 90; ValidateEntry enforces it.
bool IsQualityWord(const std::string& name) { return LastCharacter(name) == "質"; }

SoilNamePatternEditor::SoilNamePatternEditor(std::filesystem::path masterPath,
                                             std::filesystem::path patternTablePath,
                                             SoilNamePatternOptions options, MessageSink& sink)
    : masterPath_(std::move(masterPath)),
      patternTablePath_(std::move(patternTablePath)),
      initial_(std::move(options)),
      sink_(sink) {}

// Columns are set up before any row is put in, and the option fields before the calls that read
// them. The bitmap listings come last and do not depend on the grids.
void SoilNamePatternEditor::Open() {
    const SoilPatternTexts& t = kSoilPatternTexts;
    static constexpr int kSoilWidths[] = {110, 38, 26, 26, 52, 60};
    static constexpr int kPatternWidths[] = {70, 60, 60, 40, 40};
    soil_.Reset();
    patterns_.Reset();
    // The class marks, the widest pattern numbers and colour codes
    // ("0x00BBGGRR" as the table file may hold them, in either case; which
    // hex digit is widest depends on the font), which the window keeps room for.
    static constexpr const char* kColour =
        "0x00000000\n0x00bbbbbb\n0x00dddddd\n0x00BBBBBB\n0x00DDDDDD";
    const std::string marks = WidestOf({kMark, kNoMark});
    const std::string number = StrPrintf("%ld", kLargestSoilPattern);
    const std::string soilWidest[] = {"", "", marks, marks, number, number};
    static constexpr const char* kPatternWidest[] = {"99999", kColour, kColour, "", ""};
    for (int c = 0; c < 6; ++c)
        InsertListColumn(soil_, c, kSoilWidths[c], t.soilColumns[c], soilWidest[c]);
    for (int c = 0; c < 5; ++c)
        InsertListColumn(patterns_, c, kPatternWidths[c], t.patternColumns[c], kPatternWidest[c]);

    // Options.
    for (int m = 0; m < 4; ++m) form_.SetChecked(soilid::kUseModeFirst + m, initial_.useMode == m);
    form_.SetChecked(soilid::kAllBlack, initial_.allBlack == 1);
    form_.SetChecked(soilid::kMixture, initial_.mixture == 1);
    // An index outside 0..2 is brought to the nearest end here, so Options returns the corrected
    // value, for example 2 for 5.
    penWidthIndex_ = std::clamp(initial_.penWidthIndex, 0, 2);
    // Any value other than 1 counts as colour, so exactly one of the two radios is set.
    form_.SetChecked(soilid::kColorBitmapsRadio, initial_.monochrome != 1);
    form_.SetChecked(soilid::kMonoBitmapsRadio, initial_.monochrome == 1);
    form_.SetText(soilid::kColorFolder, initial_.colorFolder);
    form_.SetText(soilid::kMonoFolder, initial_.monoFolder);
    form_.SetText(soilid::kMasterPath, PathText(masterPath_));
    // Reads the monochrome radio, so it must come after the radios are set.
    EnableFolders();
    SetKind(0);

    std::vector<SoilNameRow> rows;
    ReadSoilNameMaster(masterPath_, rows, sink_);
    for (size_t i = 0; i < rows.size(); ++i) InsertSoilRow(static_cast<int>(i), rows[i]);
    std::vector<PatternTableRow> table;
    ReadPatternTable(patternTablePath_, table, sink_);
    for (size_t r = 0; r < table.size(); ++r) {
        // As with the soil rows, column 0 comes first because it creates the row that the other
        // columns fill.
        for (int c = 0; c < 5; ++c) {
            PutListItemText(patterns_, static_cast<int>(r), c, table[r][c], sink_);
        }
    }
    // Both listings use the folders from the options, as they are when the dialog opens.
    FillBitmapList(soilid::kColorBitmaps, initial_.colorFolder);
    FillBitmapList(soilid::kMonoBitmaps, initial_.monoFolder);
}

void SoilNamePatternEditor::FillBitmapList(int listId, const std::string& folder) {
    std::vector<std::string> names;
    std::error_code ec;
    // A folder that is missing gives an empty listing without a message.
    for (std::filesystem::directory_iterator it(FolderPath(folder), ec), end; !ec && it != end;
         it.increment(ec)) {
        if (!it->is_regular_file(ec)) continue;
        const std::string name = Utf8ToCp932(it->path().filename().string());
        // The length test protects the substr call and leaves out a file called just ".bmp"; the
        // ending matches in either case.
        if (name.size() > 4 && EqualsAsciiNoCase(name.substr(name.size() - 4), ".bmp")) {
            names.push_back(name);
        }
    }
    // Directory order is unspecified, so the names are sorted. The mark codes are added afterwards
    // to keep them together at the end of the list.
    std::sort(names.begin(), names.end());
    // These entries have no file behind them. They carry the same leading "j" as the bitmap names,
    // so OnBitmapListSelected reads the number from both in the same way.
    for (int code = 10000; code <= 10004; ++code) names.push_back(StrPrintf("j%d", code));
    form_.entries[listId] = std::move(names);
}

// Just the folder of the chosen bitmap set can be edited; the text of the other one is kept and
// still returned by Options.
void SoilNamePatternEditor::EnableFolders() {
    const bool mono = form_.Checked(soilid::kMonoBitmapsRadio) == 1;
    form_.Enable(soilid::kColorFolder, !mono);
    form_.Enable(soilid::kMonoFolder, mono);
}

// The kind is shown by two pairs of radios, which are set together so that they cannot disagree. 0
// enables the line pattern and colour controls, 1 the bitmap ones.
void SoilNamePatternEditor::SetKind(int kind) {
    kind_ = kind;
    form_.SetChecked(soilid::kLineKind, kind == 0);
    form_.SetChecked(soilid::kLineKindSmall, kind == 0);
    form_.SetChecked(soilid::kBitmapKind, kind == 1);
    form_.SetChecked(soilid::kBitmapKindSmall, kind == 1);
    for (int id : {soilid::kPatternList, soilid::kLinePattern, soilid::kColor, soilid::kLineNote}) {
        form_.Enable(id, kind == 0);
    }
    for (int id : {soilid::kColorBitmaps, soilid::kMonoBitmaps, soilid::kBitmapPattern,
                   soilid::kBitmapNote}) {
        form_.Enable(id, kind == 1);
    }
    // A bitmap pattern takes no colour from the table, so a colour left in the field is removed.
    if (kind == 1) form_.SetText(soilid::kColor, std::string());
}

void SoilNamePatternEditor::OnControlClicked(int id) {
    switch (id) {
        case soilid::kInsert: InsertEntry(); break;
        case soilid::kOverwrite: OverwriteEntry(); break;
        case soilid::kEditRow: EditSelectedRow(); break;
        case soilid::kDelete: DeleteSelectedRow(); break;
        case soilid::kMoveUp: MoveSelectedRow(-1); break;
        case soilid::kMoveDown: MoveSelectedRow(1); break;
        case soilid::kPatternOverwrite: OverwritePatternRow(); break;
        case soilid::kUseDefaultColor: UseDefaultColor(); break;
        case soilid::kAllDefaultColors: UseAllDefaultColors(); break;
        case soilid::kApply: ApplyPatternNumber(); break;
        case soilid::kLineKind:
        case soilid::kLineKindSmall: SetKind(0); break;
        case soilid::kBitmapKind:
        case soilid::kBitmapKindSmall: SetKind(1); break;
        case soilid::kColorBitmapsRadio:
        case soilid::kMonoBitmapsRadio:
            // Both radios are set from the clicked id before EnableFolders reads them.
            form_.SetChecked(soilid::kColorBitmapsRadio, id == soilid::kColorBitmapsRadio);
            form_.SetChecked(soilid::kMonoBitmapsRadio, id == soilid::kMonoBitmapsRadio);
            EnableFolders();
            break;
        default:
            // The four use-mode radios have consecutive ids. Checking the clicked one clears the
            // other three; other ids are ignored.
            if (id >= soilid::kUseModeFirst && id < soilid::kUseModeFirst + 4) {
                for (int m = 0; m < 4; ++m) {
                    form_.SetChecked(soilid::kUseModeFirst + m, soilid::kUseModeFirst + m == id);
                }
            }
            break;
    }
}

// --- The soil-name grid -----------------------------------------------------

SoilNameRow SoilNamePatternEditor::EntryRow() const {
    SoilNameRow row;
    row.name = form_.Text(soilid::kName);
    row.symbol = form_.Text(soilid::kSymbol);
    // An unchecked box is written as "-", not as an empty cell. EditSelectedRow checks a box only
    // for "o".
    row.density = form_.Checked(soilid::kDensity) == 1 ? kMark : kNoMark;
    row.consistency = form_.Checked(soilid::kConsistency) == 1 ? kMark : kNoMark;
    row.linePattern = form_.Text(soilid::kLinePattern);
    row.bitmapPattern = form_.Text(soilid::kBitmapPattern);
    return row;
}

void SoilNamePatternEditor::InsertSoilRow(int row, const SoilNameRow& entry) {
    // Column 0 inserts the row, the others fill it.
    PutListItemText(soil_, row, 0, entry.name, sink_);
    PutListItemText(soil_, row, 1, entry.symbol, sink_);
    PutListItemText(soil_, row, 2, entry.density, sink_);
    PutListItemText(soil_, row, 3, entry.consistency, sink_);
    PutListItemText(soil_, row, 4, entry.linePattern, sink_);
    PutListItemText(soil_, row, 5, entry.bitmapPattern, sink_);
}

// Works on an existing row only; the cell order is the column order that InsertSoilRow uses.
void SoilNamePatternEditor::SetSoilRow(int row, const SoilNameRow& entry) {
    const std::string* cells[] = {&entry.name,        &entry.symbol,      &entry.density,
                                  &entry.consistency, &entry.linePattern, &entry.bitmapPattern};
    for (int c = 0; c < 6; ++c) soil_.SetItemText(row, c, *cells[c]);
}

// Returns false in every case, so that a check can show its message, ask for the focus and leave
// in one return statement.
bool SoilNamePatternEditor::RefuseAt(int messageId, int focusId) {
    sink_.Show(messageId);
    form_.focusRequest = focusId;
    return false;
}

// Suggests the line number as bitmap number when that bitmap exists. The field stays as it was if
// nothing fits.
void SoilNamePatternEditor::ProposeBitmapNumber() {
    const std::string& line = form_.Text(soilid::kLinePattern);
    if (IsNumericStart(line) < 1) return;
    const long n = AtoL(line);
    const std::string number = StrPrintf("%ld", n);
    // 0 and the mark codes have no bitmap file to look for, so they are taken over without a
    // search.
    if (n == 0 || IsLayerMarkCode(n)) {
        form_.SetText(soilid::kBitmapPattern, number);
        return;
    }
    if (n < 1) return;
    // "12" looks for "J12.bmp" in the listing of the colour folder, in either case. Going through
    // AtoL drops leading zeros, so "012" finds the same file.
    const std::string file = "J" + number + ".bmp";
    for (const std::string& entry : form_.entries[soilid::kColorBitmaps]) {
        if (EqualsAsciiNoCase(entry, file)) {
            form_.SetText(soilid::kBitmapPattern, number);
            return;
        }
    }
}

// Tests the entry fields before they go into the grid and stops at the first problem. It may fill
// the bitmap field on the way, even when the entry is refused afterwards.
bool SoilNamePatternEditor::ValidateEntry() {
    if (IsNumericStart(form_.Text(soilid::kLinePattern)) >= 1 &&
        form_.Text(soilid::kBitmapPattern).empty()) {
        // Done before the tests, so in the bitmap kind a successful proposal is what gets tested
        // below instead of an empty field.
        ProposeBitmapNumber();
    }
    const std::string& name = form_.Text(soilid::kName);
    const std::string& symbol = form_.Text(soilid::kSymbol);
    if (IsSoilHeading(name)) return RefuseAt(kUnsuitable, soilid::kName);
    // Longer texts would not fit the readers' limits, and separators would
    // split the fields when the master is read back.
    if (static_cast<int>(name.size()) > kMaxSoilNameBytes || BreaksFields(name)) {
        return RefuseAt(kUnsuitable, soilid::kName);
    }
    if (static_cast<int>(symbol.size()) > kMaxSoilSymbolBytes || BreaksFields(symbol)) {
        return RefuseAt(kUnsuitable, soilid::kSymbol);
    }
    // Only the number of the current kind is tested; the other field may be empty or hold any
    // text.
    const int tested = kind_ == 0 ? soilid::kLinePattern : soilid::kBitmapPattern;
    const std::string& field = form_.Text(tested);
    if (name.empty()) return RefuseAt(kNoData, soilid::kName);
    if (field.empty()) {
        // An empty number is allowed after a Yes, and the range tests below are then passed over.
        if (sink_.Show(kEmptyGoOn, std::string(), MessageButtons::YesNo) != MessageAnswer::Yes) {
            form_.focusRequest = tested;
            return false;
        }
        return true;
    }
    if (IsNumericStart(field) < 1) return RefuseAt(kUnsuitable, tested);
    const double value = AtoF(field);
    if (value < 0 || value > kLargestSoilPattern) return RefuseAt(kBadNumber, tested);
    // A name ending in "り" accepts 5 but not 10; one ending in "質" accepts 10 and 90 but not 5 or
    // 91.
    if (IsMixtureWord(name) && !(value < 10)) return RefuseAt(kUnsuitable, tested);
    if (IsQualityWord(name) && !(value >= 10 && value <= 90)) return RefuseAt(kUnsuitable, tested);
    return true;
}

// Empties the fields that EntryRow reads, so the next entry does not inherit marks or numbers from
// the last one.
void SoilNamePatternEditor::ClearEntry() {
    for (int id : {soilid::kName, soilid::kSymbol, soilid::kLinePattern, soilid::kBitmapPattern}) {
        form_.SetText(id, std::string());
    }
    form_.SetChecked(soilid::kDensity, 0);
    form_.SetChecked(soilid::kConsistency, 0);
}

// The new row goes in above the selected one, so a row must be selected. The modified flag is set
// before the checks, so an attempt that is refused counts as a change for OnOK and OnCancel too.
void SoilNamePatternEditor::InsertEntry() {
    soilModified_ = true;
    if (!ValidateEntry()) return;
    const int selected = GetSelectedListRow(soil_);
    if (soil_.ItemCount() >= kMaxNames) {
        sink_.Show(kTooMany);
        return;
    }
    const std::string& name = form_.Text(soilid::kName);
    for (int r = 0; r < soil_.ItemCount(); ++r) {
        // Names are compared as exact text, so a difference in case or blanks makes another name.
        if (soil_.ItemText(r, 0) == name) {
            sink_.Show(kSameName);
            return;
        }
    }
    if (selected < 0) {
        sink_.Show(kNoRowChosen);
        return;
    }
    // The row is built from the fields before ClearEntry empties them.
    const SoilNameRow entry = EntryRow();
    soil_.SetSelected(selected, false);
    InsertSoilRow(selected, entry);
    // With row 4 selected, the entry takes index 4 and the old row moves to 5, which is selected
    // again. Several entries in a row therefore end up in the order they were typed.
    soil_.SetSelected(selected + 1, true);
    // Just a notice: the row is already in the grid and stays there without the missing number.
    if (entry.linePattern.empty() || entry.bitmapPattern.empty()) sink_.Show(kIncomplete);
    ClearEntry();
}

void SoilNamePatternEditor::OverwriteEntry() {
    soilModified_ = true;
    if (!ValidateEntry()) return;
    const int selected = GetSelectedListRow(soil_);
    const std::string& name = form_.Text(soilid::kName);
    for (int r = 0; r < soil_.ItemCount(); ++r) {
        // The selected row is left out, since it is about to be replaced and may keep its own
        // name.
        if (r != selected && soil_.ItemText(r, 0) == name) {
            sink_.Show(kSameName);
            return;
        }
    }
    if (selected < 0) {
        sink_.Show(kNoRowChosen);
        return;
    }
    SetSoilRow(selected, EntryRow());
    ClearEntry();
}

// Copies the row into the fields and leaves the grid alone; the change takes effect with
// OverwriteEntry, which writes to whichever row is selected by then.
void SoilNamePatternEditor::EditSelectedRow() {
    const int row = GetSelectedListRow(soil_);
    if (row < 0) return;
    if (IsSoilHeading(soil_.ItemText(row, 0))) {
        sink_.Show(kCannotChoose);
        return;
    }
    form_.SetText(soilid::kName, soil_.ItemText(row, 0));
    form_.SetText(soilid::kSymbol, soil_.ItemText(row, 1));
    form_.SetChecked(soilid::kDensity, soil_.ItemText(row, 2) == kMark);
    form_.SetChecked(soilid::kConsistency, soil_.ItemText(row, 3) == kMark);
    form_.SetText(soilid::kLinePattern, soil_.ItemText(row, 4));
    form_.SetText(soilid::kBitmapPattern, soil_.ItemText(row, 5));
    PreviewSoilRow(row);
}

// The line kind needs the colour of the pattern table for its number; the bitmap kind passes 0
// because the picture comes from the file.
void SoilNamePatternEditor::PreviewSoilRow(int row) {
    if (kind_ == 0) {
        const std::string& number = soil_.ItemText(row, 4);
        ShowPreview(soilid::kEntryPreview, number, TableColorOf(AtoL(number)));
    } else {
        ShowPreview(soilid::kEntryPreview, soil_.ItemText(row, 5), 0);
    }
}

void SoilNamePatternEditor::OnSoilRowClicked(int row) {
    // Leaves at most one row selected. A row outside the list matches none, so it clears the
    // selection before the next line returns.
    for (int r = 0; r < soil_.ItemCount(); ++r) soil_.SetSelected(r, r == row);
    if (row < 0 || row >= soil_.ItemCount()) return;
    // While the bitmap field holds something, an entry is in progress and its preview is not
    // replaced by that of the clicked row.
    if (!form_.Text(soilid::kBitmapPattern).empty()) return;
    if (IsSoilHeading(soil_.ItemText(row, 0))) {
        sink_.Show(kCannotChoose);
        return;
    }
    PreviewSoilRow(row);
}

void SoilNamePatternEditor::DeleteSelectedRow() {
    soilModified_ = true;
    const int row = GetSelectedListRow(soil_);
    if (row < 0) return;
    if (sink_.Show(kDeleteRow, std::string(), MessageButtons::YesNo) != MessageAnswer::Yes) return;
    soil_.DeleteItem(row);
    ClearEntry();
}

// Moves a row by exchanging its cell texts with the neighbour; delta is -1 for up and 1 for down.
// At the first or last row nothing is moved.
void SoilNamePatternEditor::MoveSelectedRow(int delta) {
    soilModified_ = true;
    const int row = GetSelectedListRow(soil_);
    const int target = row + delta;
    if (row < 0 || target < 0 || target >= soil_.ItemCount()) return;
    for (int c = 0; c < soil_.ColumnCount(); ++c) {
        // A copy, because the cell is overwritten before its text is needed for the other row.
        const std::string here = soil_.ItemText(row, c);
        soil_.SetItemText(row, c, soil_.ItemText(target, c));
        soil_.SetItemText(target, c, here);
    }
    // The selection follows the text, so repeated clicks carry the same entry further.
    soil_.SetSelected(row, false);
    soil_.SetSelected(target, true);
    // Scrolls only when the target lies outside the visible rows, in the direction of the move.
    if (target < soil_.TopIndex() || target >= soil_.TopIndex() + soil_.RowsPerPage()) {
        soil_.Scroll(delta);
    }
}

// --- The pattern table ------------------------------------------------------

std::uint32_t SoilNamePatternEditor::TableColorOf(long number) const {
    for (int r = 0; r < patterns_.ItemCount(); ++r) {
        const std::string& cell = patterns_.ItemText(r, 0);
        // Compares by value, and the first matching row decides. Rows that do not start with a
        // number, such as headings, are skipped; without a match the colour is 0.
        if (IsNumericStart(cell) >= 1 && AtoL(cell) == number) {
            return static_cast<std::uint32_t>(ColorTextValue(patterns_.ItemText(r, 1)));
        }
    }
    return 0;
}

// Uses the colour folder as it now stands in the form, which may differ from the one the listing
// was read from.
std::filesystem::path SoilNamePatternEditor::ColorBitmapPath(long number) const {
    return ResolveNoCase(FolderPath(form_.Text(soilid::kColorFolder)), StrPrintf("J%ld.bmp", number));
}

void SoilNamePatternEditor::ShowPreview(int frameId, const std::string& numberText,
                                        std::uint32_t color) {
    PatternPreview& p = frameId == soilid::kEntryPreview ? entryPreview_ : patternPreview_;
    // Starts from a fresh preview so that no file or colour of the previous one remains.
    p = PatternPreview{};
    p.shown = true;
    // -1 stands for a text that is no number; no bitmap file is then looked up.
    p.number = IsNumericStart(numberText) >= 1 ? AtoL(numberText) : -1;
    p.color = color;
    // The mark codes have a line element instead of a file, so they are not shown as bitmaps even
    // in the bitmap kind.
    p.bitmap = kind_ == 1 && !IsLayerMarkCode(p.number);
    if (p.bitmap && p.number >= 0) p.file = ColorBitmapPath(p.number);
}

const PatternPreview& SoilNamePatternEditor::Preview(int frameId) const {
    return frameId == soilid::kEntryPreview ? entryPreview_ : patternPreview_;
}

void SoilNamePatternEditor::OnPatternRowClicked(int row) {
    for (int r = 0; r < patterns_.ItemCount(); ++r) patterns_.SetSelected(r, r == row);
    if (row < 0 || row >= patterns_.ItemCount()) return;
    const std::string& number = patterns_.ItemText(row, 0);
    // A heading can be selected but has no number or colours, so the fields keep the values of the
    // last row.
    if (IsSoilHeading(number)) return;
    form_.SetText(soilid::kPatternNumber, number);
    form_.SetText(soilid::kColor, patterns_.ItemText(row, 1));
    form_.SetText(soilid::kDefaultColor, patterns_.ItemText(row, 2));
    ShowPreview(soilid::kPatternPreview, number,
                static_cast<std::uint32_t>(ColorTextValue(patterns_.ItemText(row, 1))));
}

// Replaces number and colour of the selected row with the fields. It works in the line kind only,
// the one that uses table colours. All tests come before the first cell is written, so a refusal
// leaves the table as it was.
void SoilNamePatternEditor::OverwritePatternRow() {
    if (kind_ != 0) return;
    const std::string& number = form_.Text(soilid::kPatternNumber);
    if (IsSoilHeading(number)) {
        sink_.Show(kUnsuitable);
        return;
    }
    if (IsNumericStart(number) < 1) return;
    const std::string& colorText = form_.Text(soilid::kColor);
    if (colorText.empty()) {
        sink_.Show(kNoData);
        return;
    }
    if (IsNumericStart(colorText) < 1) {
        sink_.Show(kUnsuitable);
        return;
    }
    if (patterns_.ItemCount() > kMaxPatternRows) {
        sink_.Show(kTooMany);
        return;
    }
    const int selected = GetSelectedListRow(patterns_);
    if (selected < 0) {
        sink_.Show(kNoRowChosen);
        return;
    }
    const long n = AtoL(number);
    for (int r = 0; r < patterns_.ItemCount(); ++r) {
        const std::string& cell = patterns_.ItemText(r, 0);
        // Compared by value, so "07" clashes with "7" in another row.
        if (r != selected && IsNumericStart(cell) >= 1 && AtoL(cell) == n) {
            sink_.Show(kSameName);
            return;
        }
    }
    // The value is taken before the colour field is cleared further down; the preview still needs
    // it.
    const long color = ColorTextValue(colorText);
    // Written back from the parsed value, which gives number and colour one uniform form in the
    // table.
    patterns_.SetItemText(selected, 0, StrPrintf("%ld", n));
    patterns_.SetItemText(selected, 1, ColorText(static_cast<unsigned long>(color)));
    patternModified_ = true;
    form_.SetText(soilid::kColor, std::string());
    ShowPreview(soilid::kPatternPreview, number, static_cast<std::uint32_t>(color));
}

// Changes the field only; the table gets the colour with OverwritePatternRow.
void SoilNamePatternEditor::UseDefaultColor() {
    const std::string& text = form_.Text(soilid::kDefaultColor);
    if (IsNumericStart(text) < 1) {
        sink_.Show(kNoDefault);
        return;
    }
    form_.SetText(soilid::kColor, text);
}

void SoilNamePatternEditor::UseAllDefaultColors() {
    for (int r = 0; r < patterns_.ItemCount(); ++r) {
        // Heading rows have no number and keep their cells. Unlike the single default, this writes
        // straight into the table.
        if (IsNumericStart(patterns_.ItemText(r, 0)) >= 1) {
            patterns_.SetItemText(r, 1, patterns_.ItemText(r, 2));
        }
    }
    patternModified_ = true;
}

void SoilNamePatternEditor::OnColorChosen(std::uint32_t color) {
    // Keeps the three colour bytes and drops the top one: 0x01102030 becomes 0x00102030.
    form_.SetText(soilid::kColor, ColorText(color & 0xffffff));
}

std::uint32_t SoilNamePatternEditor::CurrentColor() const {
    return static_cast<std::uint32_t>(ColorTextValue(form_.Text(soilid::kColor)));
}

// Carries the number from the pattern side into the entry field of the current kind, leaving the
// field of the other kind alone. The range is not tested here but when the entry is inserted or
// overwritten.
void SoilNamePatternEditor::ApplyPatternNumber() {
    const std::string& number = form_.Text(soilid::kPatternNumber);
    if (IsNumericStart(number) < 1) {
        sink_.Show(kUnsuitable);
        return;
    }
    const long n = AtoL(number);
    if (kind_ == 0) {
        form_.SetText(soilid::kLinePattern, number);
        ShowPreview(soilid::kEntryPreview, number, TableColorOf(n));
    } else {
        form_.SetText(soilid::kBitmapPattern, number);
        ShowPreview(soilid::kEntryPreview, number, 0);
    }
}

void SoilNamePatternEditor::OnBitmapListSelected(int listId, int index) {
    // Only the colour listing chooses a number, and only in the bitmap kind; a selection in the
    // monochrome listing has no effect.
    if (listId != soilid::kColorBitmaps || kind_ != 1) return;
    const std::vector<std::string>& names = form_.entries[listId];
    if (index < 0 || index >= static_cast<int>(names.size())) return;
    const std::string& name = names[index];
    size_t p = 0;
    while (p < name.size() && name[p] != 'j' && name[p] != 'J') ++p;
    if (p >= name.size()) return;
    // The digits after the first "j" count and reading stops at the dot: "J12.bmp" gives 12. A
    // name without that letter was left above.
    const long n = AtoL(name.substr(p + 1));
    const std::string number = StrPrintf("%ld", n);
    form_.SetText(soilid::kPatternNumber, number);
    ShowPreview(soilid::kPatternPreview, number, 0);
    // Mark codes have no file in either folder, so there is no monochrome partner to look for.
    if (IsLayerMarkCode(n)) return;
    const std::filesystem::path mono =
        ResolveNoCase(FolderPath(form_.Text(soilid::kMonoFolder)), Cp932ToUtf8(name));
    std::error_code ec;
    // The number has already been taken over; the message only tells that the monochrome folder
    // has no file of the same name.
    if (!std::filesystem::is_regular_file(mono, ec)) sink_.Show(kNoMonoBitmap, PathText(mono));
}

// --- OK and Cancel -----------------------------------------------------------

std::vector<SoilNameRow> SoilNamePatternEditor::SoilRows() const {
    std::vector<SoilNameRow> rows;
    for (int r = 0; r < soil_.ItemCount(); ++r) {
        // The values follow the member order of SoilNameRow, so columns 0..5 must keep the same
        // order.
        rows.push_back({soil_.ItemText(r, 0), soil_.ItemText(r, 1), soil_.ItemText(r, 2),
                        soil_.ItemText(r, 3), soil_.ItemText(r, 4), soil_.ItemText(r, 5)});
    }
    return rows;
}

std::vector<PatternTableRow> SoilNamePatternEditor::PatternRows() const {
    std::vector<PatternTableRow> rows;
    for (int r = 0; r < patterns_.ItemCount(); ++r) {
        PatternTableRow row;
        // The five cells are taken unchanged, headings included, so the table is written in the
        // order and wording of the grid.
        for (int c = 0; c < 5; ++c) row[c] = patterns_.ItemText(r, c);
        rows.push_back(std::move(row));
    }
    return rows;
}

bool SoilNamePatternEditor::SaveSoilNameMaster() {
    if (!WriteFileAndTell(masterPath_, SoilNameMasterText(SoilRows()), sink_)) {
        sink_.Show(kMasterNotSaved, PathText(masterPath_));
        return false;
    }
    // Cleared only after a successful write; after a failure the flag stays and the next OK tries
    // again.
    soilModified_ = false;
    return true;
}

bool SoilNamePatternEditor::SavePatternTable() {
    if (!WriteFileAndTell(patternTablePath_, PatternTableText(PatternRows()), sink_)) {
        sink_.Show(kTableNotSaved, PathText(patternTablePath_));
        return false;
    }
    // As for the soil names, a failed write leaves the flag set.
    patternModified_ = false;
    return true;
}

bool SoilNamePatternEditor::OnOK() {
    // A file that cannot be written keeps the dialog open with its edits; the
    // other file is either written whole or not touched.
    if (soilModified_ && !SaveSoilNameMaster()) return false;
    // If this write fails after the soil names were saved, their flag is already cleared, so the
    // next OK writes the pattern table alone unless names were edited again.
    if (patternModified_ && !SavePatternTable()) return false;
    return true;
}

// True lets the dialog close. Without changes it does so at once; otherwise only a Yes gives up
// the edits.
bool SoilNamePatternEditor::OnCancel() {
    if (!soilModified_ && !patternModified_) return true;
    return sink_.Show(kCancelChanged, std::string(), MessageButtons::YesNo) == MessageAnswer::Yes;
}

SoilNamePatternOptions SoilNamePatternEditor::Options() const {
    // Starts from the options passed in, so a use mode outside 0..3, which checks no radio in
    // Open, comes back unchanged unless the user picks one.
    SoilNamePatternOptions o = initial_;
    for (int m = 0; m < 4; ++m) {
        if (form_.Checked(soilid::kUseModeFirst + m) == 1) o.useMode = m;
    }
    o.allBlack = form_.Checked(soilid::kAllBlack) == 1 ? 1 : 0;
    o.mixture = form_.Checked(soilid::kMixture) == 1 ? 1 : 0;
    o.penWidthIndex = penWidthIndex_;
    o.monochrome = form_.Checked(soilid::kMonoBitmapsRadio) == 1 ? 1 : 0;
    o.colorFolder = form_.Text(soilid::kColorFolder);
    o.monoFolder = form_.Text(soilid::kMonoFolder);
    return o;
}
