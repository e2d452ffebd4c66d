// The settings file (Sys.ndx) and a font file (Font1.ndx to Font8.ndx).

#include "common/messagesink.h"
#include "common/textfile.h"
#include "fuzz/fuzzinput.h"
#include "logstore/fontslots.h"
#include "logstore/programpaths.h"
#include "logstore/systemsettings.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view bytes = fuzz::Bytes(data, size);
    SystemSettings settings;
    settings.ReadLines(SplitLines(bytes));

    ProgramPaths paths = ProgramPaths::Build(fuzz::ScratchFolder());
    const auto font = fuzz::WriteInput("Font1.ndx", bytes);
    // One input serves every slot: the built paths are all turned to the same scratch file before
    // the fonts are read, so the reading of each slot from 1 to kFontSlotCount meets the same
    // bytes.
    for (int slot = 1; slot <= kFontSlotCount; ++slot) paths.FontPaths[slot] = font;
    FontSlots fonts;
    RecordingSink sink;
    fonts.Read(paths, sink);
    return 0;
}
