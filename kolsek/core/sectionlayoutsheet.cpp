/*
 * Builds the two-page settings sheet as a single table of fields and moves settings through it as
 * texts. A settings object is loaded into one text per field, the page's buttons and colour rules
 * rewrite those texts, a page check refuses bad ones, and storing converts them back. Position in
 * the table is the link between a field and its text, so the functions that index the texts
 * directly expect a full list as loading produces it. Storing does no checking of its own, so both
 * pages need to pass the check first.
 */
#include "kolsek/core/sectionlayoutsheet.h"

#include <climits>
#include <cmath>

#include "common/fieldrange.h"
#include "common/numtext.h"
#include "common/text.h"
#include "kolsek/core/sectiontransform.h"

namespace {

using S = SectionSystemSettings;
using K = SheetControl;

constexpr int kTextLengthMessage = 61716;

// The variant parameter lets one helper take a pointer to an int, double or string setting. A null
// `standard` means the standard button leaves the control as it is.
SheetField Edit(int page, const char* group, const char* label, K kind, int id,
                decltype(SheetField::setting) setting, const char* standard) {
    SheetField f;
    f.page = page;
    f.group = group;
    f.label = label;
    f.kind = kind;
    f.ids = {id};
    f.setting = setting;
    f.standard = standard;
    return f;
}

// Takes the field by value, so it can wrap an Edit call inside push_back. The limits are
// inclusive, and CheckLayoutPage enforces them for Int and Real fields.
SheetField Limited(SheetField f, double low, double high) {
    f.limited = true;
    f.low = low;
    f.high = high;
    return f;
}

// The setting receives the position of the chosen button within `ids`, not its control id. `ids`
// and `texts` must therefore run in the same order, and reordering them changes what an already
// stored index selects.
SheetField Radios(int page, const char* group, const char* label, std::vector<int> ids,
                  std::vector<const char*> texts, int S::*setting, const char* standard) {
    SheetField f;
    f.page = page;
    f.group = group;
    f.label = label;
    f.kind = K::Radios;
    f.ids = std::move(ids);
    f.choices = std::move(texts);
    f.setting = setting;
    f.standard = standard;
    return f;
}

// Page 2 is fixed here. The edit's id comes first because lookups compare only the first id; the
// button's id is carried along for the window.
SheetField Color(const char* group, const char* label, int edit, int button,
                 std::string S::*setting, const char* standard) {
    SheetField f = Edit(2, group, label, K::Color, edit, setting, standard);
    f.ids.push_back(button);
    return f;
}

// The frame positions of sample and in-situ marks, in FramePositionCode order.
const std::vector<const char*> kPositions = {"柱状図 左", "柱状図 右", "岩級 左",    "岩級 右",
                                             "グラフ１ 左", "グラフ１ 右", "グラフ２ 左", "グラフ２ 右",
                                             "表示しない"};
const std::vector<const char*> kSampleMarks = {"□ 白抜き", "■ 黒塗り", "模様なし"};
const std::vector<const char*> kGridStyles = {"──", "- - -", "－ －"};

// Control ids are unique only within a page: 1095 is the 岩級 width on page 1 and the outer frame's
// line width on page 2. That is why lookups always take the page as well.
std::vector<SheetField> BuildFields() {
    std::vector<SheetField> f;
    // Page 1: frame widths, flag, marks and value labels.
    const char* widths = "作図枠幅";
    f.push_back(Limited(Edit(1, widths, "岩級", K::Real, 1095, &S::RockClassWidthMm, "10"), 0, 1000));
    f.push_back(Limited(Edit(1, widths, "グラフ１", K::Real, 1083, &S::Graph1WidthMm, "20"), 0, 1000));
    f.push_back(Limited(Edit(1, widths, "グラフ２", K::Real, 1084, &S::Graph2WidthMm, "20"), 0, 1000));
    f.push_back(Limited(Edit(1, widths, "ｸﾞﾗﾌ間隙間", K::Real, 1096, &S::GraphGapMm, "0.9"), 0, 1000));
    // The upper limit is 359, so a full turn has to be typed as 0.
    f.push_back(Limited(Edit(1, "旗", "角度", K::Int, 1018, &S::FlagAngle, "20"), 0, 359));
    f.push_back(Edit(1, "旗", "高さ", K::Int, 1019, &S::FlagHeight, "18"));
    f.push_back(Edit(1, "旗", "長さ", K::Int, 1020, &S::FlagLength, "25"));
    f.push_back(Edit(1, "旗の文字", "No.をつける", K::Check, 1016, &S::FlagShowNo, "1"));
    // Kept in a local first because Edit sets neither the list items nor the length limit. It is
    // the one field with a limit: a text of five characters, as MbcsCharCount counts them, is
    // refused.
    SheetField separator =
        Edit(1, "旗の文字", "深度･標高の 区切り文字", K::Combo, 1017, &S::FlagSeparator, "：");
    separator.choices = {"：", "＝", "　", ":", "=", " ", " "};
    separator.maxChars = 4;
    f.push_back(separator);
    f.push_back(Radios(1, "Ｎ値", "最高打撃回", {1065, 1066, 1067}, {"50回", "60回", "70回"},
                       &S::NValueGraphMax, "0"));
    f.push_back(Radios(1, "Ｎ値", "グラフシンボル", {1077, 1078, 1079}, {"○", "－,→", "－,→と○"},
                       &S::NValueOverflowSymbol, "1"));
    f.push_back(Radios(1, "Ｎ値", "値の表示印刷", {1071, 1072, 1073, 1085, 1086},
                       {"表示しない", "グラフ内 0回側", "グラフ内 最大値側", "グラフ外 0回側",
                        "グラフ外 最大値側"},
                       &S::NValueTextPos, "0"));
    f.push_back(Radios(1, "試料", "乱さない試料", {1074, 1075, 1076}, kSampleMarks,
                       &S::UndisturbedSampleMark, "1"));
    f.push_back(Radios(1, "試料", "乱した試料", {1080, 1081, 1082}, kSampleMarks,
                       &S::DisturbedSampleMark, "0"));
    f.push_back(Radios(1, "原位置試験", "模様範囲", {1043, 1047}, {"表示しない", "斜線表示"},
                       &S::InsituPatternRange, "0"));
    f.push_back(Radios(1, "岩級", "表示", {1106, 1107}, {"横書き", "縦書き"}, &S::RockClassVertical,
                       "0"));
    // There is no standard for this group or the next two, so the page's standard button keeps
    // what the user chose for them.
    f.push_back(Radios(1, "ＲＱＤ", "値の表示", {1097, 1098}, {"しない", "する"}, &S::RqdValueShown,
                       nullptr));
    f.push_back(Radios(1, "最大コア長", "値の表示", {1100, 1101}, {"しない", "する"},
                       &S::CoreLengthValueShown, nullptr));
    f.push_back(Radios(1, "ルジオン値", "値の表示", {1103, 1104, 1105}, {"しない", "｜の右", "自動"},
                       &S::LugeonValueMode, nullptr));
    f.push_back(Radios(1, "'以上'の表示", "", {1108, 1109}, {"＞xx", "xx以上"}, &S::OverMaxLabel, "0"));
    // The ids do not ascend; they follow kPositions. The standard "3" thus selects the fourth
    // entry, id 1116, which is 岩級 右.
    f.push_back(Radios(1, "表示位置", "試料",
                       {1110, 1111, 1115, 1116, 1117, 1112, 1113, 1114, 1087}, kPositions,
                       &S::SampleMarkPosDefault, "3"));
    f.push_back(Radios(1, "表示位置", "原位置試験",
                       {1118, 1119, 1120, 1121, 1122, 1123, 1124, 1125, 1091}, kPositions,
                       &S::InsituMarkPosDefault, "0"));

    // Page 2: line widths in pixels, grid styles, colours, margins, names.
    f.push_back(Limited(Edit(2, "柱状図/旗", "外枠", K::Int, 1095, &S::FrameLineWidth, "2"), 1, 20));
    f.push_back(Limited(Edit(2, "柱状図/旗", "境界線", K::Int, 1103, &S::BoundaryLineWidth, "1"), 1, 10));
    f.push_back(Limited(Edit(2, "標尺縦線", "太さ", K::Int, 1096, &S::RulerLineWidth, "1"), 0, 20));
    f.push_back(Radios(2, "標尺縦線", "", {1015, 1016}, {"単線", "2重線"}, &S::RulerDoubleLine, "0"));
    f.push_back(Limited(Edit(2, "水位▽記号", "太さ", K::Int, 1104, &S::WaterMarkLineWidth, "1"), 0, 20));
    f.push_back(Edit(2, "標高横線", "ｸﾞﾗﾌ内横断", K::Check, 1020, &S::ElevLineAcrossGraphs, "1"));
    f.push_back(Limited(Edit(2, "標高横線", "太さ", K::Int, 1102, &S::ElevLineWidth, "1"), 0, 20));
    f.push_back(Edit(2, "標高横線", "実線部", K::Int, 1120, &S::ElevLineDash, "5"));
    // No standard is given here because the gap depends on the colour mode; ApplyColorMode sets it
    // to "0" once the page's standards are in place.
    f.push_back(Edit(2, "標高横線", "空白部 (空白部＝0で実線)", K::Int, 1121, &S::ElevLineGap, nullptr));
    f.push_back(Color("標高横線", "色", 1032, 1041, &S::ElevLineColor, "0x808080"));
    f.push_back(Limited(Edit(2, "グリッド縦線 グラフ 1", "太さ", K::Int, 1097, &S::Graph1GridWidth, "1"), 0, 20));
    // Id 1094 comes first, so it is index 0 and the id that finds the group. The standard "2"
    // selects id 1093, the "－ －" style.
    f.push_back(Radios(2, "グリッド縦線 グラフ 1", "", {1094, 1092, 1093}, kGridStyles,
                       &S::Graph1GridStyle, "2"));
    f.push_back(Limited(Edit(2, "グリッド縦線 グラフ 2", "太さ", K::Int, 1108, &S::Graph2GridWidth, "1"), 0, 20));
    f.push_back(Radios(2, "グリッド縦線 グラフ 2", "", {1109, 1110, 1111}, kGridStyles,
                       &S::Graph2GridStyle, "2"));
    f.push_back(Color("グリッド縦線 グラフ 2", "色", 1036, 1134, &S::GridLineColor, "0x808080"));
    f.push_back(Limited(Edit(2, "グラフ線", "Ｎ値", K::Int, 1098, &S::NValuePlotWidth, "1"), 1, 20));
    f.push_back(Color("グラフ線", "Ｎ値 色", 1050, 1135, &S::NValueColor, "0x000000"));
    f.push_back(Limited(Edit(2, "グラフ線", "ＲＱＤ", K::Int, 1105, &S::RqdPlotWidth, "1"), 1, 20));
    f.push_back(Color("グラフ線", "ＲＱＤ 色", 1123, 1136, &S::RqdColor, "0x000000"));
    f.push_back(Limited(Edit(2, "グラフ線", "最大コア長", K::Int, 1106, &S::CoreLengthPlotWidth, "1"), 1, 20));
    f.push_back(Color("グラフ線", "最大コア長 色", 1124, 1137, &S::CoreLengthColor, "0x000000"));
    f.push_back(Limited(Edit(2, "グラフ線", "ルジオン値", K::Int, 1107, &S::LugeonPlotWidth, "1"), 1, 20));
    f.push_back(Color("グラフ線", "ルジオン値 色", 1125, 1138, &S::LugeonColor, "0x000000"));
    f.push_back(Edit(2, "グラフ線", "WswNsw", K::Int, 1112, &S::SwedishPlotWidth, "2"));
    f.push_back(Color("グラフ線", "WswNsw 色", 1027, 1037, &S::SwedishColor, "0x000000"));
    f.push_back(Edit(2, "グラフシンボル", "N値○半径 (㎜)", K::Text, 1030, &S::NValueCircleRadius, "0.4"));
    // LayoutColorMode finds this group by its first id, 1034, and reads index 0 as colour.
    f.push_back(Radios(2, "表示", "", {1034, 1035}, {"カラー", "白黒"}, &S::ColorMode, "0"));
    f.push_back(Limited(Edit(2, "マージン", "トップ", K::Int, 1119, &S::TopMarginMm, "10"), 0, 100));
    f.push_back(Limited(Edit(2, "マージン", "レフト (mm)", K::Int, 1118, &S::LeftMarginMm, "10"), 1, 100));
    // The contractor's name and telephone number have no standard, so resetting the page does not
    // erase them.
    f.push_back(Edit(2, "登録", "調査業者名", K::Text, 1085, &S::ContractorName, nullptr));
    f.push_back(Edit(2, "登録", "ＴＥＬ", K::Text, 1086, &S::ContractorTel, nullptr));
    return f;
}

int Index(int page, int id) { return LayoutSheetFieldIndex(page, id); }

// An id that is not on the page is ignored. Otherwise `values` must reach as far as the field's
// index, since the write is not bounds checked.
void Set(SheetValues& values, int page, int id, const char* text) {
    const int i = Index(page, id);
    if (i >= 0) values[static_cast<size_t>(i)] = text;
}

// The whole text as a number of the field's kind (blanks around it
// allowed); nothing for a text that is no such number.
std::optional<double> Parse(const std::string& text, SheetControl kind) {
    const size_t first = text.find_first_not_of(' ');
    if (first == std::string::npos) return std::nullopt;
    const std::string t = text.substr(first, text.find_last_not_of(' ') - first + 1);
    // Requiring a digit refuses texts such as "-" or "e", which the character test below would let
    // through for a Real.
    if (t.find_first_of("0123456789") == std::string::npos) return std::nullopt;
    // A leading sign is skipped so that the Int set can hold digits alone: "+12" passes, while
    // "1.5" is refused for Int and accepted for Real.
    const size_t body = (t[0] == '+' || t[0] == '-') ? 1 : 0;
    const char* allowed = kind == SheetControl::Int ? "0123456789" : "0123456789.eE+-";
    if (t.find_first_not_of(allowed, body) != std::string::npos) return std::nullopt;
    const double v = AtoF(t);
    if (!std::isfinite(v)) return std::nullopt;
    return v;
}

// These overloads of TextOf and Assign let the generic lambdas in LoadLayoutSheet and
// StoreLayoutSheet handle each setting by its type. A further type in the variant needs one of
// each.
std::string TextOf(int v) { return FormatInt(v); }
std::string TextOf(double v) { return FormatG(v); }
const std::string& TextOf(const std::string& v) { return v; }
void Assign(int& v, const std::string& text) { v = AtoI(text); }
void Assign(double& v, const std::string& text) { v = AtoF(text); }
void Assign(std::string& v, const std::string& text) { v = text; }

// Calls fn(field index, the field's setting) for every field.
template <typename Settings, typename Fn>
void VisitSettings(Settings& settings, Fn fn);


}  // namespace

