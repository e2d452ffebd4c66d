/*
 * Turns the single text file of a section into four work texts (main, settings, title notes,
 * sketch) and joins them again. Opening splits the lines, rebuilds older boring blocks, replaces
 * the four work files as one group and only then fills the state. Saving goes the other way,
 * taking the notes from the state and the other parts from the work files, with the state as a
 * fallback for settings and sketch. When a work file cannot be written, its text stays in
 * state.Unwritten, and later reads prefer that text to the file until a write succeeds.
 */
#include "kolsek/core/sectionfile.h"

#include <iterator>
#include <optional>
#include <system_error>

#include "common/messagesink.h"
#include "common/numtext.h"
#include "common/text.h"
#include "common/textfile.h"
#include "resources/readmessages.h"
#include "resources/savemessages.h"
#include "kolsek/core/logkind.h"
#include "kolsek/core/sectionblocks.h"
#include "kolsek/core/sectionlogorder.h"
#include "kolsek/core/sectionnumbers.h"
#include "kolsek/core/sectionruler.h"
#include "kolsek/core/sectiontext.h"
#include "logstore/logdocument.h"
#include "logstore/logfilewriter.h"
#include "logstore/programpaths.h"

namespace fs = std::filesystem;

// Holds the key "$$_ZKOLV", so SectionVersionFromHeader reads a joined file back as version 73,
// the layout that ConvertOldBoringRecord leaves unchanged.
const char* const kSectionHeaderLine = "$$_ZKOLVZ100";

namespace {

// Starts with "$$Z" just as a boring's marker does, so code that sorts lines by that prefix has to
// test for the end marker as well, or it takes the end for one more boring.
constexpr std::string_view kEndMarker = "$$Z END";
constexpr std::string_view kNotesMarker = "$$Z HY";
constexpr std::string_view kPointsMarker = "$$Z PO";
constexpr std::string_view kLayersMarker = "$$Z SO";

bool HasEndMarker(const std::vector<std::string>& lines) {
    for (const std::string& line : lines) {
        if (StartsWith(line, kEndMarker)) return true;
    }
    return false;
}

// The graph-1 defaults that older sections did not store.
void FillGraphDefaults(BoringRecord& r, int kind, int arrangement) {
    // Arrangements 4 and 5 put the frames in the same order as 0 and 1 (see
    // ConvertOldBoringRecord); what sets them apart is the Nd wording given here.
    const bool nd = arrangement == 4 || arrangement == 5;
    // The log kinds named in the two branches get defaults; a record of another kind keeps its
    // graph fields as they came.
    if (kind == kLogKindOldGuideline) {
        r[19] = nd ? "ミニラム" : "Ｎ値";
        r[23] = "50";
        // 100.0 / 5 with one decimal gives the text "20.0"; the fields hold text, so the number is
        // formatted here.
        r[27] = FormatFixed(100.0 / 5, 1);
        r[32] = nd ? "Nd値" : "Ｎ値";
        r[33] = "0";
        r[34] = "50";
        r[35] = "10";
    } else if (kind == kLogKindSwedishJ || kind == kLogKindSwedishC) {
        r[19] = "Ｎ値";
        r[20] = "スウェーデン";
        r[23] = "50";
        r[24] = "400";
        r[27] = FormatFixed(100.0 / 5, 1);
        r[28] = "Ｎ値";
        r[29] = "0";
        r[30] = "50";
        r[31] = "10";
        r[32] = "WswNsw";
        r[33] = "";
        r[34] = "400";
        r[35] = "400";
    }
}

// A text field of a comma-separated line that must read back as one field.
std::string CsvText(std::string_view text) { return ProtectCsvField(text); }

// One title note's line and one sketch point's line of the section file.
std::string NoteLine(const TitleNote& note) {
    // Coordinates are rounded to two decimals, so 12.3456 is stored as 12.35. Text and font number
    // pass through CsvText because a comma in either would shift the fields that ParseTitleNotes
    // reads by position.
    return StrPrintf("%.2f,%.2f,", note.x, note.y) + CsvText(note.text) + "," +
           CsvText(note.fontNo);
}

std::string PointLine(const SketchPoint& p, int n) {
    // The number in the third field is for the reader of the file: ParseSketch numbers points by
    // the order of their lines and does not read it.
    return StrPrintf("%.2f,%.2f,%d", p.x, p.y, n);
}

}  // namespace

