/*
 * Edits the borings of a section as list rows: each has a distance, a log file with its heading
 * values, and drawing settings. The list has 18 columns for 53 table fields; LoadRow joins fields
 * 18 to 53 into the last column and StoreRow splits them again. Opening a log or closing the
 * detail dialog changes the form first, and the current row is then updated from it. Options that
 * belong to the whole section travel in the same form, and LoadSectionOptions must run before
 * AfterLoad, which fills in a ruler title only when none is there.
 */
#include "kolsek/core/placementgrid.h"

#include <iterator>

#include "common/messagesink.h"
#include "common/numtext.h"
#include "common/text.h"
#include "common/textfile.h"
#include "kolsek/core/logkind.h"
#include "kolsek/core/sectionplacement.h"
#include "logstore/programpaths.h"
#include "resources/plaintexts.h"

namespace fs = std::filesystem;

namespace {

constexpr int kDetailColumn = 18;  // fields 18..53 as one text
constexpr int kFirstDetailField = 18;
constexpr int kReversedColumn = 15;
// The log kinds a boring shows as its version.
constexpr int kFirstKnownKind = 10;
constexpr int kLastKnownKind = 698;

constexpr const char* kDefaultFrame1 = "柱状図";
constexpr const char* kDistanceWord = "距離";
// A row whose distance is no number (%1 its row).
constexpr int kMsgDistanceNotNumber = 61602;

// The detail items of a placed row as the column shows them: each followed by ",".
std::string JoinDetailItems(const RecordTable& table, int row) {
    // An empty field still leaves its comma, so an item's place in the text always tells its
    // field: the third item is field 20.
    std::string text;
    for (int f = kFirstDetailField; f <= kBoringFieldCount; ++f) text += table.At(row, f) + ",";
    return text;
}

}  // namespace

GridSpec PlacementGridSpec() {
    GridSpec gridSpec;
    gridSpec.maxRows = kMaxBorings;
    gridSpec.columns = {{"m", 40},       {"ﾌｧｲﾙ名", 240}, {"No.", 64},   {"▽印", 32},
                        {"水位", 60},    {"AP.TP", 43},    {"標高", 46},  {"深度", 46},
                        {"Ver", 30},     {"枠1", 38},      {"枠2", 38},   {"枠3", 32},
                        {"枠4", 32},     {"旗位置", 48},   {"反転", 30},  {"試料", 30},
                        {"原位置", 48},  {"その他の詳細設定", 200}};
    gridSpec.fields = {{1, placeid::kDistance},   {1, placeid::kFile},       {1, placeid::kNo},
                       {1, placeid::kWaterMark},  {1, placeid::kWaterLevel}, {1, placeid::kElevationKind},
                       {1, placeid::kElevation},  {2, placeid::kDepth},      {0, placeid::kVersion},
                       {1, placeid::kFrame1},     {1, placeid::kFrame2},     {1, placeid::kFrame3},
                       {1, placeid::kFrame4},     {1, placeid::kFlagPos},    {1, placeid::kFlagReversedText},
                       {1, placeid::kSamplePos},  {2, placeid::kInsituPos},  {2, placeid::kDetailItems}};
    // The distance, a water level with its date, the elevation and the
    // depth of a log, its kind, the frame names and the positions the
    // detail dialogs give.
    gridSpec.columns[0].widest = FormatFixed(kMaxPlacementDistance, 2);
    // The water mark's last position with a width of the whole graph.
    gridSpec.columns[3].widest =
        FormatInt(std::size(detailid::kWaterRadios) - 1) + "." + kWidestPercent;
    gridSpec.columns[4].widest = "-3000.00  12/31";
    gridSpec.columns[6].widest = "-3999.99";
    gridSpec.columns[7].widest = kWidestDepth;
    gridSpec.columns[8].widest = FormatInt(kLastKnownKind);
    for (int c = 9; c <= 12; ++c) gridSpec.columns[c].widest = "グラフ１\n柱状図";
    // Position codes start at 0, so the highest is one less than the number of radios: 7 for the
    // flag, and 8 for the sample and in-situ marks below.
    gridSpec.columns[13].widest = FormatInt(std::size(detailid::kFlagRadios) - 1);
    gridSpec.columns[kReversedColumn - 1].widest = kWidestFlag;
    gridSpec.columns[15].widest = FormatInt(std::size(detailid::kSampleRadios) - 1);
    gridSpec.columns[16].widest = FormatInt(std::size(detailid::kInsituRadios) - 1);
    gridSpec.keyCols = kPlacementColumns;
    gridSpec.nFields = kPlacementColumns;
    // More than the number of columns, because the last column alone carries 36 table fields.
    gridSpec.storeFields = kBoringFieldCount;
    gridSpec.minDepth = kMinPlacementDistance;
    gridSpec.maxDepth = kMaxPlacementDistance;
    gridSpec.depthFieldId = placeid::kDistance;
    gridSpec.overwriteFormatsDepth = true;
    gridSpec.scrollsToLastRow = false;
    return gridSpec;
}

