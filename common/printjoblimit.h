#pragma once
// The most pages one print job of any of the programs prints: a figure whose
// numbers run to millions of metres would otherwise print for days.

inline constexpr int kMaxPrintJobPages = 1000;

// The last page that a job of pages `first` to `last` prints: at most
// kMaxPrintJobPages pages from `first`.
inline int CapPrintJobLast(int first, int last) {
    if (last < first) return last;
    const long long capped = static_cast<long long>(first) + kMaxPrintJobPages - 1;
    return capped < last ? static_cast<int>(capped) : last;
}