// Returns 0 for a header it does not know, which SplitSectionFile refuses along with everything
// outside 70 to 73.
int SectionVersionFromHeader(std::string_view header) {
    // A header of fewer than 4 or more than 127 bytes is unknown whatever it holds.
    if (header.size() < 4 || header.size() > 127) return 0;
    static constexpr struct {
        std::string_view key;
        int version;
    } kKeys[] = {{"$$_ZKOLV", 73}, {"$$_ZSQR", 72}, {"$$_ZGQR", 71}, {"$$_ZJQR", 70}};
    for (const auto& entry : kKeys) {
        if (Holds(header, entry.key)) return entry.version;
    }
    return 0;
}

// Rebuilds a boring's fields in the present layout for versions 70 and 72. Records of 71 and 73,
// and those whose field 2 has no known log extension, come back unchanged. SplitSectionFile calls
// it once for each block that has field lines.
BoringRecord ConvertOldBoringRecord(int version, const BoringRecord& old) {
    int kind = LogKindFromExtension(old[2]);
    if (version == 73 && kind >= 0) kind = AtoI(old[9]);
    if (version == 71 || version == 73 || kind < 0) return old;
    BoringRecord r;
    if (version != 70 && version != 72) return r;
    // Fields 1 to 8 keep their places. From 9 on the layouts differ: old field 9 is the
    // arrangement while the new one is the log kind, so values are moved one by one and must not
    // be copied straight across.
    for (int f = 1; f <= 8; ++f) r[f] = old[f];
    const int arrangement = AtoI(old[9]);
    // The one arrangement number becomes up to two frame names in drawing order. An old "5", for
    // example, gives the graph in field 10 and the column in field 11; an unknown number falls
    // back to the column alone.
    switch (arrangement) {
        case 0:
        case 4: r[10] = "柱状図"; r[11] = "グラフ１"; break;
        case 1:
        case 5: r[10] = "グラフ１"; r[11] = "柱状図"; break;
        case 2: r[10] = "柱状図"; break;
        case 3: r[10] = "グラフ１"; break;
        default: r[10] = "柱状図"; r[11] = ""; break;
    }
    r[16] = "1";
    r[17] = "0";
    // The old codes are renumbered: 1 stays 1, 2 becomes 4, 3 becomes 5, and anything else becomes
    // 0.
    switch (AtoI(old[10])) {
        case 1: r[14] = "1"; break;
        case 2: r[14] = "4"; break;
        case 3: r[14] = "5"; break;
        default: r[14] = "0"; break;
    }
    r[15] = old[11];
    r[18] = old[12];
    r[9] = FormatInt(kind);
    // Runs after the fields above are set and takes the arrangement from the old record, because
    // field 9 of the new one now holds the kind.
    FillGraphDefaults(r, kind, arrangement);
    return r;
}

// The paths are handed over by position, so their order here must follow the order of the members
// of SectionWorkFiles.
SectionWorkFiles SectionWorkFiles::In(const fs::path& folder) {
    return SectionWorkFiles{ResolveNoCase(folder, "Tmp1.tmp"), ResolveNoCase(folder, "Tmp0.tmp"),
                            ResolveNoCase(folder, "TmpP.tmp"), ResolveNoCase(folder, "SmpP.tmp")};
}

