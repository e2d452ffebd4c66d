// The viewer-open dialog's rules: file types and patterns, the folder as
// typed, the file list, and the preview read from the file itself with the
// format code of its first line.

#include "kolmark/core/viewerbrowse.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/tempdir.h"

namespace {

TEST(ViewerOpen, AFileTypeGivesThePatternUpToItsFirstBlank) {
    const std::vector<std::string>& types = ViewerFileTypes();
    ASSERT_EQ(types.size(), 4u);
    EXPECT_EQ(PatternOfFileType(types[0]), "*.kvw");
    EXPECT_EQ(PatternOfFileType(types[1]), "*.jdw");
    EXPECT_EQ(PatternOfFileType(types[2]), "*.gdw");
    EXPECT_EQ(PatternOfFileType(types[3]), "*.*");
    // Without a blank there is nothing to end the pattern, so the answer is empty and not the
    // whole text.
    EXPECT_EQ(PatternOfFileType("noblank"), "");
    EXPECT_EQ(PatternOfFileType(""), "");
}

TEST(ViewerOpen, ATrailingSlashIsRemovedButTheRootStays) {
    for (const auto& [typed, kept] : {std::pair{"/data/logs/", "/data/logs"},
                                      std::pair{"/data/logs", "/data/logs"},
                                      std::pair{"/", "/"}, std::pair{"", ""},
                                      std::pair{"a/", "a"}}) {
        // The root is itself a trailing slash: cutting it would give the empty text, which is a
        // different input with its own pair here.
        EXPECT_EQ(TrimmedFolder(typed), kept) << typed;
    }
}

TEST(ViewerOpen, ListsTheFilesMatchingThePatternAndNoFolders) {
    TempDir temp;
    temp.Write("b.gdw", "x");
    temp.Write("a.GDW", "x");
    temp.Write("c.kvw", "x");
    temp.Write("d.gdw/inner.txt", "x");  // a folder named like a match
    const std::string folder = temp.Path().string();
    // Case is ignored in the match, while each name comes back as it is spelled on disk. The names
    // are expected in order although b.gdw was written first.
    EXPECT_EQ(MatchingFileNames(folder, "*.gdw"), (std::vector<std::string>{"a.GDW", "b.gdw"}));
    // Three files count: a.GDW, b.gdw and c.kvw. The folder d.gdw is left out, and so is the file
    // inside it, since the listing does not descend.
    EXPECT_EQ(MatchingFileNames(folder, "*.*").size(), 3u);
    // A folder that does not exist gives an empty list, so a half-typed path needs no handling of
    // its own by the caller.
    EXPECT_TRUE(MatchingFileNames(folder + "/missing", "*.*").empty());
}

class ViewerOpenPreview : public ::testing::Test {
protected:
    TempDir temp;
};

// Item n stands on the nth line after the marker and carries n in its text, so an expectation such
// as "item33" names the very line the preview was read from. No closing marker is added; a test
// that needs one appends it.
std::string TitleSection(int items) {
    std::string text = "$$Z_\r\n";
    for (int i = 1; i <= items; ++i) text += "item" + std::to_string(i) + "\r\n";
    return text;
}

TEST_F(ViewerOpenPreview, ALogShowsItsKindAndTitleItemsOneFiveAndThirtyThree) {
    const auto path = temp.Write("a.kvw", "$$_KVQRN100\r\n$$A_\r\n1.00,ﾛｰﾑ\r\n" + TitleSection(50) +
                                              "$$F_\r\n");
    const ViewerPreview preview = ReadViewerPreview(path);
    EXPECT_EQ(preview.code, 510);
    EXPECT_EQ(preview.codeText, "510");
    EXPECT_EQ(preview.surveyName, "item1");
    EXPECT_EQ(preview.boringName, "item5");
    EXPECT_EQ(preview.memo, "item33");
    EXPECT_TRUE(ViewerAccepts(path.string(), preview.code));
}

TEST_F(ViewerOpenPreview, ATitleSectionAfterLineTwoHundredLeavesTheDefaults) {
    std::string log = "$$_KVQRN100\r\n$$A_\r\n";
    for (int i = 0; i < 200; ++i) log += "1.00,x\r\n";
    const auto path = temp.Write("late.kvw", log + TitleSection(50));
    const ViewerPreview preview = ReadViewerPreview(path);
    // The code comes from the first line, so it is known even when the title section is not
    // reached.
    EXPECT_EQ(preview.codeText, "510");
    EXPECT_EQ(preview.surveyName, " -");
    EXPECT_EQ(preview.boringName, "");
    EXPECT_EQ(preview.memo, "");
}

TEST_F(ViewerOpenPreview, AShortTitleSectionEndsAtTheNextMarker) {
    // "$$F_" is the fourth line after the title marker and "f1" the fifth. A reader that counted
    // on past the marker would show "f1" as the boring name.
    const auto path = temp.Write("short.kvw", "$$_KVQRN100\r\n" + TitleSection(3) + "$$F_\r\nf1\r\nf2\r\n");
    const ViewerPreview preview = ReadViewerPreview(path);
    EXPECT_EQ(preview.surveyName, "item1");
    EXPECT_EQ(preview.boringName, "");
}

TEST_F(ViewerOpenPreview, EachOwnLogKindShowsTheLabelProgramsCode) {
    struct Case {
        const char* name;
        const char* firstLine;
        int code;
    };
    for (const Case& c : {Case{"a.kvw", "$$_KVQRN100", 510}, Case{"a.jdw", "$$_JQUARN5", 500},
                          Case{"a.gdw", "$$_PGQUARN5", 501}, Case{"a.hdw", "$$_HQUARN1", 600},
                          Case{"a.bdw", "$$_BQUARN1", 700}}) {
        const auto path = temp.Write(c.name, std::string(c.firstLine) + "\r\n" + TitleSection(5));
        const ViewerPreview preview = ReadViewerPreview(path);
        EXPECT_EQ(preview.code, c.code) << c.name;
        EXPECT_EQ(preview.codeText, std::to_string(c.code)) << c.name;
        EXPECT_EQ(preview.boringName, "item5") << c.name;
        EXPECT_TRUE(ViewerAccepts(path.string(), preview.code)) << c.name;
    }
}

// Only the five keys on a first line of 4 to 31 bytes open: exchange files,
// foreign text logs and style files cannot be chosen, and OK does nothing.
TEST_F(ViewerOpenPreview, AnyOtherFileCannotBeChosen) {
    // The memo field doubles as the place for the refusal, so the dialog needs no message box for
    // a wrong file.
    const char* const notALog = "Kolvia柱状図または読込み可能な柱状図のデータではありません";
    struct Case {
        const char* what;
        const char* name;
        std::string text;
    };
    // The key has 11 characters and 21 blanks make it 32, one more than the longest line taken.
    // "RVM" falls short at 3 bytes, while "hello" has a fitting length and fails for want of a
    // key.
    const Case cases[] = {
        {"text", "n.txt", "hello\r\nworld\r\n"},
        {"style file", "s.kvs", "$$_KVSTL100\r\n"},
        {"key in a 32-byte line", "long.kvw", "$$_KVQRN100" + std::string(21, ' ') + "\r\n"},
        {"key on line two", "two.kvw", "x\r\n$$_KVQRN100\r\n"},
        {"exchange XML", "x.xml",
         "<?xml version=\"1.0\" encoding=\"Shift_JIS\"?>\r\n"
         "<!DOCTYPE ボーリング情報 SYSTEM \"BED0400.DTD\">\r\n"
         "<ボーリング情報 DTD_version=\"4.00\">\r\n</ボーリング情報>\r\n"},
        {"foreign block log", "f.txt", "RVM\r\n"},
        {"empty", "e.kvw", ""},
    };
    for (const Case& c : cases) {
        const auto path = temp.Write(c.name, c.text);
        const ViewerPreview preview = ReadViewerPreview(path);
        EXPECT_EQ(preview.codeText, "") << c.what;
        EXPECT_EQ(preview.memo, notALog) << c.what;
        EXPECT_FALSE(ViewerAccepts(path.string(), preview.code)) << c.what;
    }
    // A missing file is told apart from a wrong one by its memo, whereas the empty e.kvw above
    // exists and so gets the wrong-file text.
    const ViewerPreview missing = ReadViewerPreview(temp.Path() / "gone.kvw");
    EXPECT_EQ(missing.code, -1);
    EXPECT_EQ(missing.memo, "ファイルがありません");
    EXPECT_FALSE(ViewerAccepts((temp.Path() / "gone.kvw").string(), missing.code));
    // A good code does not help without a path.
    EXPECT_FALSE(ViewerAccepts("", 510));
    // Both ends of the range belong to it: 400 and 799 are taken, 399 and 800 are not. The test
    // writes no file at this path, so the answer rests on the path text and the code.
    for (int code : {-1, 0, 399, 800}) EXPECT_FALSE(ViewerAccepts("/a.kvw", code)) << code;
    for (int code : {400, 799}) EXPECT_TRUE(ViewerAccepts("/a.kvw", code)) << code;
}

}  // namespace
