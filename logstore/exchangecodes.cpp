#include "logstore/exchangecodes.h"

#include <string_view>

#include "common/numtext.h"
#include "common/text.h"

namespace {

bool Contains(std::string_view text, std::string_view word) {
    return MbcsFind(text, word) != std::string_view::npos;
}

struct CodeText {
    int code;
    const char* text;
};

template <size_t N>
std::string LookUp(const CodeText (&table)[N], const std::string& code) {
    const int value = AtoI(code);
    for (const CodeText& entry : table) {
        if (entry.code == value) return entry.text;
    }
    return std::string();
}

// A free text is classified by the first word of the list that it contains.
struct WordCode {
    const char* word;
    const char* code;
};

template <size_t N>
std::string CodeFromWords(const WordCode (&byWords)[N], const std::string& text,
                          const char* fallback) {
    for (const WordCode& entry : byWords) {
        if (Contains(text, entry.word)) return entry.code;
    }
    return fallback;
}

bool AllDigits(std::string_view text) {
    if (text.empty()) return false;
    for (const char c : text) {
        if (c < '0' || c > '9') return false;
    }
    return true;
}

// A date of year, month and day ("2005-06-15", "2005-6-5") or of year and
// month, whose year is 1900 or later or "0000", as the parts that were
// recorded: month and day when both are, else whichever of year, month and
// day are, joined by "/". A part of 0 is one nobody recorded ("2005-00-00"),
// so it is left out rather than shown as 00. False for any other text.
bool KnownDateParts(std::string_view date, std::string& out) {
    std::string_view parts[3];
    size_t count = 0;
    for (size_t start = 0;;) {
        const size_t dash = date.find('-', start);
        if (count == 3) return false;
        parts[count++] = date.substr(start, dash == std::string_view::npos ? dash : dash - start);
        if (dash == std::string_view::npos) break;
        start = dash + 1;
    }
    if (count < 2 || parts[0].size() != 4) return false;
    for (size_t i = 0; i < count; ++i) {
        if (!AllDigits(parts[i]) || parts[i].size() > 4) return false;
    }
    const int year = AtoI(parts[0]);
    if (year != 0 && year < 1900) return false;
    auto recorded = [&](size_t i) { return i < count && AtoI(parts[i]) != 0; };
    out.clear();
    if (recorded(1) && recorded(2)) {
        out.append(parts[1]).append("/").append(parts[2]);
        return true;
    }
    for (size_t i = 0; i < count; ++i) {
        if (!recorded(i)) continue;
        if (!out.empty()) out += '/';
        out.append(parts[i]);
    }
    return true;
}

}  // namespace

std::string TextBetween(std::string text, std::string open, std::string close, int trim) {
    const size_t start = MbcsFind(text, open);
    if (start == std::string::npos) return std::string();
    const std::string_view rest = std::string_view(text).substr(start + open.size());
    const size_t end = MbcsFind(rest, close);
    if (end == std::string_view::npos || end == 0) return std::string();
    std::string result(rest.substr(0, end));
    if (trim == 1) {
        const size_t last = result.find_last_not_of(" \t\n\v\f\r");
        result.erase(last == std::string::npos ? 0 : last + 1);
    }
    return result;
}

std::string XmlDateToMonthDay(std::string date) {
    std::string known;
    if (KnownDateParts(date, known)) return known;
    if (MbcsCharCount(date) >= 6 &&
        (AtoI(date) >= 1900 || std::string_view(date).substr(0, 5) == "0000-")) {
        date = MbcsMidChars(date, 6, MbcsCharCount(date));
    }
    return ReplaceAll(date, "-", "/");
}

std::string XmlDatePart(std::string date, int part) {
    if (date.size() < 10) return std::string();
    std::string out;
    switch (part) {
        case 1:
            MbcsMid(out, date, 1, 4);
            break;
        case 2:
            MbcsMid(out, date, 6, 2);
            break;
        case 3:
            MbcsMid(out, date, 9, 2);
            break;
        default:
            break;
    }
    return out;
}

std::string HammerDeviceText(std::string code) {
    static const CodeText kTable[] = {
        {1, "全自動"}, {2, "半自動"}, {3, "トンビ"}, {4, "コーンプーリー"}};
    return LookUp(kTable, code);
}

