#pragma once
// What the drawing benchmarks share: the offscreen application, the mapping
// of the files' face names to the installed faces, a PDF writer into memory
// at the print resolution, and the three ways of drawing pages that they
// compare (into a recording, into a PDF, and a recording replayed into a PDF).

#include <QBuffer>
#include <QGuiApplication>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <string>
#include <string_view>
#include <vector>

#include "common/recordingdevice.h"
#include "logstore/fontslots.h"
#include "platform/qpainterdevice.h"

// Made once, on the first call, on the offscreen platform.
inline void OffscreenApplication() {
    static int argc = 1;
    static char name[] = "bench";
    static char* argv[] = {name, nullptr};
    static QGuiApplication* app = [] {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        return new QGuiApplication(argc, argv);
    }();
    (void)app;
}

inline std::string DrawingFace(std::string_view face) { return DrawingFaceName(face); }

struct PdfTarget {
    QBuffer buffer;
    QPdfWriter writer{&buffer};
    PdfTarget(int dpi, QPageSize::PageSizeId page,
              QPageLayout::Orientation orientation = QPageLayout::Portrait) {
        buffer.open(QIODevice::WriteOnly);
        writer.setResolution(dpi);
        writer.setPageSize(QPageSize(page));
        writer.setPageOrientation(orientation);
    }
};

// Draws pages 1 to `pages`, each by draw(device, page), into `pdf`.
template <class Draw>
void DrawPagesToPdf(PdfTarget& pdf, int dpi, int pages, Draw draw) {
    QPainter painter(&pdf.writer);
    for (int page = 1; page <= pages; ++page) {
        if (page > 1) pdf.writer.newPage();
        QPainterDevice device(painter, dpi, dpi);
        device.SetFaceMapper(DrawingFace);
        draw(device, page);
    }
    painter.end();
}

// The primitives of pages 1 to `pages`, one recording a page.
template <class Draw>
std::vector<RecordingDevice> RecordPages(int dpi, int pages, Draw draw) {
    std::vector<RecordingDevice> recorded;
    for (int page = 1; page <= pages; ++page) {
        recorded.emplace_back(dpi, dpi);
        draw(recorded.back(), page);
    }
    return recorded;
}

// The floor of a drawing: primitives already worked out, written by the same
// PDF writer.
inline void ReplayPagesToPdf(PdfTarget& pdf, int dpi, const std::vector<RecordingDevice>& recorded) {
    DrawPagesToPdf(pdf, dpi, static_cast<int>(recorded.size()),
                   [&](DrawDevice& device, int page) { recorded[page - 1].ReplayInto(device); });
}
