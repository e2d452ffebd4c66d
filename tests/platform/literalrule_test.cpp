// Qt reads narrow strings as UTF-8 while the program's text is CP932, so Qt
// code must take every Japanese text from resources/ through platform/ and
// hold no non-ASCII literal of its own. These tests check that rule over the
// repository, and check the scanner that does it.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "tests/platform/literalscan.h"
#include "tests/support/tempdir.h"

namespace fs = std::filesystem;

namespace {

const fs::path kRoot = KOLV_SOURCE_DIR;

bool IsSource(const fs::path& path) {
    const std::string ext = path.extension().string();
    return ext == ".h" || ext == ".cpp";
}

// Searches the folder's CMakeLists.txt as plain text, so a mention of the macro name anywhere in
// it is enough.
bool MarksCp932(const fs::path& folder) {
    const std::string cmake = ReadAll(folder / "CMakeLists.txt");
    return cmake.find("kolv_cp932_target") != std::string::npos;
}

// Sources of a program folder that build Qt targets: everything but the sheet
// painters and subfolders whose own CMakeLists.txt builds a CP932 target.
void CollectQtProgramSources(const fs::path& folder, std::vector<fs::path>& out) {
    // A folder that does not exist adds nothing; directory_iterator would throw on it.
    if (!fs::exists(folder)) return;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
        if (entry.is_directory()) {
            // The sheet painters are left out by their path from the root, whatever their
            // CMakeLists.txt says.
            if (entry.path().lexically_relative(kRoot) == fs::path("kolv/sheet")) continue;
            // Only subfolders get this check, not the folder first passed in. A marked one is
            // skipped with everything below it, as the recursion does not enter it.
            if (MarksCp932(entry.path())) continue;
            CollectQtProgramSources(entry.path(), out);
        } else if (IsSource(entry.path())) {
            out.push_back(entry.path());
        }
    }
}

