// The label print forms: parsing, and the built program drawing the sample's
// jar and box labels into a PDF, refusing what it cannot print.

#include "kolmark/mkprintjob.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "common/cp932.h"
#include "common/messagesink.h"
#include "common/textfile.h"
#include "kolmark/core/labelpainter.h"
#include "kolmark/core/labelsetup.h"
#include "kolmark/core/sheetsizegrid.h"
#include "resources/strings.h"
#include "tests/platform/headlessrun.h"
#include "tests/support/tempdir.h"

namespace {

const QString kProgram = QStringLiteral(KOLV_BINARY_DIR "/bin/kolmark");
const QString kSample = QStringLiteral(KOLV_SOURCE_DIR "/samples/sample.kvw");

struct ParseCase {
    const char* name;
    std::vector<const char*> arguments;
    LabelPrintJob::Kind kind;
    LabelKind mode;
    const char* logPath;
    const char* pdfPath;
};

class ParseLabelJob : public testing::TestWithParam<ParseCase> {};

TEST_P(ParseLabelJob, RecognisesThePrintForms) {
    const ParseCase& c = GetParam();
    QStringList arguments;
    for (const char* a : c.arguments) arguments << QString::fromUtf8(a);
    const LabelPrintJob job = ParseLabelPrintJob(arguments);
    EXPECT_EQ(job.kind, c.kind);
    if (job.kind == LabelPrintJob::Kind::Invalid) return;
    EXPECT_EQ(job.mode, c.mode);
    EXPECT_EQ(job.logPath, QString::fromUtf8(c.logPath));
    EXPECT_EQ(job.pdfPath, QString::fromUtf8(c.pdfPath));
}

using K = LabelPrintJob::Kind;
INSTANTIATE_TEST_SUITE_P(
    Cases, ParseLabelJob,
    testing::Values(ParseCase{"NoArguments", {}, K::None, kJarLabels, "", ""},
                    ParseCase{"AFile", {"a.kvw"}, K::None, kJarLabels, "a.kvw", ""},
                    ParseCase{"BoxLast", {"--print", "a.kvw", "--box"}, K::Print, kBoxLabels, "a.kvw", ""},
                    ParseCase{"BoxWithoutAPrintForm", {"--box", "a.kvw"}, K::Invalid, kJarLabels, "", ""},
                    ParseCase{"UnknownOption", {"--pdf", "o.pdf", "--bogus", "a.kvw"}, K::Invalid, kJarLabels, "", ""},
                    ParseCase{"Pdf", {"--pdf", "o.pdf", "a.kvw"}, K::Pdf, kJarLabels, "a.kvw", "o.pdf"},
                    ParseCase{"PdfBox", {"--pdf", "o.pdf", "--box", "a.kvw"}, K::Pdf, kBoxLabels, "a.kvw", "o.pdf"},
                    ParseCase{"Print", {"--print", "a.kvw"}, K::Print, kJarLabels, "a.kvw", ""},
                    ParseCase{"PrintBox", {"--print", "--box", "a.kvw"}, K::Print, kBoxLabels, "a.kvw", ""},
                    ParseCase{"PdfWithoutLog", {"--pdf", "o.pdf"}, K::Invalid, kJarLabels, "", ""},
                    ParseCase{"TooMany", {"--pdf", "o.pdf", "a", "b"}, K::Invalid, kJarLabels, "", ""}),
    [](const testing::TestParamInfo<ParseCase>& info) { return info.param.name; });

ProgramRun RunKolmark(const QStringList& arguments, const std::filesystem::path& home) {
    return RunHeadless(kProgram, arguments, home);
}

size_t Count(const std::string& text, const std::string& what) {
    size_t n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
}

QString Q(const std::filesystem::path& p) { return QString::fromStdString(p.string()); }

TEST(LabelPrintJob, TheSampleJarLabelsFillTwoPages) {
    TempDir temp;
    const auto pdf = temp.Path() / "jar.pdf";
    const ProgramRun run = RunKolmark({QStringLiteral("--pdf"), Q(pdf), kSample}, temp.Path());
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    EXPECT_EQ(PdfPages(pdf), 2);
    const std::string text = PdfText(pdf);
    EXPECT_NE(text.find("1.15m"), std::string::npos);
    EXPECT_GE(Count(text, "B-1"), 16u);
    // The data folder was made from the shipped label data.
    EXPECT_TRUE(std::filesystem::exists(temp.Path() / "share/QuarnLX/Kolmark1/Stylec.ndx"));
}

// The sheet-size dialog's model registers a sheet of 30 labels and puts it in
// use; the print form then fits the sample's jar labels on one page.
TEST(LabelPrintJob, TheSheetStoredThroughTheSheetDialogIsTheOnePrintedOn) {
    TempDir temp;
    {
        // The data folder of the program run below, found as the program finds it.
        const std::string config = std::getenv("XDG_CONFIG_HOME");
        const std::string data = std::getenv("XDG_DATA_HOME");
        setenv("XDG_CONFIG_HOME", (temp.Path() / "config").c_str(), 1);
        setenv("XDG_DATA_HOME", (temp.Path() / "share").c_str(), 1);
        LabelSetup setup(KOLMARK_SHIPPED_DATA_DIR);
        setup.Load();
        setenv("XDG_CONFIG_HOME", config.c_str(), 1);
        setenv("XDG_DATA_HOME", data.c_str(), 1);
        RecordingSink sink;
        MemoryPointerCounter pointer;
        SheetSizeGrid grid(setup, kJarLabels, sink, pointer);
        grid.Load({});
        const char* big[] = {"Thirty", "10", "10", "25", "60", "20", "50", "10", "3"};
        for (int f = 0; f < kSheetFieldCount; ++f) grid.Form().SetText(SheetFieldIds()[f], big[f]);
        grid.OnControlClicked(gridid::kAdd);
        const int added = grid.CountFilledRows() - 1;
        ASSERT_EQ(grid.Cell(added, 0), "Thirty");
        grid.List().SetSelected(added, true);
        grid.OnGridClick();
        grid.OnControlClicked(gridid::kOk);
        ASSERT_TRUE(sink.messages.empty());
    }
    const auto pdf = temp.Path() / "jar.pdf";
    const ProgramRun run = RunKolmark({QStringLiteral("--pdf"), Q(pdf), kSample}, temp.Path());
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    EXPECT_EQ(PdfPages(pdf), 1);
    EXPECT_GE(Count(PdfText(pdf), "B-1"), 16u);
}

TEST(LabelPrintJob, BoxLabelsCarryTheBoringNameOnTheBoxCount) {
    TempDir temp;
    const auto pdf = temp.Path() / "box.pdf";
    const ProgramRun run =
        RunKolmark({QStringLiteral("--pdf"), Q(pdf), QStringLiteral("--box"), kSample}, temp.Path());
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    EXPECT_EQ(PdfPages(pdf), 1);
    EXPECT_EQ(Count(PdfText(pdf), "B-1"), 2u);
}

TEST(LabelPrintJob, WhatCannotBePrintedLeavesNoPdf) {
    TempDir temp;
    const auto junk = temp.Write("junk.kvw", "this is no log\r\n");
    const auto pdf = temp.Path() / "out.pdf";
    ProgramRun run = RunKolmark({QStringLiteral("--pdf"), Q(pdf), Q(junk)}, temp.Path());
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.errors.find("Kolvia"), std::string::npos) << run.errors;
    EXPECT_FALSE(std::filesystem::exists(pdf));