// Walks the lines once, with a mode that says what the current line belongs to: text before the
// header, a boring block, or an embedded part begun by "$$A". Notes and sketch follow the end
// marker and are read by the loops after it. The result is gathered in a local and moved to `out`
// at the very end, so a refused file leaves the caller's texts as they were.
SectionReadResult SplitSectionFile(const std::vector<std::string>& lines, SectionWorkTexts& out) {
    SectionWorkTexts texts;
    enum class Mode { BeforeHeader, AfterHeader, Block, Embedded };
    Mode mode = Mode::BeforeHeader;
    int version = 0;
    int lineCount = 0;
    int fieldCount = 0;
    BoringRecord block;
    std::string settingsLine;
    bool ended = false;
    size_t i = 0;

    // Writes the block gathered so far as exactly kBoringFieldCount lines, whatever number the
    // file had, so later readers can go by position. It has to run before the next marker is
    // appended, or the fields would land under the wrong boring. A marker with no lines under it
    // writes nothing.
    auto flush = [&] {
        if (fieldCount < 1) return;
        const BoringRecord converted = ConvertOldBoringRecord(version, block);
        for (int f = 1; f <= kBoringFieldCount; ++f) AppendLine(texts.Main, converted[f]);
        block = BoringRecord{};
        fieldCount = 0;
    };

    // Once the end marker is met, the loop still steps on before it stops, so `i` is then the
    // first line after the marker, where the notes begin.
    for (; i < lines.size() && !ended; ++i) {
        const std::string& line = lines[i];
        if (mode == Mode::BeforeHeader) {
            // Lines ahead of the header are kept in the main text, and JoinSectionFile writes them
            // back ahead of the new header.
            if (StartsWith(line, "$$_Z")) {
                version = SectionVersionFromHeader(line);
                if (version < 70 || version > 73) return SectionReadResult::UnknownVersion;
                mode = Mode::AfterHeader;
                lineCount = 1;
            }
            AppendLine(texts.Main, line);
            continue;
        }
        ++lineCount;
        // The line right after the header is the settings line by position alone, even if it
        // begins like a marker. It also stays in the main text, because JoinSectionFile counts on
        // header and settings standing together there.
        if (lineCount == 2) {
            settingsLine = line;
            AppendLine(texts.Main, line);
        } else if (StartsWith(line, "$$Z")) {
            flush();
            mode = Mode::Block;
            AppendLine(texts.Main, line);
            // The flush above has already written the last boring, so nothing is pending when the
            // loop ends here.
            if (StartsWith(line, kEndMarker)) ended = true;
        } else if (StartsWith(line, "$$A")) {
            flush();
            mode = Mode::Embedded;
            AppendLine(texts.Main, line);
        } else if (mode == Mode::Block) {
            ++fieldCount;
            // Lines beyond the field count are still counted but not stored, which keeps them from
            // writing past the record.
            if (fieldCount <= kBoringFieldCount) block[static_cast<size_t>(fieldCount)] = line;
        } else if (mode == Mode::Embedded) {
            AppendLine(texts.Main, line);
        }
    }
    // Without a header nothing can be said of the layout, so this comes before the test for the
    // end marker: a file lacking both is reported as unknown, not as cut short.
    if (mode == Mode::BeforeHeader) return SectionReadResult::UnknownVersion;
    if (!ended) return SectionReadResult::CutShort;

    // The notes and the points are read up to the next marker; those the file
    // lacks are written empty, so that the work files, and a save, hold the
    // whole count. The notes' own marker is skipped wherever it stands, so
    // notes written without it are read all the same.
    texts.NotesMissing = i == lines.size();
    int notes = 0;
    AppendLine(texts.TitleNotes, kNotesMarker);
    for (; i < lines.size() && !Holds(lines[i], kPointsMarker); ++i) {
        if (Holds(lines[i], kNotesMarker)) continue;
        AppendLine(texts.TitleNotes, lines[i]);
        ++notes;
    }
    // With three notes read, for example, empty ones are added from the fourth on, so the position
    // of a line stays the number of its note.
    for (int n = notes + 1; n <= kTitleNoteCount; ++n) AppendLine(texts.TitleNotes, NoteLine({}));
    if (i < lines.size()) {
        AppendLine(texts.Sketch, kPointsMarker);
        int points = 0;
        bool inPoints = true;
        for (++i; i < lines.size(); ++i) {
            // The missing points are added before the marker itself is appended below. After 150
            // points, lines numbered from 151 on come first, and only then the layers, so each
            // part stays whole under its own marker.
            if (inPoints && Holds(lines[i], kLayersMarker)) {
                for (int n = points + 1; n <= kSketchPointCount; ++n) {
                    AppendLine(texts.Sketch, PointLine({}, n));
                }
                inPoints = false;
            } else if (inPoints) {
                ++points;
            }
            AppendLine(texts.Sketch, lines[i]);
        }
        // Still true when the layers marker never came.
        if (inPoints) {
            // The points run to the end of the file: they are read, and the
            // layers, which every save writes after their marker, are
            // missing (a file cut there has lost them).
            for (int n = points + 1; n <= kSketchPointCount; ++n) {
                AppendLine(texts.Sketch, PointLine({}, n));
            }
            AppendLine(texts.Sketch, kLayersMarker);
            texts.LayersMissing = true;
        }
    } else {
        // Every save writes the sketch, empty or not; a file without it was
        // cut there or saved before anything was sketched. The sketch is
        // empty, and written whole, so that a save writes the file whole.
        texts.Sketch = SketchText({}, SketchLayerTable{});
        texts.SketchMissing = true;
    }
    AppendLine(texts.Settings, settingsLine);
    out = std::move(texts);
    return SectionReadResult::Ok;
}

