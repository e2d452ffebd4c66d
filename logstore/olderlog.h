#pragma once
// Reader of the four older log kinds: the older rock log (480), landslide log
// (490), soil log (500) and harbour log (600). They share the line syntax of
// the current log file (marker lines "$$<letter>_", one comma-separated row a
// line) but use other section letters and older field layouts. The reader
// copies what it finds into the record tables; NormalizeAfterLoad then moves
// the older layouts into the current ones.

#include <string>
#include <string_view>
#include <vector>

#include "logstore/logtables.h"
#include "logstore/sectionlines.h"  // LayerNameComposer

// True for 480, 490, 500 and 600.
bool IsOlderLogKind(int fileKind);

// Parses one file line by line. The section, row and field counters live here,
// apart from any other reader's, and every marker line resets them.
class OlderLogReader {
public:
    // Writes into `tables`, which must outlive the reader. Without a composer
    // the stored pattern and symbol of a layer are left as read.
    explicit OlderLogReader(LogTables& tables, LayerNameComposer composeLayerName = {});

    // One line without its line end. A line that starts with "$$" opens the
    // section named by its third byte and is never data; lines before the first
    // marker line and lines of letters the older kinds do not use are ignored,
    // as are rows beyond a table's bound.
    void ReadLine(std::string_view line);

    // The rows beyond a table's bound and the values beyond a list's, which
    // the tables cannot hold.
    const LeftOutRows& LeftOut() const { return leftOut_; }

private:
    void ReadRow(RecordTable& table, std::string_view line, int fieldCount);
    void ReadLayerRow(std::string_view line);
    void ReadTitleItem(std::string_view line);
    void ReadObservationLine(std::string_view line);
    void ReadFreeNoteLine(std::string_view line);
    void ReadLugeonRow(std::string_view line);
    void ReadLoggingDataLine(std::string_view line);
    void ReadLoggingResultLine(std::string_view line);

    LogTables& tables_;
    LayerNameComposer composeLayerName_;
    char section_ = '\0';  // '\0' until the first marker line
    int row_ = 1;
    int field_ = 1;
    bool freeNoteHeaderRead_ = false;
    LeftOutRows leftOut_;
};

// Reads the lines of an older log file (whole lines without their line ends,
// from the key line on; a blank line before it changes nothing) into
// `staging`, which the caller has cleared. False, with `staging` untouched,
// for a kind that is not an older log kind. Reading itself never fails: the
// older formats have no invalid line. `leftOut`, when given, gets the rows
// and values the tables could not hold.
bool ReadOlderLog(int fileKind, const std::vector<std::string>& lines, LogTables& staging,
                  const LayerNameComposer& composeLayerName = {}, LeftOutRows* leftOut = nullptr);
