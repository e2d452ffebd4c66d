/*
 * Recognises a file by key strings in its leading lines and finds the log-kind name for the
 * heading. DetectFileKind cuts the text into lines and hands each to DetectLineKind, which checks
 * the length, then the exchange XML keys, then the other keys. Once the file is loaded,
 * GetLogKindName uses the kind to choose between a fixed index, a type code and title keywords,
 * and LogKindName turns the index into text. No state is kept between calls.
 */
#include "logstore/filekind.h"

#include <algorithm>
#include <array>

#include "common/numtext.h"
#include "common/text.h"
#include "logstore/logtables.h"

namespace {

bool Contains(std::string_view text, std::string_view key) {
    return MbcsFind(text, key) != std::string_view::npos;
}

// The DTD key names the element with one ASCII blank before "DTD"; a known
// version must follow it directly as the attribute.
constexpr std::string_view kDtdKey = "ボーリング情報 DTD";

struct Key {
    std::string_view text;
    FileKindCode kind;
};

// Searched in this order and the first hit wins, so a line holding a "$$_" key as well as "RVM"
// gets the kind of the "$$_" key.
constexpr std::array<Key, 8> kLogKeys = {{
    {"$$_KVQRN1", kFileLog},
    {"$$_KVSTL1", kFileStyle},
    {"$$_JQUARN5", kFileOldSoilLog},
    {"$$_PGQUARN5", kFileOldRockLog},
    {"$$_BQUARN1", kFileOldSlideLog},
    {"$$_HQUARN1", kFileOldHarbourLog},
    {"RVM", kFileBlockLog},
    {"LXM", kFileCodedLog},
}};

// The position in this list is the index that the LogKindFrom functions and GetLogKindName
// produce, so reordering it means changing their numbers as well.
const std::array<const char*, 9> kLogKindNames = {
    "0 不明",          "1 岩盤柱状図",          "2 土質_オールコア",
    "3 土質_標準貫入", "4 地すべり_オールコア", "5 地すべり_標準貫入",
    "6 旧要領_土質",   "7 旧要領_岩盤標準貫入", "8 旧要領_岩盤ルジオン"};

}  // namespace

FileKindCode DetectExchangeXmlKind(std::string_view line) {
    struct Version {
        std::string_view attribute;
        FileKindCode kind;
    };
    static const Version kVersions[] = {
        {"_version=\"4.00\"", kFileXml400}, {"_version=\"3.00\"", kFileXml300},
        {"_version=\"2.10\"", kFileXml210}, {"_version=\"2.01\"", kFileXml201},
        {"_version=\"2.00\"", kFileXml200}, {"_version=\"1.10\"", kFileXml110},
        {"_version='1.10'", kFileXml110},
    };
    // The version must follow the DTD key without a gap: `ボーリング情報 DTD_version="3.00"` gives 203.
    for (const Version& v : kVersions) {
        std::string key(kDtdKey);
        key.append(v.attribute);
        if (Contains(line, key)) return v.kind;
    }
    // The key without a listed version still marks an exchange file: a version of "5.00" ends here
    // as 209.
    return Contains(line, kDtdKey) ? kFileXmlOther : kFileUnknown;
}

FileKindCode DetectLineKind(std::string_view line) {
    if (line.size() <= 3 || line.size() >= 512) return kFileUnknown;
    // Asked before the other keys, so a line that names the DTD is exchange XML even if it also
    // contains one of them.
    const FileKindCode xml = DetectExchangeXmlKind(line);
    if (xml != kFileUnknown) return xml;
    for (const Key& key : kLogKeys) {
        if (Contains(line, key.text)) return key.kind;
    }
    return kFileUnknown;
}

