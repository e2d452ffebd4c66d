#pragma once
// Reader of the foreign block log ("RVM" in its first line), which the editor
// imports and never writes.
//
// After the key line come 20 header lines, then five blocks in a fixed order
// (layers with their note lines, N values, samples, geological ages, drilling
// dates), each closed by a record whose integer value is -1, then coded
// records (water levels, in-situ tests, laboratory tests, mesh code) to the
// end of the file. Records are blank-separated fields (foreignfields.h).

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "logstore/logtables.h"
#include "logstore/sectionlines.h"  // LayerNameComposer

// Header line (1..20) -> title item that receives it, 0 for the lines that are
// only read when the header is complete (or appended to another item).
const std::array<int, 21>& BlockFormatTitleMap();

// Parses one file line by line; the block, row and note counters belong to
// this reader and so to one load.
class BlockFormatImport {
public:
    // Writes into `tables` (cleared by the caller), which must outlive the
    // reader. Without a composer layer patterns and symbols stay empty.
    explicit BlockFormatImport(LogTables& tables, LayerNameComposer composeLayerName = {});

    // One line without its line end. The first line that holds the key starts
    // the import; a later line holding it is data like any other.
    void ImportBlockFormatLine(std::string_view line);

    // True once the drilling block was closed by its end record, which also
    // completes the observation rows and the total depth. A file without it
    // was cut short.
    bool ReachedEnd() const { return endDone_; }

    // The rows beyond a table's bound, which the tables cannot hold.
    const LeftOutRows& LeftOut() const { return leftOut_; }

private:
    enum class Block { None, Header, Layers, NValues, Samples, Ages, Drilling, Coded };

    void ReadHeaderLine(std::string_view line);
    void CompleteHeader();
    void ReadLayerLine(std::string_view line);
    void ReadLayerRecord(std::string_view line);
    void ReadNoteLine(std::string_view line);
    void ReadNValue(std::string_view line);
    void ReadSample(std::string_view line);
    void ReadAge(std::string_view line);
    void ReadDrilling(std::string_view line);
    void ReadCodedRecord(std::string_view line);
    void EndProcessing();
    // True when `row` lies within `table`; otherwise the row is counted as
    // left out.
    bool Fits(const RecordTable& table, int row);
    // Closes the current block on its end record and moves to `next`.
    void NextBlock(Block next);

    LogTables& tables_;
    LayerNameComposer composeLayerName_;
    Block block_ = Block::None;
    int row_ = 1;
    int noteState_ = 1;  // 1: a layer record is expected; 2 and on: note lines counted
    int noteRow_ = 1;    // the ObservationTable row that note lines go to
    bool endDone_ = false;
    int lastCode_ = 0;
    LeftOutRows leftOut_;
};

// Reads the lines of a block log (from the key line on) into `staging`, which
// the caller has cleared. False when the file ends before the end record of
// its drilling block. `leftOut`, when given, gets the rows the tables could
// not hold.
bool ImportBlockLog(const std::vector<std::string>& lines, LogTables& staging,
                    const LayerNameComposer& composeLayerName = {}, LeftOutRows* leftOut = nullptr);
