// Drawing a cross-section of 25 borings (our sample logs placed 10 m apart,
// as make_sample_section places them) on A3 landscape: every page into the
// recording device and into a PDF at 600 dpi, and the replay of the recorded
// pages into the same PDF writer as the floor (goal: render / replay under
// 1.3, reported as the counter "per_page_ms" beside the totals); one screen
// page at 96 dpi; and one step of a drag on that screen page as the view
// paints it (the frame and the cross onto the kept figure, then the figure
// onto the window; goal: under 5 % of the whole screen page).

#include <benchmark/benchmark.h>

#include <QImage>
#include <QPainter>
#include <memory>
#include <vector>

#include "bench/benchpdf.h"
#include "common/messagesink.h"
#include "common/recordingdevice.h"
#include "kolsek/core/sectionlogfiles.h"
#include "kolsek/core/sectionpaging.h"
#include "kolsek/core/sectionplacement.h"
#include "kolsek/core/sectionrenderer.h"
#include "kolsek/core/sectionsetup.h"
#include "kolsek/core/sectionsketch.h"
#include "kolsek/core/workfolder.h"
#include "platform/qpainterdevice.h"

namespace {

constexpr int kPrintDpi = 600;
constexpr int kScreenDpi = 96;
constexpr int kBorings = 25;

struct Section {
    RecordingSink sink;
    std::unique_ptr<WorkFolder> work = WorkFolder::CreatePrivate();
    SectionState state;
    SectionPrintPlan plan;
    int pages = 0;

    Section() {
        state.Work = SectionWorkFiles::In(work->Path());
        const std::filesystem::path master =
            std::filesystem::path(KOLV_SHIPPED_DATA_DIR) / "WdtvKolv.mst";
        LoadSectionSoilNames(state.GeoNames, master, 0, sink);
        LoadSectionSoilNames(state.GeoNames, master, 1, sink);
        state.Paths = SectionPaths::Build(KOLSEK_SHIPPED_DATA_DIR, KOLV_SHIPPED_DATA_DIR);
        LoadSectionSystemSettings(state.System, state.Paths.SectionSettingsPath);
        ReadSectionFonts(state.Fonts, state.Paths, sink);
        LoadSectionPatternColors(state.PatternColors, state.Paths.EditorPatternTablePath, sink);
        const char* logs[] = {"samples/sample.kvw", "samples/sample2.kvw", "samples/sample.sdw"};
        std::vector<PlacedRow> rows;
        for (int i = 0; i < kBorings; ++i) {
            rows.push_back(PlaceLog(std::filesystem::path(KOLV_SOURCE_DIR) / logs[i % 3], 10.0 * i,
                                    state.System, state.Line, sink));
        }
        StoreBoringRows(rows, state.Borings);
        ApplyPaperMm(state, 420, 297);
        RebuildSectionWorkFiles(state, sink);
        plan = PlanSectionPrint(state, state.Line);
        pages = plan.Pages();
    }

    // Printed page `page` of the print plan, or the screen's page for 0.
    void DrawPage(DrawDevice& device, int page) {
        SectionDrawContext context;
        context.Window.ResetFrom(state.Line);
        if (page > 0) {
            DrawPrintedSectionPage(device, state, plan, page, context);
            return;
        }
        state.PrintingFlag = 0;
        SectionTransform st;
        SetSectionDevice(st, state, device.DpiX(), device.DpiY());
        DrawSection(device, state, st, context);
    }