SectionReadResult SplitSectionBytes(std::string_view bytes, SectionWorkTexts& out) {
    // No text file holds a NUL byte: a save that never finished leaves blocks
    // of them, and the fields they stand in would run together.
    if (bytes.find('\0') != std::string_view::npos) return SectionReadResult::CutShort;
    // Reached only by bytes without a NUL. One standing after the end marker is refused too,
    // although the split alone could have accepted those lines.
    return SplitSectionFile(SplitLines(bytes), out);
}

// Writes every note from 1 on, empty ones included, because ParseTitleNotes finds a note's number
// by counting lines. Element 0 of the array is not a note and is not written.
std::string TitleNotesText(const std::array<TitleNote, kTitleNoteCount + 1>& notes) {
    std::string out;
    AppendLine(out, kNotesMarker);
    for (int n = 1; n <= kTitleNoteCount; ++n) {
        AppendLine(out, NoteLine(notes[static_cast<size_t>(n)]));
    }
    return out;
}

// Returns false, with `out` untouched, when the main lines are empty or have no end marker, so a
// damaged main text does not become a saved file.
bool JoinSectionFile(const std::vector<std::string>& mainLines, std::string_view settingsLine,
                     const std::array<TitleNote, kTitleNoteCount + 1>& notes,
                     const std::vector<std::string>& sketchLines, std::string& out) {
    if (mainLines.empty() || !HasEndMarker(mainLines)) return false;
    size_t header = 0;
    while (header < mainLines.size() && !StartsWith(mainLines[header], "$$_Z")) ++header;
    // Without a header line the first line is taken as the header, and it and the line after it
    // are replaced below.
    if (header == mainLines.size()) header = 0;
    std::string bytes;
    for (size_t i = 0; i < header; ++i) AppendLine(bytes, mainLines[i]);
    // The present header suits sections opened from older files too, since SplitSectionFile had
    // their blocks converted on the way in.
    AppendLine(bytes, kSectionHeaderLine);
    AppendLine(bytes, settingsLine);
    for (size_t i = header + 2; i < mainLines.size(); ++i) {
        AppendLine(bytes, mainLines[i]);
        if (StartsWith(mainLines[i], kEndMarker)) break;
    }
    bytes += TitleNotesText(notes);
    for (const std::string& line : sketchLines) AppendLine(bytes, line);
    out = std::move(bytes);
    return true;
}

// Reads the boring fields by their position under each numbered marker. It expects the main text
// as SplitSectionFile leaves it, with older blocks already converted. If a row number occurs
// twice, the later block overwrites the fields of the earlier one.
void FillBoringTableFromMain(const std::vector<std::string>& mainLines, BoringTable& borings) {
    borings.ClearAll();
    int row = -1;
    int field = 0;
    for (const std::string& line : mainLines) {
        // Has to come before the test for "$$", which the end marker would pass as well.
        if (StartsWith(line, kEndMarker)) break;
        if (StartsWith(line, "$$")) {
            // Any marker ends the current row. An embedded part begun by "$$A" therefore leaves
            // the row at -1, and its lines are not taken for boring fields.
            row = -1;
            if (StartsWith(line, "$$Z") && line.size() > 3 && IsNumericStart(line.substr(3)) > 0) {
                const int n = AtoI(line.substr(3));
                // "$$Z12" selects row 12. A number outside 0 to kBoringLastRow leaves the row at
                // -1, so the lines below it are passed over rather than written outside the table.
                if (n >= 0 && n <= kBoringLastRow) row = n;
                field = 0;
            }
            continue;
        }
        if (row < 0) continue;
        if (++field <= kBoringFieldCount) borings.At(row, field) = line;
    }
}

