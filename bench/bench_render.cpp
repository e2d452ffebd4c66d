// Drawing the log sheet: every page of the bundled sample log (A3 portrait,
// the shipped paper, 600 dpi) into the recording device and into a PDF, the
// replay of recorded pages into the same PDF writer as the floor that the PDF
// rendering is measured against (goal: render / replay under 1.3), the size of
// the sample's first PDF page in bytes (goal: under 100 KB), the path
// operators m, l, c and re of its heaviest page (goal: at most 2,420) with
// the pen settings written there, and one screen page at 96 dpi. The same for
// a log whose record columns (casing, in-situ tests, drilling, hole wall,
// notes, samples, water levels, range texts, rock properties, Lugeon tests)
// are filled to their table bounds, and for one whose density, text, SPT
// detail, core and groundwater tables are (columns_at_bounds; goal: its
// screen page at most 2.5 times the sample's). The screen pages are also
// recorded and replayed into the same screen device, which is what they
// cost the device and Qt without the sheet's own work.

#include <benchmark/benchmark.h>

#include <QBuffer>
#include <QGuiApplication>
#include <QImage>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "bench/benchpdf.h"
#include "common/messagesink.h"
#include "common/numtext.h"
#include "common/recordingdevice.h"
#include "kolv/sheet/documentdefaults.h"
#include "kolv/sheet/logsheet.h"
#include "kolv/sheet/textreach.h"
#include "kolv/sheet/viewpaging.h"
#include "logstore/columnitemmaster.h"
#include "logstore/fontslots.h"
#include "logstore/geonamedictionary.h"
#include "logstore/logdocument.h"
#include "logstore/startupfiles.h"
#include "logstore/systemsetup.h"
#include "platform/qpainterdevice.h"
#include "samples/columnslog.h"
#include "samples/samplelog.h"

namespace {

constexpr int kPrintDpi = 600;
constexpr int kScreenDpi = 96;

// The open log and its settings, as the view has them after loading the sample.
struct SampleSheet {
    RecordingSink sink;
    GeoNameDictionary dictionary;
    ColumnItemDefs columnItems;
    LogTables tables;
    std::unique_ptr<SystemSetup> setup;
    SheetState sheet;
    int pages = 0;

    // `fill` fills the tables after the sample is loaded; null keeps the sample.
    explicit SampleSheet(void (*fill)(LogTables&) = nullptr) {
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
        LoadLogDocument(std::filesystem::path(KOLV_SOURCE_DIR) / "samples/sample.kvw", tables,
                        LogLoadServices{dictionary, {}}, sink);
        InitialStyleReader reader;
        setup->Geometry = ApplyDocumentDefaults(tables, setup->Paths(), reader, sink);
        if (fill) fill(tables);
        sheet.Tables = &tables;
        sheet.Settings = &setup->Settings;
        sheet.Fonts = &setup->Fonts;
        sheet.Geometry = setup->Geometry;
        sheet.SheetRightEdgeMm = 350;
        // A3 portrait at 600 dpi.
        DeriveDepthPerPage(setup->Settings, sheet, PaperFromDevicePage(7016, 9921, 600, 600),
                           setup->Geometry.TitleHeight, tables.FreeNoteAreaHeight);
        // As the print job and the window do, the pages are counted, and the
        // depth the texts need them to reach is worked out, before a page is
        // drawn: for the recording, the PDF writer and the screen.
        RecordingDevice recording(kPrintDpi, kPrintDpi);
        pages = CountPrintedPages(sheet, recording);
        ReachTheTextsAt(kPrintDpi, 1);
        ReachTheTextsAt(kScreenDpi, 0);
    }

    // The texts' reach for a QPainterDevice of `dpi` drawing page `page` (0:
    // the screen's).
    void ReachTheTextsAt(int dpi, int page) {
        StandInPainterDevice standIn(dpi);
        standIn.Device().SetFaceMapper(DrawingFace);
        sheet.PrintingFlag = page > 0 ? 1 : 0;
        sheet.CurrentPage = page > 0 ? page : 1;
        ReachTheTexts(sheet, standIn.Device());
        sheet.PrintingFlag = 0;
    }

