/*
 * Edits soil layers in a list of 17 columns, of which 11 are stored, and composes their names from
 * dictionary lists. A click in a name list goes to the main or the auxiliary name, whichever slot_
 * points at; focus changes, cell edits and some checks move slot_. Choosing entries joins the
 * names and adds their pattern numbers, with the class digit as a decimal. The nine flags live in
 * the checks, as a number in the last column and partly as marks, and the number is what gets
 * stored. The options must be set before loading and read back after OK.
 */
#include "kolv/entry/model/geologycolorgrid.h"

#include <cmath>
#include <iterator>

#include "common/messagesink.h"
#include "common/numtext.h"
#include "common/patterndispatch.h"
#include "common/text.h"
#include "logstore/geonamedictionary.h"
#include "logstore/logtables.h"
#include "logstore/phrasemaster.h"
#include "logstore/soilnamemaster.h"
#include "resources/layerdialogtexts.h"

namespace {

constexpr int kColumns = 17;
constexpr int kFlagsColumn = 17;
constexpr int kMsgRatioOfTopsoil = 4013;
constexpr int kPatternSet = 1;  // the bitmap patterns the table stores
constexpr int kBothClasses = 3;  // the class digit of a name shown with both classes
constexpr int kListNameBytes = 32;
constexpr int kListSymbolBytes = 8;

// The list column (1-based) of each stored field 1..11.
constexpr int kColumnOfField[12] = {0, 1, 3, 5, 7, 9, 11, 17, 13, 14, 15, 16};

// The flag columns beside the texts and the bit each shows.
struct FlagColumn {
    int column;
    int bit;
};
// Columns count from 1 here. Bits 6, 7 and 8 have no mark column and show only in the flag number.
constexpr FlagColumn kFlagColumns[6] = {{2, 0}, {4, 1}, {6, 3}, {8, 5}, {10, 2}, {12, 4}};

std::string Mark(int flags, int bit) { return (flags >> bit) & 1 ? "_" : "."; }

// The byte offset of the last character of a CP932 text.
size_t LastCharStart(const std::string& text) {
    // Scans from the front because the second byte of a CP932 character can look like a
    // single-byte one, so stepping back from the end could land inside a character. Empty text
    // gives 0.
    size_t last = 0;
    for (size_t i = 0; i < text.size();) {
        last = i;
        i += IsLeadByte(static_cast<unsigned char>(text[i])) ? 2 : 1;
    }
    return last;
}

// Compares the whole last character, so ch must be exactly one character.
bool EndsWithChar(const std::string& text, std::string_view ch) {
    return !text.empty() && std::string_view(text).substr(LastCharStart(text)) == ch;
}

bool Contains(const std::string& text, std::string_view part) {
    return MbcsFind(text, part) != std::string::npos;
}

std::string CutBytes(const std::string& text, int bytes) {
    std::string out;
    MbcsMid(out, text, 1, bytes);
    return out;
}

// The class digit of a pattern text: its first decimal.
int ClassDigitOf(double value) {
    // The factor 10.1 instead of 10 absorbs rounding in the subtraction: a fraction just under 0.3
    // gives about 3.03 and is cut to 3, where 10 would give 2.99 and 2. The digit 9 still works,
    // as 9.09 is cut to 9.
    return static_cast<int>((value - std::floor(value)) * 10.1);
}

std::string PatternText(long pattern, int classDigit) {
    // Class 0 is written without a decimal: 1010 with class 0 is "1010", with class 3 "1010.3".
    return classDigit != 0 ? StrPrintf("%ld.%d", pattern, classDigit) : StrPrintf("%ld", pattern);
}

}  // namespace