const std::vector<SheetField>& LayoutSheetFields() {
    // Built on the first call and kept, so references and indexes stay valid for the rest of the
    // run. That call must come after this file's vectors of choice texts are constructed, because
    // BuildFields copies them.
    static const std::vector<SheetField> fields = BuildFields();
    return fields;
}

namespace {

template <typename Settings, typename Fn>
void VisitSettings(Settings& settings, Fn fn) {
    const std::vector<SheetField>& fields = LayoutSheetFields();
    for (size_t i = 0; i < fields.size(); ++i) {
        // The visit turns the stored member pointer into a reference to the real setting, so `fn`
        // must accept int, double and string. With a const settings object the reference is const
        // too.
        std::visit([&](auto member) { fn(i, settings.*member); }, fields[i].setting);
    }
}

}  // namespace

// A linear search by first id. A radio group is found only by the button listed first: on page 2,
// 1094 finds the graph 1 grid style, but 1092 gives -1.
int LayoutSheetFieldIndex(int page, int id) {
    const std::vector<SheetField>& fields = LayoutSheetFields();
    for (size_t i = 0; i < fields.size(); ++i) {
        if (fields[i].page == page && fields[i].ids.front() == id) return static_cast<int>(i);
    }
    return -1;
}

SheetValues LoadLayoutSheet(const SectionSystemSettings& settings) {
    SheetValues values;
    VisitSettings(settings, [&](size_t, const auto& v) { values.push_back(TextOf(v)); });
    return values;
}

