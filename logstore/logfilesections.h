#pragma once
// The layout of the log file (*.kvw) shared by its writer and reader: the
// order of the sections and which table each row section holds.

#include <array>

#include "logstore/logtables.h"

// Every section marker is written, in this order, even for an empty table.
inline constexpr std::array<char, 32> kSectionOrder = {
    'z', 'X', 'Z', 'A', 'C', 'c', 'E', 'e', 'G', 'H', 'I', 'J', 'K', 'k', 'N', 'n',
    'm', 'O', 'o', 'P', 'Q', 'R', 'r', 'S', 'T', 'U', 'V', 'v', 'W', 'w', 't', 'F'};

inline constexpr int kTitleItemCount = 120;
inline constexpr int kStyleHeaderLinesWritten = 4;  // section z
inline constexpr int kStyleHeaderLinesRead = 21;
inline constexpr int kLugeonValuesRead = 80;   // P-Q values of one Lugeon row
inline constexpr int kLoggingValuesRead = 25;  // readings of one logging row
inline constexpr char kNoteEndByte = 0x07;     // the line that ends an observation note

// How many values a list keeps, as many as the log file reads back: the
// Lugeon P-Q data of a test, the readings of a logging depth and the logging
// times (title item 73). The values beyond are left out and counted.
constexpr int ValuesHeld(ValueList list) {
    switch (list) {
        case ValueList::LugeonPq:
            return kLugeonValuesRead;
        case ValueList::LoggingReadings:
        case ValueList::LoggingTimes:
            return kLoggingValuesRead;
    }
    return 0;
}

// A section whose lines are rows of one table, `fields` stored fields a line.
struct RowSection {
    char section;
    RecordTable LogTables::*table;
    int fields;
};

// The row section of `section`, or null for the sections with a layout of
// their own (z, Z, K, P, Q, r, F) and for unknown letters.
const RowSection* FindRowSection(char section);