    void DrawPage(DrawDevice& device, int page) {
        if (page > 0) {
            DrawPrintedSheetPage(sheet, device, page);
            return;
        }
        sheet.PrintingFlag = 0;
        sheet.CurrentPage = 1;
        ReachTheTexts(sheet, device);
        sheet.SetUpForDevice(device);
        device.SetTransparentBackground(true);
        DrawLogSheet(sheet);
    }
};

SampleSheet& Sample() {
    OffscreenApplication();
    static SampleSheet sample;
    return sample;
}

// Every record table of the sheet's record columns at its bound over the
// sample's 30 m, with a style that shows all those columns.
std::string Depth(double d) { return StrPrintf("%.2f", d); }

void FillBoundLog(LogTables& t) {
    static const int kCodes[][2] = {
        {1001, 6},  {1003, 10}, {1005, 8},  {1024, 24}, {2052, 6},  {3201, 10}, {3204, 12},
        {3202, 12}, {3203, 5},  {3801, 8},  {3802, 8},  {3811, 10}, {3803, 12}, {3804, 10},
        {3301, 10}, {3302, 10}, {3303, 10}, {1043, 10}, {1027, 12}, {1026, 10}, {1025, 8},
        {1041, 7},  {1081, 10}, {1023, 10}, {1033, 6},  {1036, 6},  {3401, 14}, {3402, 8},
        {3403, 20}};
    RecordTable& x = t.DisplayItemTable;
    for (int r = 1; r <= 50; ++r)
        for (int f = 1; f <= 21; ++f) x.At(r, f).clear();
    int row = 1;
    for (const auto& c : kCodes) {
        x.At(row, 1) = FormatInt(c[0]) + " item";
        x.At(row, 2) = FormatInt(c[1]);
        x.At(row, 3) = "item";
        x.At(row, 4) = "2";
        x.At(row, 20) = c[0] == 1024 ? "21" : "2";
        ++row;
    }
    auto rows = [](RecordTable& table, int count, double step, auto fill) {
        for (int r = 1; r <= count; ++r) fill(table, r, (r - 1) * step);
    };
    rows(t.ObservationTable, 200, 0.15, [](RecordTable& k, int r, double d) {
        k.At(r, 1) = Depth(d);
        k.At(r, 2) = Depth(d + 0.15);
        k.At(r, 4) = "note " + FormatInt(r) + " first line\r\nsecond line of it\r\nthird";
        k.At(r, 5) = "1";
    });
    rows(t.SampleTable, 200, 0.15, [](RecordTable& e, int r, double d) {
        e.At(r, 1) = Depth(d);
        e.At(r, 2) = Depth(d + 0.1);
        e.At(r, 3) = "P-" + FormatInt(r) + "@UD";
        e.At(r, 4) = "UD";
        e.At(r, 5) = "Wn Gs";
        e.At(r, 6) = "6";
    });
    rows(t.InsituTestTable, 100, 0.3, [](RecordTable& g, int r, double d) {
        g.At(r, 1) = Depth(d);
        g.At(r, 2) = Depth(d + 0.2);
        g.At(r, 3) = "LLT-" + FormatInt(r);
        g.At(r, 4) = "K=1E-5";
        g.At(r, 5) = FormatInt(1 + r % 3);
        g.At(r, 8) = "117";
    });
    rows(t.DrillingTable, 160, 0.18, [](RecordTable& j, int r, double d) {
        j.At(r, 1) = Depth(d + 0.18);
        j.At(r, 2) = "4/" + FormatInt(1 + r % 28);
        for (int f = 3; f <= 9; ++f) j.At(r, f) = FormatInt(10 + r % 50);
        j.At(r, 10) = "255";
    });
    rows(t.HoleWallTable, 100, 0.3, [](RecordTable& h, int r, double d) {
        h.At(r, 1) = Depth(d + 0.3);
        h.At(r, 2) = "86";
        h.At(r, 3) = "casing";
        h.At(r, 4) = "collapse";
        h.At(r, 6) = "T6-86";
        h.At(r, 7) = "46";
    });
    rows(t.CasingTable, 30, 1.0, [](RecordTable& c, int r, double d) {
        c.At(r, 1) = Depth(d + 1.0);
        c.At(r, 2) = "";
    });
    rows(t.WaterLevelTable, 50, 0.6, [](RecordTable& w, int r, double d) {
        w.At(r, 1) = Depth(-d);
        w.At(r, 2) = "4/12";
        w.At(r, 3) = "level";
        w.At(r, 4) = "3";
    });
    for (RecordTable* range : {&t.GeoAgeTable, &t.RockBodyTable, &t.FractureDegreeTable,
                               &t.InstrumentTable}) {
        const int count = range->RowBound();
        rows(*range, count, 30.0 / count, [count](RecordTable& a, int r, double d) {
            a.At(r, 1) = Depth(d);
            a.At(r, 2) = Depth(d + 30.0 / count);
            a.At(r, 3) = "class " + FormatInt(r);
        });
    }
    rows(t.BlankColumnTable, 20, 1.5, [](RecordTable& k, int r, double d) {
        k.At(r, 1) = Depth(d + 1.0);
        k.At(r, 2) = "blank " + FormatInt(r);
        k.At(r, 3) = "1";
    });
    rows(t.PropertyTable, 200, 0.15, [](RecordTable& s, int r, double d) {
        s.At(r, 1) = Depth(d + 0.15);
        for (int f = 3; f <= 8; ++f) s.At(r, f) = "C" + FormatInt(r % 5);
        s.At(r, 9) = "505";
    });
    std::string pairs;
    for (int k = 0; k < 40; ++k) {
        const double p = k < 20 ? 0.1 * k : 0.1 * (40 - k);
        pairs += StrPrintf("%.1f,%d,", p, 5 * k);
    }
    rows(t.LugeonTable, 30, 1.0, [&pairs](RecordTable& l, int r, double d) {
        l.At(r, 1) = Depth(d);
        l.At(r, 2) = Depth(d + 1.0);
        l.At(r, 3) = "2.5";
        l.At(r, 4) = "12.3";
        l.At(r, 5) = "0";
        l.At(r, 6) = "0";
        l.At(r, 7) = "2";
        l.At(r, 8) = "100";
        l.At(r, 9) = "15";
        l.At(r, 10) = pairs;
    });
}

SampleSheet& BoundLog() {
    Sample();  // the application
    static SampleSheet bound(FillBoundLog);
    return bound;
}

// A PDF writer into memory, A3 portrait at the print resolution.
struct A3Pdf : PdfTarget {
    A3Pdf() : PdfTarget(kPrintDpi, QPageSize::A3) {}
};

// A boring of 1,000 m: the sample's twelve layers, their notes and its
// tests repeated down to the layer table's bound, 200 layers of 5 m each with
// a test in each.
void FillLongLog(LogTables& t) {
    const LogTables sample = t;
    RepeatSampleLayers(sample, t, 200, 5.0);
}

SampleSheet& LongLog() {
    Sample();
    static SampleSheet sample(FillLongLog);
    return sample;
}

SampleSheet& ColumnsAtBounds() {
    Sample();
    static SampleSheet sample(FillColumnsLogAtBounds);
    return sample;
}

// The content streams of the pages of a PDF written by Qt, uncompressed
// (Qt compresses them with zlib). Fonts and images, whose dictionaries name
// a subtype or a length of their own, are left out.
std::vector<QByteArray> PageContents(const QByteArray& pdf) {
    std::vector<QByteArray> contents;
    qsizetype at = 0;
    while ((at = pdf.indexOf("stream\n", at)) >= 0) {
        const qsizetype start = at + 7;
        const qsizetype end = pdf.indexOf("endstream", start);
        if (end < 0) break;
        const QByteArray dictionary = pdf.mid(pdf.lastIndexOf(" obj", at), at - pdf.lastIndexOf(" obj", at));
        if (dictionary.contains("FlateDecode") && !dictionary.contains("/Subtype") &&
            !dictionary.contains("/Length1")) {
            // qUncompress wants the expected size in front; it grows beyond it.
            QByteArray packed(4, '\0');
            packed[0] = 0x01;  // 16 MB
            packed.append(pdf.mid(start, end - start));
            contents.push_back(qUncompress(packed));
        }
        at = end;
    }
    return contents;
}

// How often each of `names` stands as an operator in a content stream.
long CountOperators(const QByteArray& content, std::initializer_list<const char*> names) {
    long count = 0;
    for (const QByteArray& token : content.simplified().split(' ')) {
        for (const char* name : names) {
            if (token == name) ++count;
        }
    }
    return count;
}

// The path construction operators of a page (m, l, c, re) and the pen widths
// it sets (w, written with the whole pen each time the pen is set).
long PathOperators(const QByteArray& content) { return CountOperators(content, {"m", "l", "c", "re"}); }
long PenSettings(const QByteArray& content) { return CountOperators(content, {"w"}); }

void BM_RenderPagesToRecording(benchmark::State& state, SampleSheet& (*sheet)()) {
    SampleSheet& sample = sheet();
    for (auto _ : state) {
        for (int page = 1; page <= sample.pages; ++page) {
            RecordingDevice device(kPrintDpi, kPrintDpi);
            sample.DrawPage(device, page);
            benchmark::DoNotOptimize(device.Records().size());
        }
    }
}
BENCHMARK_CAPTURE(BM_RenderPagesToRecording, sample, Sample)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_RenderPagesToRecording, bound_log, BoundLog)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_RenderPagesToRecording, columns_at_bounds, ColumnsAtBounds)
    ->Unit(benchmark::kMillisecond);

