#pragma once
// The class changes of relative density (sandy layers) and consistency
// (clayey layers) that the sheet derives from the standard penetration tests
// before it draws the columns 1021, 1022, 2021 and 2022: per class change the
// depth where its label stands and the class. Rebuilt on every drawing.

#include <vector>

// At most this many class changes per list are kept; later ones are dropped.
inline constexpr int kMaxDensityClassEntries = 200;

struct DensityClassEntry {
    double depth = 0;  // label depth, m
    int index = 0;     // class 0..5
};

struct DensityClassLists {
    std::vector<DensityClassEntry> Sand;  // relative density
    std::vector<DensityClassEntry> Clay;  // consistency
};