// Only the first line is the folder; the file pattern that WritePlacementFolder puts on the second
// is ignored. A missing file and an empty one both give an empty text.
std::string ReadPlacementFolder(const fs::path& file) {
    std::vector<std::string> lines;
    if (!ReadTextLines(file, lines) || lines.empty()) return std::string();
    return lines.front();
}

bool WritePlacementFolder(const fs::path& file, const std::string& folder) {
    std::string text;
    AppendLine(text, folder);
    AppendLine(text, "*.kvw");
    return WriteFileAtomically(file, text);
}

PlacementGrid::PlacementGrid(SectionState& state, MessageSink& sink, PointerCounter& pointer)
    : ListGridEditor(PlacementGridSpec(), state.Borings, sink, pointer), state_(state) {}

// The checks are set only by the value 1, so any other number shows as unchecked and is stored as
// 0 by StoreSectionOptions. The three sounding options are kept as text, the form in which the
// detail dialog takes and returns them.
void PlacementGrid::LoadSectionOptions(const SectionSettingsLine& line) {
    Form().SetText(placeid::kRulerTitle, line.RulerTitle);
    Form().SetChecked(placeid::kSplitTopsoil, line.SplitTopsoil == 1 ? 1 : 0);
    Form().SetChecked(placeid::kAlternationLines, line.AlternationLines == 1 ? 1 : 0);
    Form().SetText(placeid::kSwedishOverMax, FormatInt(line.SwedishOverMaxMode));
    Form().SetText(placeid::kSwedishInvalid, FormatInt(line.SwedishInvalidMode));
    Form().SetText(placeid::kPlotPosition, FormatInt(line.SoundingPlotPosition));
}

void PlacementGrid::StoreSectionOptions(SectionSettingsLine& line) const {
    line.RulerTitle = Form().Text(placeid::kRulerTitle);
    line.SplitTopsoil = Form().Checked(placeid::kSplitTopsoil) ? 1 : 0;
    line.AlternationLines = Form().Checked(placeid::kAlternationLines) ? 1 : 0;
    line.SwedishOverMaxMode = AtoI(Form().Text(placeid::kSwedishOverMax));
    line.SwedishInvalidMode = AtoI(Form().Text(placeid::kSwedishInvalid));
    line.SoundingPlotPosition = AtoI(Form().Text(placeid::kPlotPosition));
}

void PlacementGrid::LoadRow(int row) {
    const RecordTable& table = state_.Borings;
    // Covers the 17 columns that match one field each, column c showing field c + 1. The first
    // cell that cannot be put ends the loading of the row, including its detail text.
    for (int c = 0; c < kPlacementColumns - 1; ++c) {
        if (!PutListCell(List(), row - 1, c, table.At(row, c + 1), Sink())) return;
    }
    PutListCell(List(), row - 1, kDetailColumn - 1, JoinDetailItems(table, row), Sink());
}

void PlacementGrid::AfterLoad() {
    lastFolder_ = ReadPlacementFolder(state_.Paths.PlacementFolderPath);
    // A section without a ruler title takes the datum word of its first boring.
    if (Form().Text(placeid::kRulerTitle).empty()) {
        for (int row = 1; row <= kMaxBorings; ++row) {
            // Rows without a numeric distance are passed over, and so are borings with an empty
            // datum; the search goes on until a datum is found. A datum of "TP" gives the title
            // "TP(m)". If none has one, the title stays empty.
            if (IsNumericStart(state_.Borings.At(row, 1)) != 1) continue;
            const std::string& datum = state_.Borings.At(row, 6);
            if (!datum.empty()) {
                Form().SetText(placeid::kRulerTitle, datum + "(m)");
                break;
            }
        }
    }
    ResetChecks();
}