void StoreLayoutSheet(const SheetValues& values, SectionSystemSettings& settings) {
    VisitSettings(settings, [&](size_t i, auto& v) {
        // A list shorter than the table leaves the remaining settings unchanged.
        if (i < values.size()) Assign(v, values[i]);
    });
}

// Stops at the first refusal in table order, so the user is told of one field at a time. Apart
// from the length limit, Text, Combo, Check, Radios and Color fields pass unexamined.
std::optional<SheetRefusal> CheckLayoutPage(int page, const SheetValues& values) {
    const std::vector<SheetField>& fields = LayoutSheetFields();
    for (size_t i = 0; i < fields.size() && i < values.size(); ++i) {
        const SheetField& f = fields[i];
        if (f.page != page) continue;
        const int field = static_cast<int>(i);
        if (f.maxChars > 0 && MbcsCharCount(values[i]) > f.maxChars) {
            return SheetRefusal{field, kTextLengthMessage, FormatInt(f.maxChars), {}};
        }
        const std::optional<double> v = Parse(values[i], f.kind);
        if (f.kind == K::Int) {
            // The range is tested before the cast because converting a double that int cannot hold
            // is undefined. "3000000000" therefore reaches IntRefusal as kNotANumber, as an
            // unreadable text does.
            const bool whole = v && *v >= INT_MIN + 1.0 && *v <= INT_MAX;
            const RangeRefusal r = IntRefusal(IntField{f.ids.front(),
                                                       whole ? static_cast<int>(*v) : kNotANumber,
                                                       static_cast<int>(f.low),
                                                       static_cast<int>(f.high), f.limited});
            if (r.Refused()) return SheetRefusal{field, r.messageId, r.low, r.high};
        } else if (f.kind == K::Real) {
            // A limited field answers an unreadable text with the range message as well, so the
            // user sees the permitted bounds. For a width of 0 to 1000, both "abc" and "1000.5"
            // are refused this way, while 1000 passes.
            if (f.limited && (!v || *v < f.low || *v > f.high)) {
                return SheetRefusal{field, kMessageRealRange, FormatG(f.low), FormatG(f.high)};
            }
            if (!v) return SheetRefusal{field, kMessageNumber, {}, {}};
        }
    }
    return std::nullopt;
}