// Notes without a line of their own end with kEmptyCoordinate, so parsing an empty list, as
// NewSection does, takes every note off the section.
void ParseTitleNotes(const std::vector<std::string>& lines,
                     std::array<TitleNote, kTitleNoteCount + 1>& notes) {
    for (TitleNote& note : notes) {
        note.x = kEmptyCoordinate;
        note.y = kEmptyCoordinate;
        note.text.clear();
    }
    int n = 0;
    std::string field;
    for (const std::string& line : lines) {
        if (Holds(line, kNotesMarker)) continue;
        if (++n > kTitleNoteCount) break;
        TitleNote& note = notes[static_cast<size_t>(n)];
        // A line that lacks a coordinate gives 0, a real position, and not the empty coordinate
        // set above for notes without a line.
        note.x = GetCsvField(field, line, 1) == 1 ? AtoF(field) : 0.0;
        note.y = GetCsvField(field, line, 2) == 1 ? AtoF(field) : 0.0;
        note.text = GetCsvField(field, line, 3) == 1 ? field : std::string();
        note.fontNo = GetCsvField(field, line, 4) == 1 ? field : std::string();
    }
}

// Every point is written, placed or not, because ParseSketch numbers them by line; layers are
// written only as far as the table is filled.
std::string SketchText(const std::array<SketchPoint, kSketchPointCount + 1>& points,
                       const SketchLayerTable& layers) {
    std::string out;
    AppendLine(out, kPointsMarker);
    for (int n = 1; n <= kSketchPointCount; ++n) {
        AppendLine(out, PointLine(points[static_cast<size_t>(n)], n));
    }
    AppendLine(out, kLayersMarker);
    // Stops at the first row not present, so layers must fill the table from row 1 without a gap;
    // a row below a gap is not written.
    for (int r = 1; r <= kSketchLayerCount && layers.IsPresent(r); ++r) {
        std::string line;
        for (int f = 1; f <= 4; ++f) line += CsvText(layers.At(r, f)) + ",";
        // The outline is itself a list of numbers with commas, so it goes in unprotected:
        // "3,7,12," becomes fields 5, 6 and 7 of the line. Protecting it would make it a single
        // field, and ParseSketch could not take it apart.
        line += layers.At(r, 5);
        AppendLine(out, line);
    }
    return out;
}

// Lines ahead of the first marker belong to neither part and are ignored. Each marker restarts the
// count, so a line's place under its marker gives the number of the point or the row of the layer.
void ParseSketch(const std::vector<std::string>& lines,
                 std::array<SketchPoint, kSketchPointCount + 1>& points, SketchLayerTable& layers) {
    for (SketchPoint& p : points) p = SketchPoint{};
    // Empties the first field only. Rows for which no layer line follows keep their other fields,
    // so a caller that needs them gone clears the whole table first, as ReadSketchPointsLayers
    // does.
    for (int r = 0; r <= kSketchLayerCount + 1; ++r) layers.At(r, 1).clear();
    enum class Part { None, Points, Layers } part = Part::None;
    int n = 0;
    std::string field;
    for (const std::string& line : lines) {
        if (Holds(line, kPointsMarker)) {
            part = Part::Points;
            n = 0;
            continue;
        }
        if (Holds(line, kLayersMarker)) {
            part = Part::Layers;
            n = 0;
            continue;
        }
        if (part == Part::Points) {
            // Surplus points are passed over without leaving the loop, because the layers still
            // follow.
            if (++n > kSketchPointCount) continue;
            SketchPoint& p = points[static_cast<size_t>(n)];
            p.x = GetCsvField(field, line, 1) == 1 ? AtoF(field) : 0.0;
            p.y = GetCsvField(field, line, 2) == 1 ? AtoF(field) : 0.0;
        } else if (part == Part::Layers) {
            if (++n > kSketchLayerCount) continue;
            for (int f = 1; f <= 4; ++f) {
                layers.At(n, f) = GetCsvField(field, line, f) == 1 ? field : std::string();
            }
            std::string outline;
            // Takes up to 100 point numbers, from fields 5 to 104, and stops at the first field
            // that is missing or not a number: "3,7,x,9" gives the outline "3,7,". Each number is
            // followed by a comma, the form SketchText writes out again.
            for (int f = 5; f <= 104; ++f) {
                if (GetCsvField(field, line, f) != 1 || IsNumericStart(field) <= 0) break;
                outline += field + ",";
            }
            layers.At(n, 5) = outline;
        }
    }
}

