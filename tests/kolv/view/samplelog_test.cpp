// The bundled sample log is what its generator writes with the editor's own
// writer, and it reads back as the log it describes.

#include "samples/samplelog.h"

#include <gtest/gtest.h>

#include <string>

#include "common/messagesink.h"
#include "logstore/geonamedictionary.h"
#include "logstore/logdocument.h"
#include "logstore/logtables.h"
#include "tests/support/tempdir.h"

namespace {

// One test has the generator write a fresh log into a temporary folder and compares it with the
// stored one as raw bytes; the other loads the stored file into tables and checks chosen cells as
// text.
const std::filesystem::path kSample = std::filesystem::path(KOLV_SOURCE_DIR) / "samples/sample.kvw";

TEST(SampleLog, TheShippedFileIsTheGeneratorsOutputByteForByte) {
    TempDir dir;
    const std::filesystem::path out = dir.Path() / "sample.kvw";
    ASSERT_TRUE(WriteSampleLog(KOLV_SHIPPED_DATA_DIR, out));
    const std::string written = ReadAll(out);
    const std::string shipped = ReadAll(kSample);
    ASSERT_FALSE(shipped.empty());
    // Ends as the index of the first differing byte, or as the shorter length when one file begins
    // with the other.
    size_t at = 0;
    while (at < written.size() && at < shipped.size() && written[at] == shipped[at]) ++at;
    // Catches what the scan cannot: 100 written bytes that begin a shipped file of 120 leave `at`
    // at 100, which passes the next check.
    EXPECT_EQ(written.size(), shipped.size());
    EXPECT_EQ(at, written.size()) << "first difference at byte " << at
                                  << "; regenerate samples/sample.kvw with make_sample_log";
}

TEST(SampleLog, ReadsBackAsThirtyMetresOfTwelveLayersWithTestsEveryMetre) {
    LogTables tables;
    GeoNameDictionary dictionary;
    RecordingSink sink;
    ASSERT_TRUE(LoadLogDocument(kSample, tables, LogLoadServices{dictionary, {}}, sink).loaded);
    // A load can succeed and still report messages; the sample must cause none.
    EXPECT_TRUE(sink.messages.empty());
    EXPECT_EQ(tables.CountLayers(), 12);
    // Row 12 is the last layer, so its bottom is the log's depth.
    EXPECT_EQ(tables.LayerTable.At(12, 1), "30.00");
    EXPECT_EQ(tables.CountNValues(), 29);
    EXPECT_EQ(tables.NValueTable.At(1, 1), "1.15");
    EXPECT_EQ(tables.NValueTable.At(29, 2), "50/5");
    EXPECT_EQ(tables.WaterLevelTable.At(1, 1), "-2.85");
    EXPECT_EQ(tables.TitleItems[5], "B-1");
    EXPECT_EQ(tables.TitleItems[13], "512.35");
    EXPECT_EQ(tables.TitleItems[45], "30.00");
    EXPECT_EQ(tables.DisplayItemTable.At(0, 1), "土質標準貫入試験");
    EXPECT_EQ(tables.CountDisplayItems(), 15);
}

}  // namespace
