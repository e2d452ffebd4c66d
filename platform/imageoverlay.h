#pragma once
// Laying an image over what a painter already shows with the AND raster
// operation, on any paint device.

class QImage;
class QPainter;
class QRectF;

// Draws the `source` part of `image` into `target`, ANDed with the pixels
// under it: white image pixels leave them as they are, black ones turn them
// black. Raster engines (screen, preview, images) do the true bitwise AND.
// Vector engines (PDF, printers) cannot read what lies under the image and
// ignore composition modes, so there the white pixels are made transparent
// and the rest drawn over: the same picture for black-and-white patterns and
// for coloured patterns over a white ground.
void DrawImageAnded(QPainter& painter, const QRectF& target, const QImage& image,
                    const QRectF& source);
