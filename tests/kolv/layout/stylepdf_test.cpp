// A log style reaches the printed sheet without any window: embedded in the
// log file, or, for a log without one, from the data folder's initial style.
// Each shipped style is drawn for the sample log by the built program.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/cp932.h"
#include "common/messagesink.h"
#include "common/numtext.h"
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
