// A log style reaches the printed sheet without any window: embedded in the
// log file, or, for a log without one, from the data folder's initial style.
// Each shipped style is drawn for the sample log by the built program.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/cp932.h"
#include "common/messagesink.h"
#include "common/numtext.h"
#include "logstore/geonamedictionary.h"
#include "logstore/logdocument.h"
#include "logstore/logfilewriter.h"
#include "logstore/logtables.h"
#include "logstore/stylefile.h"
#include "samples/samplelog.h"
#include "tests/kolv/pdfrun.h"
#include "tests/support/tempdir.h"

namespace fs = std::filesystem;

namespace {

const fs::path kData = KOLV_SHIPPED_DATA_DIR;

// Heading texts that stand on one line (alignments 1..3), as UTF-8, with the
// legend lines that a heading marker brings in.
std::vector<std::string> HorizontalTexts(const StyleContent& style) {
    std::vector<std::string> texts;
    for (int r = 1; r <= kStyleItemRows && !style.items.At(r, 1).empty(); ++r) {
        for (int h = 0; h < 4; ++h) {
            const std::string& text = style.items.At(r, 3 + 4 * h);
            const int align = AtoI(style.items.At(r, 4 + 4 * h));
            if (text.size() < 2 || text[0] == ' ' || align < 1 || align > 3) continue;
            if (text[0] == '@') {
                const int record = text[1] - 'A' + 1 - (text[1] > 'I' ? 1 : 0);
                texts.push_back(Cp932ToUtf8(style.legend.At(record, 2)));
            } else {
                texts.push_back(Cp932ToUtf8(text));
            }
        }
    }
    return texts;
}

const fs::path kRealFiles = fs::path(KOLV_SOURCE_DIR) / "tests/logstore/fixtures/exchange-real";

// The tables of a real exchange file as the editor loads it.
LogTables Imported(const fs::path& file) {
    LogTables tables;
    GeoNameDictionary dictionary;
    RecordingSink sink;
    EXPECT_TRUE(LoadLogDocument(file, tables, MakeLogLoadServices(dictionary), sink).loaded);
    return tables;
}

// The text of every page with the white space taken out, so that a value
// matches whatever the lines and columns around it.
std::string Squeezed(std::string text) {
    std::erase_if(text, [](char c) { return c == ' ' || c == '\n' || c == '\r' || c == '\f'; });
    return text;
}

// The values of a boring that a complete sheet prints: the first water level
// as a depth with its date, every standard penetration test's depth and N
// value, and the layer names.
std::vector<std::string> SoilValues(const LogTables& t) {
    std::vector<std::string> values;
    values.push_back(StrPrintf("%4.2f", -AtoF(t.WaterLevelTable.At(1, 1))));
    values.push_back(Cp932ToUtf8(t.WaterLevelTable.At(1, 2)));
    for (int r = 1; !t.NValueTable.At(r, 1).empty(); ++r) {
        values.push_back(StrPrintf("%.2f", AtoF(t.NValueTable.At(r, 1))));
        values.push_back(StrPrintf("%d", AtoI(t.NValueTable.At(r, 2))));
    }
    for (int r = 1; r <= t.CountLayers(); ++r) values.push_back(Cp932ToUtf8(t.LayerTable.At(r, 2)));
    return values;
}

std::string Rendered(const fs::path& log, const fs::path& pdf) {
    const ProgramRun run = RunKolv({QStringLiteral("--pdf"), ToQString(pdf.string()),
                                    ToQString(log.string())});
    EXPECT_EQ(run.exitCode, 0) << run.errors;
    return PdfText(pdf, 1);
}

}  // namespace

