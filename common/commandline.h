#pragma once
// The command line of the three programs, read without Qt (the arguments as
// given, the program's name left out):
//   PROGRAM [FILE]                         the window, on FILE when one is named
//   PROGRAM --print [OPTIONS] FILE         every page on the default printer
//   PROGRAM --pdf OUT.pdf [OPTIONS] FILE   every page into the PDF file OUT.pdf
//   PROGRAM --help                         the usage of the command line
// The form is the first argument. Before "--", any other argument that starts
// with "-" (but "-" alone, which is a file name) is an option: a print form
// takes the program's own print options (the label program's "--box")
// anywhere after the form, and nothing else takes any. "--" ends the
// options, so that a file whose name starts with "-" is named after it, or
// as ./NAME. An option of no form, a missing operand or one too many make
// the line wrong, and the program shows its usage as an error: a mistyped
// option is never opened as a file, and no argument is dropped unread.

#include <span>
#include <string>
#include <string_view>
#include <vector>

enum class CommandLineForm {
    None,     // no form: the window starts
    Print,    // --print
    Pdf,      // --pdf
    Invalid,  // a wrong command line
    Help,     // --help
};

struct CommandLine {
    CommandLineForm form = CommandLineForm::None;
    // The file to open or print; empty when the window starts on none, for
    // --help and for a wrong line.
    std::string file;
    std::string pdfPath;  // OUT.pdf of --pdf
    // The print options given, each once, in the order first given.
    std::vector<std::string> options;

    bool Has(std::string_view option) const;
};

// The command line `arguments` for a program whose print forms take the
// options `printOptions`.
CommandLine ParseCommandLine(const std::vector<std::string>& arguments,
                             std::span<const std::string_view> printOptions = {});