// Gives the fields their starting values for a new boring. The check and its text are two copies
// of one setting and have to be set together.
void PlacementGrid::ResetChecks() {
    Form().SetText(placeid::kFlagPos, "1");
    Form().SetText(placeid::kFrame1, kDefaultFrame1);
    Form().SetChecked(placeid::kFlagReversed, 0);
    Form().SetText(placeid::kFlagReversedText, "0");
}

void PlacementGrid::ClearFields() {
    ListGridEditor::ClearFields();
    Form().SetText(placeid::kSurveyName, std::string());
}

// The check is not a list field, so it is set here from column 15 of the row, index 14. Any number
// other than 0 counts as reversed.
void PlacementGrid::AfterShowRow(int row, int) {
    Form().SetChecked(placeid::kFlagReversed,
                      AtoI(List().ItemText(row - 1, kReversedColumn - 1)) != 0 ? 1 : 0);
}

// Turns the check into the text stored in column 15. Both the form's text and fieldText are set,
// so a row written from either carries the present state of the check.
void PlacementGrid::ReadExtraFields() {
    const std::string reversed = FormatInt(Form().Checked(placeid::kFlagReversed) ? 1 : 0);
    Form().SetText(placeid::kFlagReversedText, reversed);
    State().fieldText[kReversedColumn] = reversed;
}

bool PlacementGrid::ValidateFields(int count, bool show) {
    bool allEmpty = true;
    for (int k = 1; k <= count && k < static_cast<int>(State().fieldText.size()); ++k) {
        if (!State().fieldText[k].empty()) allEmpty = false;
    }
    const std::string& distance = State().fieldText[1];
    // The distance is the one field a row cannot do without; the others may be empty or hold any
    // text. Both limits of the range are themselves allowed.
    if (allEmpty || IsNumericStart(distance) != 1) {
        if (show) Sink().Show(903);
        return false;
    }
    const double value = AtoF(distance);
    if (value < kMinPlacementDistance || value > kMaxPlacementDistance) {
        if (show) Sink().Show(4007);
        return false;
    }
    return true;
}

// Runs before the base check and stops at the first row that RowKeptAsRead reports. That row is
// selected, focused and scrolled into view, and the message names it counting from 1, so index 0
// is shown as 1.
bool PlacementGrid::CheckDepthCells() {
    const int n = CountFilledRows();
    for (int row = 0; row < n; ++row) {
        if (!RowKeptAsRead(row)) continue;
        Sink().Show(kMsgDistanceNotNumber, FormatInt(row + 1));
        List().SetSelected(row, true);
        List().SetFocused(row);
        ScrollDownToShow(row);
        Form().focusRequest = gridid::kList;
        return false;
    }
    return ListGridEditor::CheckDepthCells();
}

const char* PlacementGrid::KeyWord() const { return kDistanceWord; }
const char* PlacementGrid::SameKeyHeading() const { return kTextSameDistance; }

// The counterpart of LoadRow: cells count from 0 and fields from 1, so cells[0] goes to field 1.
// Fields 18 to 53 are cut from the last cell, where field 18 is item 1 and field 53 is item 36.
void PlacementGrid::StoreRow(int k, const std::vector<std::string>& cells, const std::string&) {
    RecordTable& table = state_.Borings;
    for (int f = 1; f < kDetailColumn; ++f) table.At(k, f) = cells[f - 1];
    const std::string& items = cells[kDetailColumn - 1];
    for (int f = kFirstDetailField; f <= kBoringFieldCount; ++f) {
        // Declared inside the loop so that no text from the previous field can carry over.
        std::string item;
        GetCsvField(item, items, f - kFirstDetailField + 1);
        table.At(k, f) = item;
    }
}

