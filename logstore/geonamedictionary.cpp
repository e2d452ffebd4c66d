/*
 * Fills and serves a table of names held as two independent sets, each divided into groups.
 * LoadGeoNameMaster empties one set, then turns the master's lines into entries that Append
 * numbers in order of arrival. A group is kept only as its first and last entry number, and
 * readers walk that range from GroupRange through Entry. Entries therefore have to arrive group by
 * group.
 */
#include "logstore/geonamedictionary.h"

#include <cmath>
#include <stdexcept>
#include <vector>

#include "common/cp932.h"
#include "common/messagesink.h"
#include "common/numtext.h"
#include "common/text.h"
#include "common/textfile.h"

namespace {

constexpr int kFileNotFound = 32790;

bool Contains(std::string_view text, std::string_view key) {
    return MbcsFind(text, key) != std::string_view::npos;
}

}  // namespace

void GeoNameDictionary::ThrowOutOfRange() { throw std::out_of_range("GeoNameDictionary::Entry"); }

GeoNameDictionary::Group GeoNameDictionary::GroupRange(int set, int group) const {
    if (set < 0 || set > 1 || group < 1 || group > kGroupCount) return Group{};
    return sets_[set].groups[group];
}

void GeoNameDictionary::ClearSet(int set) {
    if (set < 0 || set > 1) return;
    // Resets the count along with the entries, so the next Append numbers from 1 again.
    sets_[set] = PatternSet{};
}

bool GeoNameDictionary::Append(int set, int group, GeoNameEntry entry) {
    if (set < 0 || set > 1 || group < 1 || group > kGroupCount) return false;
    PatternSet& s = sets_[set];
    if (s.count >= kMaxEntries) return false;
    s.entries[++s.count] = std::move(entry);
    Group& g = s.groups[group];
    // The first number is set once while the last moves with each entry. Adding to group 1, then
    // 2, then 1 again would stretch group 1 over entries 1..3 and take in the entry of group 2.
    if (g.first == 0) g.first = s.count;
    g.last = s.count;
    return true;
}

int PatternClassDigit(std::string_view patternText) {
    const double x = AtoF(patternText);
    // "inf" or "nan" from a file has no decimal digit.
    if (!std::isfinite(x)) return 0;
    // The 0.1 makes up for binary rounding: a fraction of .3 may come out as 2.9999 after the
    // multiplication, which would truncate to 2 without it.
    return static_cast<int>((x - std::floor(x)) * 10 + 0.1);
}

bool LoadGeoNameMaster(GeoNameDictionary& dictionary, const std::filesystem::path& path, int set,
                       MessageSink& sink) {
    if (set < 0 || set > 1) return false;
    dictionary.ClearSet(set);
    // A path of at most one character ends here without a message, the set already emptied.
    if (path.native().size() <= 1) return false;
    std::vector<std::string> lines;
    if (!ReadTextLines(path, lines)) {
        sink.Show(kFileNotFound, Utf8ToCp932(path.string()));
        return false;
    }
    int group = 0;
    for (const std::string& line : lines) {
        // A line of one byte (a stray character or blank) carries no entry.
        if (line.size() <= 1) continue;
        if (Contains(line, "[終了")) break;
        if (Contains(line, "[第")) {
            ++group;
            continue;
        }
        if (group < 1 || group > GeoNameDictionary::kGroupCount) continue;
        GeoNameEntry entry;
        std::string patternText;
        GetCsvField(entry.name, line, 1);
        GetCsvField(entry.symbol, line, 2);
        GetCsvField(patternText, line, set == 0 ? 3 : 4);
        // A name's pattern is the sum of up to three of these numbers: one
        // beyond int is held at its ends, so that the sum stays within long.
        entry.pattern = IsNumericStart(patternText) >= 1 ? AtoI(patternText) : -1;
        entry.classDigit = PatternClassDigit(patternText);
        // The result is not checked: once the set is full, further entries are dropped and the
        // load still returns true.
        dictionary.Append(set, group, std::move(entry));
    }
    return true;
}

int TextBeforeDelimiter(std::string& out, std::string_view text, std::string_view delimiter) {
    out.clear();
    const size_t p = MbcsFind(text, delimiter);
    if (p == std::string_view::npos) return -1;
    if (p >= 1) out.assign(text.substr(0, p));
    return static_cast<int>(p);
}
