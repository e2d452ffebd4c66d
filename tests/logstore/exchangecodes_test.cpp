/*
 * Checks the functions that turn dates, codes and texts of an exchange file into what the log
 * stores or prints. Converters with one argument run through ExpectAll with a list of pairs; those
 * with more arguments have a small case struct of their own. Beside the known codes, the lists
 * hold empty, unknown and oddly written input, because the converters differ in what they return
 * for it. No test depends on another.
 */
#include "logstore/exchangecodes.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

struct Case {
    std::string input;
    std::string expected;
};

// Takes a std::function so that plain converter functions can be passed by name. EXPECT_EQ lets
// the remaining cases run after a failure, and the quotes around the input make an empty or blank
// one visible.
void ExpectAll(const std::function<std::string(std::string)>& convert,
               const std::vector<Case>& cases) {
    for (const Case& c : cases)
        EXPECT_EQ(convert(c.input), c.expected) << "input '" << c.input << "'";
}

}  // namespace

TEST(ExchangeCodes, TextBetweenCutsNamesAndValues) {
    struct BetweenCase {
        std::string text, open, close;
        int trim;
        std::string expected;
    };
    // The closing mark is looked for behind the opening one: between ">" and "<" the "<" at the
    // very start must not count. With trim 1 only blanks at the end are cut. A missing mark on
    // either side gives an empty text, as in "<a>x", which has no "<" after its ">".
    const BetweenCase cases[] = {
        {"<調査名>A調査 </調査名>", "<", ">", 1, "調査名"},
        {"<調査名>A調査 </調査名>", ">", "<", 1, "A調査"},
        {"<調査名>A調査 </調査名>", ">", "<", 0, "A調査 "},
        {"<調査名> A調査\t</調査名>", ">", "<", 1, " A調査"},  // leading blank stays
        {"<調査名/>", "<", "/>", 1, "調査名"},
        {"<調査名></調査名>", ">", "<", 1, ""},
        {"<a>x</a>", ">", "<", 1, "x"},
        {"<a></a>", ">", "<", 1, ""},
        {"abc", "<", ">", 1, ""},
        {"<a>x", ">", "<", 1, ""},
    };
    for (const BetweenCase& c : cases) {
        EXPECT_EQ(TextBetween(c.text, c.open, c.close, c.trim), c.expected)
            << c.text << " between " << c.open << " and " << c.close;
    }
}

TEST(ExchangeCodes, XmlDateToMonthDay) {
    // With month and day present, the year 2005 is dropped, but 1899 stays. When the day is
    // missing, 2005 is kept, because the rest would not say enough: "2005-06-00" gives "2005/06".
    // The year 0000 is not printed in either form, and the zero parts of 1899-00-00 are left as
    // they are.
    ExpectAll(XmlDateToMonthDay, {{"2005-06-15", "06/15"},
                                  {"0000-06-15", "06/15"},
                                  {"1899-06-15", "1899/06/15"},
                                  {"06-15", "06/15"},
                                  {"2005-6-5", "6/5"},
                                  {"2005-", "2005/"},
                                  {"", ""},
                                  // A part of 0 was not recorded: it prints nothing.
                                  {"2005-00-00", "2005"},
                                  {"2005-06-00", "2005/06"},
                                  {"2005-6", "2005/6"},
                                  {"0000-00-00", ""},
                                  {"0000-06-00", "06"},
                                  {"1899-00-00", "1899/00/00"}});
}

TEST(ExchangeCodes, XmlDatePartTakesFixedBytes) {
    struct PartCase {
        std::string date;
        int part;
        std::string expected;
    };
    // The parts are cut at fixed places, so they fit only a date with two-digit month and day. For
    // "2005-6-5" even part 1 is empty, although its first four bytes are a year. Part numbers
    // outside 1 to 3 give nothing.
    const PartCase cases[] = {
        {"2005-06-15", 1, "2005"}, {"2005-06-15", 2, "06"},
        {"2005-06-15", 3, "15"},   {"2005-06-15", 0, ""},
        {"2005-06-15", 4, ""},     {"2005-6-5", 2, ""},
        {"2005-6-5", 1, ""},       {"", 1, ""},
    };
    for (const PartCase& c : cases) {
        EXPECT_EQ(XmlDatePart(c.date, c.part), c.expected) << c.date << " part " << c.part;
    }
}

TEST(ExchangeCodes, HammerDeviceText) {
    // The input is text, so an unknown number and an empty field can both be passed; they give an
    // empty name.
    ExpectAll(HammerDeviceText, {{"1", "全自動"},
                                 {"2", "半自動"},
                                 {"3", "トンビ"},
                                 {"4", "コーンプーリー"},
                                 {"5", ""},
                                 {"0", ""},
                                 {"", ""}});
}

TEST(ExchangeCodes, SamplingMethodLetter) {
    // The code is compared as a number: "0250" counts as 250. The hundreds digit alone does not
    // decide, since 200 gives A and 250 gives T. Empty or unreadable input falls back to A rather
    // than to an empty text.
    ExpectAll(SamplingMethodLetter, {{"100", "-"},
                                     {"250", "T"},
                                     {"0250", "T"},
                                     {"300", "D"},
                                     {"507", "F"},
                                     {"200", "A"},
                                     {"", "A"},
                                     {"x", "A"}});
}

