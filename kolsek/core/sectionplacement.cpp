/*
 * Turns log files into rows of the boring table. ReadLogHeading takes the title values, depth and
 * water levels out of a file by its kind, and PlaceHeading lays them into a row with the default
 * drawing items of that kind. PlaceLog joins the two for one file and tells the user when the
 * depth was raised. StoreBoringRows then replaces the whole table with the collected rows in order
 * of distance.
 */
#include "kolsek/core/sectionplacement.h"

#include <algorithm>
#include <memory>

#include "common/messagesink.h"
#include "common/numtext.h"
#include "common/text.h"
#include "common/textfile.h"
#include "kolsek/core/logkind.h"
#include "kolsek/core/sectiontext.h"
#include "logstore/geonamedictionary.h"
#include "logstore/logdocument.h"
#include "logstore/logtables.h"
#include "logstore/programpaths.h"
#include "resources/strings.h"

namespace {

// These kinds share both the editor's load path in ReadLogHeading and the default items in
// PlaceHeading.
bool IsLogKind(int kind) {
    return kind == kLogKindCurrent || kind == kLogKindOldGuideline || kind == kLogKindOld490 ||
           kind == kLogKindOldRock;
}

// Sets items [first..] of the detail block (items from 1) in `row`.
void SetItems(PlacedRow& row, int firstItem, std::initializer_list<const char*> values) {
    // Item 1 lands in field 18, so a list of 28 values fills fields 18 to 45. Nothing here checks
    // the end of the row.
    int item = firstItem;
    for (const char* value : values) row[static_cast<size_t>(17 + item++)] = value;
}

}  // namespace

LogHeading ReadLogHeading(const std::filesystem::path& path) {
    LogHeading h;
    std::vector<std::string> lines;
    if (!ReadTextLines(path, lines)) {
        // A failure travels in the survey name: the text shown there is the only notice the caller
        // gets.
        h.surveyName = std::string(StringText(201, Program::Kolsek));
        return h;
    }
    // An empty file gets kind 0, which the range check below turns into text 202.
    h.kind = lines.empty() ? 0 : LogKindFromHeader(lines.front());
    const bool swedish = h.kind == kLogKindSwedishJ || h.kind == kLogKindSwedishC;
    const bool cone = h.kind == kLogKindCone;
    std::vector<std::array<std::string, 5>> water;
    std::vector<std::string> layerDepths;
    if (IsLogKind(h.kind)) {
        // The editor's own files take the editor's load path, so the heading
        // shows what the editor shows: protected values unfolded, the older
        // layouts read by their own reader, a damaged file refused.
        auto tables = std::make_unique<LogTables>();
        const GeoNameDictionary noNames;
        // Messages of the load go to this local sink, so reading a heading shows the user nothing.
        RecordingSink quiet;
        if (!LoadLogDocument(path, *tables, MakeLogLoadServices(noNames), quiet).loaded) {
            // A fresh heading drops the kind already found, so a refused file comes back just like
            // an unreadable one.
            LogHeading unread;
            unread.surveyName = std::string(StringText(201, Program::Kolsek));
            return unread;
        }
        h.surveyName = tables->TitleItems[1];
        h.no = tables->TitleItems[5];
        h.elevationKind = tables->TitleItems[12];
        h.elevation = tables->TitleItems[13];
        h.depth = tables->TitleItems[45];
        const RecordTable& levels = tables->WaterLevelTable;
        for (int row = 1; row <= levels.RowBound(); ++row) {
            // The empty first entry keeps the indexes equal to the table's columns, so w[1] below
            // is column 1.
            water.push_back({"", levels.At(row, 1), levels.At(row, 2), levels.At(row, 3), levels.At(row, 4)});
        }
    } else if (swedish || cone) {
        size_t i = 1;
        while (i < lines.size() && !Holds(lines[i], "$$Z") && !Holds(lines[i], "$Z36")) ++i;
        // Heading lines start after the marker. Without a marker the list is empty and each value
        // read through `at`, which counts from 1, is an empty string.
        std::vector<std::string> heading(lines.begin() + static_cast<long>(std::min(i + 1, lines.size())),
                                         lines.end());
        auto at = [&](size_t n) { return n <= heading.size() ? heading[n - 1] : std::string(); };
        h.surveyName = at(1);
        // The name may run on into the second line: a cone log always joins it, a Swedish one only
        // when the first line is under 10 bytes.
        if (cone || (swedish && at(1).size() < 10)) h.surveyName += at(2);
        h.no = at(5);
        h.elevationKind = at(12);
        h.elevation = at(13);
        h.depth = at(swedish ? 32 : 16);
        if (cone) {
            char section = 0;
            int row = 1;
            // A line with "$$" and a third character switches the section to that character and
            // restarts the row count. Only the first 250 rows of section A are kept; lines before
            // any such switch are passed over.
            for (size_t n = 50; n <= heading.size(); ++n) {
                const std::string& line = heading[n - 1];
                if (Holds(line, "$$")) {
                    if (line.size() > 2) {
                        section = line[2];
                        row = 1;
                    }
                    continue;
                }
                if (section == 'A' && row <= 250) {
                    layerDepths.push_back(CsvFieldText(line, 1));
                    ++row;
                }
            }
        }
    }
    // This return also skips the depth and water steps, but the kind and the values read so far
    // stay in the heading.
    if (h.kind < 10 || h.kind > 698) {
        h.surveyName = std::string(StringText(202, Program::Kolsek));
        return h;
    }
    if (cone) {
        // The deepest layer is the last one read.
        std::string deepest;
        // The list ends at the first entry that is no number: 1.50, 3.20, blank, 9.00 gives 3.20,
        // and a heading depth of 3.00 is raised to that.
        for (const std::string& d : layerDepths) {
            if (IsNumericStart(d) <= 0) break;
            deepest = d;
        }
        if (!deepest.empty() && AtoF(h.depth) < AtoF(deepest)) {
            h.depth = deepest;
            h.depthRaisedToLayers = true;
        }
    }
    for (const auto& w : water) {
        // A row needs a number in column 1 even when the remark in column 3 is shown in its place.
        // A level of 3.5 becomes " 3.50", two spaces and column 2.
        if (IsNumericStart(w[1]) <= 0) break;
        h.waterLevels.push_back(Holds(w[3], "無し") || Holds(w[3], "認")
                                    ? w[3] + "  " + w[2]
                                    : StrPrintf("%5.2f  ", AtoF(w[1])) + w[2]);
    }
    if (!h.waterLevels.empty()) h.waterLevel = h.waterLevels.front();
    return h;
}

