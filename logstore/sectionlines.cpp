#include "logstore/sectionlines.h"

#include "common/numtext.h"
#include "common/text.h"

void CompleteLayerRow(RecordTable& layers, int row, const LayerNameComposer& composer) {
    if (!composer || layers.At(row, 2).empty()) return;
    const LayerComposition c = composer(layers.At(row, 2), layers.At(row, 5));
    if (IsNumericStart(layers.At(row, 5)) != 1) {
        layers.At(row, 5) = StrPrintf("%ld.%d", c.pattern, c.classDigit);
    }
    if (layers.At(row, 8).empty()) layers.At(row, 8) = c.symbol;
}

void SplitCoordinateItems(std::array<std::string, 121>& titleItems) {
    for (int part = 1; part <= 3; ++part) {
        GetCsvField(titleItems[50 + part], titleItems[14], part);
        GetCsvField(titleItems[53 + part], titleItems[15], part);
    }
}

std::string NumericFieldList(std::string_view line, int first, int most) {
    std::string list;
    std::string value;
    for (int n = first; n < first + most; ++n) {
        if (GetCsvField(value, line, n) != 1 || IsNumericStart(value) != 1) break;
        list += value;
        list += ',';
    }
    return list;
}
