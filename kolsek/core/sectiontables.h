#pragma once
// The data of the open section: the boring table, the log tables that hold one
// parsed log at a time, the sketch tables and the values that the drawing, the
// editors and the commands share. All of it lives in one SectionState object
// that the program owns and hands to whoever needs it.

#include <array>
#include <cmath>
#include <memory>
#include <optional>
#include <string>

#include <filesystem>

#include "kolsek/core/sectionsettings.h"
#include "kolsek/core/sectionsetup.h"
#include "logstore/fontslots.h"
#include "logstore/geonamedictionary.h"
#include "logstore/patterncolors.h"
#include "logstore/recordtable.h"

// An x or y below this is an empty coordinate.
inline constexpr double kEmptyCoordinateLimit = -9999.0;
// What an empty note or point stores.
inline constexpr double kEmptyCoordinate = -9999.9;

// How far a section reaches: 10,000 km, in the x units of the notes and
// points (tenths of a metre along) and in metres of elevation. A note or
// sketch point beyond it, or at no finite place, is a slip that no page
// could carry: it is told when the file opens and left out of the drawing
// and the print.
inline constexpr double kFarthestX = 1e8;
inline constexpr double kFarthestY = 1e7;
inline bool WithinSectionReach(double x, double y) {
    return std::fabs(x) <= kFarthestX && std::fabs(y) <= kFarthestY;
}

// The borings of the section: rows 0..26, fields 1..53. Row 0 is the start
// dummy, rows 1..25 the borings, a trailing dummy follows the last boring.
// Field 2 holds the log file's path; field 9 its kind.
inline constexpr int kBoringFieldCount = 53;
inline constexpr int kMaxBorings = 25;
inline constexpr int kBoringLastRow = kMaxBorings + 1;

class BoringTable : public RecordTable {
public:
    BoringTable() : RecordTable('Z', kMaxBorings, kBoringFieldCount) {}
    // Empties fields 1..53 of every row.
    void ClearAll() { Clear(); }
    // True when the row names a log file (field 2 not empty).
    bool HasLog(int row) const { return !At(row, 2).empty(); }
};

// One parsed log at a time: the sections of the editor's log file that the
// section drawing uses, each with the rows and fields it keeps.
struct SectionLogTables {
    RecordTable Layers{'A', 250, 14, 11};       // fields 12..14 derived
    RecordTable NValues{'C', 250, 6};
    RecordTable Samples{'E', 100, 6};
    RecordTable Insitu{'G', 100, 8};
    RecordTable CoreRecovery{'O', 1, 4};        // the first core recovery row only
    RecordTable Lugeon{'P', 50, 10};
    RecordTable Properties{'S', 250, 9};
    RecordTable Fractures{'V', 50, 4};
    RecordTable WaterLevels{'W', 50, 4};
    RecordTable MiniRam{'c', 150, 4};
    RecordTable CoreRqd{'o', 250, 4};

    // Empties every table (layers: the stored fields 1..11 only, as the
    // derived fields are rebuilt whenever a layer is read).
    void Clear();
    // The table of a section letter, or nullptr.
    RecordTable* ForSection(char letter);
    // The ten tables a section's copy of a log holds, in the order it holds
    // them (the water levels are not copied).
    std::array<const RecordTable*, 10> CopiedTables() const;
    std::array<RecordTable*, 10> CopiedTables();
};

struct TitleNote {
    double x = kEmptyCoordinate;  // ten times the distance in m
    double y = kEmptyCoordinate;  // negated elevation in m
    std::string text;
    std::string fontNo;  // "1" or "2"
    bool IsEmpty() const { return x < kEmptyCoordinateLimit || y < kEmptyCoordinateLimit; }
    bool operator==(const TitleNote&) const = default;
};
inline constexpr int kTitleNoteCount = 50;

struct SketchPoint {
    double x = kEmptyCoordinate;
    double y = kEmptyCoordinate;
    bool IsEmpty() const { return x < kEmptyCoordinateLimit; }
    bool operator==(const SketchPoint&) const = default;
};
inline constexpr int kSketchPointCount = 200;

// 20 sketch layers of 5 fields: No., colour "0x......", hatch code, line
// setting, outline ("3,4,12," : each point number followed by a comma).
inline constexpr int kSketchLayerCount = 20;
class SketchLayerTable : public RecordTable {
public:
    SketchLayerTable() : RecordTable('L', kSketchLayerCount, 5) {}
};

