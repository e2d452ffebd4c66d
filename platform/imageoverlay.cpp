/*
 * Chooses between a bitwise AND and a masked copy by asking which paint engine the painter runs
 * on, and gives the painter back in its former composition mode.
 */
#include "platform/imageoverlay.h"

#include <QImage>
#include <QPaintEngine>
#include <QPainter>
#include <QRectF>

void DrawImageAnded(QPainter& painter, const QRectF& target, const QImage& image,
                    const QRectF& source) {
    const QPainter::CompositionMode previous = painter.compositionMode();
    const bool raster =
        painter.paintEngine() && painter.paintEngine()->type() == QPaintEngine::Raster;
    if (raster) {
        painter.setCompositionMode(QPainter::RasterOp_SourceAndDestination);
        painter.drawImage(target, image, source);
    } else {
        QImage masked = image.convertToFormat(QImage::Format_ARGB32);
        for (int y = 0; y < masked.height(); ++y) {
            auto* row = reinterpret_cast<QRgb*>(masked.scanLine(y));
            for (int x = 0; x < masked.width(); ++x) {
                // The mask leaves alpha out of the test, so white counts at any opacity:
                // 0xffffffff becomes 0, while the near-white 0xfffefefe stays and covers what lies
                // under it.
                if ((row[x] & 0x00ffffffu) == 0x00ffffffu) row[x] = 0;
            }
        }
        painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
        painter.drawImage(target, masked, source);
    }
    painter.setCompositionMode(previous);
}
