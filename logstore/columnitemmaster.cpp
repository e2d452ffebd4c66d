/*
 * Turns the text of the column-item master into numbered item records. The whole file is read
 * first, then each line that is a record goes through one local store step, which counts it and
 * has ParseRecord split it into fields. Two fixed lines in the same comma format pass through that
 * step as well, so an inserted item is numbered and bounded like one from the master.
 */
#include "logstore/columnitemmaster.h"

#include <string_view>
#include <vector>

#include "common/cp932.h"
#include "common/messagesink.h"
#include "common/numtext.h"
#include "common/text.h"
#include "common/textfile.h"
#include "logstore/sectionlines.h"

namespace {

constexpr int kFileNotFound = 32790;

// Guards against a master whose inserted items would chain without end.
constexpr int kMaxBuiltInLines = 201;

constexpr std::string_view kBuiltIn2021 =
    "2021 旧 相対密度(計算値),8.4,相対密度,14,1,12, ,-1,7,8, ,-1,8,9,,1,11,11,7,22 Wb_Mid,0";
constexpr std::string_view kBuiltIn2022 =
    "2022 旧 相対稠度(計算値),8.4,相対稠度,14,1,12, ,-1,7,8, ,-1,8,9,,1,11,11,7,22 Wb_Mid,0";

ColumnItemDef ParseRecord(std::string_view line) {
    const std::vector<std::string> fields = SplitCsvFields(line);
    auto field = [&fields](int n) { return CsvFieldOf(fields, n); };
    ColumnItemDef def;
    def.itemText = field(1);
    def.width = AtoF(field(2));
    // Heading k takes four fields from 3 + 4k on: 3..6 for the first, 15..18 for the last.
    for (int k = 0; k < 4; ++k) {
        ColumnHeadingDef& h = def.headings[k];
        h.text = field(3 + 4 * k);
        h.alignment = field(4 + 4 * k);
        h.startLine = AtoF(field(5 + 4 * k));
        h.endLine = AtoF(field(6 + 4 * k));
    }
    def.fixedText = "99_";
    def.placement = field(20);
    def.groupCount = field(21);
    return def;
}

}  // namespace

int ColumnItemDef::Code() const { return AtoI(itemText); }

bool LoadColumnItemMaster(ColumnItemDefs& defs, const std::filesystem::path& path,
                          MessageSink& sink) {
    std::vector<std::string> lines;
    if (!ReadTextLines(path, lines)) {
        sink.Show(kFileNotFound, Utf8ToCp932(path.string()));
        return false;
    }
    int stored = 0;
    int builtIns = 0;
    bool hasBuiltIns = false;
    // Stores one record; records past the bound are read but dropped.
    auto store = [&](std::string_view line) {
        // Inserted items use up numbers too: without the marker, 97 records starting with 1004
        // come to 99, and the last is dropped.
        ++stored;
        if (stored <= ColumnItemDefs::kMaxRecords) defs.records[stored] = ParseRecord(line);
    };
    for (const std::string& line : lines) {
        if (line.empty()) continue;
        if (AtoI(line) == -1) break;
        if (stored <= 2 && MbcsFind(line, "$$2") != std::string_view::npos) {
            hasBuiltIns = true;
            continue;
        }
        store(line);
        if (hasBuiltIns) continue;
        int code = AtoI(line);
        // The inserted line supplies the next code: 1004 brings in 2021, 2021 brings in 2022, and
        // 2022 ends the loop. A 2021 in the master itself brings in 2022 alone.
        while ((code == 1004 || code == 2021) && builtIns < kMaxBuiltInLines) {
            const std::string_view builtIn = code == 1004 ? kBuiltIn2021 : kBuiltIn2022;
            store(builtIn);
            ++builtIns;
            code = AtoI(builtIn);
        }
    }
    return true;
}
