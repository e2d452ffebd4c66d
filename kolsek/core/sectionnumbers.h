#pragma once
// The numbers of an opened section file that hold no number the drawing can
// place: "nan", "inf", "1e999" and the like, which the C library reads as
// values that are not finite. Such a value is drawn as if it were 0, or ends
// the table or outline it stands in, so the user is told where it is.

#include <string>

struct SectionWorkTexts;

// The places of such values in the section's work texts, one line each,
// "PLACE 「text」": the number fields of the boring blocks (distance, water
// level, elevation, depth, kind, the frame and mark codes and the numbers of
// the graph details), the first field (the depth) of each row of the logs the
// blocks embed, the title notes' and sketch points' coordinates and the sketch
// layers' numbers and outlines. At most kListedNumbers places are named, then
// how many more there are. Empty when there is none.
std::string NumbersNotDrawable(const SectionWorkTexts& texts);

inline constexpr int kListedNumbers = 10;
