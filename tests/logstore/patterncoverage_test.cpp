// How much of the vocabulary of real exchange files the shipped soil-name
// master gives a pattern to: a named layer without one is drawn blank.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "common/cp932.h"
#include "common/messagesink.h"
#include "common/numtext.h"
#include "common/patterndispatch.h"
#include "common/patternregistry.h"
#include "logstore/geonamedictionary.h"
#include "logstore/layernames.h"
#include "logstore/logdocument.h"
#include "logstore/logtables.h"
#include "tests/support/realexchangefolder.h"

namespace {

namespace fs = std::filesystem;

GeoNameDictionary ShippedDictionary() {
    GeoNameDictionary dictionary;
    RecordingSink sink;
    const fs::path master = fs::path(KOLV_SHIPPED_DATA_DIR) / "WdtvKolv.mst";
    EXPECT_TRUE(LoadGeoNameMaster(dictionary, master, 0, sink)) << master;
    EXPECT_TRUE(LoadGeoNameMaster(dictionary, master, 1, sink)) << master;
    return dictionary;
}

// The line pattern (set 0) that the sheet draws for a name.
long PatternOf(const GeoNameDictionary& dictionary, const std::string& name) {
    return ComposeLayerName(dictionary, name, "", 0).pattern;
}

// Names that real logs use for rock masses, deposits, rocks and made ground.
TEST(ShippedSoilNameMaster, KnowsTheNamesOfRealLogs) {
    const GeoNameDictionary dictionary = ShippedDictionary();
    const char* const names[] = {
        "軟岩・風化岩", "中硬岩",   "硬岩",       "軟岩",           "岩盤",       "風化岩",
        "強風化岩",     "弱風化岩", "崖錐堆積物", "崖錐",           "崩積土",     "段丘堆積物",
        "河床堆積物",   "河川堆積物", "土石流堆積物", "かんらん岩", "花崗斑岩",   "混在岩",
        "火砕岩",       "コンクリート", "アスファルト", "人工材料",  "改良土",     "転石",
        "空洞",         "破砕帯",
    };
    for (const char* name : names) EXPECT_GT(PatternOf(dictionary, name), 0) << Cp932ToUtf8(name);
}

// At least 99 % of the named layers of the real files of the shared data
// folder get a pattern through the whole load path, and none a pattern that
// nothing draws.
TEST(ShippedSoilNameMaster, GivesAPatternToTheLayersOfRealFiles) {
    const fs::path folder = RealExchangeFolder();
    if (folder.empty()) GTEST_SKIP() << "no real exchange files (the shared data folder)";
    const GeoNameDictionary dictionary = ShippedDictionary();
    const LogLoadServices services{dictionary, {}};
    int named = 0;
    int patterned = 0;
    std::vector<std::string> misses;
    std::string undrawn;
    for (const auto& entry : fs::directory_iterator(folder)) {
        if (entry.path().extension() != ".xml") continue;
        LogTables tables;
        RecordingSink sink;
        ASSERT_TRUE(LoadLogDocument(entry.path(), tables, services, sink).loaded) << entry.path();
        for (int row = 1; row <= tables.CountLayers(); ++row) {
            const std::string& name = tables.LayerTable.At(row, 2);
            if (name.empty()) continue;
            ++named;
            const long pattern = AtoL(tables.LayerTable.At(row, 12));
            if (pattern > 0) {
                ++patterned;
                // A number drawn whole needs a painter of its own, or the layer prints blank.
                const int code = static_cast<int>(pattern);
                if (ClassifyPatternCode(code) == kPatternWhole && !FindPatternPainter(code)) {
                    undrawn += Cp932ToUtf8(name) + " (" + std::to_string(pattern) + ") ";
                }
            } else {
                misses.push_back(Cp932ToUtf8(name));
            }
        }
    }
    ASSERT_GT(named, 0);
    std::string missed;
    for (const std::string& m : misses) missed += m + " ";
    EXPECT_GE(patterned * 100, named * 99)
        << patterned << " of " << named << " named layers have a pattern; missed: " << missed;
    EXPECT_EQ(undrawn, "") << "layers whose pattern nothing draws";
}

}  // namespace
