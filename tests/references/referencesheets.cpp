/*
 * Draws several logs as printed sheets and hands them to the PageOut callback one page at a time,
 * each as a named text of recorded drawing calls. A group function sets up a LogSheet with the
 * shipped settings, loads a log, in some groups changes its tables, and then runs Prepare, Pages
 * and DrawPages in that order. Prepare has to follow the last table change, because it takes the
 * defaults, the deepest depth and the paging from the tables. A failed load or style sets the
 * error text and ends the group, while pages already handed out stay with the caller.
 */
#include "tests/references/referencedraw.h"

#include <filesystem>
#include <memory>

#include "common/messagesink.h"
#include "common/numtext.h"
#include "common/recordingdevice.h"
#include "kolv/sheet/documentdefaults.h"
#include "kolv/sheet/logsheet.h"
#include "kolv/sheet/textreach.h"
#include "kolv/sheet/viewpaging.h"
#include "logstore/columnitemmaster.h"
#include "logstore/geonamedictionary.h"
#include "logstore/logdocument.h"
#include "logstore/patterncolors.h"
#include "logstore/startupfiles.h"
#include "logstore/stylefile.h"
#include "logstore/systemsetup.h"
#include "samples/columnslog.h"
#include "tests/kolv/view/recordcolumnslog.h"

namespace fs = std::filesystem;

namespace {

// The open log with the settings and masters of the shipped data folder, on
// A3 portrait, as the view has them before it prints.
struct LogSheet {
    RecordingSink sink;
    GeoNameDictionary dictionary;
    ColumnItemDefs columnItems;
    PatternColorTable patternColors;
    LogTables tables;
    std::unique_ptr<SystemSetup> setup;
    SheetState sheet;

    // The hooks keep this object's address, and after Prepare the sheet points into its tables and
    // setup, so a LogSheet has to stay where it was built. The members the hooks fill are declared
    // before setup and so exist when it is made.
    LogSheet() {
        setup = std::make_unique<SystemSetup>(
            KOLV_SHIPPED_DATA_DIR, sink,
            SystemSetupHooks{
                [this](const fs::path& p) { LoadColumnItemMaster(columnItems, p, sink); },
                {},
                [this](const fs::path& p) { LoadPatternColors(patternColors, p, sink); },
                [this](const fs::path& p, int set) {
                    LoadGeoNameMaster(dictionary, p, set, sink);
                }});
        setup->LoadSystemSetup(0);
    }

    bool Load(const fs::path& log, std::string& error) {
        if (!LoadLogDocument(log, tables, MakeLogLoadServices(dictionary), sink).loaded) {
            error = "cannot load " + log.string();
            return false;
        }
        return true;
    }

    // After the log (and any change to it) is in the tables.
    void Prepare() {
        // The geometry goes into the setup first and is then copied to the sheet, so a later
        // change to setup->Geometry does not reach the sheet by itself.
        InitialStyleReader reader;
        setup->Geometry = ApplyDocumentDefaults(tables, setup->Paths(), reader, sink);
        // Starting from an empty state keeps anything of an earlier Prepare out of this one.
        sheet = SheetState{};
        sheet.Tables = &tables;
        sheet.Settings = &setup->Settings;
        sheet.Fonts = &setup->Fonts;
        sheet.Geometry = setup->Geometry;
        sheet.PatternColors = &patternColors;
        sheet.DeepestDepth = DeepestDataDepth(tables);
        sheet.SheetRightEdgeMm = 350;
        // The pixel counts are A3 portrait at 600 dots an inch: 297 / 25.4 * 600 = 7015.7 and 420
        // / 25.4 * 600 = 9921.3. They are fixed numbers, so a change of kReferenceDpi needs new
        // ones here.
        DeriveDepthPerPage(setup->Settings, sheet, PaperFromDevicePage(7016, 9921, kReferenceDpi, kReferenceDpi),
                           setup->Geometry.TitleHeight, tables.FreeNoteAreaHeight);
    }

    // The pages the print job prints, the texts measured as on the pages.
    int Pages() {
        RecordingDevice device(kReferenceDpi, kReferenceDpi);
        return CountPrintedPages(sheet, device);
    }

    void DrawPages(const std::string& prefix, int pages, const PageOut& out) {
        for (int page = 1; page <= pages; ++page) {
            // A new device for each page keeps the records of earlier pages out of this one. Pages
            // count from 1, so the third page of "sample-log" is named sample-log-p03.rec.
            RecordingDevice device(kReferenceDpi, kReferenceDpi);
            DrawPrintedSheetPage(sheet, device, page);
            out(DrawnPage{prefix + StrPrintf("-p%02d.rec", page),
                          WritePageRecord(PageOfMm(297, 420), device.Records())});
        }
    }
};

}  // namespace

