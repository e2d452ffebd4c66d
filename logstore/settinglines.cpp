/*
 * Moves settings between variables and numbered text lines. Reader and writer are called with the
 * same arguments: a line index, a value and a LineRead mode. The reader leaves a value untouched
 * when its line is absent or its mode is Never; the writer collects lines in memory until Text
 * joins them.
 */
#include "logstore/settinglines.h"

#include "common/numtext.h"
#include "common/text.h"
#include "common/textfile.h"

const std::string* SettingLinesReader::Line(int line, LineRead how) const {
    if (how == LineRead::Never || line < 0 || line >= static_cast<int>(lines_.size())) return nullptr;
    return &lines_[static_cast<size_t>(line)];
}

void SettingLinesReader::operator()(int line, std::string& value, LineRead how) const {
    if (const std::string* text = Line(line, how)) value = *text;
}

void SettingLinesReader::operator()(int line, int& value, LineRead how) const {
    const std::string* text = Line(line, how);
    if (!text) return;
    // Tested before the number check, so under OneWhenEmpty an empty line gives 1 but other text
    // without a number gives 0.
    if (how == LineRead::OneWhenEmpty && text->empty()) {
        value = 1;
    } else if (!StartsWithNumber(*text)) {
        value = how == LineRead::OneWhenNotNumeric ? 1 : 0;
    } else {
        // A limit of 0 or less means no range is applied.
        value = intLimit_ > 0 ? AtoIInRange(*text, -intLimit_, intLimit_) : AtoI(*text);
    }
}

void SettingLinesReader::operator()(int line, double& value, LineRead how) const {
    const std::string* text = Line(line, how);
    if (!text) return;
    value = StartsWithNumber(*text) ? AtoF(*text) : 0.0;
}

SettingLinesWriter::SettingLinesWriter(int lineCount, int decimals)
    : lines_(static_cast<size_t>(lineCount)), decimals_(decimals) {
    if (!lines_.empty()) lines_[0] = "500";
}

// The mode is ignored on writing, so even a Never line is stored.
void SettingLinesWriter::operator()(int line, const std::string& value, LineRead) {
    Set(line, value);
}

void SettingLinesWriter::operator()(int line, int value, LineRead) { Set(line, FormatInt(value)); }

void SettingLinesWriter::operator()(int line, double value, LineRead) {
    // Negative decimals select the general format instead of a fixed number of places.
    Set(line, decimals_ < 0 ? FormatG(value) : FormatFixed(value, decimals_));
}

void SettingLinesWriter::Set(int line, std::string text) {
    // An index outside the line count is dropped silently.
    if (line >= 0 && line < static_cast<int>(lines_.size())) lines_[static_cast<size_t>(line)] = std::move(text);
}

std::string SettingLinesWriter::Text() const {
    std::string text;
    for (const std::string& line : lines_) AppendLine(text, line);
    return text;
}