namespace {

// A work file's lines as the section stands: the text whose write failed, or
// else the file. False when there is neither.
bool ReadWorkLines(const fs::path& path, const std::optional<std::string>& unwritten,
                   std::vector<std::string>& lines) {
    // The kept text comes first because after a failed write the file does not hold the newest
    // state.
    if (unwritten) {
        lines = SplitLines(*unwritten);
        return true;
    }
    if (ReadTextLines(path, lines)) return true;
    // Drops whatever a failed read may have left, so WorkLinesOrEmpty can ignore the result and
    // still return no lines.
    lines.clear();
    return false;
}

std::vector<std::string> WorkLinesOrEmpty(const fs::path& path,
                                          const std::optional<std::string>& unwritten) {
    std::vector<std::string> lines;
    ReadWorkLines(path, unwritten, lines);
    return lines;
}

bool WriteWorkFile(const fs::path& path, std::string text, std::optional<std::string>& unwritten,
                   MessageSink& sink) {
    if (WriteFileAtomically(path, text)) {
        // A text kept from an earlier failure must go once the file is current, or ReadWorkLines
        // would go on preferring the older text.
        unwritten.reset();
        return true;
    }
    // Moved only after the write has used it. The change then lives on in memory, and both later
    // reads and a save still find it.
    unwritten = std::move(text);
    sink.Show(4011, PathText(path));
    return false;
}

}  // namespace

bool ReadMainWorkLines(const SectionState& state, const SectionWorkFiles& work,
                       std::vector<std::string>& lines) {
    return ReadWorkLines(work.Main, state.Unwritten.Main, lines);
}

bool WriteMainWorkFile(SectionState& state, const SectionWorkFiles& work, std::string text,
                       MessageSink& sink) {
    // Done whether or not the write succeeds, since the new text counts as the main text in either
    // case and a figure worked out from the old one no longer fits.
    state.Figure.Forget();
    return WriteWorkFile(work.Main, std::move(text), state.Unwritten.Main, sink);
}

// Does not clear whole layer rows itself; OpenSectionFile calls ClearSectionData before it comes
// here.
void LoadSketchData(SectionState& state, const SectionWorkFiles& work) {
    ReadTitleNotes(state, work);
    state.CurrentNoteNo = 0;
    ParseSketch(WorkLinesOrEmpty(work.Sketch, state.Unwritten.Sketch), state.Points, state.Layers);
    state.CurrentPointNo = 1;
}

void ReadTitleNotes(SectionState& state, const SectionWorkFiles& work) {
    ParseTitleNotes(WorkLinesOrEmpty(work.TitleNotes, state.Unwritten.TitleNotes), state.Notes);
}

void ReadSketchPointsLayers(SectionState& state, const SectionWorkFiles& work) {
    // Whole rows are emptied, so that an outline given up by the Cancel does
    // not come back as a layer in the layer editor, which goes by the outline.
    state.Layers.Clear();
    ParseSketch(WorkLinesOrEmpty(work.Sketch, state.Unwritten.Sketch), state.Points, state.Layers);
    state.CurrentPointNo = 1;
}

void ReadSettingsWorkFile(SectionState& state, const SectionWorkFiles& work) {
    if (!state.Unwritten.Settings) {
        ReadSectionSettingsLine(state.Line, work.Settings);
        return;
    }
    const std::vector<std::string> lines = SplitLines(*state.Unwritten.Settings);
    // The presets go in first, so that options the line does not give take their preset and not
    // the value of the settings read before.
    state.Line.PresetOptions();
    state.Line.Apply(lines.empty() ? std::string() : lines.front());
}

// SaveSectionFile takes the notes from the state, so this file matters to ReadTitleNotes, which
// brings back the notes last written here.
bool WriteTitleNotes(SectionState& state, const SectionWorkFiles& work, MessageSink& sink) {
    return WriteWorkFile(work.TitleNotes, TitleNotesText(state.Notes), state.Unwritten.TitleNotes,
                         sink);
}

// SaveSectionFile prefers this work file to the points and layers in the state, so a change to the
// sketch reaches a saved file only after this call whenever such a work file exists.
bool WriteSketchPointsLayers(SectionState& state, const SectionWorkFiles& work, MessageSink& sink) {
    return WriteWorkFile(work.Sketch, SketchText(state.Points, state.Layers),
                         state.Unwritten.Sketch, sink);
}

