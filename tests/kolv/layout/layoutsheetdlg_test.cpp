// The layout property sheet on the offscreen platform: a page with a value
// out of range cannot be left or confirmed, the colour mode greys the dash
// and gap fields, the preset buttons fill the controls and the colour button
// writes the chosen colour.

#include "kolv/layout/layoutsheetdlg.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QColor>
#include <QComboBox>
#include <QLineEdit>
#include <QTabWidget>

#include "common/messagesink.h"
#include "kolv/layout/model/layoutsheet.h"
#include "resources/strings.h"
#include "tests/platform/qtapp.h"

namespace {

// Settings whose pages can all be left as they are. The dashes are 3 and one gap is 2, both
// different from 0, so a test can see the colour mode clear the gap and keep the dashes.
SystemSettings Stored() {
    SystemSettings s;
    s.SetDefaultSettings();
    s.NGridStdDash = s.NGridFineDash = s.CoreGridStdDash = s.CoreGridFineDash = 3;
    s.NGridFineGap = 2;
    s.ColorMode = 1;
    s.LugeonDefinitionPressure = 0.98;
    return s;
}

// Qt needs its application object before the first widget, so SetUp calls TestApp before each test
// builds a sheet. The sink collects the messages that would otherwise be shown to the user.
class LayoutSheetDlg : public testing::Test {
protected:
    void SetUp() override { TestApp(); }
    RecordingSink sink;
};

TEST_F(LayoutSheetDlg, MarginsOfOneAndHundredConfirmZeroAndHundredOneDoNot) {
    const struct {
        const char* text;
        bool accepted;
    } cases[] = {{"0", false}, {"101", false}, {"", false}, {"1", true}, {"100", true}};
    for (const auto& c : cases) {
        // The sink lives as long as the test, so the refusals of the case before must go first or
        // the counts below would add up.
        sink.messages.clear();
        CPSYosik sheet(Stored(), 0, sink);
        // Tabs count from 0 and pages from 1, so tab 2 is page 3.
        sheet.Tabs()->setCurrentIndex(2);
        sheet.Page(3)->Edit(sheetid::kTopMargin)->setText(QString::fromLatin1(c.text));
        sheet.accept();
        EXPECT_EQ(sheet.result() == QDialog::Accepted, c.accepted) << c.text;
        if (c.accepted) {
            EXPECT_TRUE(sink.messages.empty()) << c.text;
            EXPECT_EQ(sheet.Values().TopMarginMm, QString::fromLatin1(c.text).toInt());
        } else {
            // An empty field is refused with the same range message as 0 and 101, and exactly
            // once.
            ASSERT_EQ(sink.messages.size(), 1u) << c.text;
            EXPECT_EQ(sink.messages[0].text, FormatMessage(61714, "1", "100"));
        }
    }
}

// The standard settings in colour: page 2 shows its dashes of 0 greyed, and
// can be left and confirmed all the same; the dashes are stored as they were.
TEST_F(LayoutSheetDlg, StandardSettingsInColourLeavePageTwo) {
    // Not Stored(), whose dashes are already valid and whose mode is black and white. The pressure
    // is set so that page 1 has a number to show.
    SystemSettings standard;
    standard.SetDefaultSettings();
    standard.LugeonDefinitionPressure = 1.0;
    CPSYosik sheet(standard, 0, sink);
    sheet.Tabs()->setCurrentIndex(1);
    EXPECT_FALSE(sheet.Page(2)->Edit(1099)->isEnabled());
    sheet.Tabs()->setCurrentIndex(2);
    EXPECT_EQ(sheet.Tabs()->currentIndex(), 2);
    // Back to page 2, so that OK is tried with the greyed zeros on the current page, after leaving
    // it has been tried above.
    sheet.Tabs()->setCurrentIndex(1);
    sheet.accept();
    EXPECT_EQ(sheet.result(), QDialog::Accepted);
    EXPECT_TRUE(sink.messages.empty());
    EXPECT_EQ(sheet.Values().NGridStdDash, 0);
}

TEST_F(LayoutSheetDlg, APageWithAValueOutOfRangeCannotBeLeft) {
    CPSYosik sheet(Stored(), 0, sink);
    sheet.Tabs()->setCurrentIndex(1);
    sheet.Page(2)->Edit(1096)->setText(QStringLiteral("21"));
    // The tab changes first and the sheet then goes back to the page with the bad value. One
    // message in all shows that this way back does not start another check.
    sheet.Tabs()->setCurrentIndex(2);
    EXPECT_EQ(sheet.Tabs()->currentIndex(), 1);
    ASSERT_EQ(sink.messages.size(), 1u);
    EXPECT_EQ(sink.messages[0].text, FormatMessage(61714, "1", "20"));

    // Once the value is in range the same sheet lets the page go, and the edit has reached
    // Values() without OK.
    sheet.Page(2)->Edit(1096)->setText(QStringLiteral("3"));
    sheet.Tabs()->setCurrentIndex(2);
    EXPECT_EQ(sheet.Tabs()->currentIndex(), 2);
    EXPECT_EQ(sheet.Values().RuledLineWidth, 3);

    // A plot width takes any whole number, but a number it must be.
    sheet.Tabs()->setCurrentIndex(1);
    sheet.Page(2)->Edit(1112)->setText(QStringLiteral("two"));
    sheet.Tabs()->setCurrentIndex(0);
    EXPECT_EQ(sheet.Tabs()->currentIndex(), 1);
    EXPECT_EQ(sink.messages.back().text, FormatMessage(61717));
}

TEST_F(LayoutSheetDlg, ColourZeroesTheGapsAndGreysDashAndGapBlackAndWhiteKeepsTheZeros) {
    CPSYosik sheet(Stored(), 0, sink);
    sheet.Tabs()->setCurrentIndex(1);
    CPageYosik* page = sheet.Page(2);
    // Opening the page in black and white leaves the lines as stored.
    EXPECT_EQ(page->Edit(1103)->text(), QStringLiteral("2"));
    EXPECT_TRUE(page->Edit(1103)->isEnabled());
    // The colour fields work the other way round from dashes and gaps: greyed in black and white,
    // open in colour.
    EXPECT_FALSE(page->Edit(1018)->isEnabled());

    // click() acts like the user's, so the button's handlers run. The gaps turn to 0 while the
    // greyed dashes keep their 3.
    page->Button(sheetid::kColorRadio)->click();
    for (int id : GapEdits()) EXPECT_EQ(page->Edit(id)->text(), QStringLiteral("0")) << id;
    for (int id : DashAndGapEdits()) EXPECT_FALSE(page->Edit(id)->isEnabled()) << id;
    EXPECT_TRUE(page->Edit(1027)->isEnabled());
    EXPECT_EQ(page->Edit(1099)->text(), QStringLiteral("3"));

    page->Button(sheetid::kMonochromeRadio)->click();
    for (int id : GapEdits()) EXPECT_EQ(page->Edit(id)->text(), QStringLiteral("0")) << id;
    for (int id : DashAndGapEdits()) EXPECT_TRUE(page->Edit(id)->isEnabled()) << id;
    EXPECT_FALSE(page->Edit(1018)->isEnabled());
    sheet.accept();
    EXPECT_EQ(sheet.Values().ColorMode, 1);
    // The stored gap was 2. The visit to colour mode has cleared it for good, although the sheet
    // is confirmed in black and white.
    EXPECT_EQ(sheet.Values().NGridFineGap, 0);
}

TEST_F(LayoutSheetDlg, OpeningThePageInColourAppliesTheColourRule) {
    SystemSettings stored = Stored();
    // Colour together with the gap of 2 from Stored(): the field must show 0 without a click on
    // the colour button.
    stored.ColorMode = 0;
    CPSYosik sheet(stored, 0, sink);
    sheet.Tabs()->setCurrentIndex(1);
    sheet.show();
    EXPECT_EQ(sheet.Page(2)->Edit(1103)->text(), QStringLiteral("0"));
    EXPECT_FALSE(sheet.Page(2)->Edit(1102)->isEnabled());
    sheet.reject();
}

TEST_F(LayoutSheetDlg, PresetButtonsFillTheControlsOfTheirPage) {
    SystemSettings stored = Stored();
    // A date format other than 0, so that button 1197 below proves it was kept and not merely
    // reset.
    stored.DrillingDateFormat = 1;
    CPSYosik sheet(stored, 0, sink);
    CPageYosik* page1 = sheet.Page(1);
    page1->Button(sheetid::kFineGrid)->click();
    EXPECT_TRUE(page1->Button(1128)->isChecked());   // ruler 0.1 m
    EXPECT_TRUE(page1->Button(1195)->isChecked());   // N grid 50, 0.1 m
    EXPECT_TRUE(page1->Button(1197)->isChecked());   // date format kept
    EXPECT_EQ(page1->Combo(1207)->currentIndex(), 4);
    // The preset also replaces the pressure, 0.98 in Stored(), by 1.
    EXPECT_EQ(page1->Edit(sheetid::kLugeonPressure)->text(), QStringLiteral("1"));
    page1->Button(sheetid::kStandardGrid)->click();
    EXPECT_TRUE(page1->Button(1129)->isChecked());

    sheet.Tabs()->setCurrentIndex(2);
    // Only the left margin is moved away from its stored value; the button sets both margins to 5.
    sheet.Page(3)->Edit(sheetid::kLeftMargin)->setText(QStringLiteral("40"));
    sheet.Page(3)->Button(sheetid::kStandard)->click();
    EXPECT_EQ(sheet.Page(3)->Edit(sheetid::kLeftMargin)->text(), QStringLiteral("5"));
    EXPECT_EQ(sheet.Page(3)->Edit(sheetid::kTopMargin)->text(), QStringLiteral("5"));

    sheet.Tabs()->setCurrentIndex(1);
    // The sheet was opened in black and white, so the standard button of page 2 also switches the
    // mode to colour. The id is the same as on page 3, but each button fills its own page.
    sheet.Page(2)->Button(sheetid::kStandard)->click();
    EXPECT_EQ(sheet.Page(2)->Edit(1019)->text(), QStringLiteral("0xffff00"));
    EXPECT_EQ(sheet.Page(2)->Edit(1112)->text(), QStringLiteral("2"));
    EXPECT_TRUE(sheet.Page(2)->Button(sheetid::kColorRadio)->isChecked());
}

TEST_F(LayoutSheetDlg, ColourButtonWritesTheChoiceAndTheSwatchFollows) {
    SystemSettings stored = Stored();
    stored.ColorMode = 0;
    CPSYosik sheet(stored, 0, sink);
    auto* page = static_cast<CPageYosik2*>(sheet.Page(2));
    QColor offered;
    // The chooser replaces the colour dialog, which would wait for a user. It gets the current
    // colour, may change it, and returns whether the choice holds. The lambda keeps a reference to
    // offered, which outlives the click below.
    page->SetColorChooser([&offered](QColor& color, QWidget*) {
        offered = color;
        color = QColor(0x12, 0x34, 0x56);
        return true;
    });
    page->Button(1182)->click();  // the colour of 1018
    EXPECT_EQ(offered, QColor(0x80, 0x80, 0x80));
    // The text holds blue, green, red from left to right, so red 0x12, green 0x34, blue 0x56 is
    // written 0x563412. The colour offered above is grey, with three equal parts, and cannot show
    // this order.
    EXPECT_EQ(page->Edit(1018)->text(), QStringLiteral("0x563412"));
    EXPECT_EQ(page->Edit(1018)->palette().color(QPalette::Text), QColor(0x12, 0x34, 0x56));
    EXPECT_EQ(page->Edit(sheetid::kColorSample)->text(), QStringLiteral("0x563412"));
    EXPECT_EQ(page->Edit(sheetid::kColorSample)->palette().color(QPalette::Base),
              QColor(0x12, 0x34, 0x56));

    // A chooser that returns false stands for a cancelled dialog: the field keeps its text.
    page->SetColorChooser([](QColor&, QWidget*) { return false; });
    page->Button(1178)->click();
    EXPECT_EQ(page->Edit(1027)->text(), QStringLiteral("0x000000"));
}

TEST_F(LayoutSheetDlg, APressureThatIsNoNumberKeepsThePage) {
    CPSYosik sheet(Stored(), 0, sink);
    EXPECT_EQ(sheet.Page(1)->Edit(sheetid::kLugeonPressure)->text(), QStringLiteral("0.98"));
    // A comma is not taken as a decimal sign, so this text is no number and OK is refused with the
    // pressure's own message, which names no range.
    sheet.Page(1)->Edit(sheetid::kLugeonPressure)->setText(QStringLiteral("1,5"));
    sheet.accept();
    EXPECT_NE(sheet.result(), QDialog::Accepted);
    ASSERT_EQ(sink.messages.size(), 1u);
    EXPECT_EQ(sink.messages[0].text, FormatMessage(61718));
    sheet.Page(1)->Edit(sheetid::kLugeonPressure)->setText(QStringLiteral("1.5"));
    // The refusal leaves the sheet usable: the same object accepts the corrected text.
    sheet.accept();
    EXPECT_EQ(sheet.result(), QDialog::Accepted);
    EXPECT_DOUBLE_EQ(sheet.Values().LugeonDefinitionPressure, 1.5);
}

}  // namespace
