// The phrase master reader: whole lines (the reader once cut lines into
// fixed chunks, splitting long phrases and losing the last character of a
// final line without a line end), a missing master, and the shipped masters.

#include "logstore/phrasemaster.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "common/messagesink.h"
#include "common/textfile.h"
#include "logstore/programpaths.h"
#include "tests/support/tempdir.h"

namespace {

const std::filesystem::path kFixtures = ENTRY_FIXTURES;

TEST(PhraseMasterReader, FinalLineWithoutLineEndIsReadWhole) {
    RecordingSink sink;
    const std::vector<std::string> entries =
        PhraseListEntries(kFixtures / "phrase-last-line-without-line-end" / "Kjn.mst", 1, &sink);
    EXPECT_EQ(entries, (std::vector<std::string>{"自沈", "貫入不能", "ロッド自沈"}));
    EXPECT_TRUE(sink.messages.empty());
}

TEST(PhraseMasterReader, LongLineIsOneEntry) {
    const std::vector<std::string> entries =
        PhraseListEntries(kFixtures / "phrase-long-line" / "Kij.mst", 1, nullptr);
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_GT(entries[1].size(), 120u);
    EXPECT_EQ(entries[1].substr(entries[1].size() - 4), "ある") << "nothing of it lost";
    EXPECT_EQ(entries[2], "褐色");
}

TEST(PhraseMasterReader, MissingMasterIsReportedWithItsPath) {
    TempDir dir;
    RecordingSink sink;
    const std::filesystem::path path = dir.Path() / "Mst" / "Col.mst";
    EXPECT_TRUE(PhraseListEntries(path, 1, &sink).empty());
    ASSERT_EQ(sink.Ids(), std::vector<int>{32790});
    EXPECT_EQ(sink.messages[0].argument, PathText(path));
}

TEST(PhraseMasterReader, SecondFieldAndQuotedCommas) {
    TempDir dir;
    const std::vector<PhraseLine> lines = {{"砂", "S"}, {"a,b", ""}, {"", ""}};
    const std::filesystem::path path = dir.Write("Zbn.mst", PhraseMasterText(lines));
    EXPECT_EQ(ReadAll(path), "砂,S\r\n\"a,b\",\r\n,\r\n");
    std::vector<PhraseLine> back;
    ASSERT_TRUE(ReadPhraseMaster(path, back, nullptr));
    ASSERT_EQ(back.size(), 3u);
    EXPECT_EQ(back[0].second, "S");
    EXPECT_EQ(back[1].phrase, "a,b") << "a phrase with a comma comes back whole";
    EXPECT_EQ(back[2].phrase, "");
    ASSERT_TRUE(ReadPhraseMaster(path, back, nullptr, 2));
    EXPECT_EQ(back.size(), 2u);
}

TEST(PhraseMasterReader, EveryCategoryIsShipped) {
    const std::filesystem::path data = KOLV_SHIPPED_DATA_DIR;
    for (const PhraseCategory& category : kPhraseCategories) {
        RecordingSink sink;
        std::vector<PhraseLine> lines;
        const std::filesystem::path path = data / "Mst" / (std::string(category.stem) + ".mst");
        ASSERT_TRUE(ReadPhraseMaster(path, lines, &sink)) << category.stem;
        EXPECT_GE(lines.size(), 5u) << category.stem;
        for (const PhraseLine& line : lines) {
            EXPECT_FALSE(line.phrase.empty()) << category.stem;
            EXPECT_LE(line.phrase.size() + line.second.size() + 1, 88u) << category.stem;
            if (category.fieldCount == 1) { EXPECT_TRUE(line.second.empty()) << category.stem; }
        }
        if (category.fieldCount == 2) { EXPECT_FALSE(lines[0].second.empty()) << category.stem; }
        // Each line is field 1, a comma and field 2, so a one-field phrase
        // ends with the comma; a line without one is a phrase cut in two.
        std::vector<std::string> raw;
        ASSERT_TRUE(ReadTextLines(path, raw)) << category.stem;
        for (const std::string& line : raw) {
            if (category.fieldCount == 1 && !line.empty()) {
                EXPECT_EQ(line.back(), ',') << category.stem << ": " << line;
            }
        }
    }
}

}  // namespace