void BM_RenderPagesToPdf(benchmark::State& state, SampleSheet& (*sheet)()) {
    SampleSheet& sample = sheet();
    for (auto _ : state) {
        A3Pdf pdf;
        DrawPagesToPdf(pdf, kPrintDpi, sample.pages,
                       [&](DrawDevice& device, int page) { sample.DrawPage(device, page); });
        benchmark::DoNotOptimize(pdf.buffer.size());
    }
}
BENCHMARK_CAPTURE(BM_RenderPagesToPdf, sample, Sample)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_RenderPagesToPdf, bound_log, BoundLog)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_RenderPagesToPdf, columns_at_bounds, ColumnsAtBounds)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_RenderPagesToPdf, long_log, LongLog)->Unit(benchmark::kMillisecond);

// The floor: the same primitives, already worked out, written by the same
// PDF writer.
void BM_ReplayPagesToPdf(benchmark::State& state, SampleSheet& (*sheet)()) {
    SampleSheet& sample = sheet();
    const std::vector<RecordingDevice> recorded = RecordPages(
        kPrintDpi, sample.pages, [&](DrawDevice& device, int page) { sample.DrawPage(device, page); });
    for (auto _ : state) {
        A3Pdf pdf;
        ReplayPagesToPdf(pdf, kPrintDpi, recorded);
        benchmark::DoNotOptimize(pdf.buffer.size());
    }
}
BENCHMARK_CAPTURE(BM_ReplayPagesToPdf, sample, Sample)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ReplayPagesToPdf, bound_log, BoundLog)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ReplayPagesToPdf, columns_at_bounds, ColumnsAtBounds)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ReplayPagesToPdf, long_log, LongLog)->Unit(benchmark::kMillisecond);