void PlacementGrid::OnOpenLog() {
    // Without a chooser, or when it returns an empty path, the fields keep their contents; the row
    // update and the focus request at the end still take place.
    const fs::path path = chooser_ ? chooser_(lastFolder_) : fs::path();
    if (!path.empty()) {
        // Remembered for the next opening of the chooser; it reaches the folder file only when the
        // dialog closes with OK.
        lastFolder_ = PathText(path.parent_path());
        const LogHeading h = ReadLogHeading(path);
        if (h.depthRaisedToLayers) Sink().Show(910);
        Form().SetText(placeid::kFile, PathText(path));
        Form().SetText(placeid::kSurveyName, h.surveyName);
        Form().SetText(placeid::kNo, h.no);
        Form().entries[placeid::kWaterLevel] = h.waterLevels;
        Form().SetText(placeid::kWaterLevel, h.waterLevel);
        Form().SetText(placeid::kElevationKind, h.elevationKind);
        Form().SetText(placeid::kElevation, h.elevation);
        Form().SetText(placeid::kDepth, h.depth);
        // Kinds outside 10 to 698, such as the 0 of an unknown log, leave the version empty and
        // get no example settings.
        const bool known = h.kind >= kFirstKnownKind && h.kind <= kLastKnownKind;
        Form().SetText(placeid::kVersion, known ? FormatInt(h.kind) : std::string());
        // A boring without detail settings, or one that now shows another
        // kind of log, takes the example settings of the kind, so it draws
        // its graphs before the detail dialog was ever opened.
        if (known && Form().Text(placeid::kDetailItems).empty()) {
            // Carries the section's present sounding options into PlaceHeading. They are written
            // back to the form below, since they belong to the section and have no place in the
            // row.
            SectionSettingsLine line;
            line.SwedishOverMaxMode = AtoI(Form().Text(placeid::kSwedishOverMax));
            line.SwedishInvalidMode = AtoI(Form().Text(placeid::kSwedishInvalid));
            line.SoundingPlotPosition = AtoI(Form().Text(placeid::kPlotPosition));
            const PlacedRow example = PlaceHeading(h, path, 0.0, state_.System, line);
            Form().SetText(placeid::kWaterMark, example[4]);
            const int frameIds[] = {placeid::kFrame1, placeid::kFrame2, placeid::kFrame3,
                                    placeid::kFrame4, placeid::kFlagPos};
            // The example is indexed by field number, so i = 0 takes field 10 for the first frame
            // and i = 4 takes field 14 for the flag position.
            for (int i = 0; i < 5; ++i) Form().SetText(frameIds[i], example[10 + i]);
            Form().SetChecked(placeid::kFlagReversed, AtoI(example[15]) != 0 ? 1 : 0);
            Form().SetText(placeid::kFlagReversedText, example[15]);
            Form().SetText(placeid::kSamplePos, example[16]);
            Form().SetText(placeid::kInsituPos, example[17]);
            std::string items;
            // Builds the same comma-ended text as JoinDetailItems, so StoreRow can split it in the
            // same way.
            for (int f = kFirstDetailField; f <= kBoringFieldCount; ++f) items += example[f] + ",";
            Form().SetText(placeid::kDetailItems, items);
            Form().SetText(placeid::kSwedishOverMax, FormatInt(line.SwedishOverMaxMode));
            Form().SetText(placeid::kSwedishInvalid, FormatInt(line.SwedishInvalidMode));
            Form().SetText(placeid::kPlotPosition, FormatInt(line.SoundingPlotPosition));
        }
    }
    // Brings the list row into line with the form when the fields belong to a current row;
    // otherwise the new values wait in the fields until the row is added or overwritten.
    if (RowIsCurrent()) UpdateRowFromFields();
    Form().focusRequest = placeid::kDistance;
}

void PlacementGrid::OnControlClicked(int id) {
    switch (id) {
        case placeid::kOpenLog:
            OnOpenLog();
            return;
        case placeid::kDetail:
            OnDetail();
            return;
        case placeid::kFlagReversed:
            OnOptionCheck();
            return;
        case gridid::kOk:
            // The base class has to act first: it may refuse to close, and CloseResult then
            // differs from Ok and the remembered folder is not written.
            ListGridEditor::OnControlClicked(id);
            if (CloseResult() == GridClose::Ok) {
                // An unwritable folder file costs only the remembered folder.
                WritePlacementFolder(state_.Paths.PlacementFolderPath, lastFolder_);
            }
            return;
        case gridid::kAdd:
        case gridid::kOverwrite:
        case gridid::kDelete:
            ListGridEditor::OnControlClicked(id);
            // Requested after the base call so that this focus is the one that stands; the next
            // step is usually to open another log.
            Form().focusRequest = placeid::kOpenLog;
            return;
        default:
            ListGridEditor::OnControlClicked(id);
    }
}

