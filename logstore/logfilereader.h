#pragma once
// The reader of the log file (*.kvw): one line at a time into the tables.
//
// The reader fills the tables it is given; the load path hands it a staging
// copy that replaces the open log only when the whole file was read, so a file
// cut short never half-replaces a log. Lines come whole from the shared line
// reader, whatever their length, without their line ends.

#include <string_view>

#include "logstore/stylenumbers.h"
#include "logstore/logtables.h"
#include "logstore/sectionlines.h"

class GeoNameDictionary;

class LogFileReader {
public:
    // Writes into `tables`; both must outlive the reader. `dictionary` (its
    // stored-pattern set) completes a layer row whose field 5 is not numeric
    // or whose symbol (field 8) is empty.
    LogFileReader(LogTables& tables, const GeoNameDictionary& dictionary);

    // A line that starts with "$$" opens the section of its third character;
    // any other line is data for the current section. A marker is recognised
    // only at the start of a line, so "$$" inside a value is data.
    void ReadLine(std::string_view line);

    // True once the header line of the free-note section, which the writer
    // always puts last, has been read: a file without it was cut short.
    bool ReachedEnd() const { return freeNoteHeaderRead_; }

    // The rows beyond a table's bound and the values beyond a list's, which
    // the tables cannot hold.
    const LeftOutRows& LeftOut() const { return leftOut_; }

    // The style's numbers beyond what the sheet can use, by the number of
    // the line among those given to ReadLine (the first is 1).
    const StyleNumberCheck& HeldNumbers() const { return heldNumbers_; }

private:
    void ReadRowLine(std::string_view line);
    void ReadTitleItem(std::string_view line);
    void ReadObservationLine(std::string_view line);
    // Fields 1..fixedFields, then the next field as the list of the fields
    // that follow while they start with a number (at most ValuesHeld(list),
    // the values beyond it counted as `list`'s), each followed by ",".
    void ReadRowWithList(RecordTable& table, std::string_view line, int fixedFields,
                         ValueList list);
    void ReadFreeNoteLine(std::string_view line);

    LogTables& tables_;
    LayerNameComposer composeLayerName_;
    char section_ = 0;
    int row_ = 1;
    int field_ = 1;
    bool freeNoteHeaderRead_ = false;
    LeftOutRows leftOut_;
    int linesRead_ = 0;
    StyleNumberCheck heldNumbers_;
};
