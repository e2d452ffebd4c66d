// The key-option dialog of the three programs: which Enter-key radio opens
// checked, what OK stores, and the scroll option that only the editor has.

#include "platform/keyoptiondialog.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QCheckBox>

#include "resources/keyoptiontexts.h"
#include "tests/platform/qtapp.h"

namespace {

constexpr KeyOptionForm kEditor{true, false};
constexpr KeyOptionForm kSection{false, true};
constexpr KeyOptionForm kLabel{false, false};

struct RadioCase {
    const char* name;
    int mode;
    KeyOptionForm form;
    int radio;
};

class KeyOptionRadio : public ::testing::TestWithParam<RadioCase> {};

TEST_P(KeyOptionRadio, OpensWith) {
    const RadioCase& c = GetParam();
    EXPECT_EQ(KeyOptionRadioFor(c.mode, c.form), c.radio);
}

INSTANTIATE_TEST_SUITE_P(
    Modes, KeyOptionRadio,
    ::testing::Values(RadioCase{"editor_standard", 0, kEditor, 0},
                      RadioCase{"editor_confirm_only", 2, kEditor, 2},
                      RadioCase{"editor_unset", -1, kEditor, -1},
                      RadioCase{"editor_out_of_range", 3, kEditor, -1},
                      RadioCase{"label_out_of_range", 7, kLabel, -1},
                      RadioCase{"section_next", 1, kSection, 1},
                      RadioCase{"section_unset", -1, kSection, 1},
                      RadioCase{"section_out_of_range", 3, kSection, 1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(KeyOptionModeAfterOk, NoRadioKeepsTheGivenMode) {
    EXPECT_EQ(KeyOptionModeAfterOk(2, 0), 2);
    EXPECT_EQ(KeyOptionModeAfterOk(0, 5), 0);
    EXPECT_EQ(KeyOptionModeAfterOk(-1, 5), 5);
}

// The editor's form: the members go in, the user changes both, OK brings them back.
TEST(KeyOptionDialog, EditorFormStoresModeAndScrollOnOk) {
    TestApp();
    KeyOptionDialog dialog(kKeyOptionTexts, kEditor);
    dialog.enterKeyMode = 1;
    dialog.scrollToLastRow = 1;
    dialog.OnInitDialog();
    ASSERT_NE(dialog.ScrollCheck(), nullptr);
    EXPECT_TRUE(dialog.ModeRadio(1)->isChecked());
    EXPECT_TRUE(dialog.ScrollCheck()->isChecked());
    dialog.ModeRadio(2)->click();
    dialog.ScrollCheck()->click();
    dialog.accept();
    EXPECT_EQ(dialog.enterKeyMode, 2);
    EXPECT_EQ(dialog.scrollToLastRow, 0);
}

// A scroll value other than 1 shows the check cleared.
TEST(KeyOptionDialog, ScrollCheckShowsOnlyOne) {
    TestApp();
    KeyOptionDialog dialog(kKeyOptionTexts, kEditor);
    dialog.enterKeyMode = 0;
    dialog.scrollToLastRow = 2;
    dialog.OnInitDialog();
    EXPECT_FALSE(dialog.ScrollCheck()->isChecked());
}

TEST(KeyOptionDialog, CancelLeavesTheMembers) {
    TestApp();
    KeyOptionDialog dialog(kKeyOptionTexts, kEditor);
    dialog.enterKeyMode = 0;
    dialog.OnInitDialog();
    dialog.ModeRadio(2)->click();
    dialog.reject();
    EXPECT_EQ(dialog.enterKeyMode, 0);
}

// The other programs' forms have no scroll option; an unknown mode opens as
// "move to the next field" in the section program and stays unknown in the
// label program until a radio is chosen.
TEST(KeyOptionDialog, FormsWithoutScrollOption) {
    TestApp();
    KeyOptionDialog section(kSectionKeyOptionTexts, kSection);
    section.enterKeyMode = 9;
    section.OnInitDialog();
    EXPECT_EQ(section.ScrollCheck(), nullptr);
    section.accept();
    EXPECT_EQ(section.enterKeyMode, 1);

    KeyOptionDialog label(kLabelKeyOptionTexts, kLabel);
    label.enterKeyMode = 9;
    label.OnInitDialog();
    EXPECT_EQ(label.ScrollCheck(), nullptr);
    for (int mode = 0; mode < 3; ++mode) EXPECT_FALSE(label.ModeRadio(mode)->isChecked());
    label.accept();
    EXPECT_EQ(label.enterKeyMode, 9);
}

}  // namespace
