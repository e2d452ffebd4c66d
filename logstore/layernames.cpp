#include "logstore/layernames.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <unordered_map>
#include <utility>

#include "common/numtext.h"
#include "common/text.h"
#include "logstore/logtables.h"

namespace {

constexpr int kMainNames = 1;
// The highest stored pattern a layer keeps; a larger one is held to it.
constexpr long kHighestStoredPattern = 2000000000;
constexpr int kMixtureWords = 2;
constexpr int kQualityWords = 3;

constexpr long kAlternationBase = 90000;
// Patterns above this are layer marks and composites that do not combine.
constexpr long kLargestCombinable = 9900;

// Names that hold a quality word but must be read as one name, in the order
// they are tried.
constexpr std::array<std::string_view, 8> kCompoundNames = {
    "火山灰質粘性土", "高有機質土", "有機質土", "礫質土",
    "砂質土",         "硬質粘土",   "炭質頁岩", "砂質頁岩"};

constexpr std::string_view kAlternation = "互層";
constexpr std::string_view kSeparatorWide = "・";
constexpr std::string_view kSeparatorNarrow = "･";
constexpr std::string_view kMixtureEnd = "り";
constexpr std::string_view kQualityEnd = "質";
constexpr std::string_view kMixtureShort = "混り";
constexpr std::string_view kMixtureFull = "混じり";
constexpr std::string_view kUnknownMixtureSymbol = "-";

bool Contains(std::string_view text, std::string_view key) {
    return MbcsFind(text, key) != std::string_view::npos;
}

// The pairs of adjacent bytes that occur in a text, kept as 1024 bits of a
// hash of the pair: a name whose first or last two bytes do not occur in the
// text cannot stand in it. This rules out most of the dictionary for a short
// layer name before any search.
class BytePairs {
public:
    explicit BytePairs(std::string_view text) {
        for (size_t i = 0; i + 1 < text.size(); ++i) {
            const unsigned h = Hash(text[i], text[i + 1]);
            bits_[h >> 6] |= uint64_t{1} << (h & 63);
        }
    }
    bool MayHold(std::string_view name) const {
        if (name.size() < 2) return true;
        return Has(name[0], name[1]) && Has(name[name.size() - 2], name[name.size() - 1]);
    }

private:
    static unsigned Hash(char a, char b) {
        const unsigned pair = static_cast<unsigned char>(a) << 8 | static_cast<unsigned char>(b);
        return (pair * 0x9E3779B1u) >> 22;
    }
    bool Has(char a, char b) const {
        const unsigned h = Hash(a, b);
        return bits_[h >> 6] >> (h & 63) & 1;
    }
    std::array<uint64_t, 16> bits_{};
};

template <typename F>
void ForEachInGroup(const GeoNameDictionary& dictionary, int set, int group, F&& f) {
    const GeoNameDictionary::Group g = dictionary.GroupRange(set, group);
    if (g.first < 1) return;
    for (int e = g.first; e <= g.last; ++e) {
        if (!f(dictionary.Entry(set, e))) return;
    }
}

// The first entry of `group` whose name `text` contains, or null.
const GeoNameEntry* FirstContained(const GeoNameDictionary& dictionary, int set, int group,
                                   std::string_view text) {
    const GeoNameEntry* found = nullptr;
    const BytePairs pairs(text);
    ForEachInGroup(dictionary, set, group, [&](const GeoNameEntry& entry) {
        if (!entry.name.empty() && pairs.MayHold(entry.name) && Contains(text, entry.name)) {
            found = &entry;
            return false;
        }
        return true;
    });
    return found;
}

LayerPattern ComposeAlternation(const GeoNameDictionary& dictionary, std::string_view w, int set) {
    LayerPattern result;
    std::string a;
    TextBefore(a, w, kAlternation);
    std::string_view separator;
    if (Contains(a, kSeparatorWide)) {
        separator = kSeparatorWide;
    } else if (Contains(a, kSeparatorNarrow)) {
        separator = kSeparatorNarrow;
    } else {
        result.pattern = kAlternationBase;
        return result;
    }
    std::string part1;
    std::string part2;
    TextBefore(part1, a, separator);
    TextAfter(part2, a, separator);
    const GeoNameMatch m1 = MatchLongestGeoName(dictionary, part1, set);
    const GeoNameMatch m2 = MatchLongestGeoName(dictionary, part2, set);
    const long base = FloorToStep(static_cast<double>(m1.pattern), 100);
    if (base > kLargestCombinable) {
        result.pattern = base;
    } else if (m2.pattern > kLargestCombinable) {
        result.pattern = base + kAlternationBase;
    } else {
        result.pattern = kAlternationBase + base + m2.pattern / 100;
    }
    const int d1 = m1.classDigit;
    const int d2 = m2.classDigit;
    result.classDigit = d1 != 0 && d2 != 0 && d1 != d2 ? 3 : d1 + d2;
    result.symbol = m1.symbol + "/" + m2.symbol;
    return result;
}

LayerPattern ComposeWords(const GeoNameDictionary& dictionary, std::string_view w, int set) {
    LayerPattern result;
    std::string mixtureSymbol;
    std::string qualitySymbol;
    std::string r(w);
    const size_t ri = MbcsFind(w, kMixtureEnd);
    if (ri != std::string_view::npos) {
        const std::string_view a = w.substr(0, ri + kMixtureEnd.size());
        r.assign(w.substr(ri + kMixtureEnd.size()));
        mixtureSymbol.assign(kUnknownMixtureSymbol);
        if (const GeoNameEntry* mixture = FirstContained(dictionary, set, kMixtureWords, a)) {
            result.pattern = mixture->pattern < 0 ? 0 : mixture->pattern;
            mixtureSymbol = mixture->symbol;
        }
    }
    // A compound name such as 砂質土 keeps its quality word to itself.
    const std::string prefix = NormalizeRockName(dictionary, r, set).prefix;
    std::string m = r;
    if (const GeoNameEntry* quality = FirstContained(dictionary, set, kQualityWords, prefix)) {
        if (quality->pattern > 0) result.pattern += quality->pattern;
        qualitySymbol = quality->symbol;
        if (Contains(r, kQualityEnd)) TextAfter(m, r, kQualityEnd);
    }
    const GeoNameMatch main = MatchLongestGeoName(dictionary, m, set);
    // A layer mark (盛土, 埋土 ...) is drawn whole: mixture and quality words
    // added to its number would name a pattern that nothing draws, and the
    // layer would print blank (シルト質砂（埋土） read as 埋土 with シルト質).
    if (main.pattern > kLargestCombinable) result.pattern = 0;
    result.pattern += main.pattern;
    result.classDigit = main.classDigit;
    result.symbol = main.symbol + qualitySymbol + mixtureSymbol;
    return result;
}

}  // namespace