    temp.Write("share/QuarnLX/Kolmark1/Stylec.ndx",
               "$$M_700 x\r\nAbsurd,0,0,5,5,5,5,99999,99999\r\n");
    run = RunKolmark({QStringLiteral("--pdf"), Q(pdf), kSample}, temp.Path());
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_FALSE(std::filesystem::exists(pdf));
}

TEST(LabelPrintJob, ALogWithAVeryLongLineAndNoTestsWarnsAndPrints) {
    TempDir temp;
    std::string log = "$$_KVQRN100\r\n$$A_\r\n2.00," + std::string(3000, 'x') + ",,,100.0\r\n$$Z_\r\n$$F_\r\n,,,,,\r\n";
    const auto path = temp.Write("long.kvw", log);
    const auto pdf = temp.Path() / "out.pdf";
    const ProgramRun run = RunKolmark({QStringLiteral("--pdf"), Q(pdf), Q(path)}, temp.Path());
    EXPECT_EQ(run.exitCode, 0) << run.errors;
    EXPECT_FALSE(run.errors.empty());
    EXPECT_EQ(PdfPages(pdf), 1);
}

// A log whose company name no legible size holds on a jar label, printed on
// two pages: the print names it once, with all the labels it stands on. On
// box labels, which are wider, it is only set smaller, and nothing is said.
TEST(LabelPrintJob, TextsSetBelowTheLegibleSizeAreToldOnceForThePrint) {
    const std::filesystem::path log =
        KOLV_SOURCE_DIR "/tests/kolmark/fixtures/texts-wider-than-their-cells/log.kvw";
    const std::vector<std::string> lines = SplitLines(ReadAll(log));
    const auto titles = std::find(lines.begin(), lines.end(), "$$Z_");
    ASSERT_LT(titles + 39, lines.end());
    const std::string company = Cp932ToUtf8(*(titles + 39));  // title item 39
    std::string told =
        Cp932ToUtf8(StringText(kMessageLabelTextsBelowLegibleSize, Program::Kolmark));
    told = told.substr(0, told.find('\n'));
    TempDir temp;
    const auto pdf = temp.Path() / "out.pdf";
    ProgramRun run = RunKolmark({QStringLiteral("--pdf"), Q(pdf), Q(log)}, temp.Path());
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    EXPECT_EQ(PdfPages(pdf), 2);
    EXPECT_EQ(Count(run.errors, told), 1u) << run.errors;
    EXPECT_EQ(Count(run.errors, company), 1u) << run.errors;
    // "1～30 ": every label position of the two pages.
    EXPECT_NE(run.errors.find("1" + Cp932ToUtf8("\x81\x60") + "30 "), std::string::npos)
        << run.errors;

    run = RunKolmark({QStringLiteral("--pdf"), Q(pdf), QStringLiteral("--box"), Q(log)},
                     temp.Path());
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    EXPECT_EQ(Count(run.errors, told), 0u) << run.errors;
}

