// The data folder we ship, read as the programs read it: every style, master
// and the pattern colour table has the form its writer writes and its
// readers expect, and the files agree with one another.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "common/messagesink.h"
#include "common/numtext.h"
#include "common/text.h"
#include "common/textfile.h"
#include "logstore/columnitemmaster.h"
#include "logstore/filekind.h"
#include "logstore/patterncolors.h"
#include "logstore/phrasemaster.h"
#include "logstore/stylefile.h"

namespace fs = std::filesystem;

namespace {

const fs::path kData = KOLV_SHIPPED_DATA_DIR;

std::vector<std::string> Lines(const fs::path& path) {
    std::string bytes;
    EXPECT_TRUE(ReadFileBytes(path, bytes)) << path;
    EXPECT_TRUE(bytes.empty() || bytes.ends_with("\r\n")) << path;
    return SplitLines(bytes);
}

// The comma-separated fields of a line, an empty one after a last comma
// included; double quotes protect commas, as for the readers.
std::vector<std::string> Fields(std::string_view line) {
    std::vector<std::string> fields(1);
    bool quoted = false;
    for (char c : line) {
        if (c == '"') {
            quoted = !quoted;
        } else if (c == ',' && !quoted) {
            fields.emplace_back();
        } else {
            fields.back() += c;
        }
    }
    return fields;
}

int FieldCount(std::string_view line) { return static_cast<int>(Fields(line).size()); }

std::set<int> MasterItemCodes() {
    ColumnItemDefs defs;
    RecordingSink sink;
    EXPECT_TRUE(LoadColumnItemMaster(defs, kData / "Mst" / "ClmObj.mst", sink));
    std::set<int> codes;
    for (int i = 1; i <= ColumnItemDefs::kMaxRecords && !defs.records[i].itemText.empty(); ++i)
        codes.insert(defs.records[i].Code());
    return codes;
}

bool IsGroupHead(int code) { return code > 0 && code % 100 == 0; }

// Families whose columns stand under a group title in the heading area.
bool IsGroupedFamily(int code) {
    const int family = FloorToStep(code, 100);
    return family >= 3100 && family <= 3800;
}

}  // namespace

// Every style has the layout the style writer gives it: the key line, four
// header lines before the display items, 21 fields an item, twelve legend
// lines of ten fields and the end line.
TEST(ShippedData, StylesHaveTheWrittenForm) {
    std::vector<std::string> names = {"SyInit.kvs"};
    for (int i = 1; i <= 8; ++i) names.push_back(StrPrintf("Style%02d.kvs", i));
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        const std::vector<std::string> lines = Lines(kData / name);
        ASSERT_GE(lines.size(), 7u + 1 + 12 + 1);
        EXPECT_EQ(lines[0], kStyleFileKeyLine);
        EXPECT_EQ(lines[1], "$$z_");
        EXPECT_FALSE(lines[2].empty());  // the log title
        EXPECT_EQ(lines[6], "$$X_");
        size_t i = 7;
        for (; i < lines.size() && lines[i] != "$$t_"; ++i) {
            EXPECT_EQ(FieldCount(lines[i]), kStyleItemFields) << lines[i];
        }
        ASSERT_LT(i, lines.size());
        EXPECT_GE(i - 7, 5u);
        EXPECT_LE(i - 7, static_cast<size_t>(kStyleItemRows));
        ASSERT_EQ(lines.size(), i + 1 + 12 + 1);
        for (size_t k = i + 1; k < i + 13; ++k) EXPECT_EQ(FieldCount(lines[k]), 10) << lines[k];
        EXPECT_EQ(lines.back(), "$$_");
    }
}

// The styles as the sheet lays them out: items the column-item master
// knows, headings within the 12 lines of the heading area, columns that fit
// the 270 mm width of the title block, group heads of no width followed by
// members of their own family, and the columns of a grouped family (SPT,
// in-situ tests, samples, Lugeon, ...) under a group title.
TEST(ShippedData, StylesLayOutOnThePage) {
    const std::set<int> known = MasterItemCodes();
    std::vector<std::string> names = {"SyInit.kvs"};
    for (int i = 1; i <= 8; ++i) names.push_back(StrPrintf("Style%02d.kvs", i));
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        StyleContent c;
        ParseStyleLines(Lines(kData / name), c);
        int n = 0;
        while (n < kStyleItemRows && !c.items.At(n + 1, 1).empty()) ++n;
        double total = 0;
        std::vector<bool> grouped(n + 1, false);
        for (int r = 1; r <= n; ++r) {
            const int code = AtoI(c.items.At(r, 1));
            EXPECT_EQ(known.count(code), 1u) << code;
            EXPECT_GE(IsNumericStart(c.items.At(r, 2)), 1) << code;
            total += AtoF(c.items.At(r, 2));
            for (int h = 0; h < 4; ++h) {
                if (AtoI(c.items.At(r, 4 + 4 * h)) == -1) continue;
                const double from = AtoF(c.items.At(r, 5 + 4 * h));
                const double to = AtoF(c.items.At(r, 6 + 4 * h));
                EXPECT_TRUE(from >= 1 && from <= to && to <= 12) << code << " heading " << h + 1;
            }
            if (!IsGroupHead(code)) continue;
            const int count = AtoI(c.items.At(r, 21));
            EXPECT_EQ(AtoF(c.items.At(r, 2)), 0.0) << code;
            EXPECT_GE(count, 1) << code;
            EXPECT_LE(r + count, n) << code;
            for (int m = r + 1; m <= std::min(r + count, n); ++m) {
                grouped[m] = true;
                // A member of another family draws its border through the
                // group title.
                EXPECT_EQ(FloorToStep(AtoI(c.items.At(m, 1)), 100), code) << "in group " << code;
            }
        }
        for (int r = 1; r <= n; ++r) {
            const int code = AtoI(c.items.At(r, 1));
            if (IsGroupedFamily(code) && !IsGroupHead(code)) { EXPECT_TRUE(grouped[r]) << code; }
        }
        EXPECT_LE(total, 270.0);
        EXPECT_GE(total, 150.0);
    }
}

