#include <initializer_list>
#include <string>

#include "common/messagesink.h"
#include "common/numtext.h"
#include "common/recordingdevice.h"
#include "kolmark/core/jarrows.h"
#include "kolmark/core/labellog.h"
#include "kolmark/core/labelpainter.h"
#include "kolmark/core/labelsetup.h"
#include "tests/references/referencedraw.h"

namespace {

LabelSheetRow Sheet(std::initializer_list<const char*> fields) {
    LabelSheetRow row{};
    int f = 1;
    for (const char* text : fields) row[f++] = text;
    return row;
}

// A log whose layers hold every kind of layer group the jar rows know, and a
// test in each: a test on a layer's bottom (it belongs to the layer below),
// a run of mixed layers whose auxiliary pattern is 0 with a nameless row
// inside it and another name after it, a layer of its own range (850..899
// without an auxiliary name), a single mixed layer of 850 that a run of its
// name follows, one of 860 under a nameless row, a run that ends with the
// log, and a test below the deepest layer.
LabelLogTables FixtureLog() {
    LabelLogTables log;
    const char* const layers[][5] = {
        {"1.00", "表土", "", "100", ""},        {"3.00", "砂礫", "混り", "810", "0"},
        {"4.00", "", "", "", ""},               {"5.00", "砂礫", "混り", "810", "20"},
        {"6.00", "粘土", "混り", "820", "20"},  {"7.00", "シルト", "", "850", ""},
        {"8.00", "礫", "混り", "850", "20"},    {"9.00", "礫", "混り", "810", "20"},
        {"10.00", "砂", "", "100", ""},         {"11.00", "", "", "", ""},
        {"12.00", "砂質土", "混り", "860", "20"}, {"13.00", "粘土", "混り", "810", "20"},
        {"14.00", "粘土", "混り", "810", "20"},
    };
    int r = 1;
    for (const auto& layer : layers) {
        log.Layers.At(r, 1) = layer[0];
        log.Layers.At(r, 2) = layer[1];
        log.Layers.At(r, 3) = layer[2];
        log.Layers.At(r, 5) = layer[3];
        log.Layers.At(r, 6) = layer[4];
        ++r;
    }
    return log;
}

// The jar labels 113..128 on page 8 of a 4 x 4 sheet whose last column runs
// off the page: 113..120, the last jar rows, carry the rows of the fixture
// log's tests (sampling depths and layer ranges as depths and as
// elevations, N texts in millimetres and centimetres, one row left empty
// that carries only the boring name), 121..128 lie past the jar rows. The survey name is too
// wide for one line and breaks after its full-width blank.
void JarFixture(LabelSetup& setup, LabelDocument& doc) {
    setup.JarSheets.Rows[0] = Sheet({"fixture", "10", "12", "70", "50", "66", "48", "4", "4"});
    doc.Log = FixtureLog();
    doc.Jar.SurveyName = "○○川河川改修工事　地質調査業務委託";
    doc.Jar.BoringName = "No.7-2";
    const struct {
        const char* depth;
        const char* n;
        JarRowOptions options;
    } tests[] = {
        {"1.00", "12", {}},                       // on the bottom of the first layer
        {"3.50", "50/15", {true, false, false}},  // in the run, N in cm
        {"6.50", "8", {false, true, false}},      // own range, sampling as elevation
        {"7.50", "50/8", {}},                     // the single 850 layer
        {nullptr, nullptr, {}},                   // a row left empty
        {"11.50", "23", {false, false, true}},    // under a nameless row, range as elevation
        {"12.50", "31", {}},                      // the run that ends the log
        {"14.50", "50/3", {false, true, true}},   // below the deepest layer
    };
    const double elevation = ElevationFromItem("25.30");
    int n = 113;
    for (const auto& test : tests) {
        JarLabelRows& rows = doc.JarRows;
        if (test.depth != nullptr) {
            rows.Rows[n] = MakeJarRow(doc.Log, test.depth, test.n, test.options, elevation, "m");
            rows.Rows[n][kJarDate] = "R6.10";
        }
        ++n;
    }
    doc.Jar.Count = n - 1;
}

// The box labels 25..36 on page 3 of a 2 x 6 sheet: 25..30 carry the date and
// their boring, 31 and 32 (in the box count, past the 30 borings) the date
// alone, 33..36 neither. The survey name takes two lines, broken between
// characters since its first blank would leave the first line less than half
// full; the date is set smaller to fit its narrow cell.
void BoxFixture(LabelSetup& setup, LabelDocument& doc) {
    setup.BoxSheets.Rows[0] = Sheet({"fixture", "12", "10", "45", "98", "42", "94", "6", "2"});
    doc.Box.SurveyName =
        "令和６年度　○○川水系○○川河川改修工事に伴う地質調査業務委託（その２）　第２工区";
    doc.Box.DateText = "令和6年10月";
    for (int n = 1; n <= kBoxBoringCount; ++n) doc.BoxBorings[n] = "B-" + FormatInt(n);
    doc.Box.Count = 32;
}

}  // namespace

void LabelFixturePages(const PageOut& out, std::string& error) {
    const struct {
        LabelKind kind;
        const char* name;
        int page;
    } kinds[] = {{kJarLabels, "label-fixture-jar", 8}, {kBoxLabels, "label-fixture-box", 3}};
    for (const auto& k : kinds) {
        RecordingSink sink;
        LabelSetup setup(KOLMARK_SHIPPED_DATA_DIR);
        setup.Load();
        // Each font slot its own size and colour, the item names underlined;
        // frames and rules of every kind their own pen; the box cells each
        // their own width.
        const double points[] = {0, 8.0, 9.0, 11.0};
        const long colours[] = {0, 0x000080, 0x004000, 0x800000};
        for (int slot = 1; slot <= 3; ++slot) {
            setup.Fonts[slot].PointSize = points[slot];
            setup.Fonts[slot].Color = colours[slot];
            setup.Fonts[slot].Underline = slot == 2 ? 1 : 0;
        }
        LabelSettings& set = setup.Settings;
        set.JarFramePenWidth = 5;
        set.JarRulePenWidth = 2;
        set.JarItemColumnWidth = 13;
        set.BoxFramePenWidth = 4;
        set.BoxRulePenWidth = 3;
        set.BoxNameColumnWidth = 19;
        set.BoxDateCellWidth = 15;
        set.BoxBoringLabelWidth = 13;

        LabelDocument document;
        if (k.kind == kJarLabels) {
            JarFixture(setup, document);
        } else {
            BoxFixture(setup, document);
        }
        if (LabelPageCount(setup, document, k.kind) < k.page) {
            error = std::string(k.name) + " has fewer pages than it draws";
            return;
        }
        out(PrintedLabelPage(setup, document, k.kind, k.page, sink,
                             std::string(k.name) + StrPrintf("-p%02d.rec", k.page)));
    }
}

DrawnPage PrintedLabelPage(const LabelSetup& setup, const LabelDocument& document, LabelKind kind,
                           int page, MessageSink& sink, const std::string& name) {
    RecordingDevice device(kReferenceDpi, kReferenceDpi);
    LabelPaintState state;
    state.Setup = &setup;
    state.Document = &document;
    state.Sink = &sink;
    state.Mode = kind;
    DrawLabelPrintPage(device, state, page);
    return DrawnPage{name, WritePageRecord(PageOfMm(210, 297), device.Records())};
}
