// The command line of the three programs: the forms, the options a print form
// takes, "--" before a file whose name starts with "-", and every other line
// refused as wrong rather than read in part.
#include "common/commandline.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

namespace {

// Passed to the parser as the options a program accepts. Cases with box false pass an empty span
// instead, which makes "--box" an unknown option.
constexpr std::string_view kBox[] = {"--box"};

// One command line and the whole result expected of it. The cases are initialised by position, so
// the order of these fields matters. For a refused line the file, the path and the options are all
// expected empty, even where a valid file name came first, as in "a.kvw" followed by "-x".
struct LineCase {
    // Becomes the suffix of the test's name, so it must be unique and made of letters and digits.
    const char* name;
    // The words after the program's own name, which is not included.
    std::vector<std::string> arguments;
    bool box;  // the program's print forms take "--box"
    // None covers both an empty line and a lone file to open; file tells the two apart.
    CommandLineForm form;
    const char* file;
    // Set only in the Pdf cases. It stands after file here, though the command line gives the
    // output first; both are plain strings, so swapping them would still compile.
    const char* pdfPath;
    // Each option is expected once however often it was given: "--box" "--box" yields a single
    // entry.
    std::vector<std::string> options;
};

class CommandLineRule : public testing::TestWithParam<LineCase> {};

// Runs once for each LineCase below and compares all four parts of the result, so a case also
// fails when the form is right but a file or an option is misplaced.
TEST_P(CommandLineRule, FindsTheFormItsFilesAndOptions) {
    const LineCase& c = GetParam();
    const CommandLine line = ParseCommandLine(
        c.arguments, c.box ? std::span(kBox) : std::span<const std::string_view>());
    // EXPECT rather than ASSERT lets one run show every part that differs.
    EXPECT_EQ(line.form, c.form);
    EXPECT_EQ(line.file, c.file);
    EXPECT_EQ(line.pdfPath, c.pdfPath);
    EXPECT_EQ(line.options, c.options);
}

using F = CommandLineForm;
// Two cases share the words "--pdf o.pdf --box a.kvw" and differ in box alone: with it the line is
// a Pdf form, without it Invalid. In "--pdf --box -- -o.pdf -a.kvw" the option is taken first,
// then "--" makes the remaining two words operands, the output and the log, despite their dashes.
// A new rule of the parser needs a case on each side, one accepted and one refused.
INSTANTIATE_TEST_SUITE_P(
    Lines, CommandLineRule,
    testing::Values(
        LineCase{"Nothing", {}, false, F::None, "", "", {}},
        LineCase{"AFile", {"a.kvw"}, false, F::None, "a.kvw", "", {}},
        LineCase{"Print", {"--print", "a.kvw"}, false, F::Print, "a.kvw", "", {}},
        LineCase{"Pdf", {"--pdf", "o.pdf", "a.kvw"}, false, F::Pdf, "a.kvw", "o.pdf", {}},
        LineCase{"Help", {"--help"}, false, F::Help, "", "", {}},
        // A print option anywhere after the form, given twice or not.
        LineCase{"BoxBeforeTheLog",
                 {"--pdf", "o.pdf", "--box", "a.kvw"},
                 true,
                 F::Pdf,
                 "a.kvw",
                 "o.pdf",
                 {"--box"}},
        LineCase{"BoxLast",
                 {"--print", "a.kvw", "--box", "--box"},
                 true,
                 F::Print,
                 "a.kvw",
                 "",
                 {"--box"}},
        // A file whose name starts with "-": after "--", or as ./NAME.
        LineCase{"FileAfterTheEndOfOptions", {"--", "-a.kvw"}, false, F::None, "-a.kvw", "", {}},
        LineCase{"FormAfterTheEndOfOptions", {"--", "--pdf"}, false, F::None, "--pdf", "", {}},
        LineCase{"FileAsDotSlash", {"./-a.kvw"}, false, F::None, "./-a.kvw", "", {}},
        LineCase{"PdfAndLogAfterTheEndOfOptions",
                 {"--pdf", "--box", "--", "-o.pdf", "-a.kvw"},
                 true,
                 F::Pdf,
                 "-a.kvw",
                 "-o.pdf",
                 {"--box"}},
        LineCase{"OptionAfterTheEndOfOptionsIsAFile",
                 {"--print", "--", "--box"},
                 true,
                 F::Print,
                 "--box",
                 "",
                 {}},
        LineCase{"ALoneDashIsAFile", {"-"}, false, F::None, "-", "", {}},
        // Unknown options, wherever they stand.
        LineCase{"UnknownLongOption", {"--bogus"}, false, F::Invalid, "", "", {}},
        LineCase{"UnknownShortOption", {"-x"}, false, F::Invalid, "", "", {}},
        LineCase{"UnknownOptionAfterAFile", {"a.kvw", "-x"}, false, F::Invalid, "", "", {}},
        LineCase{"UnknownOptionOfAPrintForm",
                 {"--print", "--bogus", "a.kvw"},
                 true,
                 F::Invalid,
                 "",
                 "",
                 {}},
        LineCase{"OptionOfAnotherProgram",
                 {"--pdf", "o.pdf", "--box", "a.kvw"},
                 false,
                 F::Invalid,
                 "",
                 "",
                 {}},
        LineCase{"PrintOptionWithoutAPrintForm", {"--box", "a.kvw"}, true, F::Invalid, "", "", {}},
        LineCase{"AFormNotFirst", {"a.kvw", "--pdf", "o.pdf"}, false, F::Invalid, "", "", {}},
        LineCase{
            "PdfNamedLikeAnOption", {"--pdf", "-o.pdf", "a.kvw"}, false, F::Invalid, "", "", {}},
        // Operands missing or one too many.
        LineCase{"TwoFiles", {"a.kvw", "b.kvw"}, false, F::Invalid, "", "", {}},
        LineCase{"PrintWithoutAFile", {"--print"}, false, F::Invalid, "", "", {}},
        LineCase{"PrintOfTwoFiles", {"--print", "a.kvw", "b.kvw"}, false, F::Invalid, "", "", {}},
        LineCase{"PdfWithoutItsOutput", {"--pdf"}, false, F::Invalid, "", "", {}},
        LineCase{"PdfWithoutAFile", {"--pdf", "o.pdf"}, false, F::Invalid, "", "", {}},
        LineCase{
            "PdfOfTwoFiles", {"--pdf", "o.pdf", "a.kvw", "b.kvw"}, false, F::Invalid, "", "", {}},
        LineCase{"HelpWithMore", {"--help", "a.kvw"}, false, F::Invalid, "", "", {}},
        LineCase{"HelpNotFirst", {"a.kvw", "--help"}, false, F::Invalid, "", "", {}}),
    [](const testing::TestParamInfo<LineCase>& info) { return info.param.name; });

}  // namespace