GridSpec GeologyColorGridSpec() {
    using namespace geologyid;
    GridSpec gridSpec;
    gridSpec.maxRows = 200;
    const int widths[kColumns] = {44, 18, 112, 18, 100, 18, 52, 18, 50,
                                  18, 50, 18,  50,  24, 28,  50, 36};
    for (int k = 0; k < kColumns; ++k) {
        gridSpec.columns.push_back({kGeologyColorHeaders[k], widths[k]});
    }
    gridSpec.fields = {{1, kDepth},    {0, 0}, {1, kName},   {0, 0},     {1, kAuxName}, {0, 0},
                       {2, kColor},    {0, 0}, {1, kPattern1}, {0, 0},   {1, kPattern2}, {0, 0},
                       {1, kSymbol},   {1, kRatio}, {1, kPrefix}, {2, kSuffix}, {1, 0}};
    gridSpec.columns[0].widest = kWidestDepth;
    // With every bit set, Mark returns the "_" of each column as its widest content.
    for (const FlagColumn& flag : kFlagColumns)
        gridSpec.columns[flag.column - 1].widest = Mark(~0, flag.bit);
    // The bitmap numbers of the soil-name master with the class digit.
    const std::string widestPattern = PatternText(kLargestSoilPattern, kBothClasses);
    gridSpec.columns[8].widest = widestPattern;
    gridSpec.columns[10].widest = widestPattern;
    gridSpec.columns[13].widest = kWidestPercent;
    gridSpec.columns[14].widest = WidestOf(kGeologyPrefixes);
    gridSpec.columns[15].widest = WidestOf(kGeologySuffixes);
    gridSpec.columns[kFlagsColumn - 1].widest = AllBitsText(std::size(kFlagChecks));
    gridSpec.keyCols = kColumns;
    gridSpec.nFields = kColumns;
    gridSpec.storeFields = 11;
    return gridSpec;
}

// The dictionary is kept by reference and is read in AfterLoad, so it must outlive the grid.
GeologyColorGrid::GeologyColorGrid(LogTables& tables, const GeoNameDictionary& dictionary,
                                   MessageSink& sink, PointerCounter& pointer,
                                   std::filesystem::path colMasterPath)
    : ListGridEditor(GeologyColorGridSpec(), tables.LayerTable, sink, pointer),
      dictionary_(dictionary),
      colMasterPath_(std::move(colMasterPath)) {}

void GeologyColorGrid::SetOptions(int splitTopsoil, int alternationLines) {
    Form().SetChecked(geologyid::kSplitTopsoil, splitTopsoil);
    Form().SetChecked(geologyid::kAlternationLines, alternationLines);
}

int GeologyColorGrid::SplitTopsoil() const { return Form().Checked(geologyid::kSplitTopsoil); }

int GeologyColorGrid::AlternationLines() const {
    return Form().Checked(geologyid::kAlternationLines);
}

// Any other id gives the main names, so the caller must sort out ids that are not name lists
// first, as OnListBoxSelChange does with the colour list.
const std::vector<GeoListEntry>& GeologyColorGrid::NameEntries(int id) const {
    switch (id) {
        case geologyid::kSpecialNames:
            return specialNames_;
        case geologyid::kMixtureWords:
            return mixtureWords_;
        case geologyid::kQualityWords:
            return qualityWords_;
        default:
            return mainNames_;
    }
}

void GeologyColorGrid::LoadRow(int row) {
    const RecordTable& table = Table();
    std::vector<std::string> cells(kColumns);
    for (int f = 1; f <= 11; ++f) cells[kColumnOfField[f] - 1] = table.At(row, f);
    const std::string& stored = table.At(row, 7);
    // Stored text that doesn't start with a number counts as 0 for the marks, while column 17
    // still shows it as stored.
    const int flags = StartsWithNumber(stored) ? AtoI(stored) : 0;
    for (const FlagColumn& flag : kFlagColumns) cells[flag.column - 1] = Mark(flags, flag.bit);
    for (int c = 0; c < kColumns; ++c) PutListCell(List(), row - 1, c, cells[c], Sink());
}

