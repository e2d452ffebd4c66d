// The section print forms: parsing, and the built program drawing the bundled
// sample section into a PDF, refusing what it cannot print.

#include "kolsek/sekprintjob.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/platform/headlessrun.h"
#include "tests/support/tempdir.h"

namespace {

const QString kProgram = QStringLiteral(KOLV_BINARY_DIR "/bin/kolsek");
const QString kSample = QStringLiteral(KOLV_SOURCE_DIR "/samples/sample.ksw");

struct ParseCase {
    const char* name;
    std::vector<const char*> arguments;
    SectionPrintJob::Kind kind;
    const char* sectionPath;
    const char* pdfPath;
};

class ParseSectionJob : public testing::TestWithParam<ParseCase> {};

TEST_P(ParseSectionJob, RecognisesThePrintForms) {
    const ParseCase& c = GetParam();
    QStringList arguments;
    for (const char* a : c.arguments) arguments << QString::fromUtf8(a);
    const SectionPrintJob job = ParseSectionPrintJob(arguments);
    EXPECT_EQ(job.kind, c.kind);
    if (job.kind == SectionPrintJob::Kind::Invalid) return;
    EXPECT_EQ(job.sectionPath, QString::fromUtf8(c.sectionPath));
    EXPECT_EQ(job.pdfPath, QString::fromUtf8(c.pdfPath));
}

using K = SectionPrintJob::Kind;
INSTANTIATE_TEST_SUITE_P(
    Cases, ParseSectionJob,
    testing::Values(ParseCase{"NoArguments", {}, K::None, "", ""},
                    ParseCase{"AFile", {"a.ksw"}, K::None, "a.ksw", ""},
                    ParseCase{"UnknownOption", {"-x", "a.ksw"}, K::Invalid, "", ""},
                    ParseCase{"TwoSections", {"a.ksw", "b.ksw"}, K::Invalid, "", ""},
                    ParseCase{"Pdf", {"--pdf", "o.pdf", "a.ksw"}, K::Pdf, "a.ksw", "o.pdf"},
                    ParseCase{"Print", {"--print", "a.ksw"}, K::Print, "a.ksw", ""},
                    ParseCase{"PdfWithoutSection", {"--pdf", "o.pdf"}, K::Invalid, "", ""},
                    ParseCase{"TooMany", {"--pdf", "o.pdf", "a", "b"}, K::Invalid, "", ""}),
    [](const testing::TestParamInfo<ParseCase>& info) { return info.param.name; });

ProgramRun RunKolsek(const QStringList& arguments, const std::filesystem::path& home) {
    return RunHeadless(kProgram, arguments, home);
}

// The path elements of every page, as an SVG rendering shows them.
size_t VectorPaths(const std::filesystem::path& pdf, const std::filesystem::path& folder) {
    size_t paths = 0;
    for (int page = 1; page <= PdfPages(pdf); ++page) {
        const auto svg = folder / ("p" + std::to_string(page) + ".svg");
        ToolOutput(QStringLiteral("pdftocairo"),
             {QStringLiteral("-svg"), QStringLiteral("-f"), QString::number(page),
              QStringLiteral("-l"), QString::number(page), QString::fromStdString(pdf.string()),
              QString::fromStdString(svg.string())});
        const std::string text = ReadAll(svg);
        for (size_t at = text.find("<path"); at != std::string::npos; at = text.find("<path", at + 1)) {
            ++paths;
        }
    }
    return paths;
}

QString Q(const std::filesystem::path& p) { return QString::fromStdString(p.string()); }

TEST(SectionPrintJob, TheSampleSectionIsDrawnPageByPage) {
    TempDir temp;
    const auto pdf = temp.Path() / "section.pdf";
    const ProgramRun run = RunKolsek({QStringLiteral("--pdf"), Q(pdf), kSample}, temp.Path());
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    // Four pages along the section, and a second band for the borings' last
    // metres below the first (30 m borings, 27 m a page), whole: its page
    // under the shallow boring of the last column holds elevation lines and
    // the ruler that closes the section.
    EXPECT_EQ(PdfPages(pdf), 8);
    // The flags are turned, so the text is read as it is stored.
    const std::string text =
        ToolOutput(QStringLiteral("pdftotext"), {QStringLiteral("-raw"), Q(pdf), QStringLiteral("-")});
    for (const char* name : {"No.B-1", "No.B-2", "No.SW-1"}) {
        EXPECT_NE(text.find(name), std::string::npos) << name << "\n" << text;
    }

    // The same section without its layers draws less.
    std::string section = ReadAll(kSample.toStdString());
    std::string stripped;
    bool inLayers = false;
    size_t from = 0;
    while (from < section.size()) {
        size_t end = section.find('\n', from);
        end = end == std::string::npos ? section.size() : end + 1;
        const std::string line = section.substr(from, end - from);
        if (line.rfind("$$", 0) == 0) inLayers = line.rfind("$$A", 0) == 0;
        if (!inLayers || line.rfind("$$", 0) == 0) stripped += line;
        from = end;
    }
    const auto bare = temp.Write("bare.ksw", stripped);
    const auto barePdf = temp.Path() / "bare.pdf";
    ASSERT_EQ(RunKolsek({QStringLiteral("--pdf"), Q(barePdf), Q(bare)}, temp.Path()).exitCode, 0);
    EXPECT_GT(VectorPaths(pdf, temp.Path()), VectorPaths(barePdf, temp.Path()) + 50);
}

// Numbers no field of the settings line can hold (1e300 as the ruler's top
// and as the metres of a page across and down) are not read by their first
// digit, which gave a page of 1 m (142 pages) and a ruler from 1 m: they are
// not used, and the job says which they were.
TEST(SectionPrintJob, ValuesTheSettingsLineCannotHoldAreToldAndNotUsed) {
    TempDir temp;
    std::string section = ReadAll(kSample.toStdString());
    const std::string line = "100,100,512,0,1,-2,19,0,517.00,27,0,";
    const size_t at = section.find(line);
    ASSERT_NE(at, std::string::npos);
    section.replace(at, line.size(), "100,100,1e300,0,1,-2,1e300,0,517.00,1e300,0,");
    const auto absurd = temp.Write("absurd.ksw", section);
    const auto pdf = temp.Path() / "absurd.pdf";
    const ProgramRun run = RunKolsek({QStringLiteral("--pdf"), Q(pdf), Q(absurd)}, temp.Path());
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    // "項目 3 「1e300」、項目 7 「1e300」、項目 10 「1e300」"
    const QString told = QString::fromUtf16(
        u"\u9805\u76ee 3 \u300c1e300\u300d\u3001\u9805\u76ee 7 \u300c1e300\u300d\u3001"
        u"\u9805\u76ee 10 \u300c1e300\u300d");
    EXPECT_TRUE(QString::fromStdString(run.errors).contains(told)) << run.errors;
    // The pages across and down that the paper holds, as for the sample.
    EXPECT_EQ(PdfPages(pdf), 8);
}

// The bundled sample with one value mistyped, printed by the job as a user
// prints it: the sample's eight pages and no blank one, what stands far from
// the figure on pages of its own (a level, a note, a sketch line), a value
// beyond reason or a row on no page of its log (an N value above the
// collar) left out; each told, naming the value or where it stands.
struct MistypedCase {
    const char* fixture;
    int pages;
    const char* told;  // a part of what the job tells
};

class MistypedSection : public testing::TestWithParam<MistypedCase> {};

TEST_P(MistypedSection, PrintsTheFigureAndTellsTheValue) {
    const MistypedCase& c = GetParam();
    TempDir temp;
    const auto pdf = temp.Path() / "section.pdf";
    const auto section =
        std::filesystem::path(KOLV_SOURCE_DIR) / "tests/kolsek/fixtures" / c.fixture / "section.ksw";
    const ProgramRun run = RunKolsek({QStringLiteral("--pdf"), Q(pdf), Q(section)}, temp.Path());
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    EXPECT_EQ(PdfPages(pdf), c.pages);
    EXPECT_NE(run.errors.find(c.told), std::string::npos) << run.errors;
    // Never the page cap's message: "... 1000 ...".
    EXPECT_EQ(run.errors.find("1000"), std::string::npos) << run.errors;
}

INSTANTIATE_TEST_SUITE_P(
    Fixtures, MistypedSection,
    testing::Values(
        MistypedCase{"water-level-far-above-the-collar", 9, "632.49 m"},
        // "Ｎ値 1 行目 (-250.00) 深度が 0 より小さい"
        MistypedCase{"n-value-row-far-above-the-ground", 8,
                     "\uff2e\u5024 1 \u884c\u76ee (-250.00) \u6df1\u5ea6\u304c 0 "
                     "\u3088\u308a\u5c0f\u3055\u3044"},
        MistypedCase{"note-five-km-along", 9, "5010.00 m"},
        MistypedCase{"note-five-km-above", 9, "5515.00 m"},
        MistypedCase{"note-five-km-below", 9, "-4485.00 m"},
        MistypedCase{"note-five-km-along-and-above", 9, "5010.00 m"},
        MistypedCase{"sketch-point-five-km-along", 9, "5060.00 m"},
        MistypedCase{"depth-of-25-km", 8, "25000"},
        MistypedCase{"elevation-of-30000-m", 8, "30000"},
        MistypedCase{"elevation-of-1e300", 8, "1e300"}, MistypedCase{"distance-of-1e8-m", 8, "1e8"},
        MistypedCase{"n-value-of-1e300", 8, "1e300"},
        MistypedCase{"layer-pattern-of-1e300", 8, "1e300"},
        // A row whose distance is no number: left out, the rest whole.
        MistypedCase{
            "distance-a-word", 8,
            "\u67f1\u72b6\u56f3 1 \u884c\u76ee \u300cB-1\u300d \u9805\u76ee 1 \u300cabc\u300d"},
        MistypedCase{"start-ruler-without-a-distance", 8,
                     "\u67f1\u72b6\u56f3 0 \u884c\u76ee \u9805\u76ee 1 \u300c\u300d"},
        // A value inside the rules setting a boring, a mark or a
        // note apart: on pages of its own after the figure's.
        MistypedCase{"elevation-of-5123.5-m", 10,
                     "\u300cB-1\u300d \u9805\u76ee 7 \u300c5123.50\u300d"},
        MistypedCase{"elevation-empty", 10, "\u300cB-1\u300d \u9805\u76ee 7 \u300c\u300d"},
        MistypedCase{"distance-of-minus-20000.1-m", 10,
                     "\u300cB-1\u300d \u9805\u76ee 1 \u300c-20000.1\u300d"},
        MistypedCase{"boring-placed-at-30000-m", 10,
                     "\u300cB-2\u300d \u9805\u76ee 1 \u300c30000.00\u300d"},
        MistypedCase{"water-mark-code-0.999999", 9,
                     "\u300cB-1\u300d \u9805\u76ee 4 \u300c0.999999\u300d"},
        MistypedCase{"note-without-a-height", 9, "\u6a19\u984c\u8a18\u4e8b 1 Y \u300c\u300d"},
        // A note the drawing leaves off every page, before the start.
        MistypedCase{"note-400-km-before-the-start", 8,
                     "\u6a19\u984c\u8a18\u4e8b 1 X \u300c-400000.00\u300d"}),
    [](const testing::TestParamInfo<MistypedCase>& info) {
        std::string name = info.param.fixture;
        for (char& ch : name) {
            if (ch == '-' || ch == '.') ch = '_';
        }
        return name;
    });

TEST(SectionPrintJob, WhatCannotBePrintedLeavesNoPdf) {
    TempDir temp;
    const auto junk = temp.Write("junk.ksw", "this is no section\r\n");
    const auto pdf = temp.Path() / "out.pdf";
    ProgramRun run = RunKolsek({QStringLiteral("--pdf"), Q(pdf), Q(junk)}, temp.Path());
    EXPECT_NE(run.exitCode, 0);
    EXPECT_FALSE(run.errors.empty());
    EXPECT_FALSE(std::filesystem::exists(pdf));

    // Both failures are told in words ("印刷できませんでした", "...印刷できませんでした"),
    // not as bare message numbers.
    const QString cannotPrint = QString::fromUtf16(u"\u5370\u5237\u3067\u304d\u307e\u305b\u3093");
    run = RunKolsek({QStringLiteral("--pdf"), Q(temp.Path() / "no/such/dir/out.pdf"), kSample},
                    temp.Path());
    EXPECT_NE(run.exitCode, 0);
    EXPECT_TRUE(QString::fromStdString(run.errors).contains(cannotPrint)) << run.errors;
    EXPECT_EQ(run.errors.find("61701"), std::string::npos) << run.errors;

    run = RunKolsek({QStringLiteral("--print"), kSample}, temp.Path());
    EXPECT_NE(run.exitCode, 0) << "no printer here";
    EXPECT_TRUE(QString::fromStdString(run.errors).contains(cannotPrint)) << run.errors;
    EXPECT_EQ(run.errors.find("61700"), std::string::npos) << run.errors;

    run = RunKolsek({QStringLiteral("--pdf")}, temp.Path());
    EXPECT_EQ(run.exitCode, kSectionJobUsage);
}

}  // namespace
