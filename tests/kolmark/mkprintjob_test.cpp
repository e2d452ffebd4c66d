// The label print forms: parsing, and the built program drawing the sample's
// jar and box labels into a PDF, refusing what it cannot print.

#include "kolmark/mkprintjob.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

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
    if (job.kind == LabelPrintJob::Kind::Invalid || job.kind == LabelPrintJob::Kind::None) return;
    EXPECT_EQ(job.mode, c.mode);
    EXPECT_EQ(job.logPath, QString::fromUtf8(c.logPath));
    EXPECT_EQ(job.pdfPath, QString::fromUtf8(c.pdfPath));
}

using K = LabelPrintJob::Kind;
INSTANTIATE_TEST_SUITE_P(
    Cases, ParseLabelJob,
    testing::Values(ParseCase{"NoArguments", {}, K::None, kJarLabels, "", ""},
                    ParseCase{"AFile", {"a.kvw"}, K::None, kJarLabels, "", ""},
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

}  // namespace