FileKindCode DetectFileKind(std::string_view text, int* foundAt, int maxLines) {
    if (foundAt) *foundAt = -1;
    size_t start = 0;
    // Blank and unrecognised lines use up `maxLines` too. A shorter text simply ends the loop, and
    // an empty one gives kFileUnknown with `foundAt` at -1.
    for (int i = 0; i < maxLines && start < text.size(); ++i) {
        // Each line is judged with the line end it has in the file (CR LF,
        // LF, or none on a last line), as the length rule counts it.
        const size_t lf = text.find('\n', start);
        // The line end counts towards the limit of DetectLineKind: 510 bytes of text are judged
        // with LF (511) but not with CR LF (512).
        const size_t end = lf == std::string_view::npos ? text.size() : lf + 1;
        const FileKindCode kind = DetectLineKind(text.substr(start, end - start));
        if (kind != kFileUnknown) {
            if (foundAt) *foundAt = i;
            return kind;
        }
        start = end;
    }
    return kFileUnknown;
}

int LogKindFromKeywords(std::string_view text) {
    const bool standard = Contains(text, "標準");
    // Rock is tested first and ignores `standard`, so a title with both "岩盤" and "標準" gives 1.
    // Only the soil and landslide kinds are divided by it.
    if (Contains(text, "岩盤")) return 1;
    if (Contains(text, "土質")) return standard ? 3 : 2;
    if (Contains(text, "地す")) return standard ? 5 : 4;
    return 0;
}

// The codes are not indexes: 1 means index 3 here, while LogKindFromCodeB does not know 1 at all,
// so the caller must pick the function that suits the kind of file.
int LogKindFromCodeA(std::string_view text) {
    if (IsNumericStart(text) < 1) return 0;
    switch (AtoI(text)) {
        case 1:
            return 3;
        case 2:
            return 1;
        case 3:
            return 5;
        default:
            return 0;
    }
}

int LogKindFromCodeB(std::string_view text) {
    if (IsNumericStart(text) < 1) return 0;
    switch (AtoI(text)) {
        case 11:
            return 2;
        case 12:
            return 3;
        case 21:
            return 1;
        case 31:
            return 4;
        case 32:
            return 5;
        default:
            return 0;
    }
}

std::string LogKindName(int index) {
    // An index outside the list falls back to entry 0, the name for unknown, so the access below
    // stays within the array.
    if (index < 0 || index >= static_cast<int>(kLogKindNames.size())) index = 0;
    return kLogKindNames[index];
}

// Title item 57 and the style title must already be loaded, since the exchange kinds, kind 490 and
// kind 510 take their index from them.
std::string GetLogKindName(int kind, const LogTables& tables) {
    const std::string& logType = tables.TitleItems[57];
    int index = 0;
    switch (kind) {
        case kFileBlockLog:
            index = 3;
            break;
        case kFileCodedLog:
            index = 1;
            break;
        case kFileXml110:
        case kFileXml200:
        case kFileXml201:
        case kFileXml210:
        case kFileXml300:
            index = LogKindFromCodeA(logType);
            break;
        case kFileXml400:
        case kFileOldSlideLog:
            index = LogKindFromCodeB(logType);
            break;
        case kFileOldRockLog:
            index = 7;
            break;
        case kFileOldSoilLog:
            index = 6;
            break;
        case kFileLog:
            index = LogKindFromKeywords(tables.DisplayItemTable.At(0, 1));
            break;
        // Reached by 209, 509, 600 and unknown kinds, which get the name of index 0.
        default:
            index = 0;
            break;
    }
    return LogKindName(index);
}

std::string DtdVersionTag(int kind) {
    switch (kind) {
        case kFileXml110:
            return "BED0110";
        // Versions 2.00 and 2.01 share one tag, so the tag alone does not tell them apart.
        case kFileXml200:
        case kFileXml201:
            return "BED020X";
        case kFileXml210:
            return "BED0210";
        case kFileXml300:
            return "BED0300";
        case kFileXml400:
            return "BED0400";
        case kFileXmlOther:
            return "BED不明";
        default:
            return std::string();
    }
}
