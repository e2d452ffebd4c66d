#pragma once
// The kinds of log file a section can show, stored in field 9 of a boring.

#include <string_view>

enum LogKindCode : int {
    kLogKindUnknown = 0,
    kLogKindCone = 27,        // simple dynamic cone penetration
    kLogKindSwedishJ = 300,   // Swedish weight sounding, soil in fields 9 and 10
    kLogKindSwedishC = 302,   // Swedish weight sounding, soil in fields 7 and 8
    kLogKindOldRock = 480,
    kLogKindOld490 = 490,
    kLogKindOldGuideline = 500,
    kLogKindCurrent = 510,    // the editor's log file
};

// The kind named by a file's first line: for a line of 4 to 127 bytes the
// keys are looked for in the order 510, 500, 490, 480, 300, 302, 27; else 0.
int LogKindFromHeader(std::string_view firstLine);

// The kind of a path's last three characters, without regard to case: kvw
// 510, jdw 500, bdw 490, gdw 480, sdw 300, anything else 0; a path shorter
// than 3 bytes gives -1.
int LogKindFromExtension(std::string_view path);