void GeologyColorGrid::AfterLoad() {
    using namespace geologyid;
    mainNames_.clear();
    specialNames_.clear();
    mixtureWords_.clear();
    qualityWords_.clear();
    for (int group = 1; group <= GeoNameDictionary::kGroupCount; ++group) {
        const GeoNameDictionary::Group range = dictionary_.GroupRange(kPatternSet, group);
        // A range that starts below 1 is skipped whole.
        for (int e = range.first; e >= 1 && e <= range.last; ++e) {
            const GeoNameEntry& entry = dictionary_.Entry(kPatternSet, e);
            if (entry.pattern == -1) continue;
            GeoListEntry item{CutBytes(entry.symbol, kListSymbolBytes), entry.name, entry.pattern,
                              entry.classDigit,
                              StrPrintf("%ld.%d", entry.pattern, entry.classDigit)};
            // Group 2 holds the mixture words and group 3 the quality words, whatever their
            // pattern. The other groups are split by number: 10000 and up are special names, 100
            // to 9999 main names, and anything lower is left out.
            if (group == 2) {
                mixtureWords_.push_back(std::move(item));
            } else if (group == 3) {
                qualityWords_.push_back(std::move(item));
            } else if (entry.pattern >= 10000) {
                specialNames_.push_back(std::move(item));
            } else if (entry.pattern >= 100) {
                mainNames_.push_back(std::move(item));
            }
        }
    }
    for (int id : {kMainNames, kSpecialNames, kMixtureWords, kQualityWords}) {
        std::vector<std::string> items;
        for (const GeoListEntry& entry : NameEntries(id)) {
            // The list shows shortened names but keeps the order of the entries, because
            // OnListBoxSelChange uses the item index to find the entry with the full name.
            items.push_back(CutBytes(entry.name, kListNameBytes));
        }
        Form().entries[id] = std::move(items);
    }
    Form().entries[kColorList] = PhraseListEntries(colMasterPath_, 1, &Sink());
    Form().entries[kPrefix] =
        std::vector<std::string>(std::begin(kGeologyPrefixes), std::end(kGeologyPrefixes));
    Form().entries[kSuffix] =
        std::vector<std::string>(std::begin(kGeologySuffixes), std::end(kGeologySuffixes));
    Form().entries[kClassOverride] =
        std::vector<std::string>(std::begin(kGeologyClassItems), std::end(kGeologyClassItems));
    // A hidden check still takes part: SetFlagChecks sets it and FlagsFromChecks reads it, so bit
    // 3 of a loaded layer survives an edit.
    Form().hidden[kFlagChecks[3]] = true;
    Form().hidden[kAuxSymbol] = true;
    slot_ = 1;
    ResetChecks();
}

void GeologyColorGrid::SetFlagChecks(int flags) {
    for (int bit = 0; bit < 9; ++bit) {
        Form().SetChecked(geologyid::kFlagChecks[bit], (flags >> bit) & 1);
    }
}

int GeologyColorGrid::FlagsFromChecks() const {
    int flags = 0;
    for (int bit = 0; bit < 9; ++bit) {
        if (Form().Checked(geologyid::kFlagChecks[bit])) flags |= 1 << bit;
    }
    return flags;
}

void GeologyColorGrid::ResetChecks() { SetFlagChecks(kNewLayerFlags); }

void GeologyColorGrid::ShowExtraColumn(int row, int column) {
    if (column != kFlagsColumn) return;  // the mark columns only show
    const std::string& cell = Cell(row - 1, column - 1);
    // A cell without a number leaves the checks of the previous row in place.
    if (StartsWithNumber(cell)) SetFlagChecks(AtoI(cell));
}

void GeologyColorGrid::ReadExtraFields() {
    const int flags = FlagsFromChecks();
    std::vector<std::string>& text = State().fieldText;
    // fieldText counts from 1 like flag.column, so no - 1 is needed here, unlike with the list
    // cells.
    for (const FlagColumn& flag : kFlagColumns) text[flag.column] = Mark(flags, flag.bit);
    text[kFlagsColumn] = FormatInt(flags);
}

bool GeologyColorGrid::ValidateFields(int count, bool show) {
    bool allEmpty = true;
    // Columns with control id 0, the marks and the flag number, don't count: they are filled from
    // the checks even when nothing was typed.
    for (const GridFieldDef& field : ListSpec().fields) {
        if (field.ctrlId >= 1 && !Form().Text(field.ctrlId).empty()) allEmpty = false;
    }
    if (allEmpty) {
        if (show) Sink().Show(903);
        return false;
    }
    // The depth is taken from fieldText, not from the control, so the fields must have been read
    // before this call. Both limits are allowed values.
    const std::string& depth = State().fieldText[1];
    const double value = AtoF(depth);
    if (!StartsWithNumber(depth) || value < ListSpec().minDepth || value > ListSpec().maxDepth) {
        if (show) Sink().Show(32777);
        return false;
    }
    return true;
}

void GeologyColorGrid::OnCellEditPlaced() {
    const int column = Editor().listColumn + 1;
    // Columns 5 and 11 are the auxiliary name and its pattern; editing any other cell returns to
    // the main name.
    slot_ = column == 5 || column == 11 ? 2 : 1;
}

