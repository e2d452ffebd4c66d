#pragma once
// The numbers of an opened section file that hold no number the drawing can
// place: "nan", "inf", "1e999" and the like, which the C library reads as
// values that are not finite, and depths that no boring reaches
// (IsAbsurdDepth, logstore/recorddepths.h), which stand off every page. Such
// a value is drawn as if it were 0, or ends the table or outline it stands
// in, or is drawn nowhere, so the user is told where it is.

#include <string>

struct SectionWorkTexts;

// The places of such values in the section's work texts, one line each,
// "PLACE 「text」": the number fields of the boring blocks (distance, water
// level, elevation, depth, kind, the frame and mark codes and the numbers of
// the graph details; the water level and the depth are held to the depth
// rule), the depths of each row of the logs the blocks embed (field 1, and
// field 2 of the sections whose rows span an interval: E, G, P and V), the
// title notes' and sketch points' coordinates and the sketch
// layers' numbers and outlines. At most kListedNumbers places are named, then
// how many more there are. Empty when there is none.
std::string NumbersNotDrawable(const SectionWorkTexts& texts);

inline constexpr int kListedNumbers = 10;