PlacedRow PlaceLog(const std::filesystem::path& path, double distance,
                   const SectionSystemSettings& system, SectionSettingsLine& line,
                   MessageSink& sink) {
    const LogHeading h = ReadLogHeading(path);
    if (h.depthRaisedToLayers) sink.Show(910);
    return PlaceHeading(h, path, distance, system, line);
}

// Works on a heading already read and shows no message. A kind outside the three groups below
// still gets the common fields, but no detail items.
PlacedRow PlaceHeading(const LogHeading& h, const std::filesystem::path& path, double distance,
                       const SectionSystemSettings& system, SectionSettingsLine& line) {
    PlacedRow row;
    // StoreBoringRows sorts by this text, so distances that round to the same two decimals count
    // as equal there.
    row[1] = FormatFixed(distance, 2);
    row[2] = PathText(path);
    row[3] = h.no;
    row[5] = h.waterLevel;
    row[6] = h.elevationKind;
    row[7] = h.elevation;
    row[8] = h.depth;
    row[9] = FormatInt(h.kind);
    row[10] = "柱状図";
    row[11] = "グラフ１";
    row[14] = "1";
    row[15] = "0";
    if (IsLogKind(h.kind)) {
        // Example 2 of the log detail dialog; the water mark at its default
        // place, 1.0 mm left of the pattern column.
        row[4] = "0.10";
        row[16] = FormatInt(system.SampleMarkPosDefault);
        row[17] = FormatInt(system.InsituMarkPosDefault);
        SetItems(row, 1, {"0", "N値", "", "", "", "50", "100", "100", "50", "20", "", "", "", "",
                          "N値", "0", "50", "10", "0", "", "", "", "", "50", "100", "100", "50",
                          "20"});
    } else if (h.kind == kLogKindSwedishJ || h.kind == kLogKindSwedishC) {
        SetItems(row, 1, {"0", "N値", "スウェーデン", "", "", "50", "400", "", "", "20", "N値", "0",
                          "50", "10", "WswNsw", "", "400", "400"});
        // These belong to the settings line of the whole section, so placing one Swedish log
        // changes them for the other borings too; the other kinds leave the line alone.
        line.SwedishOverMaxMode = 2;
        line.SwedishInvalidMode = 1;
        line.SoundingPlotPosition = 0;
    } else if (h.kind == kLogKindCone) {
        SetItems(row, 1, {"0", "Nd", "", "", "", "50", "", "", "", "20", "", "", "", "", "Nd", "0",
                          "50", "10", "0"});
    }
    return row;
}

void StoreBoringRows(std::vector<PlacedRow> rows, BoringTable& borings) {
    std::erase_if(rows, [](const PlacedRow& r) { return r[1].empty(); });
    // Compares numbers, as text would put 100.00 before 20.00. Rows at the same distance keep the
    // order they came in.
    std::stable_sort(rows.begin(), rows.end(),
                     [](const PlacedRow& a, const PlacedRow& b) { return AtoF(a[1]) < AtoF(b[1]); });
    // Runs over the full table so that rows left from a longer earlier list are blanked. Rows
    // beyond kMaxBorings, the furthest ones after the sort, are not stored.
    for (int r = 1; r <= kMaxBorings; ++r) {
        for (int f = 1; f <= kBoringFieldCount; ++f) {
            borings.At(r, f) = r <= static_cast<int>(rows.size())
                                   ? rows[static_cast<size_t>(r - 1)][static_cast<size_t>(f)]
                                   : std::string();
        }
    }
}
