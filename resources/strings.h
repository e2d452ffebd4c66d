#pragma once
// The string table of the suite: every message and string text by its id, in
// CP932, exactly as the programs show them. Ids below 61000 are the programs'
// own; ids from 61000 on are messages added for faults that the suite reports
// where it once failed silently (61714 to 61718 excepted: those are the
// framework's standard range messages, shared by all three programs).
//
// The three programs keep separate string tables, and some ids mean different
// texts in each (4010 is a DTD warning in Kolv, "file not found" in Kolsek and a
// label-pitch error in Kolmark), so every lookup names its program. Calls
// without a program are Kolv's.

#include <string>
#include <string_view>

enum class Program { Kolv, Kolsek, Kolmark };

// The text of `id` in `program`'s table, or an empty view for an unknown id.
std::string_view StringText(int id, Program program = Program::Kolv);

// The text with "%1" replaced by `argument` (CP932). An unknown id gives the id
// in decimal, so that nothing is ever shown blank.
std::string FormatMessage(int id, std::string_view argument = std::string_view(),
                          Program program = Program::Kolv);

// The same for texts with two arguments, "%1" and "%2".
std::string FormatMessage(int id, std::string_view first, std::string_view second,
                          Program program = Program::Kolv);
