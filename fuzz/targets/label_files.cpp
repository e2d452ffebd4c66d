// The label program's own files: the settings (SysM.ndx), the three font
// files, the last-folder file and the two sheet files (Stylec.ndx, Stylek.ndx),
// then one page of labels drawn on the sheet the input put in use, so that a
// sheet's numbers reach the layout and the page count as they would on screen.

#include "common/messagesink.h"
#include "common/recordingdevice.h"
#include "common/textfile.h"
#include "fuzz/fuzzinput.h"
#include "kolmark/core/labellog.h"
#include "kolmark/core/labelpainter.h"
#include "kolmark/core/labelsettings.h"
#include "kolmark/core/labelsetup.h"
#include "kolmark/core/labelsheets.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view bytes = fuzz::Bytes(data, size);
    const std::vector<std::string> lines = SplitLines(bytes);

    LabelSetup setup{""};
    ReadLabelSettings(lines, setup.Settings);
    SerializeLabelSettings(setup.Settings);
    for (int slot = 1; slot <= 3; ++slot) {
        setup.Fonts[slot] = ReadLabelFont(lines, slot);
        SerializeLabelFont(setup.Fonts[slot]);
    }
    ReadLastFolder(fuzz::WriteInput("MFileMv.ndx", bytes));

    RecordingSink sink;
    LabelDocument document;
    document.Jar.Count = 40;
    document.Jar.SurveyName = "survey\r\nname";
    document.Box.Count = 7;
    document.BoxBorings[1] = "B-1";
    for (const LabelKind kind : {kJarLabels, kBoxLabels}) {
        LabelSheetTable& sheets = setup.Sheets(kind);
        ReadLabelSheets(lines, sheets);
        SerializeLabelSheets(kind, sheets);
        for (const LabelSheetRow& row : sheets.Rows) {
            ConvertSheet(row);
            ValidateSheetLayout(row, PageSizeMm{}, sink);
            GetLabelPageCount(row, 120);
        }
        RecordingDevice dc{96, 96};
        LabelPaintState state;
        state.Setup = &setup;
        state.Document = &document;
        state.Sink = &sink;
        state.Mode = kind;
        state.CurrentPage = LabelPageCount(setup, document, kind);
        DrawLabelPage(dc, state);
    }
    return 0;
}
