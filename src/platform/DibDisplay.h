#pragma once
// Showing a TDIBitmap8 on a window: the 8-bit rows go once through the colour
// table into an RGB image (one table lookup a pixel), which QPainter copies 1:1
// or stretched.
#include <QImage>

#include "render/DIBitmap8.h"

class QPainter;

namespace brv {

// The shown pixels x ... x + w - 1 of rows y ... y + h - 1 (y = 0 the top row)
// as an opaque RGB32 image; image is reused when it has the size already. The
// rectangle must lie within stride x rows.
void DibToImage(const TDIBitmap8& bitmap, int x, int y, int w, int h, QImage& image);
// The whole bitmap, width x height pixels.
QImage DibToImage(const TDIBitmap8& bitmap);

// Copies the whole bitmap with its top-left corner at (x, y). Nothing without
// pixel memory.
void DrawDib(QPainter& painter, const TDIBitmap8& bitmap, int x, int y);

// Copies a source rectangle, scaled, onto a destination rectangle. The source
// is in the stored orientation: sy counts rows from the bottom row. Parts of
// the source outside the bitmap are left out (with their share of the
// destination); empty or inverted rectangles draw nothing.
void StretchDrawDib(QPainter& painter, const TDIBitmap8& bitmap, int dx, int dy, int dw, int dh, int sx, int sy,
                    int sw, int sh);

}  // namespace brv