void GeologyColorGrid::SetCellFromEditor(int listRow, int listColumn, const std::string& text) {
    SetListCellText(List(), listRow, listColumn, text);
    // A layer typed in place takes the flags of the current checks.
    if (listColumn == 0 && !StartsWithNumber(Cell(listRow, kFlagsColumn - 1))) {
        const int flags = FlagsFromChecks();
        for (const FlagColumn& flag : kFlagColumns) {
            SetListCellText(List(), listRow, flag.column - 1, Mark(flags, flag.bit));
        }
        SetListCellText(List(), listRow, kFlagsColumn - 1, FormatInt(flags));
    }
}

void GeologyColorGrid::ClearFields() {
    ListGridEditor::ClearFields();
    // These two controls are not among the fields of the grid spec, so they are emptied here.
    Form().SetText(geologyid::kAuxSymbol, std::string());
    Form().SetText(geologyid::kClassOverride, std::string());
}

GeologyColorGrid::Slot GeologyColorGrid::CurrentSlot() const {
    using namespace geologyid;
    return slot_ == 2 ? Slot{kAuxName, kPattern2, kAuxSymbol} : Slot{kName, kPattern1, kSymbol};
}

void GeologyColorGrid::ClearSlot() {
    const Slot slot = CurrentSlot();
    for (int id : {slot.name, slot.pattern, slot.symbol}) Form().SetText(id, std::string());
    // The ratio goes with the main name; clearing the auxiliary slot leaves it alone.
    if (slot_ != 2) Form().SetText(geologyid::kRatio, std::string());
}

void GeologyColorGrid::ChooseName(int id, const GeoListEntry& entry) {
    const Slot slot = CurrentSlot();
    FormState& form = Form();
    // A special name is complete in itself and replaces what the slot holds. For the auxiliary
    // slot the symbol is left as it was.
    if (id == geologyid::kSpecialNames) {
        form.SetText(slot.name, entry.name);
        form.SetText(slot.pattern, entry.patternText);
        if (slot_ != 2) form.SetText(slot.symbol, entry.symbol);
        return;
    }
    // A mixture word opens a composed name: it replaces the slot, and later quality words and main
    // names are added to it.
    if (id == geologyid::kMixtureWords) {
        form.SetText(slot.name, entry.name);
        form.SetText(slot.pattern, entry.patternText);
        form.SetText(slot.symbol, entry.symbol);
        return;
    }
    std::string name = form.Text(slot.name);
    // The integer part alone is added up; the class digit is set anew by the main name.
    long p = AtoI(form.Text(slot.pattern));
    const bool afterWord = EndsWithChar(name, "り") || EndsWithChar(name, "混");
    if (id == geologyid::kQualityWords) {
        // The word is added if the pattern is still 0 to 9, the name is empty, or the name ends in
        // a mixture character.
        if (!(p >= 0 && p <= 9) && !name.empty() && !afterWord) {
            // A quality word after a whole name starts nothing: the slot empties.
            ClearSlot();
            ResetChecks();
            return;
        }
        form.SetText(slot.name, name + entry.name);
        form.SetText(slot.pattern, StrPrintf("%ld", p + entry.pattern));
        form.SetText(slot.symbol, entry.symbol + form.Text(slot.symbol));
        return;
    }
    // A main name.
    if (Contains(name, kTextAlternation)) return;
    if (!(p >= 0 && p <= 99) && !name.empty() && !afterWord && !EndsWithChar(name, "質")) {
        // A main name after a whole name starts a new name.
        ClearSlot();
        ResetChecks();
        // name and p were read before the slot was cleared, so they must be reset too, or the old
        // name would come back below.
        name.clear();
        p = 0;
    }
    form.SetText(slot.name, name + entry.name);
    // A slot pattern of 20 and an entry of 1000 with class digit 1 give "1020.1". The symbol of
    // the new entry goes in front of the one already there.
    form.SetText(slot.pattern, PatternText(p + entry.pattern, entry.classDigit));
    form.SetText(slot.symbol, entry.symbol + form.Text(slot.symbol));
}