// The sample's first page as a PDF file (its bytes), and the path operators
// and pen settings of the heaviest page of the whole sample.
void BM_SamplePagePdfSize(benchmark::State& state) {
    SampleSheet& sample = Sample();
    QByteArray bytes;
    for (auto _ : state) {
        A3Pdf pdf;
        QPainter painter(&pdf.writer);
        {
            QPainterDevice device(painter, kPrintDpi, kPrintDpi);
            device.SetFaceMapper(DrawingFace);
            sample.DrawPage(device, 1);
        }
        painter.end();
        bytes = pdf.buffer.data();
    }
    A3Pdf all;
    DrawPagesToPdf(all, kPrintDpi, sample.pages,
                   [&](DrawDevice& device, int page) { sample.DrawPage(device, page); });
    long heaviest = 0;
    long pens = 0;
    for (const QByteArray& content : PageContents(all.buffer.data())) {
        if (PathOperators(content) > heaviest) {
            heaviest = PathOperators(content);
            pens = PenSettings(content);
        }
    }
    state.counters["bytes"] = static_cast<double>(bytes.size());
    state.counters["path_operators"] = static_cast<double>(heaviest);
    state.counters["pen_settings"] = static_cast<double>(pens);
}
BENCHMARK(BM_SamplePagePdfSize)->Unit(benchmark::kMillisecond);

