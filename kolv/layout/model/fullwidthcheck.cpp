/*
 * Finds full-width alphanumerics in CP932 texts and lists the hits. FullWidthReport walks
 * kCategories, scanning the title items itself and leaving each record table to TableHits, and
 * joins the blocks that have hits. PhraseFullWidthReport applies the same test, HasFullWidthAlnum,
 * to a plain list. The searches compare byte pairs, so the literals here must be compiled as
 * CP932.
 */
#include "kolv/layout/model/fullwidthcheck.h"

#include <algorithm>

#include "common/numtext.h"
#include "common/text.h"
#include "logstore/logtables.h"
#include "resources/plaintexts.h"

namespace {

// Each character here must take exactly two bytes, because HoldsAnyOf cuts the set into pairs; a
// one-byte character would shift every pair after it.
const char* const kFullWidthSet =
    "０１２３４５６７８９ｍ㎜㎝㎞㎎㎏㎡①②③④⑤⑥⑦⑧⑨⑩ⅠⅡⅢⅣⅤⅥⅦⅧⅨ";
const char* const kFullWidthCapitals = "ＡＢＣＤＥＦＧＨＩＪＫＬＭＮＯＰＱＲＳＴＵＶＷＸＹＺ";

constexpr int kTitleItemLimit = 11;
constexpr int kRowLimit = 4;
constexpr int kTotalLimit = 50;

// Whether `text` holds one of the double-byte characters of `set`.
bool HoldsAnyOf(std::string_view text, std::string_view set) {
    for (size_t i = 0; i + 1 < set.size(); i += 2) {
        if (MbcsFind(text, set.substr(i, 2)) != std::string_view::npos) return true;
    }
    return false;
}

// Full-width small letters (82 81..82 9A) become capitals (82 60..82 79).
std::string FullWidthUpper(std::string_view text) {
    std::string out(text);
    for (size_t i = 0; i < out.size(); ++i) {
        const auto lead = static_cast<unsigned char>(out[i]);
        // Single-byte characters and a lead byte without its trail byte pass through unchanged.
        if (!IsLeadByte(lead) || i + 1 >= out.size()) continue;
        const auto trail = static_cast<unsigned char>(out[i + 1]);
        // The capitals lie 0x21 below the small letters: 82 81 becomes 82 60, and 82 9A becomes 82
        // 79.
        if (lead == 0x82 && trail >= 0x81 && trail <= 0x9A) out[i + 1] = static_cast<char>(trail - 0x21);
        // The trail byte is skipped, as its value may also lie in the lead byte range.
        ++i;
    }
    return out;
}

// At most `bytes` bytes of `text`, never half a double-byte character.
std::string Cut(std::string_view text, size_t bytes) {
    size_t end = 0;
    while (end < text.size()) {
        const size_t step = IsLeadByte(static_cast<unsigned char>(text[end])) ? 2 : 1;
        // With a limit of 20 and 19 bytes taken, a double-byte character would need 21, so the cut
        // stays at 19.
        if (end + step > bytes) break;
        end += step;
    }
    // A lone lead byte at the end of the text counts as two and carries `end` one past the size;
    // min brings it back.
    return std::string(text.substr(0, std::min(end, text.size())));
}

// One block of the report. The field range is inclusive and means title item numbers when `table`
// is null; `rows` caps the table scan, and `form` picks the depth prefix and the cut width.
struct Category {
    const char* name;
    RecordTable LogTables::*table;  // null: the title items
    int rows;
    int firstField;
    int lastField;
    enum Form { Title, LayerDepth, Depth, ObservationRange, SampleRange } form;
};

// The order here is the order of the report, so it also decides which categories are left out once
// the total limit is reached.
const Category kCategories[] = {
    {"見出し", nullptr, 27, 1, 27, Category::Title},
    {"地質･色調", &LogTables::LayerTable, 200, 2, 4, Category::LayerDepth},
    {"N値備考", &LogTables::NValueTable, 200, 7, 7, Category::Depth},
    {"観察記事", &LogTables::ObservationTable, 200, 4, 4, Category::ObservationRange},
    {"原位置", &LogTables::InsituTestTable, 100, 2, 4, Category::Depth},
    {"試料", &LogTables::SampleTable, 200, 3, 5, Category::SampleRange},
    {"性状", &LogTables::PropertyTable, 200, 3, 8, Category::Depth},
    {"削孔", &LogTables::DrillingTable, 160, 2, 11, Category::Depth},
    {"孔径 保護理由 ﾋﾞｯﾄ", &LogTables::HoleWallTable, 100, 2, 7, Category::Depth},
    {"空欄", &LogTables::BlankColumnTable, 20, 2, 3, Category::Depth},
    {"計測機器", &LogTables::InstrumentTable, 20, 2, 3, Category::Depth},
    {"地質時代", &LogTables::GeoAgeTable, 30, 2, 3, Category::Depth},
    {"地層岩体", &LogTables::RockBodyTable, 30, 2, 3, Category::Depth},
};

// The hit lines of one table category; `count` gets the rows with hits.
std::string TableHits(const LogTables& tables, const Category& c, int& count) {
    const RecordTable& table = tables.*(c.table);
    std::string text;
    // The scan ends at the smaller of the category's row count and the table's own bound, so a
    // shorter table is not read past its end.
    for (int row = 1; row <= c.rows && row <= table.RowBound(); ++row) {
        bool hit = false;
        for (int f = c.firstField; f <= c.lastField; ++f) {
            std::string value = table.At(row, f);
            // Line ends inside an observation become slashes, which keeps a hit on one report
            // line.
            if (c.form == Category::ObservationRange) value = ReplaceAll(value, kLineEnd, "/");
            if (!HasFullWidthAlnum(value)) continue;
            const size_t width = c.form == Category::ObservationRange ? 30 : 20;
            // The first field with a hit opens the line with the depths from fields 1 and 2;
            // further hits of the same row are appended without them.
            if (!hit) {
                const std::string& d1 = table.At(row, 1);
                const std::string& d2 = table.At(row, 2);
                switch (c.form) {
                    case Category::LayerDepth:
                        text += "( " + d1 + " m ) " + Cut(value, 20) + "  ";
                        break;
                    case Category::ObservationRange:
                        text += "( " + d1 + "m - " + d2 + "m ) " + Cut(value, 30) + "  ";
                        break;
                    case Category::SampleRange:
                        text += "( " + d1 + "m - " + d2 + "m ) " + Cut(value, 20) + "  ";
                        break;
                    default:
                        text += "( " + d1 + "m ) " + Cut(value, 20) + "  ";
                        break;
                }
                hit = true;
            } else {
                text += Cut(value, width) + " ";
            }
        }
        if (!hit) continue;
        text += kLineEnd;
        // The mark is added on reaching the fourth row with hits, without looking for a fifth.
        if (++count >= kRowLimit) {
            text += std::string("  - -") + kLineEnd;
            break;
        }
    }
    return text;
}

}  // namespace