// Collects the settings from the form and not from the list, so the detail dialog also works for a
// boring that is not in the list yet, with the values as they stand in the fields.
BoringDetailValues PlacementGrid::DetailValuesFromFields() const {
    BoringDetailValues values;
    const WaterMarkFields mark = WaterMarkForDialog(Form().Text(placeid::kWaterMark));
    values.waterPos = mark.position;
    values.waterDistance = mark.distance;
    values.waterWidth = mark.width;
    const int frameIds[] = {placeid::kFrame1, placeid::kFrame2, placeid::kFrame3, placeid::kFrame4};
    for (int i = 0; i < 4; ++i) values.frames[i] = Form().Text(frameIds[i]);
    values.flagPos = AtoI(Form().Text(placeid::kFlagPos));
    values.samplePos = AtoI(Form().Text(placeid::kSamplePos));
    values.insituPos = AtoI(Form().Text(placeid::kInsituPos));
    values.items = Form().Text(placeid::kDetailItems);
    values.overMax = Form().Text(placeid::kSwedishOverMax);
    values.invalidMode = Form().Text(placeid::kSwedishInvalid);
    values.plotPosition = Form().Text(placeid::kPlotPosition);
    return values;
}

// Writes back only what the dialog of this kind edits. Frames, flag position and items are common
// to all kinds. A log adds its water mark and the sample and in-situ positions. The other kinds
// clear the water mark but leave those two positions as they were, and only the Swedish kind
// changes the section's sounding options.
void PlacementGrid::PutDetailValues(DetailKind kind, const BoringDetailValues& values) {
    const int frameIds[] = {placeid::kFrame1, placeid::kFrame2, placeid::kFrame3, placeid::kFrame4};
    for (int i = 0; i < 4; ++i) Form().SetText(frameIds[i], values.frames[i]);
    Form().SetText(placeid::kFlagPos, FormatInt(values.flagPos));
    Form().SetText(placeid::kDetailItems, values.items);
    if (kind == DetailKind::Log) {
        Form().SetText(placeid::kWaterMark, WaterMarkFromDialog(values.waterPos, values.waterDistance,
                                                                values.waterWidth));
        Form().SetText(placeid::kSamplePos, FormatInt(values.samplePos));
        Form().SetText(placeid::kInsituPos, FormatInt(values.insituPos));
        return;
    }
    Form().SetText(placeid::kWaterMark, std::string());
    if (kind == DetailKind::Swedish) {
        Form().SetText(placeid::kSwedishOverMax, values.overMax);
        Form().SetText(placeid::kSwedishInvalid, values.invalidMode);
        Form().SetText(placeid::kPlotPosition, values.plotPosition);
    }
}

// The kind follows from the version field, so a boring with no known log opens no dialog. The
// dialog works on a separate set of values, and a false result leaves form and row unchanged.
void PlacementGrid::OnDetail() {
    const DetailKind kind = DetailKindOf(AtoI(Form().Text(placeid::kVersion)));
    if (kind == DetailKind::None || !detail_) return;
    BoringDetailValues values = DetailValuesFromFields();
    if (!detail_(kind, values)) return;
    PutDetailValues(kind, values);
    if (RowIsCurrent()) UpdateRowFromFields();
}

void PlacementGrid::OnCancel() {
    // Asks only when something was changed and the list has at least one filled row; any answer
    // but Yes keeps the dialog open. Nothing is read back here, because StoreRow and
    // StoreSectionOptions are the steps that carry the edits into the section.
    if (State().modified == 1 && CountFilledRows() >= 1) {
        if (Sink().Show(132, std::string(), MessageButtons::YesNo) != MessageAnswer::Yes) return;
    }
    SetCloseResult(GridClose::Cancel);
}
