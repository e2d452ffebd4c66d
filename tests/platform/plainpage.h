#pragma once
// A window's page beside the same page drawn without the screen's short
// cuts. A picture records what the drawing device hands Qt when it is not a
// screen (nothing is left out as out of sight, no glyphs are kept between
// texts, no round mark is stamped); played onto an image it is the page as
// Qt draws it. Texts played from a picture may sit a fraction of a pixel
// apart, so the tests compare the amount of ink rather than every pixel: a
// column of texts left out of the window takes away far more.

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <QPicture>
#include <functional>

#include "logstore/fontslots.h"
#include "platform/qpainterdevice.h"

struct ScreenAndPlainInk {
    long screen = 0;
    long plain = 0;
};

// The dark pixels of `draw`'s page on a white image of `size` at 96 dpi,
// drawn as a window draws it and as played from a picture.
inline ScreenAndPlainInk InkOnScreenAndPlain(QSize size,
                                             const std::function<void(DrawDevice&)>& draw) {
    const auto paint = [&draw](QPainter& painter) {
        QPainterDevice device(painter, 96, 96);
        device.SetFaceMapper(DrawingFaceName);
        draw(device);
    };
    const auto ink = [](const QImage& image) {
        long dark = 0;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) dark += qGray(image.pixel(x, y)) < 160;
        }
        return dark;
    };
    QImage screen(size, QImage::Format_RGB32);
    screen.fill(Qt::white);
    {
        QPainter painter(&screen);
        paint(painter);
    }
    QPicture picture;
    {
        QPainter painter(&picture);
        paint(painter);
    }
    QImage plain(size, QImage::Format_RGB32);
    plain.fill(Qt::white);
    {
        QPainter painter(&plain);
        picture.play(&painter);
    }
    return {ink(screen), ink(plain)};
}

// Whether the screen carries the plain page's ink, within 0.2 % (a page
// with no ink to speak of shows nothing).
inline testing::AssertionResult ScreenCarriesThePlainInk(const ScreenAndPlainInk& ink) {
    if (ink.plain <= 10000) {
        return testing::AssertionFailure()
               << "the plain page has only " << ink.plain << " dark pixels";
    }
    const long apart = ink.screen > ink.plain ? ink.screen - ink.plain : ink.plain - ink.screen;
    if (apart > ink.plain / 500) {
        return testing::AssertionFailure()
               << "screen " << ink.screen << " against plain " << ink.plain << " dark pixels";
    }
    return testing::AssertionSuccess();
}
