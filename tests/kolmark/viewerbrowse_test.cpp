// The viewer-open dialog's rules: file types and patterns, the folder as
// typed, the file list, and the preview read from the file itself with the
// load path's kind.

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
    EXPECT_EQ(PatternOfFileType("noblank"), "");
    EXPECT_EQ(PatternOfFileType(""), "");
}

TEST(ViewerOpen, ATrailingSlashIsRemovedButTheRootStays) {
    for (const auto& [typed, kept] : {std::pair{"/data/logs/", "/data/logs"},
                                      std::pair{"/data/logs", "/data/logs"},
                                      std::pair{"/", "/"}, std::pair{"", ""},
                                      std::pair{"a/", "a"}}) {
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
    EXPECT_EQ(MatchingFileNames(folder, "*.gdw"), (std::vector<std::string>{"a.GDW", "b.gdw"}));
    EXPECT_EQ(MatchingFileNames(folder, "*.*").size(), 3u);
    EXPECT_TRUE(MatchingFileNames(folder + "/missing", "*.*").empty());
}

class ViewerOpenPreview : public ::testing::Test {
protected:
    TempDir temp;
};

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
    EXPECT_EQ(preview.codeText, "510");
    EXPECT_EQ(preview.surveyName, " -");
    EXPECT_EQ(preview.boringName, "");
    EXPECT_EQ(preview.memo, "");
}

TEST_F(ViewerOpenPreview, AShortTitleSectionEndsAtTheNextMarker) {
    const auto path = temp.Write("short.kvw", "$$_KVQRN100\r\n" + TitleSection(3) + "$$F_\r\nf1\r\nf2\r\n");
    const ViewerPreview preview = ReadViewerPreview(path);
    EXPECT_EQ(preview.surveyName, "item1");
    EXPECT_EQ(preview.boringName, "");
}

TEST_F(ViewerOpenPreview, WhatTheLoadPathRefusesCannotBeChosen) {
    struct Case {
        const char* what;
        const char* name;
        const char* text;
        int code;
        const char* memo;
    };
    for (const Case& c : {Case{"not a log", "n.txt", "hello\r\nworld\r\n", 0,
                               "Kolvia柱状図または読込み可能な柱状図のデータではありません"},
                          Case{"a style file", "s.kvs", "$$_KVSTL100\r\n", 509,
                               "Kolvia柱状図または読込み可能な柱状図のデータではありません"}}) {
        const auto path = temp.Write(c.name, c.text);
        const ViewerPreview preview = ReadViewerPreview(path);
        EXPECT_EQ(preview.codeText, "") << c.what;
        EXPECT_EQ(preview.memo, c.memo) << c.what;
        EXPECT_FALSE(ViewerAccepts(path.string(), preview.code)) << c.what;
    }
    const ViewerPreview missing = ReadViewerPreview(temp.Path() / "gone.kvw");
    EXPECT_EQ(missing.code, -1);
    EXPECT_EQ(missing.memo, "ファイルがありません");
    EXPECT_FALSE(ViewerAccepts((temp.Path() / "gone.kvw").string(), missing.code));
    EXPECT_FALSE(ViewerAccepts("", 510));
}

TEST_F(ViewerOpenPreview, AnExchangeFileIsAcceptedWithEmptyPreviews) {
    const auto path = temp.Write(
        "x.xml",
        "<?xml version=\"1.0\" encoding=\"Shift_JIS\"?>\r\n"
        "<!DOCTYPE ボーリング情報 SYSTEM \"BED0400.DTD\">\r\n<ボーリング情報 DTD_version=\"4.00\">\r\n"
        "</ボーリング情報>\r\n");
    const ViewerPreview preview = ReadViewerPreview(path);
    EXPECT_GE(preview.code, 110);
    EXPECT_LE(preview.code, 209);
    EXPECT_EQ(preview.surveyName, " -");
    EXPECT_EQ(preview.memo, "");
    EXPECT_TRUE(ViewerAccepts(path.string(), preview.code));
}

}  // namespace