void ApplyLayoutStandard(int page, SheetValues& values) {
    const std::vector<SheetField>& fields = LayoutSheetFields();
    for (size_t i = 0; i < fields.size(); ++i) {
        if (fields[i].page == page && fields[i].standard) values[i] = fields[i].standard;
    }
    // Must follow the loop: the standard has just set the mode to "0", colour, so this makes the
    // gap "0" and the elevation lines solid.
    if (page == 2) ApplyColorMode(values);
}

// The standards go in first, as they would otherwise overwrite these colours. The example also
// inherits colour mode and the solid elevation lines from them.
void ApplyColorExample(SheetValues& values) {
    ApplyLayoutStandard(2, values);
    Set(values, 2, 1032, "0xc08080");
    Set(values, 2, 1036, "0x808080");
    Set(values, 2, 1050, "0x404080");
    Set(values, 2, 1123, "0x0000ff");
    Set(values, 2, 1124, "0xff0000");
    Set(values, 2, 1125, "0x008000");
    Set(values, 2, 1027, "0xa00000");
}

// ApplyLayoutStandard leaves colour mode on and the gap at "0", so the gap is set after it.
// Switching the mode to "1" then keeps the 5 on, 5 off dashes through a later ApplyColorMode.
void ApplyMonoDashedExample(SheetValues& values) {
    ApplyLayoutStandard(2, values);
    Set(values, 2, 1102, "1");
    Set(values, 2, 1120, "5");
    Set(values, 2, 1121, "5");
    Set(values, 2, 1034, "1");
}

// Any index other than 0 counts as monochrome; if the table had no such field, the answer would be
// colour.
bool LayoutColorMode(const SheetValues& values) {
    const int i = Index(2, 1034);
    return i < 0 || AtoI(values[static_cast<size_t>(i)]) == 0;
}

// Overwrites the gap without remembering it, so returning to monochrome does not bring an earlier
// dash gap back. In monochrome nothing is changed.
void ApplyColorMode(SheetValues& values) {
    if (LayoutColorMode(values)) Set(values, 2, 1121, "0");
}

// Spans are only ever reduced: if the paper holds 40, a span of 50 becomes 40 and one of 30 stays.
// Depth is measured against the paper's height and top margin, distance against its width and left
// margin.
void LowerPageRangesToPaper(SectionSettingsLine& line, const SectionSystemSettings& settings,
                            int paperWidthMm, int paperHeightMm) {
    const int depth = SpanPerPage(line.DepthScale, paperHeightMm, settings.TopMarginMm);
    if (line.DepthPerPage > depth) line.DepthPerPage = depth;
    const int distance = SpanPerPage(line.DistanceScale, paperWidthMm, settings.LeftMarginMm);
    if (line.DistancePerPage > distance) line.DistancePerPage = distance;
}