// The sample with the depth of its second test replaced.
std::string SampleWithSecondTestDepth(const std::string& depth) {
    std::string log = ReadAll(std::filesystem::path(kSample.toStdString()));
    const std::string second = "\r\n2.15, 3,";
    const size_t at = log.find(second);
    EXPECT_NE(at, std::string::npos);
    log.replace(at + 2, 4, depth);
    return log;
}

// Jar labels whose test depth is no usable number are not printed: the job
// names the row and fails instead of leaving every later label blank or
// printing a depth of 300 digits. Box labels do not show depths and print.
TEST(LabelPrintJob, ATestDepthThatIsNoNumberIsRefusedWithItsRow) {
    for (const char* depth : {"nan", "-nan", "1e300"}) {
        TempDir temp;
        const auto log = temp.Write("bad.kvw", SampleWithSecondTestDepth(depth));
        const auto pdf = temp.Path() / "out.pdf";
        ProgramRun run = RunKolmark({QStringLiteral("--pdf"), Q(pdf), Q(log)}, temp.Path());
        EXPECT_EQ(run.exitCode, 1) << depth;
        // "( 2<row>  nan )": the row and the depth as the file has it.
        EXPECT_NE(run.errors.find(std::string("  ") + depth + " )"), std::string::npos) << run.errors;
        EXPECT_FALSE(std::filesystem::exists(pdf)) << depth;

        run = RunKolmark({QStringLiteral("--pdf"), Q(pdf), QStringLiteral("--box"), Q(log)}, temp.Path());
        EXPECT_EQ(run.exitCode, 0) << depth << run.errors;
        EXPECT_EQ(PdfPages(pdf), 1) << depth;
    }
}

}  // namespace