// The window's view of a page: a 1337 x 1100 image at 96 dpi, painted
// through the device with the faces the window draws with.
template <class Draw>
void PaintScreen(QImage& screen, Draw draw) {
    screen.fill(Qt::white);
    QPainter painter(&screen);
    QPainterDevice device(painter, kScreenDpi, kScreenDpi);
    device.SetFaceMapper(DrawingFace);
    draw(device);
}

constexpr DevRect kScreenWindow{0, 0, 1337, 1100};

QImage ScreenImage() {
    return QImage(kScreenWindow.right, kScreenWindow.bottom, QImage::Format_ARGB32_Premultiplied);
}

void BM_ScreenPageAt96Dpi(benchmark::State& state, SampleSheet& (*sheet)()) {
    SampleSheet& sample = sheet();
    QImage screen = ScreenImage();
    for (auto _ : state) {
        PaintScreen(screen, [&](DrawDevice& device) { sample.DrawPage(device, 0); });
    }
}
BENCHMARK_CAPTURE(BM_ScreenPageAt96Dpi, sample, Sample)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ScreenPageAt96Dpi, bound_log, BoundLog)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ScreenPageAt96Dpi, columns_at_bounds, ColumnsAtBounds)
    ->Unit(benchmark::kMillisecond);

// What a screen page costs the screen device and Qt alone: the page's
// drawing calls, recorded once, replayed into the same screen device, with
// none of the sheet's own work (layout, depths, table reads). A full paint
// minus its replay is the sheet's share; the replay of the columns page over the sample's is the
// least their paint ratio can be while the pages draw what they draw.
//
// The recording sees the page as the window does: the screen device's
// visible area, and its text metrics, so that the sheet breaks and places
// its texts exactly as it does on the screen.
class ScreenRecorder : public RecordingDevice {
public:
    explicit ScreenRecorder(QPainterDevice& screen)
        : RecordingDevice(kScreenDpi, kScreenDpi), screen_(screen) {}
    bool VisibleArea(DevRect& area) const override { return screen_.VisibleArea(area); }

protected:
    bool DoSelectFont(const FontSpec& font) override {
        return screen_.SelectFont(font) && RecordingDevice::DoSelectFont(font);
    }
    DevSize DoTextExtent(std::string_view text) override { return screen_.TextExtent(text); }
    DevTextMetrics DoTextMetrics() override { return screen_.TextMetrics(); }

private:
    QPainterDevice& screen_;
};

std::vector<DrawRecord> RecordScreenPage(SampleSheet& sample) {
    QImage screen = ScreenImage();
    std::vector<DrawRecord> recorded;
    PaintScreen(screen, [&](QPainterDevice& device) {
        ScreenRecorder recorder(device);
        sample.DrawPage(recorder, 0);
        recorded = recorder.Records();
    });
    return recorded;
}

// The records that reach the window, by kind: of what a page hands the
// device, many lines lie beside or below it and the device leaves them out.
// Texts are TextOut and DrawText calls, glyph bytes the CP932 bytes they
// show (a double-byte character counts two); lines are lines, dashed lines
// and polylines, one a call; shapes are rectangles, ellipses and polygons.
struct DrawCounts {
    double lines = 0, texts = 0, glyphBytes = 0, arcs = 0, images = 0, shapes = 0;
};

// The box a record may reach on the device. A text is given room for any
// alignment and turn: its byte count times its font height, and at least
// two font heights, on every side of its reference point.
DevRect Reach(const DrawRecord& r) {
    DevRect box = NormalizedRect(r.rect);
    if (!r.points.empty()) {
        const DevPoint p = r.points[0];
        box = DevRect{p.x, p.y, p.x, p.y};
    }
    for (const DevPoint& p : r.points) {
        box = DevRect{std::min(box.left, p.x), std::min(box.top, p.y), std::max(box.right, p.x),
                      std::max(box.bottom, p.y)};
    }
    if (r.kind == RecordKind::Text) {
        const int height = r.font.height == 0 ? 16 : std::abs(r.font.height);
        const int room = std::max(static_cast<int>(r.text.size()) * height, 2 * height);
        box = DevRect{box.left - room, box.top - room, box.right + room, box.bottom + room};
    }
    return box;
}

