// The logs a section names: the input is a log file, of the kind its first
// line names as the placement dialog finds it (the editor's and the older
// kinds through the one load path, the Swedish soundings and the cone through
// their own parsers), named by the first boring of a section; the main work
// file is rebuilt as after the placement dialog, which reads the log by its
// kind and embeds its copy, and the first page is drawn from that copy as the
// window draws it.

#include "common/cp932.h"
#include "common/messagesink.h"
#include "fuzz/fuzzinput.h"
#include "fuzz/sectionpage.h"
#include "kolsek/core/logkind.h"
#include "kolsek/core/sectionlogfiles.h"
#include "kolsek/core/sectiontables.h"

namespace {

const char* FileNameOfKind(int kind) {
    switch (kind) {
        case kLogKindOldGuideline: return "log.jdw";
        case kLogKindOld490: return "log.bdw";
        case kLogKindOldRock: return "log.gdw";
        case kLogKindSwedishJ:
        case kLogKindSwedishC: return "log.sdw";
        case kLogKindCone: return "log.txt";
        default: return "log.kvw";
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view bytes = fuzz::Bytes(data, size);
    const int kind = LogKindFromHeader(bytes.substr(0, bytes.find_first_of("\r\n")));
    const auto logPath = fuzz::WriteInput(FileNameOfKind(kind), bytes);

    static SectionState state;
    state.ClearSectionData();
    state.Work = SectionWorkFiles::In(fuzz::ScratchFolder());
    state.System.SetDefaults();
    state.Line = SectionSettingsLine{};
    BoringTable& b = state.Borings;
    b.At(1, 1) = "10";
    b.At(1, 2) = Utf8ToCp932(logPath.string());
    b.At(1, 7) = "12.5";
    b.At(1, 8) = "-20";
    b.At(1, 9) = std::to_string(kind);
    RecordingSink sink;
    if (!RebuildSectionWorkFiles(state, sink)) return 0;
    FillPerPageValues(state.Line, state.System, 420, 297);
    for (int slot = 1; slot <= kSectionFontSlots; ++slot) state.Fonts[slot].Size = 9;

    fuzz::DrawFirstSectionPage(state);
    return 0;
}