// The work files of one open section, in the section's work folder.
struct SectionWorkFiles {
    std::filesystem::path Main;        // Tmp1.tmp
    std::filesystem::path Settings;    // Tmp0.tmp
    std::filesystem::path TitleNotes;  // TmpP.tmp
    std::filesystem::path Sketch;      // SmpP.tmp
    static SectionWorkFiles In(const std::filesystem::path& folder);
};

// The whole text that a work file should hold but could not be given: its
// last write failed (a full disk, say) and left the older file in place. The
// user was told; the section goes on from this text, which everything that
// reads the work file back (Save, an editor's Cancel, a view update) takes
// instead of the older file. A write that succeeds, New and Open drop it.
struct UnwrittenWorkTexts {
    std::optional<std::string> Main;
    std::optional<std::string> Settings;
    std::optional<std::string> TitleNotes;
    std::optional<std::string> Sketch;
};

// What the drawing keeps of the section from one drawing to the next (the
// blocks of the main work file read and imported, kolsek/core/sectionblocks.h):
// made by the first drawing after a change, dropped by Forget(). A copy of a
// state starts without it.
struct SectionFigureData;
class SectionFigureKeep {
public:
    SectionFigureKeep();
    ~SectionFigureKeep();
    SectionFigureKeep(const SectionFigureKeep&);
    SectionFigureKeep& operator=(const SectionFigureKeep&);
    // Everything kept is read and worked out again by the next drawing.
    void Forget();
    // What is kept, made empty when there is nothing.
    SectionFigureData& Data();
    // What is kept, null when there is nothing; it may stand for a main work
    // file that has changed since.
    const SectionFigureData* Kept() const { return data_.get(); }
    // How often the section was read for a drawing (for tests and checks).
    int Reads() const { return reads_; }
    void CountRead() { ++reads_; }

private:
    std::unique_ptr<SectionFigureData> data_;
    int reads_ = 0;
};

struct SectionState {
    BoringTable Borings;
    SectionLogTables Logs;
    std::array<TitleNote, kTitleNoteCount + 1> Notes;     // [1..50]
    std::array<SketchPoint, kSketchPointCount + 1> Points;  // [1..200]
    SketchLayerTable Layers;

    SectionSystemSettings System;
    SectionSettingsLine Line;
    SectionPaths Paths;
    SectionWorkFiles Work;
    UnwrittenWorkTexts Unwritten;
    std::array<FontSlot, kSectionFontSlots + 1> Fonts;  // [1..7]
    PatternColorTable PatternColors;
    GeoNameDictionary GeoNames;

    int MouseEditMode = 0;  // what a left click on the section does
    int CurrentNoteNo = 0;
    int CurrentPointNo = 1;
    // What a click in the place-note mode gives the note, and the outline
    // that clicks on points build for the layer editor.
    std::string CurrentNoteText;
    std::string CurrentNoteFont;
    std::string LayerOutlineText;
    // The question before a title note is deleted is asked once a run.
    bool NoteDeleteConfirmed = false;
    int PrintingFlag = 0;
    // The page being printed (from 1), the distance in m at its left edge
    // and the elevation in m at its top.
    int CurrentPage = 1;
    double PrintedLeft = 0.0;
    double PrintedTop = 0.0;
    // The printer's paper in mm (0 until queried).
    int SectionPaperWidthMm = 0;
    int SectionPaperHeightMm = 0;
    // While a print draws with the page spans lowered to its paper (Line),
    // the depth per page of the section itself: the rows of the logs'
    // copies on no page and the depths as drawn go by it, as the open and
    // the screen told and drew them (RuledDepthPerPage). 0 outside a print.
    int SectionDepthPerPage = 0;
    // Highest ground elevation and largest depth below elevation 0 of the
    // borings of the last drawing; both near 0 mean the automatic ruler
    // set-up is due.
    double SectionMaxElevation = 0.0;
    double SectionMaxBottom = 0.0;
    // Set by every change of the section; cleared by New, Open and Save.
    bool Modified = false;
    // What the drawing keeps between drawings; whatever changes the main work
    // file or the soil names forgets it.
    SectionFigureKeep Figure;

    bool RulerSetupDue() const;
    // Empties the boring table and the sketch layers (New and Open).
    void ClearSectionData();
};

// The depth per page that rules which rows of the logs' copies stand on no
// page and how deep a boring is drawn: the section's own, also while a print
// lowers the page spans to its paper, so that every print leaves out and
// draws what the open told, on any paper.
int RuledDepthPerPage(const SectionState& state);

// The index of the last used row of the boring table: the last row whose
// field 1 begins with a number, counting from row 0; -1 when none.
int LastBoringRow(const BoringTable& borings);
