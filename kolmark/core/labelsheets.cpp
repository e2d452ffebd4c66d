#include "kolmark/core/labelsheets.h"

#include <algorithm>
#include <cmath>

#include "common/messagesink.h"
#include "common/numtext.h"
#include "common/text.h"
#include "common/textfile.h"
#include "logstore/logfilewriter.h"

namespace {

constexpr int kMessageNoSheetData = 4011;
constexpr int kMessageSheetValueUnusable = 61903;
constexpr int kMessageBadSheet = 4008;
constexpr int kMessagePitchBelowSize = 4010;
constexpr int kMessageSheetBeyondPage = 4009;
constexpr int kMessageMarginBelowZero = 61904;
constexpr int kMessageNoLabelOnPage = 61905;

const char* const kAcross = "(よこ)";
const char* const kDown = "(たて)";

// The fields of a sheet as the sheet-size dialog names them.
const char* const kFieldNames[kSheetFieldCount + 1] = {
    "",
    "用紙名",
    "マージン トップ",
    "マージン レフト",
    "ラベル間隔 たて",
    "ラベル間隔 よこ",
    "印刷部分サイズ たて",
    "印刷部分サイズ よこ",
    "1頁のラベル枚数 たて",
    "1頁のラベル枚数 よこ",
};

bool IsWholeNumberField(int field) {
    return field == kSheetTopMargin || field == kSheetLeftMargin || field == kSheetRows ||
           field == kSheetColumns;
}

// A value its field cannot hold as the text says: no finite number ("nan",
// "inf", "1e999", which atof reads though they do not begin like a number),
// or, in a field of whole numbers, a number that atoi reads otherwise ("1e300"
// and "1e2" are read as 1) or that int cannot hold.
bool IsUnusableSheetValue(int field, const std::string& text) {
    const double value = AtoF(text);
    if (!std::isfinite(value)) return true;
    if (!IsWholeNumberField(field) || IsNumericStart(text) != 1) return false;
    if (std::fabs(value) > 2147483647.0) return true;
    return std::trunc(value) != static_cast<double>(AtoL(text));
}

LabelSheetRow Row(std::initializer_list<const char*> fields) {
    LabelSheetRow row{};
    int i = 1;
    for (const char* f : fields) row[i++] = f;
    return row;
}

}  // namespace

void SetDefaultSheets(LabelKind kind, LabelSheetTable& table) {
    // Sheets that name no product are told by their layout: labels per sheet
    // and label width x height in mm.
    if (kind == kJarLabels) {
        table.Rows[0] = Row({"A4 フリー", "20", "20", "46", "56", "36", "48", "5", "3"});
        table.Rows[2] = Row({"12面 63×34mm", "24", "29", "42.3", "83.8", "34", "63", "6", "2"});
        table.Rows[3] = Row({"12面 64×34mm", "24", "30", "42.3", "86.4", "34", "64", "6", "2"});
    } else {
        table.Rows[0] = Row({"A4-フリー", "25", "25", "36", "82", "29", "74", "6", "2"});
        table.Rows[2] = Row({"12面 75×35mm", "25", "25", "42.3", "86.4", "35", "75", "6", "2"});
        table.Rows[3] = Row({"12面 72×32.5mm", "23", "26", "42.3", "86.4", "32.5", "72", "6", "2"});
    }
    table.Rows[1] = table.Rows[0];
}

void ReadLabelSheets(const std::vector<std::string>& lines, LabelSheetTable& table) {
    size_t first = 0;
    if (!lines.empty() && MbcsFind(lines[0], "$$M_") != std::string::npos) first = 1;
    for (size_t i = first, row = 0; i < lines.size() && row < table.Rows.size(); ++i, ++row) {
        for (int f = 1; f <= kSheetFieldCount; ++f) {
            GetCsvField(table.Rows[row][f], lines[i], f);
        }
    }
}

std::string SerializeLabelSheets(LabelKind kind, const LabelSheetTable& table) {
    std::string text;
    AppendLine(text, kind == kJarLabels ? "$$M_700 コアビン" : "$$M_700 木箱");
    for (const LabelSheetRow& row : table.Rows) {
        std::string line;
        for (int f = 1; f <= kSheetFieldCount; ++f) {
            if (f > 1) line += ',';
            line += ProtectCsvField(row[f]);
        }
        AppendLine(text, line);
    }
    return text;
}

int SheetLayout::DrawnRows() const { return std::clamp(rows, 0, kMaxSheetLabelsPerSide); }
int SheetLayout::DrawnColumns() const { return std::clamp(columns, 0, kMaxSheetLabelsPerSide); }

SheetLayout ConvertSheet(const LabelSheetRow& row) {
    SheetLayout s;
    s.top = AtoI(row[kSheetTopMargin]);
    s.left = AtoI(row[kSheetLeftMargin]);
    s.verticalPitch = AtoF(row[kSheetVerticalPitch]);
    s.horizontalPitch = AtoF(row[kSheetHorizontalPitch]);
    s.height = AtoF(row[kSheetLabelHeight]);
    s.width = AtoF(row[kSheetLabelWidth]);
    s.rows = AtoI(row[kSheetRows]);
    s.columns = AtoI(row[kSheetColumns]);
    return s;
}

PageSizeMm PageSizeWithAllowance(double widthMm, double heightMm) {
    return PageSizeMm{static_cast<int>(widthMm * 0.98), static_cast<int>(heightMm * 0.98)};
}