DrawCounts CountDraws(const std::vector<DrawRecord>& records, DevRect window) {
    DrawCounts n;
    for (const DrawRecord& r : records) {
        const DevRect box = Reach(r);
        if (box.right < window.left || box.left >= window.right || box.bottom < window.top ||
            box.top >= window.bottom) {
            continue;
        }
        switch (r.kind) {
            case RecordKind::Line:
            case RecordKind::DashedLine:
            case RecordKind::Polyline:
                ++n.lines;
                break;
            case RecordKind::Arc:
                ++n.arcs;
                break;
            case RecordKind::Image:
                ++n.images;
                break;
            case RecordKind::Rectangle:
            case RecordKind::Ellipse:
            case RecordKind::Polygon:
                ++n.shapes;
                break;
            case RecordKind::Text:
                ++n.texts;
                n.glyphBytes += static_cast<double>(r.text.size());
                break;
            case RecordKind::TextInRect:
                ++n.texts;
                for (const TextLine& line : r.lines) {
                    n.glyphBytes += static_cast<double>(line.text.size());
                }
                break;
            case RecordKind::Clip:
            case RecordKind::ResetClip:
                break;
        }
    }
    return n;
}

// Replaying draws no image: the records keep an image's hash, not its
// pixels. The screen pages here draw none (the images counter says so).
void BM_ScreenPageReplay(benchmark::State& state, SampleSheet& (*sheet)()) {
    const std::vector<DrawRecord> recorded = RecordScreenPage(sheet());
    QImage screen = ScreenImage();
    for (auto _ : state) {
        PaintScreen(screen, [&](DrawDevice& device) { ReplayRecords(recorded, device); });
    }
    const DrawCounts n = CountDraws(recorded, kScreenWindow);
    state.counters["lines"] = n.lines;
    state.counters["texts"] = n.texts;
    state.counters["glyph_bytes"] = n.glyphBytes;
    state.counters["arcs"] = n.arcs;
    state.counters["images"] = n.images;
    state.counters["shapes"] = n.shapes;
}
BENCHMARK_CAPTURE(BM_ScreenPageReplay, sample, Sample)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ScreenPageReplay, bound_log, BoundLog)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ScreenPageReplay, columns_at_bounds, ColumnsAtBounds)
    ->Unit(benchmark::kMillisecond);

// The columns page's replay over the sample's: the floor of the ratio of
// their full paints while the pages draw what they draw. The pages are
// replayed in turn, ten times each, so that both see the same machine while
// other work comes and goes; the first replay of each turn is not counted,
// since the per-page benchmarks measure pages painted again and again, with
// their records, fonts and glyphs at hand. Each page's time is the median of
// its counted replays. The counts say how many times the sample's lines,
// texts and glyph bytes the columns page draws.
double Median(std::vector<double> v) {
    std::nth_element(v.begin(), v.begin() + v.size() / 2, v.end());
    return v[v.size() / 2];
}

void BM_ScreenPageReplayRatio(benchmark::State& state) {
    const std::vector<DrawRecord> sample = RecordScreenPage(Sample());
    const std::vector<DrawRecord> columns = RecordScreenPage(ColumnsAtBounds());
    QImage screen = ScreenImage();
    std::vector<double> sampleMs;
    std::vector<double> columnsMs;
    auto replayTurn = [&screen](const std::vector<DrawRecord>& records, std::vector<double>& ms) {
        for (int i = 0; i < 10; ++i) {
            const auto start = std::chrono::steady_clock::now();
            PaintScreen(screen, [&](DrawDevice& device) { ReplayRecords(records, device); });
            const std::chrono::duration<double, std::milli> took =
                std::chrono::steady_clock::now() - start;
            if (i > 0) ms.push_back(took.count());
        }
    };
    for (auto _ : state) {
        replayTurn(sample, sampleMs);
        replayTurn(columns, columnsMs);
    }
    state.counters["sample_ms"] = Median(sampleMs);
    state.counters["columns_ms"] = Median(columnsMs);
    state.counters["ratio"] = Median(columnsMs) / Median(sampleMs);
    const DrawCounts s = CountDraws(sample, kScreenWindow);
    const DrawCounts c = CountDraws(columns, kScreenWindow);
    state.counters["lines_x"] = c.lines / s.lines;
    state.counters["texts_x"] = c.texts / s.texts;
    state.counters["glyph_bytes_x"] = c.glyphBytes / s.glyphBytes;
}
BENCHMARK(BM_ScreenPageReplayRatio)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
