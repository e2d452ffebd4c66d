#include "platform/toolicon.h"

#include <QApplication>
#include <QIconEngine>
#include <QPaintDevice>
#include <QPainter>
#include <QPointer>

#include "resources/menus.h"

namespace {

// The standard pixmaps whose QStyle::standardPixmap is the smallest image of
// their standard icon. (The media seek icons are not: their pixmap is the
// 32-pixel image, their icon has a 16-pixel one as well.)
bool PixmapIsSmallestImage(QStyle::StandardPixmap which) {
    switch (which) {
        case QStyle::SP_FileIcon:
        case QStyle::SP_DialogOpenButton:
        case QStyle::SP_DialogSaveButton:
        case QStyle::SP_FileDialogDetailedView:
        case QStyle::SP_MessageBoxInformation:
        case QStyle::SP_ArrowUp:
        case QStyle::SP_ArrowDown:
        case QStyle::SP_ArrowLeft:
        case QStyle::SP_ArrowRight:
            return true;
        default:
            return false;
    }
}

// Both icons below are the style's own pixmap icons, and a pixmap icon at
// a device pixel ratio of 1 is asked straight for the pixmap of the size
// given; so every answer here is the standard icon's own.
class ToolIconEngine : public QIconEngine {
public:
    ToolIconEngine(const QStyle* style, QStyle::StandardPixmap which)
        : style_(style), which_(which) {
        const QPixmap image = style->standardPixmap(which);
        small_ = QIcon(image);
        smallSize_ = image.size();
    }

    QIconEngine* clone() const override { return new ToolIconEngine(*this); }

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode,
               QIcon::State state) override {
        // As a pixmap icon paints: the pixmap for the device's pixels, drawn
        // over the whole rectangle.
        const QPaintDevice* device = painter->device();
        const qreal ratio = device != nullptr ? device->devicePixelRatio() : qApp->devicePixelRatio();
        painter->drawPixmap(rect, scaledPixmap(rect.size() * ratio, mode, state, ratio));
    }

    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        return scaledPixmap(size, mode, state, 1.0);
    }

    QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state,
                         qreal scale) override {
        if (!(scale > 1.0)) return Serving(size).pixmap(size, 1.0, mode, state);
        return Whole().pixmap(size / scale, scale, mode, state);
    }

    QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        // A pixmap icon's actual size is the size of the pixmap it gives.
        return pixmap(size, mode, state).size();
    }

    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override {
        return Whole().availableSizes(mode, state);
    }

private:
    // The small image is what the standard icon draws for any size within
    // it; anything larger is the standard icon's to choose.
    QIcon& Serving(const QSize& size) {
        return size.width() <= smallSize_.width() && size.height() <= smallSize_.height() ? small_
                                                                                          : Whole();
    }

    QIcon& Whole() {
        if (whole_.isNull()) {
            const QStyle* style = style_ != nullptr ? style_.data() : QApplication::style();
            whole_ = style->standardIcon(which_);
        }
        return whole_;
    }

    QPointer<const QStyle> style_;
    QStyle::StandardPixmap which_;
    QIcon small_;
    QSize smallSize_;
    QIcon whole_;
};

}  // namespace

QIcon StandardToolIcon(const QStyle* style, QStyle::StandardPixmap which) {
    // On a screen of higher density the small image is never drawn.
    if (!PixmapIsSmallestImage(which) || qApp->devicePixelRatio() > 1.0) {
        return style->standardIcon(which);
    }
    return QIcon(new ToolIconEngine(style, which));
}

QIcon FileCommandToolIcon(const QStyle* style, int id) {
    switch (id) {
        case cmd::kFileNew: return StandardToolIcon(style, QStyle::SP_FileIcon);
        case cmd::kFileOpen: return StandardToolIcon(style, QStyle::SP_DialogOpenButton);
        case cmd::kFileSave: return StandardToolIcon(style, QStyle::SP_DialogSaveButton);
        case cmd::kFilePrint:
            return QIcon::fromTheme(QStringLiteral("document-print"),
                                    StandardToolIcon(style, QStyle::SP_FileDialogDetailedView));
        case cmd::kAppAbout: return StandardToolIcon(style, QStyle::SP_MessageBoxInformation);
        default: return QIcon();
    }
}
