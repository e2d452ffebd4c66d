// The readers of the two foreign text logs on bytes in memory, each followed
// by its normalisation and the layer patterns: the input goes to both
// readers, and each starts at the first line that holds its key.

#include <string>
#include <vector>

#include "common/textfile.h"
#include "fuzz/fuzzinput.h"
#include "logstore/blocklog.h"
#include "logstore/codedlog.h"
#include "logstore/geonamedictionary.h"
#include "logstore/layernames.h"
#include "logstore/logtables.h"
#include "logstore/normalize.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const GeoNameDictionary dictionary;
    const std::vector<std::string> lines = SplitLines(fuzz::Bytes(data, size));
    {
        LogTables tables;
        ImportBlockLog(lines, tables, StoredPatternComposer(dictionary));
        NormalizeAfterLoad(2, tables);
        ComputeLayerPatterns(tables, dictionary);
    }
    {
        LogTables tables;
        ImportCodedLog(lines, tables, StoredPatternComposer(dictionary));
        NormalizeAfterLoad(3, tables);
        ComputeLayerPatterns(tables, dictionary);
    }
    return 0;
}