    // A point dragged to (x, y) with the button held: the page frame and the cross.
    void DrawDragStep(DrawDevice& device, double x, double y) {
        state.PrintingFlag = 0;
        const int mode = state.MouseEditMode;
        state.MouseEditMode = 13;
        SectionTransform st;
        SetSectionDevice(st, state, device.DpiX(), device.DpiY());
        SectionDrawContext context;
        context.Window.ResetFrom(state.Line);
        context.ButtonHeld = true;
        context.DragX = x;
        context.DragY = y;
        DrawSection(device, state, st, context);
        state.MouseEditMode = mode;
    }
};

Section& Sample() {
    OffscreenApplication();
    static Section section;
    return section;
}

struct A3LandscapePdf : PdfTarget {
    A3LandscapePdf() : PdfTarget(kPrintDpi, QPageSize::A3, QPageLayout::Landscape) {}
};

void PerPage(benchmark::State& state, int pages) {
    state.counters["pages"] = pages;
    state.counters["per_page"] = benchmark::Counter(
        static_cast<double>(pages) * state.iterations(),
        benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_SectionToRecording(benchmark::State& state) {
    Section& s = Sample();
    for (auto _ : state) {
        for (int page = 1; page <= s.pages; ++page) {
            RecordingDevice device(kPrintDpi, kPrintDpi);
            s.DrawPage(device, page);
            benchmark::DoNotOptimize(device.Records().size());
        }
    }
    PerPage(state, s.pages);
}
BENCHMARK(BM_SectionToRecording)->Unit(benchmark::kMillisecond);

void BM_SectionToPdf(benchmark::State& state) {
    Section& s = Sample();
    for (auto _ : state) {
        A3LandscapePdf pdf;
        DrawPagesToPdf(pdf, kPrintDpi, s.pages,
                       [&](DrawDevice& device, int page) { s.DrawPage(device, page); });
        benchmark::DoNotOptimize(pdf.buffer.size());
    }
    PerPage(state, s.pages);
}
BENCHMARK(BM_SectionToPdf)->Unit(benchmark::kMillisecond);

// The floor: the recorded primitives of the same pages written by the same
// PDF writer.
void BM_SectionReplayToPdf(benchmark::State& state) {
    Section& s = Sample();
    const std::vector<RecordingDevice> recorded = RecordPages(
        kPrintDpi, s.pages, [&](DrawDevice& device, int page) { s.DrawPage(device, page); });
    for (auto _ : state) {
        A3LandscapePdf pdf;
        ReplayPagesToPdf(pdf, kPrintDpi, recorded);
        benchmark::DoNotOptimize(pdf.buffer.size());
    }
    PerPage(state, s.pages);
}
BENCHMARK(BM_SectionReplayToPdf)->Unit(benchmark::kMillisecond);

void BM_SectionScreenPage(benchmark::State& state) {
    Section& s = Sample();
    QImage image(1600, 1200, QImage::Format_RGB32);
    for (auto _ : state) {
        image.fill(Qt::white);
        QPainter painter(&image);
        QPainterDevice device(painter, kScreenDpi, kScreenDpi);
        device.SetFaceMapper(DrawingFace);
        s.DrawPage(device, 0);
        painter.end();
    }
}
BENCHMARK(BM_SectionScreenPage)->Unit(benchmark::kMillisecond);

void BM_SectionDragStep(benchmark::State& state) {
    Section& s = Sample();
    QImage figure(1600, 1200, QImage::Format_RGB32);
    figure.fill(Qt::white);
    {
        QPainter painter(&figure);
        QPainterDevice device(painter, kScreenDpi, kScreenDpi);
        device.SetFaceMapper(DrawingFace);
        s.DrawPage(device, 0);
    }
    QImage window(1600, 1200, QImage::Format_RGB32);
    double x = 0;
    for (auto _ : state) {
        {
            QPainter painter(&figure);
            QPainterDevice device(painter, kScreenDpi, kScreenDpi);
            s.DrawDragStep(device, x, -5.0);
        }
        // The view sends only the new cross's pixels to the window.
        SectionTransform st;
        SetSectionDevice(st, s.state, kScreenDpi, kScreenDpi);
        SectionPageWindow shown;
        shown.ResetFrom(s.state.Line);
        const SectionPageRect page = CurrentPageRect(s.state, shown);
        st.XOrigin = -page.X0;
        st.YOrigin = -page.Ytop;
        const DevRect r = DragCrossDeviceRect(st, x, -5.0);
        const QRect part(QPoint(r.left, r.top), QPoint(r.right, r.bottom));
        QPainter(&window).drawImage(part, figure, part);
        x += 1.0;
    }
}
BENCHMARK(BM_SectionDragStep)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