namespace {

// Each of fields first..last for which `named` holds, named as the sheet-size
// dialog names it with its text, "、" between them.
template <typename Named>
std::string NameSheetValues(const LabelSheetRow& row, int first, int last, Named named) {
    std::string out;
    for (int f = first; f <= last; ++f) {
        if (!named(f)) continue;
        if (!out.empty()) out += "、";
        out += std::string(kFieldNames[f]) + " 「" + TextForMessage(row[f]) + "」";
    }
    return out;
}

// The margins below 0, named.
std::string MarginsBelowZero(const LabelSheetRow& row) {
    const SheetLayout s = ConvertSheet(row);
    return NameSheetValues(row, kSheetTopMargin, kSheetLeftMargin, [&](int f) {
        return (f == kSheetTopMargin ? s.top : s.left) < 0;
    });
}

// The first label, the one nearest the paper's corner, and the paper edge it
// reaches: "(よこ) マージン レフト 200 mm + 印刷部分サイズ よこ 48 mm, 印刷用紙 205 mm".
std::string FirstLabelBeyondPage(const SheetLayout& s, PageSizeMm page) {
    const bool across = !(s.left + s.width < page.width);
    const int margin = across ? kSheetLeftMargin : kSheetTopMargin;
    const int size = across ? kSheetLabelWidth : kSheetLabelHeight;
    return StrPrintf("%s %s %d mm + %s %s mm, 印刷用紙 %d mm", across ? kAcross : kDown,
                     kFieldNames[margin], across ? s.left : s.top, kFieldNames[size],
                     FormatG(across ? s.width : s.height).c_str(),
                     across ? page.width : page.height);
}

}  // namespace

std::string UnusableSheetValues(const LabelSheetRow& row) {
    return NameSheetValues(row, kSheetTopMargin, kSheetColumns,
                           [&](int f) { return IsUnusableSheetValue(f, row[f]); });
}

SheetRowFault CheckSheetRow(const LabelSheetRow& row) {
    // Before anything is converted: such a value would be taken as some other
    // number, or as none at all, and the sheet judged on that.
    if (!UnusableSheetValues(row).empty()) return SheetRowFault::kUnusableValue;
    const SheetLayout s = ConvertSheet(row);
    // Written "not above 0" so that NaN fails too.
    if (!(s.horizontalPitch > 0) || !(s.width > 0) || !(s.verticalPitch > 0) || !(s.height > 0)) {
        return SheetRowFault::kSizeNotAboveZero;
    }
    // A sheet of no labels or of more labels than any sheet holds is a
    // typing error, not a layout to print.
    if (s.rows < 1 || s.rows > kMaxSheetLabelsPerSide || s.columns < 1 ||
        s.columns > kMaxSheetLabelsPerSide) {
        return SheetRowFault::kLabelCount;
    }
    if (s.horizontalPitch < s.width) return SheetRowFault::kWiderThanPitch;
    if (s.verticalPitch < s.height) return SheetRowFault::kTallerThanPitch;
    // Labels measured from before the paper's edge lose their first row or
    // column, or all of them, off the paper.
    if (s.top < 0 || s.left < 0) return SheetRowFault::kMarginBelowZero;
    return SheetRowFault::kNone;
}

int ValidateSheetLayout(const LabelSheetRow& row, PageSizeMm page, MessageSink& sink) {
    auto fail = [&](int result, int id, const std::string& argument) {
        sink.Show(id, argument);
        return result;
    };
    const SheetRowFault fault = CheckSheetRow(row);
    if (fault == SheetRowFault::kUnusableValue) {
        return fail(1, kMessageSheetValueUnusable, UnusableSheetValues(row));
    }
    bool anyNumeric = false;
    for (int f = kSheetTopMargin; f <= kSheetColumns; ++f) {
        if (IsNumericStart(row[f]) == 1) anyNumeric = true;
    }
    if (!anyNumeric) return fail(9, kMessageNoSheetData, {});
    switch (fault) {
        case SheetRowFault::kSizeNotAboveZero:
        case SheetRowFault::kLabelCount:
            return fail(1, kMessageBadSheet, {});
        case SheetRowFault::kWiderThanPitch:
            return fail(2, kMessagePitchBelowSize, kAcross);
        case SheetRowFault::kTallerThanPitch:
            return fail(2, kMessagePitchBelowSize, kDown);
        case SheetRowFault::kMarginBelowZero:
            return fail(1, kMessageMarginBelowZero, MarginsBelowZero(row));
        case SheetRowFault::kUnusableValue:
        case SheetRowFault::kNone:
            break;
    }
    const SheetLayout s = ConvertSheet(row);
    // Every label reaches the page edge: each page would come out blank or
    // with labels cut, and nothing would say which.
    if (!(s.left + s.width < page.width) || !(s.top + s.height < page.height)) {
        return fail(5, kMessageNoLabelOnPage, FirstLabelBeyondPage(s, page));
    }
    if (!(s.left + (s.columns - 1) * s.horizontalPitch + s.width < page.width)) {
        return fail(3, kMessageSheetBeyondPage, kAcross);
    }
    if (!(s.top + (s.rows - 1) * s.verticalPitch + s.height < page.height)) {
        return fail(3, kMessageSheetBeyondPage, kDown);
    }
    auto notAbove = [](double v, double limit) { return !(v > limit); };
    if (notAbove(s.horizontalPitch, 4) || notAbove(s.width, 4) || notAbove(s.verticalPitch, 4) ||
        notAbove(s.height, 4)) {
        return fail(4, kMessageBadSheet, {});
    }
    return 0;
}

bool SheetRefused(int result) { return result == 1 || result == 2 || result == 5 || result == 9; }

int GetLabelPageCount(const LabelSheetRow& row, int count) {
    const int perPage = ConvertSheet(row).LabelsPerPage();
    if (perPage <= 0 || count <= 0) return 1;
    return (count - 1) / perPage + 1;
}