void GeologyColorGrid::OverrideClass(int index) {
    using namespace geologyid;
    const std::string& pattern1 = Form().Text(kPattern1);
    if (pattern1.empty() || index < 1 || index > 6) return;
    const double value1 = AtoF(pattern1);
    const long n = static_cast<long>(value1);
    int digit = index - 1;  // items 1 to 4: codes 0 to 3
    // Items 5 and 6 join the classes of both names bit by bit: "1010.1" with a second pattern of
    // "2020.2" gives 1 | 2 = 3, so the first becomes "1010.3". The second pattern is not changed.
    if (index >= 5) digit = ClassDigitOf(value1) | ClassDigitOf(AtoF(Form().Text(kPattern2)));
    Form().SetText(kPattern1, PatternText(n, digit));
}

void GeologyColorGrid::OnListBoxSelChange(int id, int index) {
    if (id == geologyid::kColorList) {
        const std::vector<std::string>& colors = Form().entries[id];
        if (index < 0 || index >= static_cast<int>(colors.size())) return;
        // Colours are appended, so several clicks build up one tone; names go through ChooseName
        // instead.
        Form().SetText(geologyid::kColor, Form().Text(geologyid::kColor) + colors[index]);
        OnOptionCheck();
        return;
    }
    const std::vector<GeoListEntry>& entries = NameEntries(id);
    if (index < 0 || index >= static_cast<int>(entries.size())) return;
    ChooseName(id, entries[index]);
    OnOptionCheck();
}

void GeologyColorGrid::OnComboSelChange(int id, int index) {
    if (id != geologyid::kClassOverride) {
        ListGridEditor::OnComboSelChange(id, index);
        return;
    }
    OverrideClass(index);
    // The list is emptied after use, since the chosen class lives on in the pattern text.
    Form().SetText(geologyid::kClassOverride, std::string());
    OnOptionCheck();
}

void GeologyColorGrid::OnControlSetFocus(int id) {
    // Other controls, the name lists among them, leave slot_ alone here, so a click in a list
    // fills the name field that had the focus last.
    if (id == geologyid::kName) slot_ = 1;
    if (id == geologyid::kAuxName) slot_ = 2;
}

void GeologyColorGrid::OnControlKillFocus(int id) {
    using namespace geologyid;
    if (id == kDepth || id == kColor || id == kSymbol) slot_ = 1;
    if (id == kColor && Form().Text(kName).empty() && Form().Text(kAuxName).empty()) {
        // A layer without names shows no underline and no depth.
        SetFlagChecks(FlagsFromChecks() & ~0x7F);
    }
    if (id == kRatio) {
        const std::string& ratio = Form().Text(kRatio);
        const int kind = ClassifyPatternCode(AtoI(Form().Text(kPattern1)));
        // The range test relies on the layer mark kinds being numbered in sequence. An empty ratio
        // or 50 passes without a warning.
        if (kind >= kPatternLayerMark0 && kind <= kPatternLayerMark4 && !ratio.empty() &&
            AtoI(ratio) != 50) {
            Sink().Show(kMsgRatioOfTopsoil);  // a warning: the ratio stays
        }
    }
    ListGridEditor::OnControlKillFocus(id);
}

void GeologyColorGrid::OnControlClicked(int id) {
    using namespace geologyid;
    if (id == kSplitTopsoil || id == kAlternationLines) return;  // dialog-wide, read on OK
    for (int bit = 0; bit < 9; ++bit) {
        if (id != kFlagChecks[bit]) continue;
        // Checks 0 and 6 send the next name choice to the main name; the others leave slot_ as it
        // is.
        if (bit == 0 || bit == 6) slot_ = 1;
        OnOptionCheck();
        return;
    }
    ListGridEditor::OnControlClicked(id);
}

void GeologyColorGrid::StoreRow(int k, const std::vector<std::string>& cells,
                                const std::string& depthText) {
    RecordTable& table = Table();
    table.At(k, 1) = depthText;
    // The mark columns are missing from kColumnOfField and so are not stored; LoadRow rebuilds
    // them from field 7.
    for (int f = 2; f <= 11; ++f) table.At(k, f) = cells[kColumnOfField[f] - 1];
    // An alternation is drawn half and half unless a ratio says otherwise.
    std::string& ratio = table.At(k, 9);
    // Must follow the loop, as it reads fields 9 and 11 of the row just stored. An empty ratio or
    // "0" becomes "50", while "30" stays.
    if (Contains(table.At(k, 11), kTextAlternation) && (ratio.empty() || AtoF(ratio) < 1)) {
        ratio = "50";
    }
}
