/*
 * Edits logging readings, up to 25 per depth, each in its own cell, although the table keeps them
 * as one comma-separated field. A second comma list, the elapsed times, supplies the column
 * headers and decides at which column the Enter walk ends. The settings must be set before
 * loading, because AfterLoad takes the times from the form. Later edits of the times reach the
 * headers when they are applied by button. LoadRow splits the readings and StoreRow joins them, so
 * both must agree on the positions.
 */
#include "kolv/entry/model/gwlogdatagrid.h"

#include <algorithm>
#include <cmath>
#include <iterator>

#include "common/messagesink.h"
#include "common/numtext.h"
#include "common/text.h"
#include "logstore/logtables.h"
#include "resources/testdialogtexts.h"

namespace {

// The depth, the dividing-line flag and 25 readings: 2 + 25.
constexpr int kCols = 27;
constexpr int kReadings = 25;
// Time i heads column i + 4, above reading i + 2. Time 23 therefore falls on column 27, and later
// times have no column.
constexpr int kFirstTimeColumn = 5;  // the column of reading 3, the first elapsed time
constexpr int kColumnWidth = 50;
constexpr int kMsgBadNumber = 32777;
constexpr int kMsgChooseFromList = 4016;

}  // namespace

GridSpec GwLogDataGridSpec() {
    GridSpec gridSpec;
    gridSpec.storeKeepsThreeDecimals = true;
    gridSpec.maxRows = 30;
    for (int k = 0; k < kCols; ++k) {
        const char* header = k < 5 ? kGwLogDataHeaders[k] : kGwLogDataHeaders[5];
        gridSpec.columns.push_back({header, k == 0 ? 54 : kColumnWidth});
        gridSpec.fields.push_back({1, 0});
    }
    gridSpec.columns[0].widest = kWidestKeptDepth;
    gridSpec.columns[1].widest = kWidestFlag;  // 1 draws a dividing line
    gridSpec.keyCols = kCols;
    // Three stored fields stand behind 27 cells, as the third holds the whole list of readings.
    gridSpec.nFields = 3;
    gridSpec.storeFields = 3;
    gridSpec.hasFieldButtons = false;
    return gridSpec;
}

GwLogDataGrid::GwLogDataGrid(LogTables& tables, MessageSink& sink, PointerCounter& pointer)
    : ListGridEditor(GwLogDataGridSpec(), tables.LoggingDataTable, sink, pointer) {}

void GwLogDataGrid::SetSettings(std::string timeSuffix, std::string scaleMin,
                                std::string scaleMax, std::string times) {
    Form().SetText(gwdataid::kTimeSuffix, std::move(timeSuffix));
    Form().SetText(gwdataid::kScaleMin, std::move(scaleMin));
    Form().SetText(gwdataid::kScaleMax, std::move(scaleMax));
    Form().SetText(gwdataid::kTimes, std::move(times));
}

// Callers first set the flags back to 1, or the end mark of an earlier, different walk would
// remain. The cap matters for long lists: 25 times would ask for column 30 and get 27.
void GwLogDataGrid::SetWalkEnd(int column) {
    column = std::min(column, kCols);
    SetEnterFlag(column, 2);
    SetKeyCols(column);
}

void GwLogDataGrid::LoadRow(int row) {
    const RecordTable& table = Table();
    PutListCell(List(), row - 1, 0, table.At(row, 1), Sink());
    PutListCell(List(), row - 1, 1, table.At(row, 2), Sink());
    for (int i = 1; i <= kReadings; ++i) {
        std::string reading;
        GetCsvField(reading, table.At(row, 3), i);
        // Reading i goes to list index i + 1, so reading 1 sits at index 2, behind the depth and
        // the flag.
        PutListCell(List(), row - 1, i + 1, reading, Sink());
    }
}

