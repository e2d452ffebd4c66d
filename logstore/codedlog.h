#pragma once
// Reader of the foreign coded log ("LXM" in its first line), which the editor
// imports and never writes.
//
// Every line after the key line is a record: a numeric code in its first five
// characters, then blank-separated values (foreignfields.h). The code selects
// the table: header items 1000..1018, layers and rock data 2000..2002,
// core, water, tests, samples and ages 3000..3070, N values and Lugeon tests
// 4000..4011, drilling and hole wall 5000..5060; 6000 and above are ignored.
// Records of one table stand together; a record whose code opens no table is
// read as a record of the table it follows.

#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "logstore/foreignfields.h"  // BlankFields
#include "logstore/logtables.h"
#include "logstore/sectionlines.h"  // LayerNameComposer

// Parses one file line by line; the block and its counters belong to this
// reader and so to one load.
class CodedFormatImport {
public:
    // Writes into `tables` (cleared by the caller), which must outlive the
    // reader. Without a composer layer patterns and symbols stay empty.
    explicit CodedFormatImport(LogTables& tables, LayerNameComposer composeLayerName = {});

    // One line without its line end. The first line that holds the key starts
    // the import; a later line holding it is data like any other.
    void ImportCodedFormatLine(std::string_view line);

    // The rows beyond a table's bound and the values beyond a list's, which
    // the tables cannot hold.
    const LeftOutRows& LeftOut() const { return leftOut_; }

private:
    void EnterBlock(int code);
    void ReadRecord(int code, const BlankFields& values);
    void ReadHeader(int code, const BlankFields& values);
    void ReadLayer(const BlankFields& values);
    void ReadRockProperty(const BlankFields& values);
    void ReadObservationNote(const BlankFields& values);
    void ReadTestRecord(const BlankFields& values);
    void ReadRockClass(const BlankFields& values);
    void ReadPqData(const BlankFields& values);
    void ReadDrilling(const BlankFields& values);
    void ReadDrillingSpeed(const BlankFields& values);
    void ReadCoreTube(const BlankFields& values);
    void ReadByDepth(const BlankFields& values);
    void ReadDailyWaterLevel(const BlankFields& values);
    void EndOfLine();

    // The numbers of the depths (field 1) the reader has written into a
    // table, so that the searches by depth read each depth once, and of the
    // rows it left out beyond the table's bound.
    class DepthColumn {
    public:
        explicit DepthColumn(int rowBound);
        void Set(int row, const std::string& depth);
        bool Numeric(int row) const { return numeric_[static_cast<size_t>(row)]; }
        double Value(int row) const { return value_[static_cast<size_t>(row)]; }
        void LeaveOut(const std::string& depth);
        // Whether a row left out lies within 0.001 m of `depth`.
        bool LeftOut(double depth) const;
        void ForgetLeftOut() { beyond_.clear(); }

    private:
        std::vector<bool> numeric_;
        std::vector<double> value_;
        std::set<double> beyond_;
    };
    // Writes field 1 of `row` and keeps its number.
    static void SetDepth(RecordTable& table, DepthColumn& depths, int row, const std::string& depth);
    // Counts a row of `table` at `depth` that finds no room. A record that
    // goes into the row of its depth (`byDepth`) goes into a row left out
    // before when there is one: that row was counted already.
    void LeaveOut(const RecordTable& table, DepthColumn& depths, const std::string& depth,
                  bool byDepth);
    // The first of rows 1..count whose depth differs from `depth` by less than 0.001 m, or 0.
    static int FindDepth(const DepthColumn& depths, int count, double depth);

    LogTables& tables_;
    LayerNameComposer composeLayerName_;
    DepthColumn layerDepths_;
    DepthColumn propertyDepths_;
    DepthColumn drillingDepths_;
    DepthColumn holeWallDepths_;
    int block_ = 0;  // 0 none, 1000 header, -1 ignored, else the code that opened the block
    int row_ = 1;
    int propertyCount_ = 0;
    int noteLineCount_ = 0;
    int pqLineCount_ = 0;
    int fractureCount_ = 0;
    int holeWallCount_ = 0;  // HoleWallTable rows in use
    int drillingCount_ = 0;  // DrillingTable rows in use
    bool depthsDone_ = false;
    bool observationsDone_ = false;
    LeftOutRows leftOut_;
    // The note records that each property row left out announced (value 10),
    // which part the note records beyond the table into their rows.
    std::vector<int> leftOutNoteLines_;
};

// Reads the lines of a coded log (from the key line on) into `staging`, which
// the caller has cleared. Reading itself never fails. `leftOut`, when given,
// gets the rows and values the tables could not hold.
void ImportCodedLog(const std::vector<std::string>& lines, LogTables& staging,
                    const LayerNameComposer& composeLayerName = {}, LeftOutRows* leftOut = nullptr);