// The soil-name master: three groups and the end line, entries of four
// fields each followed by a comma with both patterns written "%ld.%d" and
// the same class digit, within the reader's 78 bytes and 256 names; and
// every pattern it names has a colour in the pattern table.
TEST(ShippedData, SoilNameMasterAndPatternTableAgree) {
    std::map<long, int> colourRows;
    int entries = 0;
    for (const std::string& line : Lines(kData / "PtnvcJG.ndx")) {
        EXPECT_LE(line.size(), 98u) << line;
        if (line.find_first_of("[{") != std::string::npos) continue;
        const std::vector<std::string> f = Fields(line);
        ASSERT_GE(f.size(), 2u) << line;
        EXPECT_EQ(IsNumericStart(f[0]), 1) << line;
        EXPECT_TRUE(f[1].starts_with("0x") && f[1].size() == 8) << line;
        ++colourRows[AtoL(f[0])];
        ++entries;
    }
    EXPECT_LE(entries, PatternColorTable::kCapacity);
    for (const auto& [pattern, rows] : colourRows) EXPECT_EQ(rows, 1) << pattern;

    const std::vector<std::string> lines = Lines(kData / "WdtvKolv.mst");
    int groups = 0;
    int names = 0;
    bool ended = false;
    for (const std::string& line : lines) {
        SCOPED_TRACE(line);
        EXPECT_LE(line.size(), 78u);
        if (line.find("[終了") != std::string::npos) {
            ended = true;
            break;
        }
        if (line.find("[第") != std::string::npos) {
            ++groups;
            continue;
        }
        ++names;
        const std::vector<std::string> f = Fields(line);
        ASSERT_EQ(f.size(), 5u);
        EXPECT_FALSE(f[0].empty());
        EXPECT_EQ(f[2], f[3]);
        const size_t point = f[2].find('.');
        ASSERT_NE(point, std::string::npos);
        EXPECT_EQ(f[2].size(), point + 2);
        EXPECT_EQ(colourRows.count(AtoL(f[2])), 1u) << "no colour for pattern " << AtoL(f[2]);
    }
    EXPECT_TRUE(ended);
    EXPECT_EQ(groups, 3);
    EXPECT_LE(names, 256);
}

// The column-item master ends with its -1 line and gives each item its 21
// fields; the legend defaults are at most six lines of ten fields; the 26
// phrase masters hold at most 250 phrases of at most 88 bytes, and only the
// persons and the engineering classification use field 2.
TEST(ShippedData, MastersHaveTheirReadersForm) {
    const std::vector<std::string> items = Lines(kData / "Mst" / "ClmObj.mst");
    ASSERT_FALSE(items.empty());
    EXPECT_EQ(AtoI(items.back()), -1);
    for (size_t i = 0; i + 1 < items.size(); ++i) {
        EXPECT_LE(items[i].size(), 251u) << items[i];
        EXPECT_EQ(FieldCount(items[i]), kStyleItemFields) << items[i];
    }
    const std::vector<std::string> legend = Lines(kData / "Mst" / "ClmObh.mst");
    EXPECT_LE(legend.size(), 6u);
    for (const std::string& line : legend) EXPECT_EQ(FieldCount(line), 10) << line;

    for (const PhraseCategory& category : kPhraseCategories) {
        const std::string file = std::string(category.stem) + ".mst";
        SCOPED_TRACE(file);
        const std::vector<std::string> lines = Lines(kData / "Mst" / file);
        EXPECT_FALSE(lines.empty());
        EXPECT_LE(lines.size(), static_cast<size_t>(kMaxPhrases));
        for (const std::string& line : lines) {
            EXPECT_LE(line.size(), 88u) << line;
            const std::vector<std::string> f = Fields(line);
            ASSERT_EQ(f.size(), 2u) << line;
            EXPECT_FALSE(f[0].empty()) << line;
            if (category.fieldCount == 1) { EXPECT_TRUE(f[1].empty()) << line; }
        }
    }
}
