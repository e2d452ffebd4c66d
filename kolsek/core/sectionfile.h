#pragma once
// The section file (*.ksw) and the four work files that hold the open section.
//
// A section file is the header line, the section's settings line, one block
// per boring row ("$$Z<i>", 53 field lines, then for a boring with a log the
// embedded copy of that log), "$$Z END", the title notes ("$$Z HY"), the
// sketch points ("$$Z PO") and the sketch layers ("$$Z SO"). While a section
// is open its parts live in the work files: the main work file (header,
// settings line, blocks, "$$Z END"), the settings work file (the settings
// line), the title-note work file and the sketch work file.

#include <array>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "kolsek/core/sectiontables.h"

class MessageSink;
struct FileError;

// The first line the program writes.
extern const char* const kSectionHeaderLine;  // "$$_ZKOLVZ100"

// 73 for a header holding "$$_ZKOLV", 72 "$$_ZSQR", 71 "$$_ZGQR", 70
// "$$_ZJQR", looked for in that order in a header of 4 to 127 bytes; 0 else.
int SectionVersionFromHeader(std::string_view header);

// Fields [1..53] of one boring block ([0] unused).
using BoringRecord = std::array<std::string, kBoringFieldCount + 1>;

// The block of a version 70 or 72 section in the current layout: the frame
// arrangement, flag side and kind move to their fields and the graph defaults
// of the kind are filled. Versions 71 and 73 and blocks without a log are
// returned unchanged; any other version gives an empty record.
BoringRecord ConvertOldBoringRecord(int version, const BoringRecord& old);

// The contents of the four work files, each a whole file with CR LF line ends.
struct SectionWorkTexts {
    std::string Main;
    std::string Settings;
    std::string TitleNotes;
    std::string Sketch;
    // The file ends before its sketch ("$$Z PO", the points and the layers):
    // Sketch holds an empty one.
    bool SketchMissing = false;
    // The file ends in its points, without the layers' "$$Z SO": Sketch holds
    // the points read and no layer.
    bool LayersMissing = false;
    // The file ends with "$$Z END": TitleNotes holds 50 empty notes and Sketch
    // an empty sketch (SketchMissing too).
    bool NotesMissing = false;
};

enum class SectionReadResult { Ok, UnknownVersion, CutShort };

// Splits the lines of a section file into the work files. Lines before the
// header are carried into the main work file; each block's fields are put into
// the current layout (at most 53 kept, those a block lacks empty). The title
// notes are the lines after "$$Z END" up to "$$Z PO", their own "$$Z HY"
// skipped wherever it stands (a file without it has its notes read all the
// same); the sketch points run up to "$$Z SO" or the end of the file. Notes
// and points the file lacks are added empty, so that the work files hold 50
// notes and 200 points and a save writes them whole. A file that ends after
// its notes has an empty sketch (SketchMissing), one that ends in its points
// no layers (LayersMissing), one that ends with "$$Z END" neither notes nor
// a sketch (NotesMissing). A file whose header is missing or of an unknown
// version, or that lacks "$$Z END", is refused and `out` is left as it was.
SectionReadResult SplitSectionFile(const std::vector<std::string>& lines, SectionWorkTexts& out);

// Splits a section file as it lies on disk. Nothing counts the lines of a
// block, and a last line without its line end is read as it stands. Besides
// what SplitSectionFile refuses, a file holding a NUL byte is refused as cut
// short (CutShort), `out` then left as it was.
SectionReadResult SplitSectionBytes(std::string_view bytes, SectionWorkTexts& out);

// The bytes of the section file from the work files: the main work file with
// its header and settings line replaced by the current ones, the title notes
// from memory, then the sketch work file as it is. False (nothing built) when
// the main work file is empty or lacks "$$Z END".
bool JoinSectionFile(const std::vector<std::string>& mainLines, std::string_view settingsLine,
                     const std::array<TitleNote, kTitleNoteCount + 1>& notes,
                     const std::vector<std::string>& sketchLines, std::string& out);

// Fills the boring table from the main work file's blocks (every row emptied
// first; a block's row is the number after "$$Z").
void FillBoringTableFromMain(const std::vector<std::string>& mainLines, BoringTable& borings);

// The title-note work file: "$$Z HY" and 50 note lines.
std::string TitleNotesText(const std::array<TitleNote, kTitleNoteCount + 1>& notes);
// Reads note lines (the "$$Z HY" line skipped): every note's place and text
// are emptied first, the font No. kept.
void ParseTitleNotes(const std::vector<std::string>& lines,
                     std::array<TitleNote, kTitleNoteCount + 1>& notes);

// The sketch work file: "$$Z PO", 200 points, "$$Z SO", the present layers.
std::string SketchText(const std::array<SketchPoint, kSketchPointCount + 1>& points,
                       const SketchLayerTable& layers);
