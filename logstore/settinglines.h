#pragma once
// Settings files of numbered lines, one value a line (Sys.ndx of the editor,
// SysS.ndx of the section program, SysM.ndx of the label program): line 0
// holds the mark "500", each setting a line of its own. Each program lists
// its lines once, as a function that calls visit(line, member, how) for every
// setting; the reader and the writer below both walk that list, so a setting
// cannot be written on one line and read from another.

#include <string>
#include <vector>

// How a line is read back.
enum class LineRead {
    Value,              // as written; a number line that does not start with a number is 0
    OneWhenNotNumeric,  // a number line that does not start with a number is 1
    OneWhenEmpty,       // an empty number line is 1, otherwise as Value
    Never,              // written, never read back
};

// Takes the lines of a file (line ends removed) into the members visited.
// Lines the file lacks leave their members as they are.
class SettingLinesReader {
public:
    // `intLimit` > 0 holds every number line to -intLimit..intLimit.
    explicit SettingLinesReader(const std::vector<std::string>& lines, int intLimit = 0)
        : lines_(lines), intLimit_(intLimit) {}

    void operator()(int line, std::string& value, LineRead how = LineRead::Value) const;
    void operator()(int line, int& value, LineRead how = LineRead::Value) const;
    void operator()(int line, double& value, LineRead how = LineRead::Value) const;

private:
    const std::string* Line(int line, LineRead how) const;

    const std::vector<std::string>& lines_;
    int intLimit_;
};

// Builds the text of a file of `lineCount` lines: line 0 "500", each visited
// member on its line, every other line empty unless Set gives it a text.
class SettingLinesWriter {
public:
    // `decimals` < 0 writes a double in the shortest form ("%g"), else with
    // that many decimals.
    explicit SettingLinesWriter(int lineCount, int decimals = -1);

    void operator()(int line, const std::string& value, LineRead = LineRead::Value);
    void operator()(int line, int value, LineRead = LineRead::Value);
    void operator()(int line, double value, LineRead = LineRead::Value);
    void Set(int line, std::string text);

    // Every line ended by CR LF.
    std::string Text() const;

private:
    std::vector<std::string> lines_;
    int decimals_;
};
