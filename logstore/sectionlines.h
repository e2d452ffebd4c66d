#pragma once
// Pieces of line parsing that the readers of the current and the older log
// files share: the completion of a layer row from the soil-name dictionary,
// the split of the stored coordinates, and the comma lists of values.

#include <array>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "logstore/recordtable.h"

// What the soil-name dictionary makes of a layer name: the pattern number, its
// class digit and the symbol.
struct LayerComposition {
    long pattern = 0;
    int classDigit = 0;
    std::string symbol;
};

// Composes a layer name (and its stored pattern text, possibly empty) with the
// dictionary's stored-pattern set.
using LayerNameComposer =
    std::function<LayerComposition(const std::string& name, const std::string& patternText)>;

// After a LayerTable row is read: when its name (field 2) is given, field 5
// becomes "%ld.%d" of the composed pattern and class digit unless it already
// starts numerically, and an empty symbol (field 8) becomes the composed one.
// Without a composer the row stays as read.
void CompleteLayerRow(RecordTable& layers, int row, const LayerNameComposer& composer);

// Title items 14 and 15 hold latitude and longitude as "degrees,minutes,seconds";
// items 51..53 and 54..56 receive their parts.
void SplitCoordinateItems(std::array<std::string, 121>& titleItems);

// The fields of a comma-separated line, numbered as GetCsvField numbers them
// (field n is element n - 1), so that a reader splits a line once instead of
// once per field.
std::vector<std::string> SplitCsvFields(std::string_view line);

// Field n (from 1) of split fields; empty when the line has fewer.
const std::string& CsvFieldOf(const std::vector<std::string>& fields, int n);

// CSV fields from `first` on while they start numerically, at most `most` of
// them, each followed by "," (the stored form of the Lugeon and logging lists).
// `beyond`, when given, gets how many more would have followed: the values
// the list leaves out.
std::string NumericFieldList(const std::vector<std::string>& fields, int first, int most,
                             int* beyond = nullptr);
std::string NumericFieldList(std::string_view line, int first, int most, int* beyond = nullptr);