std::string LayerPattern::Text() const {
    // "%ld.%d" without the cost of a formatted print: this runs for every
    // layer name of every load.
    char text[48];
    char* end = std::to_chars(text, text + 24, pattern).ptr;
    *end++ = '.';
    end = std::to_chars(end, text + sizeof text, classDigit).ptr;
    return std::string(text, end);
}

GeoNameMatch MatchLongestGeoName(const GeoNameDictionary& dictionary, std::string_view text,
                                 int set) {
    GeoNameMatch match;
    size_t best = 0;
    const BytePairs pairs(text);
    ForEachInGroup(dictionary, set, kMainNames, [&](const GeoNameEntry& entry) {
        if (entry.name.empty() || !pairs.MayHold(entry.name)) return true;
        const size_t at = MbcsFind(text, entry.name);
        if (at != std::string_view::npos && entry.name.size() >= best) {
            best = entry.name.size();
            match.pattern = entry.pattern;
            match.classDigit = entry.classDigit;
            match.symbol = entry.symbol;
            match.rest.assign(text.substr(0, at));
        }
        return true;
    });
    if (match.pattern <= 0) {
        match.rest.assign(text);
        match.pattern = 0;
    }
    return match;
}

RockNamePrefix NormalizeRockName(const GeoNameDictionary& dictionary, std::string_view text,
                                 int set) {
    RockNamePrefix result;
    for (std::string_view word : kCompoundNames) {
        const size_t at = MbcsFind(text, word);
        if (at == std::string_view::npos) continue;
        // The last main-name entry spelled exactly like the word speaks for it.
        const GeoNameEntry* known = nullptr;
        ForEachInGroup(dictionary, set, kMainNames, [&](const GeoNameEntry& entry) {
            if (entry.name == word) known = &entry;
            return true;
        });
        if (!known) continue;
        result.prefix.assign(text.substr(0, at));
        result.symbol = known->symbol;
        result.classDigit = known->classDigit;
        return result;
    }
    result.prefix.assign(text);
    return result;
}

