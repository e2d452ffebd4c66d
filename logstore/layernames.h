#pragma once
// From a layer's geology name to its pattern number, class digit and symbol,
// through the soil-name dictionary. A name may be a dictionary name itself,
// an alternation of two names ("...互層"), or a main name with quality and
// mixture words before it (シルト質, 礫混じり). Pattern numbers of the words
// add up: mixture words count in units, quality words in tens, main names in
// hundreds and more; 90000 + a + b/100 draws the alternation of a and b.

#include <string>
#include <string_view>

#include "logstore/geonamedictionary.h"
#include "logstore/sectionlines.h"

class RecordTable;
struct LogTables;

struct LayerPattern {
    long pattern = 0;
    int classDigit = 0;
    std::string symbol;  // CP932

    // "%ld.%d", the form the tables and files keep.
    std::string Text() const;
};

struct GeoNameMatch {
    long pattern = 0;
    int classDigit = 0;
    std::string symbol;
    std::string rest;  // the text before the matched name
};

struct RockNamePrefix {
    std::string prefix;  // the text before the first compound name found
    std::string symbol;
    int classDigit = 0;
};

// The longest main name (group 1) of `set` contained in `text`; equal lengths
// go to the later entry. Pattern 0 and rest = the whole text when none matches
// or the match has no pattern.
GeoNameMatch MatchLongestGeoName(const GeoNameDictionary& dictionary, std::string_view text,
                                 int set);

// Finds the first of the compound names that hold a quality word but are one
// name (火山灰質粘性土, 有機質土 ...) that the dictionary knows and `text` holds.
RockNamePrefix NormalizeRockName(const GeoNameDictionary& dictionary, std::string_view text,
                                 int set);

// The pattern, class digit and symbol of a layer name in pattern set `set`
// (1 for stored patterns, 0 for the derived ones). A numeric `patternText`
// (a stored pattern) overrides the pattern number by its integer part.
LayerPattern ComposeLayerName(const GeoNameDictionary& dictionary, std::string_view name,
                              std::string_view patternText, int set);

// Recomputes the derived LayerTable fields of every present layer: 12 and 13
// the line patterns of names 1 and 2, 14 the symbol of name 1 (empty where the
// name is empty).
void ComputeLayerPatterns(LogTables& tables, const GeoNameDictionary& dictionary);
// The same for rows 1..count of a layer table of that layout (the section's).
void ComputeLayerPatterns(RecordTable& layers, int count, const GeoNameDictionary& dictionary);

// The composer with which the file readers complete each layer row they read
// (CompleteLayerRow): the name in the stored-pattern (bitmap) set. The
// dictionary must outlive the composer.
LayerNameComposer StoredPatternComposer(const GeoNameDictionary& dictionary);
