// The masters: the soil-name master with a layer name composed through it,
// the column-item master, a phrase master, and the soil-name and pattern
// editor's reading and writing of both its files.

#include <vector>

#include "common/messagesink.h"
#include "fuzz/fuzzinput.h"
#include "logstore/columnitemmaster.h"
#include "logstore/geonamedictionary.h"
#include "logstore/layernames.h"
#include "logstore/phrasemaster.h"
#include "logstore/soilnamemaster.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const auto path = fuzz::WriteInput("WdtvKolv.mst", fuzz::Bytes(data, size));
    RecordingSink sink;
    GeoNameDictionary dictionary;
    LoadGeoNameMaster(dictionary, path, 0, sink);
    LoadGeoNameMaster(dictionary, path, 1, sink);
    // Names that meet every rule of the composition: alternation, quality
    // and mixture words.
    static const char* const kNames[] = {"砂岩・泥岩互層", "シルト質砂", "礫混じり砂",
                                         "軟岩・風化岩"};
    for (const char* name : kNames) {
        for (int set = 0; set <= 1; ++set) ComposeLayerName(dictionary, name, "", set);
    }

    ColumnItemDefs columns;
    LoadColumnItemMaster(columns, path, sink);
    std::vector<PhraseLine> phrases;
    ReadPhraseMaster(path, phrases, &sink);

    std::vector<SoilNameRow> names;
    ReadSoilNameMaster(path, names, sink);
    SoilNameMasterText(names);
    std::vector<PatternTableRow> patterns;
    ReadPatternTable(path, patterns, sink);
    PatternTableText(patterns);
    return 0;
}