// As with the sketch, a save takes the first line of this work file before state.Line, so changed
// settings have to be written here to be saved.
bool WriteSettingsWorkFile(SectionState& state, const SectionWorkFiles& work, MessageSink& sink) {
    std::string text;
    AppendLine(text, state.Line.Text());
    return WriteWorkFile(work.Settings, std::move(text), state.Unwritten.Settings, sink);
}

// Everything that can refuse the file comes before the first change to the state, so a false
// result leaves the open section in place. The messages shown after that point are notices and do
// not stop the opening.
bool OpenSectionFile(const fs::path& path, const SectionWorkFiles& work, SectionState& state,
                     MessageSink& sink) {
    // A save of this file that was killed may have left it half written.
    if (!UseSaveLeftoversBeforeOpening(path, sink)) return false;
    std::string bytes;
    FileError error;
    if (!ReadFileBytes(path, bytes, &error, KilledSaves::UsedAlready, kLargestTextFile)) {
        // The general message appears only when ShowFileRefusal had none of its own to show.
        if (!ShowFileRefusal(sink, error, kSectionFileWords)) sink.Show(62002, PathText(path));
        return false;
    }
    if (!TakeDocumentText(sink, path, bytes, kSectionFileWords)) return false;
    SectionWorkTexts texts;
    switch (SplitSectionBytes(bytes, texts)) {
        case SectionReadResult::UnknownVersion: sink.Show(62000, PathText(path)); return false;
        case SectionReadResult::CutShort: sink.Show(62001, PathText(path)); return false;
        case SectionReadResult::Ok: break;
    }
    TellLastLineWithoutItsEnd(sink, path, bytes);
    const std::pair<const fs::path*, const std::string*> files[] = {
        {&work.Main, &texts.Main},
        {&work.Settings, &texts.Settings},
        {&work.TitleNotes, &texts.TitleNotes},
        {&work.Sketch, &texts.Sketch}};
    // The work files written before one that fails get their old content
    // back (or go, when there was none): left as written, they would be saved
    // later as a part of the section that is still open.
    std::optional<std::string> before[std::size(files)];
    // All four old contents are read before the first write, because a failure at any later file
    // needs those of the files before it. An entry left without a value means no old content was
    // read.
    for (size_t k = 0; k < std::size(files); ++k) {
        std::string bytes;
        if (ReadFileBytes(*files[k].first, bytes)) before[k] = std::move(bytes);
    }
    for (size_t k = 0; k < std::size(files); ++k) {
        if (WriteFileAtomically(*files[k].first, *files[k].second)) continue;
        sink.Show(4011, PathText(*files[k].first));
        // Undoes only the files already replaced: if the third fails, the first two are put back,
        // and the failed one and those after it are left alone.
        for (size_t done = 0; done < k; ++done) {
            std::error_code ec;
            if (!before[done]) fs::remove(*files[done].first, ec);
            else WriteFileAtomically(*files[done].first, *before[done]);
        }
        return false;
    }
    // Has to precede the reads below. ReadSettingsWorkFile and LoadSketchData prefer a kept text
    // to the file, and would otherwise bring parts of the previous section into this one.
    state.Unwritten = UnwrittenWorkTexts{};
    state.ClearSectionData();
    state.Figure.Forget();
    FillBoringTableFromMain(SplitLines(texts.Main), state.Borings);
    ReadSettingsWorkFile(state, work);
    // A value the settings line cannot hold is not used; the user is told
    // which, rather than given pages drawn from a value read otherwise.
    const std::vector<std::string> settings = SplitLines(texts.Settings);
    const std::string settingsLine = settings.empty() ? std::string() : settings.front();
    SectionSettingsLine probe;
    // Applies the line a second time, to a throwaway object, just to learn which values were
    // refused; state.Line was filled above and is not touched.
    const std::vector<int> refused = probe.Apply(settingsLine);
    const std::string fileLine = "( " + PathText(path) + " )\n";
    if (!refused.empty()) {
        sink.Show(kMessageSettingsRefused, fileLine + RefusedSettingsText(settingsLine, refused));
    }
    // Needs both the settings line and the boring table in the state, so it cannot move ahead of
    // the calls that fill them.
    const std::string rulerStop =
        RulerStopsAboveBorings(state.Line, state.Borings, BoringDepthsAsDrawn(state));
    if (!rulerStop.empty()) sink.Show(kMessageRulerStopsAboveBorings, fileLine + rulerStop);
    const std::string notDrawable = NumbersNotDrawable(texts);
    if (!notDrawable.empty()) sink.Show(kMessageNumbersNotDrawable, fileLine + notDrawable);
    const EmbeddedCopyFaults copies =
        FindEmbeddedCopyFaults(SplitLines(texts.Main), state.Line.DepthPerPage);
    if (!copies.rowsLeftOut.empty()) sink.Show(kMessageRowsLeftOut, fileLine + copies.rowsLeftOut);
    if (!copies.rowsOutOfOrder.empty()) {
        sink.Show(kMessageDepthsOutOfOrder, fileLine + copies.rowsOutOfOrder);
    }
    if (!copies.rowsOnNoPage.empty()) sink.Show(kMessageRowsOnNoPage, fileLine + copies.rowsOnNoPage);
    if (!copies.depthsNotDrawn.empty()) {
        sink.Show(kMessageDepthsNotDrawn, fileLine + copies.depthsNotDrawn);
    }
    if (!copies.depthsShortOfLogs.empty()) {
        sink.Show(kMessageDepthsShortOfLogs, fileLine + copies.depthsShortOfLogs);
    }
    // When nothing follows the end marker, the sketch is missing as well. One message covers both,
    // and the branch for the sketch alone is for files that do have notes.
    if (texts.NotesMissing) {
        sink.Show(kMessageNotesAndSketchMissing, "( " + PathText(path) + " )");
    } else if (texts.SketchMissing) {
        sink.Show(kMessageSketchMissing, "( " + PathText(path) + " )");
    }
    if (texts.LayersMissing) sink.Show(kMessageLayersMissing, "( " + PathText(path) + " )");
    LoadSketchData(state, work);
    state.Modified = false;
    return true;
}

