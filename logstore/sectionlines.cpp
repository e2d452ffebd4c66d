/*
 * Turns the comma-separated text of log lines into fields, value lists and coordinate parts, and
 * fills gaps in layer rows from a composer. Lines are split once, and the list functions then pick
 * fields by number.
 */
#include "logstore/sectionlines.h"

#include "common/numtext.h"
#include "common/text.h"

void CompleteLayerRow(RecordTable& layers, int row, const LayerNameComposer& composer) {
    if (!composer || layers.At(row, 2).empty()) return;
    // Composed before field 5 is rewritten, since the composer takes the stored pattern text as
    // input.
    const LayerComposition c = composer(layers.At(row, 2), layers.At(row, 5));
    if (IsNumericStart(layers.At(row, 5)) != 1) {
        // Pattern 12 with class digit 3 is stored as "12.3".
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

std::vector<std::string> SplitCsvFields(std::string_view line) {
    std::vector<std::string> fields;
    std::string field;
    while (!line.empty()) {
        const int consumed = NextCsvField(field, line);
        fields.push_back(field);
        // Without this stop, a call that consumes nothing would repeat forever on the same text.
        if (consumed == 0) break;
        line.remove_prefix(static_cast<size_t>(consumed));
    }
    return fields;
}

const std::string& CsvFieldOf(const std::vector<std::string>& fields, int n) {
    // Static because a reference to it is returned.
    static const std::string empty;
    return n >= 1 && n <= static_cast<int>(fields.size()) ? fields[n - 1] : empty;
}

std::string NumericFieldList(const std::vector<std::string>& fields, int first, int most,
                             int* beyond) {
    std::string list;
    int n = first;
    for (; n < first + most && IsNumericStart(CsvFieldOf(fields, n)) == 1; ++n) {
        list += CsvFieldOf(fields, n);
        list += ',';
    }
    if (beyond != nullptr) {
        *beyond = 0;
        // Only a full list can leave values out. With first 3, most 2 and numbers in fields 3 to
        // 6, n stops at 5 and fields 5 and 6 give 2.
        if (n == first + most) {
            while (IsNumericStart(CsvFieldOf(fields, n + *beyond)) == 1) ++*beyond;
        }
    }
    return list;
}

std::string NumericFieldList(std::string_view line, int first, int most, int* beyond) {
    return NumericFieldList(SplitCsvFields(line), first, most, beyond);
}
