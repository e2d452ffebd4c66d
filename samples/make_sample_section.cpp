// Writes a section file from log files placed at given distances, as the
// section program's placement and log-files commands would, on A4 portrait:
//
//   make_sample_section OUT.ksw DIST LOG [DIST LOG ...]
//
// The soil names come from the editor's data shipped beside this program.
// Warnings go to stderr; the exit status is not 0 when a log cannot be read or
// the section cannot be written.

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "common/cp932.h"
#include "common/messagesink.h"
#include "common/numtext.h"
#include "kolsek/core/sectionfile.h"
#include "kolsek/core/sectionlogfiles.h"
#include "kolsek/core/sectionplacement.h"
#include "kolsek/core/sectionsetup.h"
#include "kolsek/core/workfolder.h"
#include "logstore/programfolder.h"
#include "resources/messagetext.h"

namespace fs = std::filesystem;

namespace {

// Prints every message to stderr and remembers whether one was a failure.
class StderrSink : public MessageSink {
public:
    using MessageSink::Show;
    MessageAnswer Show(const Message& message) override {
        const std::string text = MessageText(message, Program::Kolsek);
        std::fprintf(stderr, "%s\n", Cp932ToUtf8(text).c_str());
        if (message.id == 4010 || message.id == 4011 || message.id == 4005) failed = true;
        return MessageAnswer::Ok;
    }
    bool failed = false;
};

fs::path ExecutableFolder() {
    std::error_code ec;
    const fs::path self = fs::read_symlink("/proc/self/exe", ec);
    return ec ? fs::current_path() : self.parent_path();
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 4 || argc % 2 != 0) {
        std::fprintf(stderr, "usage: make_sample_section OUT.ksw DIST LOG [DIST LOG ...]\n");
        return 2;
    }
    StderrSink sink;
    auto work = WorkFolder::CreatePrivate();
    if (!work) {
        std::fprintf(stderr, "no temporary work folder\n");
        return 1;
    }
    SectionState state;
    state.Work = SectionWorkFiles::In(work->Path());
    const fs::path editorData = ShippedDataFolder(ExecutableFolder());
    const fs::path master = editorData / "WdtvKolv.mst";
    LoadSectionSoilNames(state.GeoNames, master, 0, sink);
    LoadSectionSoilNames(state.GeoNames, master, 1, sink);
    if (sink.failed) return 1;

    std::vector<PlacedRow> rows;
    for (int i = 2; i + 1 < argc; i += 2) {
        const fs::path log = argv[i + 1];
        const PlacedRow row = PlaceLog(log, AtoF(argv[i]), state.System, state.Line, sink);
        const int kind = AtoI(row[9]);
        if (kind < 10 || kind > 698) {
            std::fprintf(stderr, "%s: %s\n", argv[i + 1],
                         Cp932ToUtf8(std::string(StringText(202, Program::Kolsek))).c_str());
            return 1;
        }
        rows.push_back(row);
    }
    StoreBoringRows(rows, state.Borings);
    FillPerPageValues(state.Line, state.System, 210, 297);
    if (!RebuildSectionWorkFiles(state, sink) || sink.failed) return 1;
    if (!SaveSectionFile(argv[1], state.Work, state, sink)) return 1;
    return 0;
}
