// Drawing labels: the jar labels of a log with 120 N-value tests (the most a
// jar table holds), every page on the shipped jar sheet, into the recording
// device and into a PDF at 600 dpi, with the replay of the recorded pages into
// the same PDF writer as the floor the rendering is measured against (goal:
// render / replay at most 1.3); and one screen page at 96 dpi with the query
// of the default printer's page that the view makes before it draws.

#include <benchmark/benchmark.h>

#include <QImage>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <vector>

#include "bench/benchpdf.h"
#include "common/messagesink.h"
#include "common/numtext.h"
#include "common/recordingdevice.h"
#include "common/textfile.h"
#include "kolmark/core/labeljob.h"
#include "kolmark/core/labellog.h"
#include "kolmark/core/labelpainter.h"
#include "kolmark/core/labelsetup.h"
#include "kolmark/labelprinting.h"
#include "logstore/logfilewriter.h"
#include "logstore/logtables.h"
#include "platform/qpainterdevice.h"
#include "samples/samplelog.h"

namespace {

constexpr int kPrintDpi = 600;
constexpr int kScreenDpi = 96;
constexpr int kTests = 120;

// The sample boring with a test every 0.25 m, loaded as the label job loads
// a log, on a data folder of its own filled from the shipped label data.
struct JarLabels {
    QTemporaryDir home;
    std::unique_ptr<LabelSetup> setup;
    LabelDocument document;
    RecordingSink sink;
    int pages = 0;

    JarLabels() {
        const QByteArray folder = home.path().toLocal8Bit();
        setenv("XDG_CONFIG_HOME", (folder + "/config").constData(), 1);
        setenv("XDG_DATA_HOME", (folder + "/data").constData(), 1);
        LogTables tables;
        FillSampleLog(tables);
        RecordTable& c = tables.NValueTable;
        for (int row = 1; row <= c.RowBound(); ++row)
            for (int f = 1; f <= c.FieldCount(); ++f) c.At(row, f).clear();
        for (int row = 1; row <= kTests; ++row) {
            c.At(row, 1) = StrPrintf("%.2f", 0.15 + 0.25 * (row - 1));
            c.At(row, 2) = StrPrintf("%2d", 5 + row % 40);
            c.At(row, 3) = "2";
            c.At(row, 4) = "3";
            c.At(row, 5) = "3";
            c.At(row, 6) = "0";
        }
        const std::filesystem::path log = std::filesystem::path(folder.toStdString()) / "tests.kvw";
        WriteFileAtomically(log, SerializeLogFile(tables));
        setup = std::make_unique<LabelSetup>(KOLMARK_SHIPPED_DATA_DIR);
        PrepareLabelJob(log, kJarLabels, PageSizeMm{}, *setup, document, sink);
        pages = LabelPageCount(*setup, document, kJarLabels);
    }

    void DrawPage(DrawDevice& device, int page, bool printing) {
        LabelPaintState state;
        state.Setup = setup.get();
        state.Document = &document;
        state.Sink = &sink;
        state.Mode = kJarLabels;
        state.CurrentPage = page;
        state.Printing = printing;
        DrawLabelPage(device, state);
    }
};

JarLabels& Labels() {
    OffscreenApplication();
    static JarLabels labels;
    return labels;
}

// A PDF writer into memory, A4 portrait at the print resolution.
struct A4Pdf : PdfTarget {
    A4Pdf() : PdfTarget(kPrintDpi, QPageSize::A4) {}
};

void BM_JarLabelsToRecording(benchmark::State& state) {
    JarLabels& labels = Labels();
    for (auto _ : state) {
        for (int page = 1; page <= labels.pages; ++page) {
            RecordingDevice device(kPrintDpi, kPrintDpi);
            labels.DrawPage(device, page, true);
            benchmark::DoNotOptimize(device.Records().size());
        }
    }
    state.counters["pages"] = labels.pages;
    state.counters["labels"] = labels.document.Jar.Count;
}
BENCHMARK(BM_JarLabelsToRecording)->Unit(benchmark::kMillisecond);

void BM_JarLabelsToPdf(benchmark::State& state) {
    JarLabels& labels = Labels();
    for (auto _ : state) {
        A4Pdf pdf;
        DrawPagesToPdf(pdf, kPrintDpi, labels.pages,
                       [&](DrawDevice& device, int page) { labels.DrawPage(device, page, true); });
        benchmark::DoNotOptimize(pdf.buffer.size());
    }
}
BENCHMARK(BM_JarLabelsToPdf)->Unit(benchmark::kMillisecond);

// The floor: the same primitives, already worked out, written by the same
// PDF writer.
void BM_JarLabelsReplayToPdf(benchmark::State& state) {
    JarLabels& labels = Labels();
    const std::vector<RecordingDevice> recorded =
        RecordPages(kPrintDpi, labels.pages,
                    [&](DrawDevice& device, int page) { labels.DrawPage(device, page, true); });
    for (auto _ : state) {
        A4Pdf pdf;
        ReplayPagesToPdf(pdf, kPrintDpi, recorded);
        benchmark::DoNotOptimize(pdf.buffer.size());
    }
}
BENCHMARK(BM_JarLabelsReplayToPdf)->Unit(benchmark::kMillisecond);

// One page as the window shows it: the page size of the default printer,
// then the page with its outline at the screen's resolution.
void BM_ScreenPageAt96Dpi(benchmark::State& state) {
    JarLabels& labels = Labels();
    QImage screen(820, 1150, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        const PageSizeMm page = DefaultPrinterPageMm();
        benchmark::DoNotOptimize(page.width);
        screen.fill(Qt::white);
        QPainter painter(&screen);
        QPainterDevice device(painter, kScreenDpi, kScreenDpi);
        device.SetFaceMapper(DrawingFace);
        labels.DrawPage(device, 1, false);
        painter.end();
    }
}
BENCHMARK(BM_ScreenPageAt96Dpi)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
