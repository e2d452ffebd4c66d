#pragma once
// The section as its main work file holds it, read and imported once per
// change of the section instead of for every page and every paint: the
// boring row each block gives and, for a boring with a log, its log tables
// as the drawing reads them (alternation names split, layer patterns
// derived). Beside them, worked out again only when what they stand on
// changed: the places of the rulers, where each boring's drawing reaches
// on a device of one resolution, so that a page draws only the borings it
// shows, and where the sketch and the title notes reach, which the print's
// pages take in as they take the borings.

#include <array>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "common/filestamp.h"
#include "kolsek/core/sectionfigure.h"
#include "kolsek/core/sectionlogorder.h"
#include "kolsek/core/sectiontables.h"
#include "logstore/logtables.h"  // LeftOutRows

// One block of the main work file.
struct SectionBlock {
    // Fields [1..53] of the boring row as the block leaves it ([0] unused).
    std::array<std::string, kBoringFieldCount + 1> fields;
    // A boring's log tables as it is drawn from them (PrepareCopyForDrawing);
    // null for a ruler.
    std::unique_ptr<SectionLogTables> logs;
    // How deep a boring is drawn (DrawnBoringDepth).
    DrawnDepth depth;
};

// What the drawing of a boring depends on besides its block: the settings,
// the fonts, the settings line and the resolution of the device.
struct SectionDrawingInputs {
    SectionSystemSettings system;
    std::array<FontSlot, kSectionFontSlots + 1> fonts;
    SectionSettingsLine line;
    int dpiX = 0;
    int dpiY = 0;
    bool operator==(const SectionDrawingInputs&) const = default;
};

// What the sketch's drawing (its layers and the title notes) depends on: the
// notes, points and layers, the settings, the fonts and the two scales.
struct SketchDrawingInputs {
    std::array<TitleNote, kTitleNoteCount + 1> notes;
    std::array<SketchPoint, kSketchPointCount + 1> points;
    unsigned long long layersRevision = 0;
    SectionSystemSettings system;
    std::array<FontSlot, kSectionFontSlots + 1> fonts;
    int distanceScale = 0;
    int depthScale = 0;
    bool operator==(const SketchDrawingInputs&) const = default;
};

struct SectionFigureData {
    // What the blocks were read from: the main work file with its stamp, or
    // the text kept in its place after a write that failed.
    bool made = false;
    std::filesystem::path mainPath;
    FileStamp stamp;
    std::optional<std::string> keptText;
    // The depth per page the copies were made ready with: it tells which
    // rows stand on no page and how deep a boring is drawn.
    int pageDepth = 0;
    // Whether there was a main work file (or a kept text) at all.
    bool read = false;
    // Block i stands for boring table row i.
    std::vector<SectionBlock> blocks;

    // The rulers' places for the inputs they were worked out from (the
    // device's resolution plays no part).
    std::optional<SectionDrawingInputs> rulerInputs;
    std::vector<RulerPlace> rulers;
    // Where each boring's drawing reaches (by row; empty for a ruler) on a
    // device of the inputs' resolution, as that device measures texts.
    std::optional<SectionDrawingInputs> reachInputs;
    std::vector<SectionBox> reach;
    // The same apart from any device, its texts taken half an em a byte as
    // the figure's places take them, for the inputs it was measured with
    // (the page spans and the resolution play no part): what the rulers'
    // places and the print's pages reckon with.
    std::optional<SectionDrawingInputs> drawnInputs;
    std::vector<SectionBox> drawn;
    // The same in pieces (by row): the parts of a boring's drawing that
    // stand apart from each other (a mark at a level typed far above the
    // boring, say), which the print's pages take one by one.
    std::vector<std::vector<SectionBox>> drawnPieces;
    // Where the sketch layers and the title notes reach, in the same way,
    // for the inputs they were measured with.
    std::optional<SketchDrawingInputs> sketchInputs;
    SketchReach sketch;
};

// The blocks of the section as it stands: read and imported again only when
// the main work file (or the text kept in its place) changed since, or the
// state's Figure was forgotten. The boring table's rows are those of the
// blocks afterwards, as the import leaves them.
SectionFigureData& SectionFigure(SectionState& state);

// How deep the boring of row `row` is drawn, in m: as the blocks read for
// the drawing give it (DrawnBoringDepth) while they hold that row with the
// depth the boring table holds; else the depth the table holds.
double BoringDepthAsDrawn(const SectionState& state, int row);

// The same for every row of the boring table, the blocks read for the
// drawing first when the main work file changed (SectionFigure).
std::vector<double> BoringDepthsAsDrawn(SectionState& state);

// The lines of a main work file as the drawing reads them: every line through
// the import of the editor's format into `state`'s boring table and log
// tables, a "$$Z" line closing the block before it (the first one only opens
// block 0), until "$$Z END". `closed` is given the boring table row of each
// block as it closes, while the tables hold that block, and the rows of the
// block's copy that the tables could not take.
void ImportMainBlocks(SectionState& state, const std::vector<std::string>& lines,
                      const std::function<void(int row, const LeftOutRows& leftOut)>& closed);
