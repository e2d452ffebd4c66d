// Every reference page drawn again and compared with its kept record. After a
// change that is meant to alter a drawing, scripts/update-references.sh
// writes the records anew and shows the changed pages.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

#include "common/pagerecord.h"
#include "common/textfile.h"
#include "tests/references/referencepages.h"

namespace {

// The name of a page's record without its page number: "sample-section" of
// "sample-section-p07.rec"; empty for a name of another form.
std::string RecordStem(const std::string& name) {
    const size_t dash = name.rfind("-p");
    if (dash == std::string::npos || name.size() < dash + 7) return {};
    if (name.compare(name.size() - 4, 4, ".rec") != 0) return {};
    for (size_t i = dash + 2; i < name.size() - 4; ++i) {
        if (name[i] < '0' || name[i] > '9') return {};
    }
    return name.substr(0, dash);
}

class ReferencePages : public testing::TestWithParam<ReferenceGroup> {};

TEST_P(ReferencePages, AreDrawnAsRecorded) {
    const std::filesystem::path folder = ReferenceFolder();
    int pages = 0;
    std::set<std::string> drawn;
    std::string error;
    DrawReferenceGroup(
        GetParam(),
        [&](const DrawnPage& page) {
            ++pages;
            drawn.insert(page.name);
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
    // A page the drawing no longer makes (a print that now takes fewer
    // pages) leaves its record behind: that is a change of the drawing too.
    std::set<std::string> stems;
    for (const std::string& name : drawn) {
        if (!RecordStem(name).empty()) stems.insert(RecordStem(name));
    }
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        const std::string name = entry.path().filename().string();
        if (stems.count(RecordStem(name)) != 0 && drawn.count(name) == 0) {
            ADD_FAILURE() << name << " is kept but no longer drawn"
                          << " (when the change is meant: scripts/update-references.sh)";
        }
    }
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
