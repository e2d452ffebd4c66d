// The program's "name|patterns|...||" filters as Qt name filters, and the
// file dialog that offers them.

#include "platform/filefilters.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QFileDialog>
#include <string>
#include <vector>

#include "platform/qtext.h"
#include "resources/filecmdtexts.h"
#include "tests/platform/qtapp.h"

namespace {

// CP932 bytes, spelled as escapes: Qt code holds no non-ASCII literal.
const std::string kAll = "\x82\xb7\x82\xd7\x82\xc4";                 // "all files"
const std::string kOtherFormats = "JACIC\x94\xc5 \x8a\xe2\x94\xd5";  // a name with a space

QStringList Q(const std::vector<std::string>& texts) {
    QStringList list;
    for (const std::string& text : texts) list.append(ToQString(text));
    return list;
}

struct FilterCase {
    const char* what;
    std::string filter;
    std::vector<std::string> expected;
};

class NameFilters : public ::testing::TestWithParam<FilterCase> {};

TEST_P(NameFilters, ConvertEveryPairInOrder) {
    EXPECT_EQ(NameFiltersOf(GetParam().filter), Q(GetParam().expected)) << GetParam().what;
}

INSTANTIATE_TEST_SUITE_P(
    Table, NameFilters,
    ::testing::Values(
        FilterCase{"every file", kAll + "(*.*)|*.*||", {kAll + "(*.*) (*)"}},
        FilterCase{"names holding brackets, several patterns, then every file",
                   "Kolvia(*.kvw) XML(*.xml)|*.kvw;*.xml|" + kOtherFormats + "|*.jdw;*.bor|" +
                       kAll + "(*.*)|*.*||",
                   {"Kolvia(*.kvw) XML(*.xml) (*.kvw *.xml)", kOtherFormats + " (*.jdw *.bor)",
                    kAll + "(*.*) (*)"}},
        FilterCase{"an unclosed bracket in the name", "Log (old|*.log||", {"Log (old (*.log)"}},
        FilterCase{"empty patterns between separators", "A|;*.a;;*.b;||", {"A (*.a *.b)"}},
        FilterCase{"no closing bars", "A|*.a|B|*.b", {"A (*.a)", "B (*.b)"}},
        FilterCase{"a name without patterns ends the list", "A|*.a|B||C|*.c||", {"A (*.a)"}},
        FilterCase{"a trailing name without a pattern", "A|*.a|B", {"A (*.a)"}},
        FilterCase{"nothing", "", {}}));

// The dialog lists every filter under its own name, in order, the last being
// "all files"; it is Qt's own dialog, which shows every filter it is given.
TEST(FileFilterDialog, ListsEveryFilterByName) {
    TestApp();
    struct DialogCase {
        const char* filter;
        std::vector<std::string> names;
    };
    const DialogCase cases[] = {
        {kOpenLogFilter,
         {"Kolvia(*.kvw) XML(*.xml)",
          kOtherFormats + " \x92n\x82\xb7\x82\xd7\x82\xe8 \x8d`" + "\x98p \x92\x8c" + "Fennor",
          kAll + "(*.*)"}},
        {kSaveLogFilter, {"Kolvia v1 \x8c`\x8e\xae(*.kvw)", kAll + "(*.*)"}},
    };
    for (const DialogCase& c : cases) {
        QFileDialog dialog;
        SetFileFilters(dialog, c.filter);
        EXPECT_TRUE(dialog.testOption(QFileDialog::DontUseNativeDialog));
        EXPECT_EQ(dialog.nameFilters(), NameFiltersOf(c.filter));
        const auto* combo = dialog.findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
        ASSERT_NE(combo, nullptr);
        QStringList shown;
        for (int i = 0; i < combo->count(); ++i) shown.append(combo->itemText(i));
        EXPECT_EQ(shown, Q(c.names)) << c.filter;
    }
}

}  // namespace