void GwLogDataGrid::AfterLoad() {
    Form().entries[gwdataid::kScaleMin] =
        std::vector<std::string>(std::begin(kGwLogScaleMins), std::end(kGwLogScaleMins));
    Form().entries[gwdataid::kScaleMax] =
        std::vector<std::string>(std::begin(kGwLogScaleMaxes), std::end(kGwLogScaleMaxes));
    Form().entries[gwdataid::kTimeSuffix] =
        std::vector<std::string>(std::begin(kGwLogTimeSuffixes), std::end(kGwLogTimeSuffixes));

    // The times head their columns as listed; the walk ends one column past
    // the last of them.
    for (int c = 1; c <= kCols; ++c) SetEnterFlag(c, 1);
    const std::string& times = Form().Text(gwdataid::kTimes);
    int read = 0;
    for (int i = 1; i <= kReadings; ++i) {
        std::string time;
        GetCsvField(time, times, i);
        // Reading stops at the first entry that isn't a number, so times after a gap get no header
        // here. ApplyTimes skips such gaps instead.
        if (!StartsWithNumber(time)) break;
        const int column = i + kFirstTimeColumn - 1;
        if (AtoF(time) >= -10.001 && column <= kCols) {
            List().SetColumn(column - 1, kColumnWidth, time);
        }
        read = i;
    }
    // With four times the last one heads column 8 and the walk ends at 9; with none it ends at 5.
    SetWalkEnd(read + kFirstTimeColumn);
    if (times.empty() || LastFilled() == 0) Form().focusRequest = gwdataid::kTimes;
}

void GwLogDataGrid::ApplyTimes() {
    // Columns 1 and 2 need no reset, since the walk end is at least 5 both here and in AfterLoad.
    for (int c = 3; c <= kCols; ++c) SetEnterFlag(c, 1);
    const std::string times = Form().Text(gwdataid::kTimes);
    int last = 1;
    for (int i = 1; i <= kReadings; ++i) {
        std::string time;
        GetCsvField(time, times, i);
        std::string header;
        if (StartsWithNumber(time) && AtoF(time) >= -10) {
            // A one-character time gets the unit, "5" becoming "5 min"; longer ones stand as
            // typed.
            header = time.size() == 1 ? time + " min" : time;
            last = i;
        }
        const int column = i + kFirstTimeColumn - 1;
        // Columns whose time is missing or below -10 get an empty header, which removes the one of
        // an earlier list.
        if (column <= kCols) List().SetColumn(column - 1, kColumnWidth, header);
    }
    // The walk ends at the column of the last time itself: 8 for four times, 5 for none.
    SetWalkEnd(last + kFirstTimeColumn - 1);
}

void GwLogDataGrid::OnControlClicked(int id) {
    switch (id) {
        case gwdataid::kApplyTimes:
            ApplyTimes();
            return;
        case gwdataid::kPreset1:
            // A preset only fills in the text; the headers and the walk follow when the times are
            // applied.
            Form().SetText(gwdataid::kTimes, kGwLogTimePresets[0]);
            return;
        case gwdataid::kPreset2:
            Form().SetText(gwdataid::kTimes, kGwLogTimePresets[1]);
            return;
        default:
            ListGridEditor::OnControlClicked(id);
    }
}

void GwLogDataGrid::OnControlKillFocus(int id) {
    // Values outside the lists are warned about and kept as typed.
    if (id == gwdataid::kScaleMin) {
        const std::string& text = Form().Text(id);
        const int value = AtoI(text);
        const bool listed = value == 1 || value == 10 || value == 100 || value == 1000 ||
                            std::fabs(AtoF(text) - 0.1) <= 0.000001;
        if (!listed) Sink().Show(kMsgChooseFromList);
    } else if (id == gwdataid::kScaleMax) {
        static const int kListed[] = {10, 20, 50, 100, 200, 500, 1000, 2000, 5000};
        if (std::find(std::begin(kListed), std::end(kListed), AtoI(Form().Text(id))) ==
            std::end(kListed)) {
            Sink().Show(kMsgChooseFromList);
        }
    }
}

void GwLogDataGrid::SetCellFromEditor(int listRow, int listColumn, const std::string& text) {
    // The readings are stored as one comma list: a decimal comma would split
    // a reading in two and shift every later one.
    if (listColumn >= 2 && text.find(',') != std::string::npos) {
        Sink().Show(kMsgBadNumber);
        return;
    }
    ListGridEditor::SetCellFromEditor(listRow, listColumn, text);
}

void GwLogDataGrid::StoreRow(int k, const std::vector<std::string>& cells,
                             const std::string& depthText) {
    Table().At(k, 1) = depthText;
    Table().At(k, 2) = cells[1];
    std::string readings;
    // Empty readings keep their comma, so the later ones stay in their columns: "1.2", "" and
    // "3.4" are stored as "1.2,,3.4," and so on up to 25 commas.
    for (int c = 2; c < kCols; ++c) readings += cells[c] + ",";
    Table().At(k, 3) = readings;
}
