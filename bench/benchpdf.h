#pragma once
// What the drawing benchmarks share: the offscreen application, the mapping
// of the files' face names to the installed faces, and a PDF writer into
// memory at the print resolution.

#include <QBuffer>
#include <QGuiApplication>
#include <QPageSize>
#include <QPdfWriter>
#include <string>
#include <string_view>

#include "logstore/fontslots.h"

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
    PdfTarget(int dpi, QPageSize::PageSizeId page) {
        buffer.open(QIODevice::WriteOnly);
        writer.setResolution(dpi);
        writer.setPageSize(QPageSize(page));
    }
};
