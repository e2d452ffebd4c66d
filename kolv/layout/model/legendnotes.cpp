#include "kolv/layout/model/legendnotes.h"

#include "common/numtext.h"
#include "logstore/recordtable.h"

namespace {

constexpr char kLetters[] = "ABCDEFGHJKLM";

}  // namespace

std::string LegendRecordName(int record) {
    if (record < 1 || record > kLegendRecordCount) return std::string();
    return std::string("@") + kLetters[record - 1];
}

int LastLegendLine(const RecordTable& legend, int record) {
    for (int line = kLegendTextLines; line >= 1; --line)
        if (!legend.At(record, line).empty()) return line;
    return 0;
}

void FillLegendLineCounts(RecordTable& legend) {
    for (int j = 1; j <= kLegendRecordCount; ++j) {
        std::string& count = legend.At(j, kLegendCountField);
        if (count.size() <= 1) count = "@" + FormatInt(LastLegendLine(legend, j));
    }
}

std::string LegendMarker(const RecordTable& legend, int record) {
    const std::string& count = legend.At(record, kLegendCountField);
    const std::string tail = count.size() > 1 ? count : "@" + FormatInt(LastLegendLine(legend, record));
    return LegendRecordName(record) + tail;
}

int MarkerLineCount(const std::string& marker) {
    const size_t first = marker.find('@');
    if (first == std::string::npos) return 0;
    const size_t second = marker.find('@', first + 1);
    if (second == std::string::npos) return 0;
    return AtoI(marker.substr(second + 1));
}