bool HasFullWidthAlnum(std::string_view text) {
    if (text.size() < 2) return false;
    if (HoldsAnyOf(text, kFullWidthSet)) return true;
    // Raising the text to capitals first lets one set cover both cases.
    return HoldsAnyOf(FullWidthUpper(text), kFullWidthCapitals);
}

std::string FullWidthReport(const LogTables& tables) {
    std::string report;
    int total = 0;
    for (const Category& c : kCategories) {
        std::string text = std::string("▼") + c.name + kLineEnd;
        int count = 0;
        if (c.table == nullptr) {
            for (int i = c.firstField; i <= c.lastField; ++i) {
                const std::string& item = tables.TitleItems[i];
                if (!HasFullWidthAlnum(item)) continue;
                text += "(" + std::to_string(i) + ") " + Cut(item, 30) + "  " + kLineEnd;
                if (++count >= kTitleItemLimit) {
                    text += std::string("  - -") + kLineEnd;
                    break;
                }
            }
        } else {
            text += TableHits(tables, c, count);
        }
        // The heading was put into `text` before the scan, so a category without hits is dropped
        // here, heading included.
        if (count >= 1) report += text;
        total += count;
        // The limit is tested between categories only, so the total can pass 50: 11 title items
        // and nine tables of 4 rows give 47, and a tenth table makes 51 before the loop ends.
        if (total >= kTotalLimit) break;
    }
    return total == 0 ? std::string("　無し") : report;
}

std::string PhraseFullWidthReport(const std::vector<std::string>& phrases) {
    constexpr int kShownHits = 6;
    std::string lines;
    int hits = 0;
    for (size_t row = 0; row < phrases.size(); ++row) {
        if (!HasFullWidthAlnum(phrases[row])) continue;
        // The seventh hit is counted but not listed. Here the mark means that more hits exist,
        // whereas FullWidthReport adds it as soon as a limit is reached.
        if (++hits > kShownHits) {
            lines += std::string("  - -") + kLineEnd;
            break;
        }
        std::string cut;
        MbcsMid(cut, phrases[row], 1, 30);
        lines += StrPrintf("(%d行目) %s  ", static_cast<int>(row + 1), cut.c_str()) + kLineEnd;
    }
    if (hits == 0) return std::string(kTextFullWidthHeading) + kTextFullWidthNone;
    return std::string(kTextFullWidthHeading) + kTextFullWidthFound + kLineEnd + lines;
}
