// Every reference page drawn again and compared with its kept record. After a
// change that is meant to alter a drawing, scripts/update-references.sh
// writes the records anew and shows the changed pages.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "common/pagerecord.h"
#include "common/textfile.h"
#include "tests/references/referencepages.h"

namespace {

class ReferencePages : public testing::TestWithParam<ReferenceGroup> {};

TEST_P(ReferencePages, AreDrawnAsRecorded) {
    const std::filesystem::path folder = ReferenceFolder();
    int pages = 0;
    std::string error;
    DrawReferenceGroup(
        GetParam(),
        [&](const DrawnPage& page) {
            ++pages;
            std::string expected;
            if (!ReadFileBytes(folder / page.name, expected)) {
                ADD_FAILURE() << page.name << ": no reference record in " << folder
                              << "; scripts/update-references.sh writes it";
                return;
            }
            const std::string report = ComparePageRecords(page.name, expected, page.text);
            EXPECT_TRUE(report.empty())
                << report << "(when the change is meant: scripts/update-references.sh)";
        },
        error);
    ASSERT_TRUE(error.empty()) << error;
    EXPECT_GT(pages, 0);
}

INSTANTIATE_TEST_SUITE_P(
    , ReferencePages, testing::ValuesIn(kReferenceGroups),
    [](const testing::TestParamInfo<ReferenceGroup>& info) {
        std::string name;
        for (const char ch : std::string(ReferenceGroupName(info.param))) {
            if (ch != ' ') name += ch;
        }
        return name;
    });

}  // namespace
