// The section file: read as opening reads it (its text taken, its numbers
// that are none named, what its logs' copies hold that is drawn otherwise told), split
// into the work files, the boring table, notes and sketch read
// back, every boring block and embedded copy fed to the line
// parsers as the drawing does, the file joined again; the section's settings
// line, which must read back to the same line it writes; and the first page
// drawn as the window draws it, with the input's lines read as the program's
// settings too, so that every number of the section reaches the drawing.

#include <cstdlib>

#include "common/messagesink.h"
#include "common/recordingdevice.h"
#include "common/textfile.h"
#include "fuzz/fuzzinput.h"
#include "fuzz/sectionpage.h"
#include "kolsek/core/sectionfile.h"
#include "kolsek/core/sectionlogfiles.h"
#include "kolsek/core/sectionlogimport.h"
#include "kolsek/core/sectionlogorder.h"
#include "kolsek/core/sectionnumbers.h"
#include "kolsek/core/sectionrenderer.h"
#include "kolsek/core/sectiontables.h"
#include "resources/readmessages.h"

namespace {

// A line written from the settings must give the same line when read again,
// or a section would change each time it is saved.
void CheckSettingsLineRoundTrip(std::string_view line) {
    SectionSettingsLine first;
    first.Apply(line);
    const std::string text = first.Text();
    SectionSettingsLine second;
    second.Apply(text);
    if (second.Text() != text) std::abort();
}

// Draws the first page of the section whose work texts are `texts`, as the
// window does after opening it.
void DrawFirstPage(SectionState& state, const std::vector<std::string>& lines,
                   const SectionWorkTexts& texts) {
    state.Work = SectionWorkFiles::In(fuzz::ScratchFolder());
    if (!WriteFileAtomically(state.Work.Main, texts.Main)) return;
    state.System.SetDefaults();
    state.System.ApplyFileLines(lines);
    const std::vector<std::string> settingsLines = SplitLines(texts.Settings);
    state.Line.Apply(settingsLines.empty() ? std::string() : settingsLines.front());
    FillPerPageValues(state.Line, state.System, 420, 297);
    for (int slot = 1; slot <= kSectionFontSlots; ++slot) state.Fonts[slot].Size = 9;
    state.SectionMaxElevation = 0;
    state.SectionMaxBottom = 0;

    fuzz::DrawFirstSectionPage(state);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view bytes = fuzz::Bytes(data, size);
    const std::vector<std::string> lines = SplitLines(bytes);
    for (size_t i = 0; i < lines.size() && i < 4; ++i) CheckSettingsLineRoundTrip(lines[i]);

    // As opening reads the file: its text taken (a file saved as UTF-8
    // converted, one cut inside a character refused), refused when cut or
    // damaged, its numbers that are none named, and what its logs' copies
    // hold that is drawn otherwise (rows on no page, depths beyond the logs)
    // told.
    RecordingSink told;
    std::string text(bytes);
    SectionWorkTexts opened;
    if (TakeDocumentText(told, "input.ksw", text, kSectionFileWords) &&
        SplitSectionBytes(text, opened) == SectionReadResult::Ok) {
        (void)NumbersNotDrawable(opened);
        (void)FindEmbeddedCopyFaults(SplitLines(opened.Main), 27);
    }

    SectionWorkTexts texts;
    if (SplitSectionFile(lines, texts) != SectionReadResult::Ok) return 0;
    const std::vector<std::string> mainLines = SplitLines(texts.Main);

    static SectionState state;
    state.ClearSectionData();
    FillBoringTableFromMain(mainLines, state.Borings);
    ParseTitleNotes(SplitLines(texts.TitleNotes), state.Notes);
    ParseSketch(SplitLines(texts.Sketch), state.Points, state.Layers);

    SectionLogImporter importer(state);
    int row = -1;
    for (const std::string& line : mainLines) {
        if (line.rfind("$$Z", 0) == 0 && line.size() > 3 && line[3] >= '0' && line[3] <= '9') {
            row = std::atoi(line.c_str() + 3);
            if (row < 0 || row > kBoringLastRow) row = -1;
        }
        importer.ImportLogLine(510, line, row);
    }
    PrepareSectionLayerNames(state.Logs);
    (void)EmbeddedLogText(state.Logs);

    std::string joined;
    JoinSectionFile(mainLines, state.Line.Text(), state.Notes, SplitLines(texts.Sketch), joined);

    DrawFirstPage(state, lines, texts);
    return 0;
}