// Builds the whole file in memory first, so a section that cannot be joined is refused before
// `path` is touched.
bool SaveSectionFile(const fs::path& path, const SectionWorkFiles& work, SectionState& state,
                     MessageSink& sink) {
    std::vector<std::string> mainLines;
    std::string bytes;
    // The work files' own lines keep what this program does not read (more
    // fields, other number forms) byte for byte.
    std::vector<std::string> settingsLines;
    const std::string settingsLine =
        ReadWorkLines(work.Settings, state.Unwritten.Settings, settingsLines) &&
                !settingsLines.empty()
            ? settingsLines.front()
            : state.Line.Text();
    // A section never sketched has no sketch work file: its empty points and
    // layers are written all the same, so the file is whole when read back.
    std::vector<std::string> sketchLines;
    if (!ReadWorkLines(work.Sketch, state.Unwritten.Sketch, sketchLines)) {
        sketchLines = SplitLines(SketchText(state.Points, state.Layers));
    }
    if (!ReadMainWorkLines(state, work, mainLines) ||
        !JoinSectionFile(mainLines, settingsLine, state.Notes, sketchLines, bytes)) {
        sink.Show(4005);
        return false;
    }
    FileError error;
    // The bounds are checked before the write, so a text that is too large does not replace the
    // file already there.
    if (!FitsTextFileBounds(path, bytes, &error) || !WriteFileAndTell(path, bytes, sink, &error)) {
        ShowSaveFailure(sink, error);
        return false;
    }
    // Reached only after a successful write; a failed save leaves the flag as it was, and the
    // section still counts as changed if it did before.
    state.Modified = false;
    return true;
}

// The old work files have to go along with the state, since a later save would read them in
// preference to it and write parts of the former section. Until a new main text is written,
// SaveSectionFile finds no main lines and refuses.
void NewSection(const SectionWorkFiles& work, SectionState& state) {
    for (const fs::path* file : {&work.Settings, &work.Main, &work.TitleNotes, &work.Sketch}) {
        std::error_code ec;
        // The error is ignored, as a work file that was never written is no failure here.
        fs::remove(*file, ec);
    }
    state.Unwritten = UnwrittenWorkTexts{};
    state.ClearSectionData();
    state.Figure.Forget();
    ParseTitleNotes({}, state.Notes);
    ParseSketch({}, state.Points, state.Layers);
    state.Modified = false;
}
