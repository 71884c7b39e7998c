#pragma once
// Showing a TDIBitmap8 on a window: the 8-bit rows go once through the colour
// table into RGB pixels (one table lookup a pixel), either straight into the
// image a window shows or into an image that QPainter copies 1:1 or stretched.
#include <QImage>

#include <cstdint>

#include "render/DIBitmap8.h"

class QPainter;
class QRect;

namespace brv {

// The pixel memory of an RGB32 image, for conversions straight into it. Taken
// on the image's thread (taking it detaches the image from any copy); then
// conversions on other threads may fill it at once, each its own pixels, as
// long as the image is neither resized nor copied meanwhile.
struct ImageTarget {
  uint32_t* pixels = nullptr;  // the top-left pixel
  qsizetype rowPixels = 0;     // pixels from one row to the next
  int width = 0, height = 0;
};
// Nothing (no pixels) unless the image is RGB32.
ImageTarget TargetOf(QImage& image);

// Converts the whole bitmap (width x rows shown pixels) into the target with
// its top-left corner at (x, y); what falls outside the target is left out.
// Reads only the bitmap and writes only that rectangle of the target.
void DibToTarget(const TDIBitmap8& bitmap, const ImageTarget& target, int x, int y);
// The same for the shown rows first ... end - 1 of the bitmap alone (a band
// of a render in bands), into the same places of the target.
void DibRowsToTarget(const TDIBitmap8& bitmap, const ImageTarget& target, int x, int y, int first, int end);

// The shown pixels x ... x + w - 1 of rows y ... y + h - 1 (y = 0 the top row)
// as an opaque RGB32 image; image is reused when it has the size already. The
// rectangle must lie within stride x rows.
void DibToImage(const TDIBitmap8& bitmap, int x, int y, int w, int h, QImage& image);
// The whole bitmap, width x height pixels.
QImage DibToImage(const TDIBitmap8& bitmap);

// Copies the whole bitmap with its top-left corner at (x, y), converting it
// into `image` (the caller's, kept from one call to the next). Nothing without
// pixel memory.
void DrawDib(QPainter& painter, const TDIBitmap8& bitmap, int x, int y, QImage& image);
// The same through an image of its own.
void DrawDib(QPainter& painter, const TDIBitmap8& bitmap, int x, int y);

// Copies a source rectangle, scaled, onto a destination rectangle, converting
// it into `image` (the caller's). The source is in the stored orientation: sy
// counts rows from the bottom row. Parts of the source outside the bitmap are
// left out (with their share of the destination); empty or inverted
// rectangles draw nothing.
void StretchDrawDib(QPainter& painter, const TDIBitmap8& bitmap, int dx, int dy, int dw, int dh, int sx, int sy,
                    int sw, int sh, QImage& image);
// The same through an image of its own.
void StretchDrawDib(QPainter& painter, const TDIBitmap8& bitmap, int dx, int dy, int dw, int dh, int sx, int sy,
                    int sw, int sh);

}  // namespace brv
