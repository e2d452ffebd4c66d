/*
 * Turns an argument list into a CommandLine in one pass. The first argument fixes the form, the
 * loop sorts the rest into options and operands, and the final switch checks the operand count for
 * that form. A mistake leaves through Wrong(), which builds a fresh value, so options gathered
 * before it are dropped.
 */
#include "common/commandline.h"

#include <algorithm>

namespace {

constexpr std::string_view kEndOfOptions = "--";

// The size test comes first, so front() is not called on an empty argument, which counts as an
// operand.
bool IsOption(const std::string& argument) {
    return argument.size() > 1 && argument.front() == '-';
}

CommandLine Wrong() {
    CommandLine line;
    line.form = CommandLineForm::Invalid;
    return line;
}

}  // namespace

bool CommandLine::Has(std::string_view option) const {
    return std::find(options.begin(), options.end(), option) != options.end();
}

CommandLine ParseCommandLine(const std::vector<std::string>& arguments,
                             std::span<const std::string_view> printOptions) {
    CommandLine line;
    size_t next = 0;
    if (!arguments.empty()) {
        const std::string& first = arguments.front();
        if (first == "--help") {
            if (arguments.size() > 1) return Wrong();
            line.form = CommandLineForm::Help;
            return line;
        }
        if (first == "--print") line.form = CommandLineForm::Print;
        if (first == "--pdf") line.form = CommandLineForm::Pdf;
        // A first argument that names no form stays at index 0, and the loop reads it as an option
        // or operand.
        if (line.form != CommandLineForm::None) next = 1;
    }
    const bool printing = line.form != CommandLineForm::None;
    std::vector<std::string> operands;
    bool optionsEnded = false;
    for (; next < arguments.size(); ++next) {
        const std::string& argument = arguments[next];
        // Only the first "--" is swallowed; a second one becomes an operand.
        if (!optionsEnded && argument == kEndOfOptions) {
            optionsEnded = true;
        } else if (!optionsEnded && IsOption(argument)) {
            // Without a print form every option is refused, whatever printOptions holds. A
            // repeated "--print" is looked up here like any other option.
            const bool known = printing && std::find(printOptions.begin(), printOptions.end(),
                                                     argument) != printOptions.end();
            if (!known) return Wrong();
            if (!line.Has(argument)) line.options.push_back(argument);
        } else {
            operands.push_back(argument);
        }
    }
    switch (line.form) {
        case CommandLineForm::None:
            if (operands.size() > 1) return Wrong();
            if (!operands.empty()) line.file = operands.front();
            return line;
        case CommandLineForm::Print:
            if (operands.size() != 1) return Wrong();
            line.file = operands.front();
            return line;
        case CommandLineForm::Pdf:
            // Order decides the roles: "--pdf a.pdf b" gives pdfPath a.pdf and file b.
            if (operands.size() != 2) return Wrong();
            line.pdfPath = operands.front();
            line.file = operands.back();
            return line;
        default:
            return Wrong();
    }
}