TEST(StyleFileDrawing, EveryShippedStyleEmbeddedInTheSampleLog) {
    TempDir dir;
    for (int n = 1; n <= 8; ++n) {
        const std::string name = StrPrintf("Style%02d.kvs", n);
        SCOPED_TRACE(name);
        StyleContent style;
        RecordingSink sink;
        ASSERT_EQ(OpenStyleFile(kData / name, kData / "Mst" / "ClmObh.mst", style, sink),
                  StyleOpenResult::Opened);
        LogTables tables;
        FillSampleLog(tables);
        style.CommitTo(tables);
        const fs::path log = dir.Write(name + ".kvw", SerializeLogFile(tables));
        const std::string text = Rendered(log, dir.Path() / (name + ".pdf"));
        const std::vector<std::string> headings = HorizontalTexts(style);
        EXPECT_FALSE(headings.empty());
        for (const std::string& heading : headings)
            EXPECT_NE(text.find(heading), std::string::npos) << heading;
    }
}

TEST(StyleFileDrawing, ALogWithoutStyleTakesTheInitialStyle) {
    TempDir dir;
    LogTables tables;
    FillSampleLog(tables);
    const fs::path log = dir.Write("bare.kvw", SerializeLogFile(tables));
    const std::string text = Rendered(log, dir.Path() / "bare.pdf");
    StyleContent initial;
    RecordingSink sink;
    ASSERT_EQ(OpenStyleFile(kData / "SyInit.kvs", {}, initial, sink), StyleOpenResult::Opened);
    const std::vector<std::string> headings = HorizontalTexts(initial);
    EXPECT_FALSE(headings.empty());
    for (const std::string& heading : headings)
        EXPECT_NE(text.find(heading), std::string::npos) << heading;
}

// A real boring drawn with the initial style prints its water level with
// its date, the depth and N value of every penetration test and every layer
// name.
TEST(StyleFileDrawing, TheInitialStylePrintsWhatARealBoringHolds) {
    TempDir dir;
    const fs::path file = kRealFiles / "KKRDB_BEDKK038670540400060001.xml";
    const LogTables tables = Imported(file);
    ASSERT_TRUE(tables.WaterLevelTable.IsPresent(1));
    ASSERT_TRUE(tables.NValueTable.IsPresent(10));
    const fs::path pdf = dir.Path() / "soil.pdf";
    const ProgramRun run = RunKolv({QStringLiteral("--pdf"), ToQString(pdf.string()),
                                    ToQString(file.string())});
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    const std::string text = Squeezed(PdfText(pdf));
    for (const std::string& value : SoilValues(tables))
        EXPECT_NE(text.find(Squeezed(value)), std::string::npos) << value;
}

// The rock example style prints a rock boring's hardness, weathering,
// cracks and rock class, its core recovery and RQD, beside what a soil log
// prints.
TEST(StyleFileDrawing, TheRockExampleStylePrintsARockBoring) {
    TempDir dir;
    LogTables tables = Imported(kRealFiles / "BOREHOLE_FUKUI_BED10418000011791.xml");
    StyleContent rock;
    RecordingSink sink;
    ASSERT_EQ(OpenStyleFile(kData / "Style01.kvs", {}, rock, sink), StyleOpenResult::Opened);
    rock.CommitTo(tables);
    const fs::path log = dir.Write("rock.kvw", SerializeLogFile(tables));
    const std::string text = Squeezed(Rendered(log, dir.Path() / "rock.pdf"));
    std::vector<std::string> values = SoilValues(tables);
    for (int field : {3, 5, 6, 8}) {  // hardness, cracks, weathering, rock class
        int r = 1;
        while (tables.PropertyTable.IsPresent(r) && tables.PropertyTable.At(r, field).empty()) ++r;
        ASSERT_TRUE(tables.PropertyTable.IsPresent(r)) << field;
        values.push_back(Cp932ToUtf8(tables.PropertyTable.At(r, field)));
    }
    ASSERT_TRUE(tables.CoreRecoveryTable.IsPresent(1));
    values.push_back(tables.CoreRecoveryTable.At(1, 2));
    ASSERT_TRUE(tables.CoreRqdTable.IsPresent(1));
    values.push_back(tables.CoreRqdTable.At(1, 3));
    for (const std::string& value : values)
        EXPECT_NE(text.find(Squeezed(value)), std::string::npos) << value;
}