void SampleLogPages(const PageOut& out, std::string& error) {
    LogSheet s;
    if (!s.Load(SourcePath("samples/sample.kvw"), error)) return;
    s.Prepare();
    s.DrawPages("sample-log", s.Pages(), out);
}

void ColumnsLogPages(const PageOut& out, std::string& error) {
    LogSheet s;
    if (!s.Load(SourcePath("samples/sample.kvw"), error)) return;
    FillColumnsLogAtBounds(s.tables);
    s.Prepare();
    s.DrawPages("columns-log-at-bounds", s.Pages(), out);
}

void RecordColumnsPages(const PageOut& out, std::string& error) {
    LogSheet s;
    if (!s.Load(SourcePath("samples/sample.kvw"), error)) return;
    // The sample's own tables are dropped after loading, and the form defaults are read before the
    // record columns are filled in. The assignment keeps the address of the tables.
    s.tables = LogTables{};
    ReadFormDefaults(fs::path(KOLV_SHIPPED_DATA_DIR) / "SyForm.ndx", s.tables, s.sink);
    FillRecordColumnsLog(s.tables);
    s.Prepare();
    s.DrawPages("record-columns-log", s.Pages(), out);
}

// The sample boring with the tables of the density, text, SPT detail, core
// and groundwater columns, fracture bands of every hatch and rock classes,
// so that each shipped style fills the columns it shows. The first band ends
// (24.675) 5 mm short of the room for one more hatch row.
void FillStyleLog(LogTables& tables) {
    FillColumnsLog(tables);
    const char* const bands[][4] = {
        {"24.20", "24.675", "角", "0"}, {"24.80", "25.20", "砂", "0"}, {"25.40", "25.90", "粘", "0"},
        {"26.00", "26.40", "シ", "0"}, {"26.50", "26.90", "マ", "0"}, {"27.00", "27.60", "カ", "0"},
        {"28.00", "28.50", "3", "0"},
    };
    int row = 1;
    // Rows and columns of the table count from 1, so field f of a band goes to column f + 1: the
    // second band puts "24.80" in row 2, column 1 and its hatch in column 3.
    for (const auto& band : bands) {
        for (int f = 0; f < 4; ++f) tables.FractureBandTable.At(row, f + 1) = band[f];
        ++row;
    }
    const char* const classes[][3] = {{"24.10", "CL", "505"}, {"26.00", "CM", "0"},
                                      {"28.00", "CH～CM", "505"}, {"30.00", "B", "0"}};
    row = 1;
    for (const auto& c : classes) {
        tables.PropertyTable.At(row, 1) = c[0];
        // Columns 3 to 8 all get the same class, column 9 the last field, and column 2 is left as
        // it was. Row 3 thus has "28.00" in column 1, "CH～CM" in columns 3 to 8 and "505" in
        // column 9.
        for (int f = 3; f <= 8; ++f) tables.PropertyTable.At(row, f) = c[1];
        tables.PropertyTable.At(row, 9) = c[2];
        ++row;
    }
}

void ShippedStylePages(const PageOut& out, std::string& error) {
    for (int style = 1; style <= 8; ++style) {
        // A new sheet for each style, so that nothing one style sets carries over into the next.
        // The first style that fails ends the loop.
        LogSheet s;
        if (!s.Load(SourcePath("samples/sample.kvw"), error)) return;
        FillStyleLog(s.tables);
        // The style is opened into a copy of the style content and reaches the tables only through
        // CommitTo, which must come before Prepare so that paging follows the style.
        StyleContent content = StyleContent::From(s.tables);
        const fs::path path = fs::path(KOLV_SHIPPED_DATA_DIR) / StrPrintf("Style%02d.kvs", style);
        if (OpenStyleFile(path, s.setup->Paths().MasterPath("ClmObh"), content, s.sink) !=
            StyleOpenResult::Opened) {
            error = "cannot open " + path.string();
            return;
        }
        content.CommitTo(s.tables);
        s.Prepare();
        s.DrawPages(StrPrintf("style%02d", style), s.Pages(), out);
    }
}

void ExchangePages(const PageOut& out, std::string& error) {
    const char* const files[][2] = {
        {"tests/references/fixtures/BOREHOLE_K-NET_BED10118000010004.xml", "exchange-210"},
        {"tests/references/fixtures/BOREHOLE_SHIGA_VER4_201836404006-BED0004.xml", "exchange-400"},
    };
    for (const auto& [file, name] : files) {
        LogSheet s;
        if (!s.Load(SourcePath(file), error)) return;
        s.Prepare();
        s.DrawPages(name, s.Pages(), out);
    }
}