TEST(ExchangeCodes, WaterLevelKindText) {
    // The one-digit code 1 has a text of its own, "水位無し", which names no kind of water; 10 to 21
    // name the kind as well.
    ExpectAll(WaterLevelKindText, {{"10", "清水位"},
                                   {"11", "清水位無し"},
                                   {"20", "泥水位"},
                                   {"21", "泥水位無し"},
                                   {"1", "水位無し"},
                                   {"30", ""},
                                   {"0", ""},
                                   {"", ""}});
}

TEST(ExchangeCodes, HoleProtectionCodeFromCodesAndTexts) {
    // Numbers and texts have different fallbacks: an unknown number such as 7 becomes B4, an
    // unknown text becomes B9. Three blanks count as a text and give B9, and only a truly empty
    // input stays empty.
    ExpectAll(HoleProtectionCode,
              {{"1", "B1"},
               {"2", "B2"},
               {"3", "B3"},
               {"9", "B9"},
               {"0", "B4"},
               {"7", "B4"},
               {"泥水", "B1"},
               {"ケーシング", "B2"},
               {"セメンチング", "B3"},
               {"ベントナイト", "B9"},
               {"   ", "B9"},
               {"", ""},
               // "泥" is 0x93 0x44; the same bytes across two characters do not count.
               {"\x83\x93\x44", "B9"}});
}

// DTD 4.00 numbers the classes 10..50; the older DTDs number the same
// density classes 1..5, and their consistency scale starts at "soft"
// (1 軟らかい .. 4 非常に硬い, 5 固結した). 0 is none and 9, 90 and 99
// are "other", which has no class.
TEST(ExchangeCodes, RelativeDensityAndConsistencyClasses) {
    // Both numberings are accepted side by side: 3 and 30 give rd3. A value between the steps,
    // such as 15, is not rounded to a class.
    const std::vector<Case> density = {
        {"10", "rd1"}, {"20", "rd2"}, {"30", "rd3"}, {"40", "rd4"}, {"50", "rd5"},
        {"1", "rd1"},  {"3", "rd3"},  {"5", "rd5"},  {"15", ""},    {"6", ""},
        {"0", ""},     {"00", ""},    {"9", ""},     {"90", ""},    {"99", ""},
        {"", ""}};
    ExpectAll(RelDensityClass, density);
    // The older codes are shifted by one here, so 3 gives rc4 while 30 gives rc3. Both 4 and 5 end
    // at rc5, the highest class in the list.
    const std::vector<Case> consistency = {
        {"10", "rc1"}, {"20", "rc2"}, {"30", "rc3"}, {"50", "rc5"}, {"1", "rc2"}, {"2", "rc3"},
        {"3", "rc4"},  {"4", "rc5"},  {"5", "rc5"},  {"60", ""},    {"9", ""},    {"99", ""}};
    ExpectAll(RelConsistencyClass, consistency);
}

TEST(ExchangeCodes, CoreTubeBitText) {
    struct TubeCase {
        std::string tube, bit, expected;
    };
    // The words for tube and crown are cut off behind the part that tells them apart, and the
    // slash appears only when both sides have text. A tube that consists of nothing but the word
    // keeps it, as it would otherwise vanish. A bit ending in ビット is not shortened.
    const TubeCase cases[] = {
        {"シングルコアチューブ", "メタルクラウン", "シングル/メタル"},
        {"", "ダイヤモンドビット", "ダイヤモンドビット"},
        {"ダブルコアチューブ", "", "ダブル"},
        {"コアチューブ", "メタルクラウン", "コアチューブ/メタル"},  // word at the start stays
        {"", "", ""},
    };
    for (const TubeCase& c : cases) {
        EXPECT_EQ(CoreTubeBitText(c.tube, c.bit), c.expected) << c.tube << " + " << c.bit;
    }
}

TEST(ExchangeCodes, DrillingWaterCodeFromCodesAndTexts) {
    // An unknown text gives w9, but an unknown number such as 7 gives nothing. This differs from
    // HoleProtectionCode, where a number outside the list still gets a code.
    ExpectAll(DrillingWaterCode, {{"1", "w1"},
                                  {"5", "w5"},
                                  {"9", "w9"},
                                  {"7", ""},
                                  {"0", ""},
                                  {"無水", "w1"},
                                  {"清水", "w2"},
                                  {"泥水", "w3"},
                                  {"界面活性剤", "w4"},
                                  {"増粘剤", "w5"},
                                  {"気泡", "w9"},
                                  {"", ""}});
}

TEST(ExchangeCodes, CasingLugeonAndFaultZoneTexts) {
    ExpectAll(CasingKindText, {{"1", "保孔管なし"},
                               {"2", "有孔区間"},
                               {"3", "無孔区間"},
                               {"4", "遮水区間"},
                               {"9", "その他"},
                               {"5", ""},
                               {"", ""}});
    // The code is read as a number, so "02" works like "2". It is the only code in this list that
    // sets a mark; 1 and an empty field leave it blank.
    ExpectAll(LugeonValueMark, {{"2", "8"}, {"02", "8"}, {"1", ""}, {"", ""}});
    // Codes 1 to 6 have a text, and 7 shows that the list ends there with an empty result instead
    // of repeating the last text.
    ExpectAll(FaultZonePropertyText, {{"1", "シュー"},
                                      {"2", "マイロ"},
                                      {"3", "カタク"},
                                      {"4", "角礫状"},
                                      {"5", "砂・礫混じり粘土状"},
                                      {"6", "粘土状"},
                                      {"7", ""},
                                      {"", ""}});
}
