// What `kolmark --pdf` does with a log, onto the recording device: the
// shipped label data folder, the log through the one load path, the jar
// labels made from its tests and the box labels from its boring name, the
// sheet checked against A4, then the first pages and the last one drawn.

#include <algorithm>

#include "common/messagesink.h"
#include "common/recordingdevice.h"
#include "fuzz/fuzzinput.h"
#include "kolmark/core/labeljob.h"
#include "kolmark/core/labellog.h"
#include "kolmark/core/labelpainter.h"
#include "kolmark/core/labelsetup.h"

namespace {

constexpr int kPagesDrawn = 2;

void DrawPage(LabelPaintState& state, int page) {
    RecordingDevice dc{600, 600};
    state.Printing = true;
    state.CurrentPage = page;
    DrawLabelPage(dc, state);
    state.Printing = false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static LabelSetup setup{KOLMARK_SHIPPED_DATA_DIR};
    const auto path = fuzz::WriteInput("input.kvw", fuzz::Bytes(data, size));
    for (const LabelKind mode : {kJarLabels, kBoxLabels}) {
        RecordingSink sink;
        LabelDocument document;
        LabelPaintState state;
        state.Setup = &setup;
        state.Document = &document;
        state.Sink = &sink;
        state.Mode = mode;
        state.Page = PageSizeMm{};
        if (PrepareLabelJob(path, mode, state.Page, setup, document, sink) != kLabelJobPrinted) continue;
        const int pages = LabelPageCount(setup, document, mode);
        for (int page = 1; page <= std::min(pages, kPagesDrawn); ++page) DrawPage(state, page);
        if (pages > kPagesDrawn) DrawPage(state, pages);
    }
    return 0;
}
