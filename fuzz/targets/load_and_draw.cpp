// What `kolv --pdf` does with a file, onto the recording device: the shipped
// settings and masters, the one load path, the document defaults, the page
// count, then the sheet master drawing the first pages and the last one.

#include <algorithm>
#include <memory>

#include "common/messagesink.h"
#include "common/recordingdevice.h"
#include "fuzz/fuzzinput.h"
#include "kolv/sheet/documentdefaults.h"
#include "kolv/sheet/logsheet.h"
#include "kolv/sheet/textreach.h"
#include "kolv/sheet/viewpaging.h"
#include "logstore/columnitemmaster.h"
#include "logstore/geonamedictionary.h"
#include "logstore/logdocument.h"
#include "logstore/startupfiles.h"
#include "logstore/systemsetup.h"

namespace {

constexpr int kPrintDpi = 600;
// Enough pages for the paging rules; every page is drawn by the same code.
constexpr int kPagesDrawn = 3;

struct Program {
    RecordingSink sink;
    GeoNameDictionary dictionary;
    ColumnItemDefs columnItems;
    std::unique_ptr<SystemSetup> setup;

    Program() {
        setup = std::make_unique<SystemSetup>(
            KOLV_SHIPPED_DATA_DIR, sink,
            SystemSetupHooks{[this](const std::filesystem::path& p) {
                                 LoadColumnItemMaster(columnItems, p, sink);
                             },
                             {},
                             {},
                             [this](const std::filesystem::path& p, int set) {
                                 LoadGeoNameMaster(dictionary, p, set, sink);
                             }});
        setup->LoadSystemSetup(0);
    }
};

void DrawPage(SheetState& sheet, int page) {
    RecordingDevice device(kPrintDpi, kPrintDpi);
    DrawPrintedSheetPage(sheet, device, page);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static Program program;
    const auto path = fuzz::WriteInput("input.kvw", fuzz::Bytes(data, size));
    LogTables tables;
    RecordingSink sink;
    if (!LoadLogDocument(path, tables, LogLoadServices{program.dictionary, {}}, sink).loaded) {
        return 0;
    }
    SystemSettings settings = program.setup->Settings;
    InitialStyleReader reader;
    SheetState sheet;
    sheet.Tables = &tables;
    sheet.Settings = &settings;
    sheet.Fonts = &program.setup->Fonts;
    sheet.Geometry = ApplyDocumentDefaults(tables, program.setup->Paths(), reader, sink);
    sheet.SheetRightEdgeMm = 350;
    // A4 portrait at the print resolution.
    DeriveDepthPerPage(settings, sheet, PaperFromDevicePage(4961, 7016, kPrintDpi, kPrintDpi),
                       sheet.Geometry.TitleHeight, tables.FreeNoteAreaHeight);
    RecordingDevice standIn(kPrintDpi, kPrintDpi);
    const int pages = CapPrintJobLast(1, CountPrintedPages(sheet, standIn));
    for (int page = 1; page <= std::min(pages, kPagesDrawn); ++page) DrawPage(sheet, page);
    if (pages > kPagesDrawn) DrawPage(sheet, pages);
    return 0;
}
