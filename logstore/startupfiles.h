#pragma once
// The two files that give a new log its defaults: SyForm.ndx (the title-block
// layout) and SyInit.kvs (the initial log style). The view reads them when a
// log lacks title-layout items or display items.

#include <filesystem>

struct LogTables;
class MessageSink;

// Reads SyForm.ndx: line 1 is skipped, lines 2 to 16 go to title items 88,
// 89, 90, 91, 93, 94, 95, 96, 81, 82, 83, 84, 85, 87 and 86; items whose
// lines are missing keep their texts. A missing file shows message 32790 with
// its path and changes nothing; false then.
bool ReadFormDefaults(const std::filesystem::path& path, LogTables& tables, MessageSink& sink);

// The initial style was read but cannot be used: it is empty, holds no
// display item or lacks the end line "$$_" every style is written with (it
// was cut short). %1 is the file.
inline constexpr int kMessageInitialStyleDamaged = 61306;

// Reads the style sections of SyInit.kvs into the display items and legend
// notes: "$$X_" lines fill DisplayItemTable rows 1..50 (21 fields each),
// "$$t_" lines LegendNoteTable rows 1..12 (10 fields each), and each "$$z_"
// line one header field of row 0 (fields 1..21). Lines beyond those limits,
// and lines of any other section, are ignored. A file saved as UTF-8 is read
// converted (TakeDocumentText, which tells it).
//
// Every log the view gives no style of its own (a new log, an exchange file,
// a foreign or older log) is drawn in this style, so a damaged one is not
// used: one that is empty, holds no display item or does not end in its end
// line "$$_" (kMessageInitialStyleDamaged), and one that TakeDocumentText
// refuses (cut inside a character, saved as UTF-8 with a character CP932
// lacks, a line too long), leave the tables as they were.
//
// The section letter lasts from one Read to the next, as the program keeps it
// for its whole run: a file whose first lines stand before any marker line
// continues the section in which the previous file ended. The row and field
// counters start at 0 on each Read.
class InitialStyleReader {
public:
    // A missing file shows message 32790 with its path and changes nothing;
    // false then, as for a damaged file (told as above).
    bool Read(const std::filesystem::path& path, LogTables& tables, MessageSink& sink);

    char Section() const { return section_; }

private:
    char section_ = 0;
};