LayerPattern ComposeLayerName(const GeoNameDictionary& dictionary, std::string_view name,
                              std::string_view patternText, int set) {
    // A stored pattern beyond any code (a damaged field) is held to a value
    // that still fits, rather than overflowing the conversion; one that is no
    // number at all ("-nan") counts as none.
    const long stored =
        IsNumericStart(patternText) >= 1
            ? ClampToLong(std::trunc(std::fabs(AtoF(patternText))), 0, kHighestStoredPattern, -1)
            : -1;
    const std::string w = ReplaceAll(name, kMixtureShort, kMixtureFull);

    LayerPattern result;
    const GeoNameEntry* exact = nullptr;
    ForEachInGroup(dictionary, set, kMainNames, [&](const GeoNameEntry& entry) {
        if (entry.name == w) {
            exact = &entry;
            return false;
        }
        return true;
    });
    if (exact) {
        result.pattern = exact->pattern < 0 ? 0 : exact->pattern;
        result.classDigit = exact->classDigit;
        result.symbol = exact->symbol;
    } else if (Contains(w, kAlternation)) {
        result = ComposeAlternation(dictionary, w, set);
    } else {
        result = ComposeWords(dictionary, w, set);
    }
    if (stored >= 0) result.pattern = stored;
    return result;
}

void ComputeLayerPatterns(LogTables& tables, const GeoNameDictionary& dictionary) {
    ComputeLayerPatterns(tables.LayerTable, tables.CountLayers(), dictionary);
}

void ComputeLayerPatterns(RecordTable& layers, int count, const GeoNameDictionary& dictionary) {
    // A log names the same few soils again and again: each name is composed once.
    std::unordered_map<std::string, std::pair<std::string, std::string>> composed;
    auto compose = [&](const std::string& name) -> const std::pair<std::string, std::string>& {
        auto [it, added] = composed.try_emplace(name);
        if (added) {
            LayerPattern p = ComposeLayerName(dictionary, name, "", 0);
            it->second = {p.Text(), std::move(p.symbol)};
        }
        return it->second;
    };
    for (int row = 1; row <= count; ++row) {
        const std::string& name1 = layers.At(row, 2);
        const std::string& name2 = layers.At(row, 3);
        if (name1.empty()) {
            layers.At(row, 12).clear();
            layers.At(row, 14).clear();
        } else {
            const auto& [text, symbol] = compose(name1);
            layers.At(row, 12) = text;
            layers.At(row, 14) = symbol;
        }
        if (name2.empty()) {
            layers.At(row, 13).clear();
        } else {
            layers.At(row, 13) = compose(name2).first;
        }
    }
}

LayerNameComposer StoredPatternComposer(const GeoNameDictionary& dictionary) {
    return [&dictionary](const std::string& name, const std::string& patternText) {
        const LayerPattern p = ComposeLayerName(dictionary, name, patternText, 1);
        return LayerComposition{p.pattern, p.classDigit, p.symbol};
    };
}
