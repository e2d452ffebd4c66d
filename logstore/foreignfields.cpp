/*
 * Cuts blank-separated log records into fields, turns their placeholders into ordinary text, and
 * finishes the table rows filled from them. BlankFields does the cutting, and the small text
 * helpers each take a field and return a new string without shared state. Layer rows depend on
 * order: with fields 1 and 2 set, CompleteForeignLayerRow splits the name before it composes
 * patterns and display flags, because both read the split result. It may also rewrite the flags of
 * the row above, so rows have to be completed from the top down.
 */
#include "logstore/foreignfields.h"

#include <algorithm>
#include <cctype>

#include "common/numtext.h"
#include "common/text.h"
#include "logstore/logtables.h"

namespace {

constexpr std::string_view kAlternation = "互層";

// In search order: the first of these that a name holds splits it.
constexpr std::string_view kLayerNameSeparators[] = {"･", "(", "､", "・", "（", "、"};

bool Contains(std::string_view text, std::string_view find) {
    return MbcsFind(text, find) != std::string_view::npos;
}

}  // namespace

BlankFields::BlankFields(std::string_view text) : text_(text) {
    // Blanks and line feeds are single bytes that never stand inside a
    // double-byte character, so the walk can go byte by byte.
    const size_t end = std::min(text.find('\n'), text.size());
    size_t pos = 0;
    for (;;) {
        while (pos < end && text[pos] == ' ') ++pos;
        // Checked again after the blanks are skipped, so that trailing blanks do not add an empty
        // last field: "a  b " counts two fields.
        if (pos >= end) break;
        const size_t start = pos;
        while (pos < end && text[pos] != ' ') ++pos;
        const std::string_view field = text.substr(start, pos - start);
        if (count_ < kHeld) {
            held_[static_cast<size_t>(count_)] = field;
        } else {
            more_.push_back(field);
        }
        ++count_;
    }
}

std::string_view BlankFields::operator[](int n) const {
    if (n < 1 || n > count_) return {};
    if (n <= kHeld) return held_[static_cast<size_t>(n) - 1];
    // Fields past the held ones restart at index 0 here: with 16 held, field 17 is more_[0].
    return more_[static_cast<size_t>(n - kHeld) - 1];
}

int SplitBlankField(std::string& out, std::string_view text, int n) {
    out.clear();
    if (text.empty()) return -1;
    const BlankFields fields(text);
    // A text of blanks alone, or one that starts with a line feed, has no fields and gives 0; only
    // a text of no bytes gives -1.
    if (n < 1 || n > fields.Count()) return 0;
    out.assign(fields[n]);
    return 1;
}

std::string BlankField(std::string_view text, int n) {
    std::string out;
    SplitBlankField(out, text, n);
    return out;
}

std::string MinusOneToEmpty(std::string_view text) {
    if (MbcsCharCount(text) >= 2 && AtoI(text) == -1) return {};
    return std::string(text);
}

std::string UnderscoresToBlanks(std::string_view text) {
    // Without the byte at all there is nothing to replace.
    if (text.find('_') == std::string_view::npos) return std::string(text);
    return ReplaceAll(text, "_", " ");
}

std::string FieldToText(std::string_view text) {
    if (text.empty() || text == "@") return {};
    return UnderscoresToBlanks(text);
}

std::string BlowsWithPenetration(std::string_view blows, std::string_view penetration) {
    std::string text = MinusOneToEmpty(blows);
    const int cm = AtoI(penetration);
    // The penetration is appended as written, not as the converted number: "50" with "7" gives
    // "50/7", "12" with "10" stays "12". Missing blows still keep their penetration, so "-1" with
    // "5" gives "/5".
    if (cm != -1 && cm != 10) {
        text += '/';
        text += penetration;
    }
    return text;
}

std::string FormatBlowCount(std::string_view first, std::string_view second,
                            std::string_view third) {
    const std::string_view steps[] = {first, second, third};
    if (std::none_of(std::begin(steps), std::end(steps),
                     [](std::string_view s) { return IsNumericStart(s) == 1; })) {
        return {};
    }
    long blows = 0;
    long penetration = 0;
    // Steps "5", "6" and "7" add up to 18 blows over 30 cm and print as "18". Steps "20" and
    // "30/5" with a third that is not numeric give 50 over 15 and print as "50/15".
    for (std::string_view step : steps) {
        if (IsNumericStart(step) != 1) continue;
        const size_t slash = step.find('/');
        if (slash == std::string_view::npos) {
            blows += AtoI(step);
            penetration += 10;
        } else {
            blows += AtoI(step.substr(0, slash));
            const std::string_view cm = step.substr(slash + 1);
            // Blows before the slash count even when no number follows it; such a step just adds
            // no penetration.
            if (IsNumericStart(cm) == 1) penetration += AtoI(cm);
        }
    }
    blows = std::clamp(blows, -9L, 999L);
    if (penetration == 30) return StrPrintf("%2ld", blows);
    return StrPrintf("%2ld/%ld", blows, penetration);
}

int CountObservationRows(const LogTables& tables, int field) {
    const RecordTable& notes = tables.ObservationTable;
    // Counting stops at the first row that fails the test, so rows after a gap are not included.
    // The bound is tested before At is called.
    int n = 0;
    while (n < 200 && n < notes.RowBound() && IsNumericStart(notes.At(n + 1, field)) == 1) ++n;
    return n;
}

