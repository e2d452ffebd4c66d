// The folders are floors: code includes only from its own floor and the ones
// below it, so the ground floor builds and tests without the rest. This checks
// the includes of the shared floors and the programs over the repository.

#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "tests/support/tempdir.h"

namespace fs = std::filesystem;

namespace {

const fs::path kRoot = KOLV_SOURCE_DIR;

struct FloorCase {
    const char* folder;
    std::set<std::string> mayInclude;  // top-level folders of the repository
};

// The top-level folders that `folder`'s sources include from, with one
// offending file for each.
std::vector<std::string> IncludesOutside(const FloorCase& floor) {
    const std::regex include(R"re(#include\s+"([^/"]+)/)re");
    std::vector<std::string> found;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(kRoot / floor.folder)) {
        const std::string ext = entry.path().extension().string();
        if (ext != ".h" && ext != ".cpp") continue;
        const std::string text = ReadAll(entry.path());
        for (std::sregex_iterator it(text.begin(), text.end(), include), end; it != end; ++it) {
            const std::string top = (*it)[1].str();
            if (floor.mayInclude.count(top) == 0) {
                found.push_back(entry.path().lexically_relative(kRoot).string() + " -> " + top);
            }
        }
    }
    return found;
}

class Floors : public testing::TestWithParam<FloorCase> {};

TEST_P(Floors, IncludeOnlyFromBelow) {
    EXPECT_EQ(IncludesOutside(GetParam()), std::vector<std::string>());
}

const std::set<std::string> kShared = {"common", "resources", "logstore", "listgrid", "platform"};

INSTANTIATE_TEST_SUITE_P(
    Repository, Floors,
    testing::Values(FloorCase{"common", {"common"}},
                    FloorCase{"resources", {"common", "resources"}},
                    FloorCase{"logstore", {"common", "resources", "logstore"}},
                    FloorCase{"listgrid", {"common", "resources", "logstore", "listgrid"}},
                    FloorCase{"platform", kShared},
                    FloorCase{"kolsek", [] { auto s = kShared; s.insert("kolsek"); return s; }()},
                    FloorCase{"kolmark", [] { auto s = kShared; s.insert("kolmark"); return s; }()}),
    [](const testing::TestParamInfo<FloorCase>& info) { return std::string(info.param.folder); });

// The check itself: an include from a floor above is reported.
TEST(Floors, ReportAnIncludeFromAbove) {
    EXPECT_EQ(IncludesOutside(FloorCase{"listgrid", {"common", "listgrid"}}).empty(), false);
}

}  // namespace