// Reads the points and layers: every point emptied and every layer's field 1
// emptied first.
void ParseSketch(const std::vector<std::string>& lines,
                 std::array<SketchPoint, kSketchPointCount + 1>& points, SketchLayerTable& layers);

// The work files are read back through `state.Unwritten`: a text whose
// write failed stands for the file.

// The main work file's lines as the section stands. False when there is
// neither a kept text nor a file.
bool ReadMainWorkLines(const SectionState& state, const SectionWorkFiles& work,
                       std::vector<std::string>& lines);
// Writes the main work file (RebuildSectionWorkFiles makes its text). When the
// write fails: message 4011 with the path, and the text is kept in
// `state.Unwritten`.
bool WriteMainWorkFile(SectionState& state, const SectionWorkFiles& work, std::string text,
                       MessageSink& sink);

// Loads the two sketch work files into the state (missing files read as empty).
void LoadSketchData(SectionState& state, const SectionWorkFiles& work);
// Reads the notes again from their work file (the title-note editor's Cancel).
void ReadTitleNotes(SectionState& state, const SectionWorkFiles& work);
// Reads the points and layers again from their work file (the sketch
// editors' Cancel): every layer is emptied whole first; the next point goes
// in at number 1.
void ReadSketchPointsLayers(SectionState& state, const SectionWorkFiles& work);
// Reads the settings line from its work file (ReadSectionSettingsLine).
void ReadSettingsWorkFile(SectionState& state, const SectionWorkFiles& work);
// Each writes one work file from the state. When the write fails: message 4011 with
// the path, and the text is kept in `state.Unwritten`.
bool WriteTitleNotes(SectionState& state, const SectionWorkFiles& work, MessageSink& sink);
bool WriteSketchPointsLayers(SectionState& state, const SectionWorkFiles& work, MessageSink& sink);
bool WriteSettingsWorkFile(SectionState& state, const SectionWorkFiles& work, MessageSink& sink);

// A settings line value that its field cannot hold (%1: "( the file )" and the
// fields with their texts): the value is not used.
inline constexpr int kMessageSettingsRefused = 62010;
// Numbers of the file that are no finite number (%1: "( the file )" and the
// places, NumbersNotDrawable): the section opens, drawn without them.
inline constexpr int kMessageNumbersNotDrawable = 62011;
// The file ends before its sketch (%1: "( the file )"): the section opens
// without sketch points and layers, which a cut file has lost.
inline constexpr int kMessageSketchMissing = 62020;
// The file ends in its sketch points (%1: "( the file )"): the section opens
// with the points read and without sketch layers, which a cut file has lost.
inline constexpr int kMessageLayersMissing = 62021;
// The file ends with its borings (%1: "( the file )"): the section opens
// without title notes and sketch, which a cut file has lost.
inline constexpr int kMessageNotesAndSketchMissing = 62022;

// Opens a section file: it is read and split in memory first (SplitSectionBytes);
// only when that succeeds are the four work files replaced (each atomically),
// the unwritten texts dropped, the boring table filled from the main work file,
// the settings line, notes and sketch read and the modified flag cleared, and
// the values the section cannot use told (kMessageSettingsRefused,
// kMessageNumbersNotDrawable), as is a ruler whose ticks stop above the
// borings (kMessageRulerStopsAboveBorings), as are the rows of its logs' copies beyond a
// table's bound (61302) and those that run backwards (61303;
// FindEmbeddedCopyFaults) and the parts after the borings that the file
// does not hold (kMessageNotesAndSketchMissing, kMessageSketchMissing,
// kMessageLayersMissing). On failure a message names the file (62000 an
// unknown version, 62001 cut short or damaged, 62002 unreadable) and the open
// section and its work files stay as they were.
bool OpenSectionFile(const std::filesystem::path& path, const SectionWorkFiles& work,
                     SectionState& state, MessageSink& sink);

// Saves the section to `path` (atomically): the main work file, the settings
// line and the sketch as their work files hold them (so that an unchanged
// section saves byte for byte), or as the unwritten texts hold them after a
// failed write; the title notes from memory. Refused with 4005 when the main
// work file is missing or lacks "$$Z END", with 61921 (the file and why) when
// it cannot be written; the old file is then unchanged. A file that had to
// stay the same file and was replaced, as no record of the save could be
// kept, says what that changed (61923).
bool SaveSectionFile(const std::filesystem::path& path, const SectionWorkFiles& work,
                     SectionState& state, MessageSink& sink);

// New: the four work files are deleted, the unwritten texts dropped, the
// boring table and sketch layers emptied; the settings line in memory stays.
void NewSection(const SectionWorkFiles& work, SectionState& state);