bool SplitLayerName(RecordTable& layers, int row) {
    std::string& name = layers.At(row, 2);
    const std::string_view* separator = nullptr;
    // 砂(礫・粘土) splits at "(" because that comes before "・" in the list, giving 砂 and 礫・粘土 once the
    // closing parenthesis is gone.
    for (const std::string_view& s : kLayerNameSeparators) {
        if (Contains(name, s)) {
            separator = &s;
            break;
        }
    }
    if (separator == nullptr) return false;

    std::string before;
    std::string after;
    TextBefore(before, name, *separator);
    TextAfter(after, name, *separator);
    bool alternation = false;
    // When the separator ends the name, only field 2 changes: 砂・ becomes 砂, and fields 3 and 11
    // keep what they held.
    if (!after.empty()) {
        // 砂・粘土互層 leaves 粘土 as the second name. The word 互層 is dropped from the text, so the
        // returned flag is what carries it on to the display flags.
        if (Contains(after, kAlternation)) {
            alternation = true;
            std::string names;
            TextBefore(names, after, kAlternation);
            after = std::move(names);
        }
        // The closing parenthesis is put back behind the second name when the
        // name parts are completed; kept here it would be drawn twice.
        const std::string_view close = *separator == "(" ? ")" : *separator == "（" ? "）" : "";
        // The parenthesis goes only when it is the last character and also the first of its kind:
        // 礫)砂) is left whole, and so is a text that is nothing but the parenthesis. The search
        // confirms that the matching end bytes form a whole character.
        if (!close.empty() && after.size() > close.size() &&
            after.compare(after.size() - close.size(), close.size(), close) == 0 &&
            MbcsFind(after, close) == after.size() - close.size()) {
            after.resize(after.size() - close.size());
        }
        layers.At(row, 3) = after;
        layers.At(row, 11) = std::string(*separator);
    }
    // Assigned last because `name` refers to field 2 itself, the text both parts are cut from.
    name = std::move(before);
    return alternation;
}

void CompleteForeignLayerRow(RecordTable& layers, int row, const LayerNameComposer& composer) {
    const bool alternation = SplitLayerName(layers, row);
    // Both references stay in use while other fields of the row are written, so those writes must
    // not move the stored strings.
    const std::string& name = layers.At(row, 2);
    const std::string& secondName = layers.At(row, 3);
    if (composer) {
        if (!name.empty()) {
            // The empty second argument hands over no stored pattern, so the composer has only the
            // name to work from.
            const LayerComposition c = composer(name, std::string());
            layers.At(row, 8) = c.symbol;
            layers.At(row, 5) = StrPrintf("%ld.%d", c.pattern, c.classDigit);
        }
        if (!secondName.empty()) {
            // Field 6 takes the bare pattern number; the class digit and the symbol are kept for
            // the first name alone.
            layers.At(row, 6) = StrPrintf("%ld", composer(secondName, std::string()).pattern);
        }
    }
    // Without a name only the boundary of the right part and the main-name
    // column are drawn; a name draws its boundaries, leader and colour line,
    // and an alternation its second name as well.
    layers.At(row, 7) = FormatInt(name.empty() ? 144 : 247 + (alternation ? 256 : 0));
    if (row >= 2 && !secondName.empty() && !layers.At(row - 1, 3).empty() &&
        name == layers.At(row - 1, 2)) {
        layers.At(row - 1, 7) = "16";
    }
}

ElevationParts SplitElevationText(std::string_view text) {
    ElevationParts parts;
    // Digits are single bytes that never stand inside a double-byte character.
    const auto digit = std::find_if(text.begin(), text.end(),
                                    [](char c) { return c >= '0' && c <= '9'; });
    if (digit == text.end()) {
        parts.kind.assign(text);
        return parts;
    }
    // A text that begins with a digit gives an empty kind and goes whole into the elevation.
    const size_t at = static_cast<size_t>(digit - text.begin());
    parts.kind.assign(text.substr(0, at));
    parts.elevation.assign(text.substr(at));
    parts.hasDigit = true;
    return parts;
}

// Only the start is examined, so "12abc" and "-.5" pass while "-." and a lone sign fail.
bool ReadsAsNumber(std::string_view text) {
    size_t i = 0;
    while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
    if (i < text.size() && text[i] == '.') ++i;
    return i < text.size() && text[i] >= '0' && text[i] <= '9';
}

// A level of "-1.5" becomes the depth "1.50".
std::string NegatedLevel(std::string_view text) { return StrPrintf("%.2f", -AtoF(text)); }

void SetPersonRoleTitles(LogTables& tables) {
    tables.TitleItems[41] = "主任技師";
    tables.TitleItems[42] = "現　場代理人";
    tables.TitleItems[43] = "コ　ア鑑定者";
    tables.TitleItems[44] = "ボーリング責任者";
}

bool HasAnyDataRow(const LogTables& tables) {
    // Stops at the first table with a present row; a table counts only if DataTables lists it.
    for (RecordTable LogTables::*member : LogTables::DataTables()) {
        if ((tables.*member).CountPresent() > 0) return true;
    }
    return false;
}
