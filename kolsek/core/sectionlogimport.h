#pragma once
// Logs into the section: the line parsers that fill the section's log tables
// (from the embedded copies and from sounding files), the reading of a log
// file of any kind the editor reads, the preparation of layer names for
// drawing, and the embedded copy written after each boring's fields.

#include <filesystem>
#include <string>
#include <string_view>

#include "kolsek/core/sectiontables.h"
#include "logstore/logtables.h"  // LeftOutRows

class MessageSink;

// Feeds lines of one log or embedded copy after another into the section's
// log tables. Each parser keeps its section letter, row and field between
// lines; a marker line ("$$" and a section letter) restarts them, and a line
// holding "$A" (every layer marker) empties all log tables first.
class SectionLogImporter {
public:
    explicit SectionLogImporter(SectionState& state) : state_(state) {}

    // One line for the parser of `kind`: 510 (the editor's format, also every
    // embedded copy), 300 and 302 (Swedish soundings), 27 (simple dynamic
    // cone). `boringRow` is the boring table row that the block fields of a
    // main work file go to, -1 when a log file is read.
    void ImportLogLine(int kind, std::string_view line, int boringRow);

    // The rows of the log being read (since the last line holding "$A") that
    // a table could not take, being full.
    const LeftOutRows& LeftOut() const { return leftOut_; }

private:
    struct ParserState {
        char letter = 0;
        int row = 1;
        int field = 1;
        int layerRow = 1;
    };
    // True when the line was a marker (and was consumed).
    static bool TakeMarker(std::string_view line, ParserState& p);
    void ParseEditorLine(std::string_view line, int boringRow);
    void ParseSwedishLine(std::string_view line, int boringRow, bool variantJ);
    void ParseConeLine(std::string_view line, int boringRow);
    void TakeBlockField(std::string_view line, int boringRow, ParserState& p, int lastField);

    SectionState& state_;
    LeftOutRows leftOut_;
    ParserState editor_;
    ParserState swedish_;
    ParserState cone_;
};

// Fills a layer row's pattern (field 5, when it is no number) and display
// text (field 8, when empty) from its geology name through the soil names.
void CompleteSectionLayer(RecordTable& layers, int row, const GeoNameDictionary& names);

// Reads the log file of a boring into the state's log tables (emptied
// first). Sounding files (kinds 300, 302, 27) go through their parsers; every
// other kind through the editor's load path, after which `kind` becomes 510,
// as the tables now hold the log in the current layout. False, with message
// 4010 and the path, when the file cannot be read as a log. Rows of the file
// that a table the section draws from could not take, the editor's or the
// section's own being full, are told (61302, "( the file )" and a line for
// each such table, LeftOutRowLine), as are the load path's rows out of depth
// order (61303) and depths no boring reaches (61304).
bool ReadLogIntoSection(const std::filesystem::path& path, int& kind, SectionState& state,
                        MessageSink& sink);

// Splits alternation names ("砂・粘土互層") into the two names with their
// connector and closing text and sets the composition codes the column
// painter reads.
void PrepareSectionLayerNames(SectionLogTables& logs);

// The embedded copy of the log tables: ten sections, each its marker and one
// line per present row, fields joined by commas (a field holding a comma in
// double quotes), every line ending in CR LF.
std::string EmbeddedLogText(const SectionLogTables& logs);
