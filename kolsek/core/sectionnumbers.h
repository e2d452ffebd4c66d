#pragma once
// The numbers of an opened section file that hold no number the drawing can
// place: "nan", "inf", "1e999" and the like, which the C library reads as
// values that are not finite, and values beyond reason: depths, levels and
// elevations that no boring has (IsAbsurdDepth, logstore/recorddepths.h),
// distances no section line runs to, blow counts the editor never writes and
// layer codes no whole number holds. Such a value is drawn as if it were 0,
// or ends the table or outline it stands in, or is left out of the figure, so
// the user is told where it is.

#include <functional>
#include <string>
#include <string_view>

#include "kolsek/core/sectiontables.h"

struct SectionWorkTexts;

// The places of such values in the section's work texts, one line each,
// "PLACE 「text」", a place of a boring block named as the other messages
// name it ("柱状図 1 行目 「B-1」 項目 8", "柱状図 1 行目 「B-1」 Ｎ値 9 行目
// 項目 2": the boring's row and No., its log's table by name, the row and the
// field): the number fields of the boring blocks (distance, water
// level, elevation, depth, kind, the frame and mark codes and the numbers of
// the graph details; the distance, the water level, the elevation and the
// depth are held to reason; a distance, and a boring's elevation and depth,
// that hold no number at all, an empty field or a word, are told too), the
// depths of each row of the logs the blocks
// embed (field 1, and field 2 of the sections whose rows span an interval: E,
// G, P and V), their N texts and blow counts (fields 2 to 5 of C, field 2 of
// c; the Swedish soundings' loads and half turns in C only to being finite)
// and their layers' pattern, flags and composition code (fields 5, 7 and 9
// of A), the title notes' and sketch points' coordinates (held to the
// section's reach, kFarthestX and kFarthestY; a placed point's, and a
// note's with a text, that hold no number; a note's with a text not above
// the -9999 that marks no place, and its font No. when it is neither 1 nor
// 2: the drawing leaves such a note out) and the sketch layers' numbers
// and outlines. At most kListedNumbers places are named, then
// how many more there are. Empty when there is none.
std::string NumbersNotDrawable(const SectionWorkTexts& texts);

inline constexpr int kListedNumbers = 10;

// A distance along the section (m) beyond reason: the placement dialog puts
// borings from 0 to 30 km along, and one more than 20 km (the depth rule)
// beyond either end, or no finite number, is a slip. A 30 km section is real.
bool IsAbsurdDistance(double metres);

// An N text or the blow count of one 10 cm step ("50/17", "30/7", "12")
// beyond reason: the count before "/" outside the -9 to 999 blows the editor
// composes, or the penetration after "/" beyond what a whole number holds, or
// either part no finite number. A text that begins with no number at all (a
// word) is no value and passes.
bool IsBlowTextBeyondReason(std::string_view text);

// A layer's pattern number, flags or composition code beyond reason: no
// finite number, or one beyond what a whole number holds (read as one, it
// would be read as another code without a word).
bool IsLayerCodeBeyondReason(std::string_view text);

// Whether row `row` of the boring table takes a place in the figure: its
// distance a number within reason (not a word, "nan" or an empty field), and
// for a boring with a log its elevation and depth within reason. A row
// that does not is told when the file opens and left out of the drawing, the
// rulers' places and the print, which are those of the other rows.
bool BoringRowPlaced(const BoringTable& borings, int row);

// A boring's log copy as its drawing reads it, without the values told as
// beyond reason: a row whose depth (or the bottom of its interval) no boring
// reaches is taken out (the rows after it move up); an N text, blow count or
// Nd value beyond reason and a layer code beyond reason are emptied, as if
// never typed. `logKind` is the boring's LogKindCode (a Swedish sounding's
// loads and half turns are held only to being finite).
void LeaveOutValuesBeyondReason(SectionLogTables& logs, int logKind);

// The present rows of `table` for which `leaveOut` holds taken out; the rows
// after each move up and the last ones are emptied.
void TakeOutRows(RecordTable& table, const std::function<bool(int row)>& leaveOut);