std::string SamplingMethodLetter(std::string code) {
    static const CodeText kTable[] = {{100, "-"}, {250, "T"}, {300, "D"}, {507, "F"}};
    const std::string letter = LookUp(kTable, code);
    return letter.empty() ? std::string("A") : letter;
}

std::string WaterLevelKindText(std::string code) {
    const double value = AtoF(code);
    std::string text;
    switch (DigitAtPlace(value, 10)) {
        case 10:
            text = "清水位";
            break;
        case 20:
            text = "泥水位";
            break;
        default:
            break;
    }
    if (DigitAtPlace(value, 1) == 1) text = text.empty() ? std::string("水位無し") : text + "無し";
    return text;
}

std::string HoleProtectionCode(std::string codeOrText) {
    if (codeOrText.empty()) return std::string();
    if (IsNumericStart(codeOrText) == 1) {
        static const CodeText kTable[] = {{1, "B1"}, {2, "B2"}, {3, "B3"}, {9, "B9"}};
        const std::string code = LookUp(kTable, codeOrText);
        return code.empty() ? std::string("B4") : code;
    }
    static const WordCode kWords[] = {{"泥", "B1"}, {"ケー", "B2"}, {"セメ", "B3"}};
    return CodeFromWords(kWords, codeOrText, "B9");
}

// DTD 4.00 numbers the classes 10 to 50. The older DTDs number them with one
// digit, and their consistency scale starts at "soft": 1 軟らかい, 2 中位,
// 3 硬い, 4 非常に硬い, 5 固結した (very soft has no code of its own there),
// while their density scale is the same five classes from 1. 0 (none) and
// 9, 90, 99 (other) give no class. No code of one numbering means anything
// in the other, so both are taken whatever the file's version.
std::string RelDensityClass(std::string code) {
    static const CodeText kTable[] = {{1, "rd1"},  {2, "rd2"},  {3, "rd3"},  {4, "rd4"},
                                      {5, "rd5"},  {10, "rd1"}, {20, "rd2"}, {30, "rd3"},
                                      {40, "rd4"}, {50, "rd5"}};
    return LookUp(kTable, code);
}

std::string RelConsistencyClass(std::string code) {
    static const CodeText kTable[] = {{1, "rc2"},  {2, "rc3"},  {3, "rc4"},  {4, "rc5"},
                                      {5, "rc5"},  {10, "rc1"}, {20, "rc2"}, {30, "rc3"},
                                      {40, "rc4"}, {50, "rc5"}};
    return LookUp(kTable, code);
}

std::string CoreTubeBitText(std::string tube, std::string bit) {
    // TextBefore keeps the whole text when the word is absent or starts it.
    std::string tubePart;
    std::string bitPart;
    TextBefore(tubePart, tube, "コア");
    TextBefore(bitPart, bit, "クラウン");
    if (!tubePart.empty() && !bitPart.empty()) return tubePart + "/" + bitPart;
    return tubePart + bitPart;
}

std::string DrillingWaterCode(std::string codeOrText) {
    if (codeOrText.empty()) return std::string();
    if (IsNumericStart(codeOrText) == 1) {
        static const CodeText kTable[] = {{1, "w1"}, {2, "w2"}, {3, "w3"},
                                          {4, "w4"}, {5, "w5"}, {9, "w9"}};
        return LookUp(kTable, codeOrText);
    }
    static const WordCode kWords[] = {
        {"無水", "w1"}, {"清", "w2"}, {"泥", "w3"}, {"界", "w4"}, {"増", "w5"}};
    return CodeFromWords(kWords, codeOrText, "w9");
}

std::string CasingKindText(std::string code) {
    static const CodeText kTable[] = {
        {1, "保孔管なし"}, {2, "有孔区間"}, {3, "無孔区間"}, {4, "遮水区間"}, {9, "その他"}};
    return LookUp(kTable, code);
}

std::string LugeonValueMark(std::string code) {
    return AtoI(code) == 2 ? std::string("8") : std::string();
}

std::string FaultZonePropertyText(std::string code) {
    // The first three are stored shortened, as the fault-zone column prints them.
    static const CodeText kTable[] = {
        {1, "シュー"}, {2, "マイロ"}, {3, "カタク"}, {4, "角礫状"}, {5, "砂・礫混じり粘土状"},
        {6, "粘土状"}};
    return LookUp(kTable, code);
}
