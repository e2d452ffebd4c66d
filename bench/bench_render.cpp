// Drawing the log sheet: every page of the bundled sample log (A4 portrait,
// 600 dpi) into the recording device and into a PDF, the replay of recorded
// pages into the same PDF writer as the floor that the PDF rendering is
// measured against, and one screen page at 96 dpi.

#include <benchmark/benchmark.h>

#include <QBuffer>
#include <QGuiApplication>
#include <QImage>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <memory>
#include <vector>

#include "common/messagesink.h"
#include "common/recordingdevice.h"
#include "kolv/sheet/documentdefaults.h"
#include "kolv/sheet/logsheet.h"
#include "kolv/sheet/viewpaging.h"
#include "logstore/columnitemmaster.h"
#include "logstore/fontslots.h"
#include "logstore/geonamedictionary.h"
#include "logstore/logdocument.h"
#include "logstore/startupfiles.h"
#include "logstore/systemsetup.h"
#include "platform/qpainterdevice.h"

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

    SampleSheet() {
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
        sheet.Tables = &tables;
        sheet.Settings = &setup->Settings;
        sheet.Fonts = &setup->Fonts;
        sheet.Geometry = setup->Geometry;
        sheet.SheetRightEdgeMm = 350;
        // A4 portrait at 600 dpi.
        DeriveDepthPerPage(setup->Settings, sheet, PaperFromDevicePage(4961, 7016, 600, 600),
                           setup->Geometry.TitleHeight, tables.FreeNoteAreaHeight);
        pages = CountPages(sheet, tables, setup->Settings);
    }

    void DrawPage(DrawDevice& device, int page) {
        sheet.PrintingFlag = page > 0 ? 1 : 0;
        sheet.CurrentPage = page > 0 ? page : 1;
        sheet.SetUpForDevice(device);
        device.SetTransparentBackground(true);
        DrawLogSheet(sheet);
        sheet.PrintingFlag = 0;
    }
};

SampleSheet& Sample() {
    static int argc = 1;
    static char name[] = "bench_render";
    static char* argv[] = {name, nullptr};
    static QGuiApplication* app = [] {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        return new QGuiApplication(argc, argv);
    }();
    (void)app;
    static SampleSheet sample;
    return sample;
}

std::string DrawingFace(std::string_view face) { return DrawingFaceName(face); }

// A PDF writer into memory, A4 portrait at the print resolution.
struct PdfTarget {
    QBuffer buffer;
    QPdfWriter writer{&buffer};
    PdfTarget() {
        buffer.open(QIODevice::WriteOnly);
        writer.setResolution(kPrintDpi);
        writer.setPageSize(QPageSize(QPageSize::A4));
    }
};

void BM_RenderPagesToRecording(benchmark::State& state) {
    SampleSheet& sample = Sample();
    for (auto _ : state) {
        for (int page = 1; page <= sample.pages; ++page) {
            RecordingDevice device(kPrintDpi, kPrintDpi);
            sample.DrawPage(device, page);
            benchmark::DoNotOptimize(device.Records().size());
        }
    }
}
BENCHMARK(BM_RenderPagesToRecording)->Unit(benchmark::kMillisecond);

void BM_RenderPagesToPdf(benchmark::State& state) {
    SampleSheet& sample = Sample();
    for (auto _ : state) {
        PdfTarget pdf;
        QPainter painter(&pdf.writer);
        for (int page = 1; page <= sample.pages; ++page) {
            if (page > 1) pdf.writer.newPage();
            QPainterDevice device(painter, kPrintDpi, kPrintDpi);
            device.SetFaceMapper(DrawingFace);
            sample.DrawPage(device, page);
        }
        painter.end();
        benchmark::DoNotOptimize(pdf.buffer.size());
    }
}
BENCHMARK(BM_RenderPagesToPdf)->Unit(benchmark::kMillisecond);

// The floor: the same primitives, already worked out, written by the same
// PDF writer.
void BM_ReplayPagesToPdf(benchmark::State& state) {
    SampleSheet& sample = Sample();
    std::vector<RecordingDevice> recorded;
    for (int page = 1; page <= sample.pages; ++page) {
        recorded.emplace_back(kPrintDpi, kPrintDpi);
        sample.DrawPage(recorded.back(), page);
    }
    for (auto _ : state) {
        PdfTarget pdf;
        QPainter painter(&pdf.writer);
        for (size_t page = 0; page < recorded.size(); ++page) {
            if (page > 0) pdf.writer.newPage();
            QPainterDevice device(painter, kPrintDpi, kPrintDpi);
            device.SetFaceMapper(DrawingFace);
            recorded[page].ReplayInto(device);
        }
        painter.end();
        benchmark::DoNotOptimize(pdf.buffer.size());
    }
}
BENCHMARK(BM_ReplayPagesToPdf)->Unit(benchmark::kMillisecond);

void BM_ScreenPageAt96Dpi(benchmark::State& state) {
    SampleSheet& sample = Sample();
    QImage screen(1337, 1100, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        screen.fill(Qt::white);
        QPainter painter(&screen);
        QPainterDevice device(painter, kScreenDpi, kScreenDpi);
        device.SetFaceMapper(DrawingFace);
        sample.DrawPage(device, 0);
    }
}
BENCHMARK(BM_ScreenPageAt96Dpi)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