// The sources of every test program registered with QT, and the headers of
// tests/ that they include.
void CollectQtTestSources(std::vector<fs::path>& out) {
    // The argument list runs up to the first closing parenthesis and may span several lines, since
    // [^)] matches line breaks too.
    const std::regex call(R"(kolv_add_test\s*\(([^)]*)\))");
    const std::regex include(R"re(#include\s+"(tests/[^"]+)")re");
    for (const fs::directory_entry& entry : fs::directory_iterator(kRoot / "tests")) {
        if (!entry.is_directory()) continue;
        // The text needs a name of its own: the regex iterators below point into it while they
        // run.
        const std::string cmake = ReadAll(entry.path() / "CMakeLists.txt");
        for (std::sregex_iterator it(cmake.begin(), cmake.end(), call), end; it != end; ++it) {
            std::istringstream words((*it)[1].str());
            std::vector<std::string> tokens;
            for (std::string w; words >> w;) tokens.push_back(w);
            if (std::find(tokens.begin(), tokens.end(), "QT") == tokens.end()) continue;
            bool inSources = false;
            for (const std::string& t : tokens) {
                // Tokens after SOURCES are file names until another keyword comes. From "NAME a QT
                // SOURCES b.cpp c.cpp LIBS d" this takes b.cpp and c.cpp. A keyword absent from
                // the list below would itself be read as a file name when it follows SOURCES.
                if (t == "SOURCES") {
                    inSources = true;
                } else if (t == "LIBS" || t == "NAME" || t == "QT" || t == "CP932") {
                    inSources = false;
                } else if (inSources) {
                    const fs::path source = entry.path() / t;
                    out.push_back(source);
                    const std::string text = ReadAll(source);
                    // Goes one level deep: headers that these headers include are not followed.
                    // Include paths start at the repository root, while source names start at the
                    // test's folder.
                    for (std::sregex_iterator inc(text.begin(), text.end(), include), e; inc != e;
                         ++inc) {
                        out.push_back(kRoot / (*inc)[1].str());
                    }
                }
            }
        }
    }
}

// Takes headers at any depth and leaves .cpp files out, because those may hold CP932 literals that
// Qt code does not get by including.
void CollectHeaders(const fs::path& folder, std::vector<fs::path>& out) {
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(folder)) {
        if (entry.is_regular_file() && entry.path().extension() == ".h")
            out.push_back(entry.path());
    }
}

std::string Report(const std::vector<fs::path>& files) {
    // A header included by several tests is collected several times; the set scans it once and
    // sorts the report by path.
    std::set<fs::path> unique(files.begin(), files.end());
    std::string report;
    for (const fs::path& file : unique) {
        // The text from ReadAll is gone once the loop starts, which is fine because each hit owns
        // a copy of its literal.
        for (const LiteralHit& hit : NonAsciiLiterals(ReadAll(file))) {
            report += file.lexically_relative(kRoot).string() + ":" + std::to_string(hit.line) +
                      ": " + hit.literal + "\n";
        }
    }
    // Empty when no file has a hit, so the tests compare with "" and a failure prints the full
    // list of places.
    return report;
}

TEST(LiteralRule, QtSourcesHoldNoNonAsciiLiteral) {
    std::vector<fs::path> files;
    CollectQtProgramSources(kRoot / "platform", files);
    CollectQtProgramSources(kRoot / "kolv", files);
    CollectQtProgramSources(kRoot / "kolsek", files);
    CollectQtProgramSources(kRoot / "kolmark", files);
    CollectQtTestSources(files);
    // Without this, a wrong root or a failed collection would leave nothing to scan and the rule
    // would seem to hold.
    ASSERT_FALSE(files.empty());
    EXPECT_EQ(Report(files), "") << "take these texts from resources/ through platform/qtext.h";
}

TEST(LiteralRule, HeadersOfQtFreeLibrariesHoldNoNonAsciiLiteral) {
    std::vector<fs::path> files;
    for (const char* folder : {"common", "logstore", "resources"}) {
        CollectHeaders(kRoot / folder, files);
    }
    ASSERT_FALSE(files.empty());
    EXPECT_EQ(Report(files), "") << "define these constants in the .cpp: Qt code includes headers";
}

struct ScanCase {
    const char* name;
    const char* source;
    std::vector<int> lines;  // lines of the literals found
};

class LiteralScan : public testing::TestWithParam<ScanCase> {};

// Compares the whole list, so a missed literal, an extra one or a wrong line number each fail the
// case.
TEST_P(LiteralScan, FindsLiteralsNotComments) {
    std::vector<int> lines;
    for (const LiteralHit& hit : NonAsciiLiterals(GetParam().source)) lines.push_back(hit.line);
    EXPECT_EQ(lines, GetParam().lines);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LiteralScan,
    testing::Values(ScanCase{"String", "auto a = \"ok\";\nauto b = \"表\";\n", {2}},
                    ScanCase{"LineComment", "// \"表\"\nint a; // 表\n", {}},
                    ScanCase{"BlockComment", "/* \"表\"\n 表 */ int a;\n", {}},
                    ScanCase{"CommentMarkInString", "auto a = \"//\"; auto b = \"/*表*/\";\n", {1}},
                    ScanCase{"EscapedQuote", "auto a = \"\\\"表\";\n", {1}},
                    ScanCase{"HexEscapesAreAscii", "auto a = \"\\x95\\x5c\";\n", {}},
                    ScanCase{"CharLiteral", "char16_t a = u'表';\n", {1}},
                    ScanCase{"DigitSeparator", "int a = 1'000; // '表'\nint b = 2'0;\n", {}},
                    ScanCase{"PrefixedString", "auto a = u8\"表\";\n", {1}},
                    ScanCase{"RawString", "auto a = R\"x(\n\")表\n)x\";\n", {1}}),
    [](const testing::TestParamInfo<ScanCase>& info) { return std::string(info.param.name); });

}  // namespace
