// Showing a bitmap through its colour table, 1:1 and stretched; the BMP the
// core writes opens in a standard image reader with the same pixels.
#include <gtest/gtest.h>

#include <QImage>
#include <QFileInfo>
#include <QPainter>

#include <random>
#include <string>

#include "platform/DibDisplay.h"
#include "render/DIBitmap8.h"
#include "support/TestData.h"

namespace {

// Palette entry i = (i, 255 - i, i * 7 mod 256).
void GamePalette(TDIBitmap8& b) {
  uint8_t pal[768];
  for (int i = 0; i < 256; ++i) {
    pal[i * 3] = static_cast<uint8_t>(i);
    pal[i * 3 + 1] = static_cast<uint8_t>(255 - i);
    pal[i * 3 + 2] = static_cast<uint8_t>(i * 7);
  }
  b.SetPalette(pal, 0);
}

QRgb Colour(const TDIBitmap8& b, uint8_t index) {
  return qRgb(b.colors[index].rgbRed, b.colors[index].rgbGreen, b.colors[index].rgbBlue);
}

// Shown pixel (x, y) = x + 10 * y.
void Numbered(TDIBitmap8& b, int w, int h) {
  b.SetSize(w, h);
  GamePalette(b);
  b.Clear(250);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) b.SetPixel(x, y, static_cast<uint8_t>(x + 10 * y));
}

// The canvas shows the numbered bitmap's top-left part 1:1 in `where` and is
// black elsewhere.
void ExpectPlaced(const QImage& canvas, const TDIBitmap8& b, const QRect& where) {
  for (int y = 0; y < canvas.height(); ++y)
    for (int x = 0; x < canvas.width(); ++x) {
      QRgb want = where.contains(x, y) ? Colour(b, static_cast<uint8_t>((x - where.x()) + 10 * (y - where.y())))
                                       : qRgb(0, 0, 0);
      EXPECT_EQ(canvas.pixel(x, y), want) << x << "," << y;
    }
}

// A black canvas of w x h after draw(painter).
template <class F>
QImage Painted(int w, int h, F draw) {
  QImage canvas(w, h, QImage::Format_RGB32);
  canvas.fill(Qt::black);
  QPainter p(&canvas);
  draw(p);
  p.end();
  return canvas;
}

TEST(DibDisplay, ConversionGoesThroughTheColourTable) {
  TDIBitmap8 b;
  Numbered(b, 5, 3);
  QImage image = brv::DibToImage(b);
  ASSERT_EQ(image.width(), 5);  // the width, not the stride
  ASSERT_EQ(image.height(), 3);
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 5; ++x) EXPECT_EQ(image.pixel(x, y), Colour(b, static_cast<uint8_t>(x + 10 * y)));
  TDIBitmap8 empty;
  EXPECT_TRUE(brv::DibToImage(empty).isNull());
}

TEST(DibDisplay, EveryIndexGoesThroughTheTableWhateverTheRowWidth) {
  // Widths around the 64 pixels that a conversion may take at once, every
  // index in every column position, a palette of unrelated colours.
  std::mt19937 rng(2024);
  uint8_t pal[768];
  for (uint8_t& c : pal) c = static_cast<uint8_t>(rng());
  for (int w : {1, 3, 63, 64, 65, 127, 128, 129, 191, 256, 300}) {
    TDIBitmap8 b;
    b.SetSize(w, 5);
    b.SetPalette(pal, 0);
    for (int y = 0; y < 5; ++y)
      for (int x = 0; x < w; ++x) b.SetPixel(x, y, static_cast<uint8_t>(x * 37 + y * 101 + w));
    QImage canvas(w + 3, 7, QImage::Format_RGB32);
    canvas.fill(Qt::black);
    brv::DibToTarget(b, brv::TargetOf(canvas), 2, 1);
    QImage image = brv::DibToImage(b);
    for (int y = 0; y < 5; ++y)
      for (int x = 0; x < w; ++x) {
        const QRgb want = Colour(b, *b.PixelAddress(x, y));
        ASSERT_EQ(canvas.pixel(x + 2, y + 1), want) << w << " wide, at " << x << "," << y;
        ASSERT_EQ(image.pixel(x, y), want) << w << " wide, at " << x << "," << y;
      }
    for (int y = 0; y < 7; ++y) {
      EXPECT_EQ(canvas.pixel(0, y), qRgb(0, 0, 0));
      EXPECT_EQ(canvas.pixel(w + 2, y), qRgb(0, 0, 0));
    }
    // Cut by each edge of the image: the rows start and end anywhere.
    const QPoint places[] = {{-37, 1}, {-(w - 1), -2}, {29, 4}, {w + 2, 0}, {-1, -4}, {5, 6}};
    for (QPoint at : places) {
      canvas.fill(Qt::black);
      brv::DibToTarget(b, brv::TargetOf(canvas), at.x(), at.y());
      for (int y = 0; y < 7; ++y)
        for (int x = 0; x < w + 3; ++x) {
          const int bx = x - at.x(), by = y - at.y();
          const QRgb want = bx >= 0 && bx < w && by >= 0 && by < 5 ? Colour(b, *b.PixelAddress(bx, by)) : qRgb(0, 0, 0);
          ASSERT_EQ(canvas.pixel(x, y), want) << w << " wide at " << at.x() << "," << at.y() << ": " << x << "," << y;
        }
    }
  }
}

TEST(DibDisplay, RowsConvertOnlyTheirOwnPlaceAndBandsMakeTheWhole) {
  TDIBitmap8 b;
  Numbered(b, 5, 4);
  struct Rows {
    QPoint at;
    int first, end;
  };
  // Inside, cut by the image's edges, rows beyond the bitmap's, and none.
  const Rows cases[] = {{{2, 1}, 1, 3}, {{2, 1}, 0, 4}, {{-2, -1}, 0, 2}, {{6, 5}, 2, 9}, {{0, 0}, -3, 1},
                        {{1, 2}, 3, 3}, {{1, 2}, 3, 1}, {{0, -6}, 0, 4}};
  for (const Rows& c : cases) {
    SCOPED_TRACE(std::to_string(c.at.x()) + "," + std::to_string(c.at.y()) + " rows " + std::to_string(c.first) +
                 " ... " + std::to_string(c.end));
    QImage canvas(10, 8, QImage::Format_RGB32);
    canvas.fill(Qt::black);
    brv::DibRowsToTarget(b, brv::TargetOf(canvas), c.at.x(), c.at.y(), c.first, c.end);
    for (int y = 0; y < 8; ++y)
      for (int x = 0; x < 10; ++x) {
        const int bx = x - c.at.x(), by = y - c.at.y();
        const bool shown = bx >= 0 && bx < 5 && by >= 0 && by < 4 && by >= c.first && by < c.end;
        EXPECT_EQ(canvas.pixel(x, y), shown ? Colour(b, static_cast<uint8_t>(bx + 10 * by)) : qRgb(0, 0, 0))
            << x << "," << y;
      }
  }
  // Band after band: the whole bitmap's conversion.
  for (QPoint at : {QPoint(2, 1), QPoint(-3, 5)}) {
    QImage whole(10, 8, QImage::Format_RGB32), banded(10, 8, QImage::Format_RGB32);
    whole.fill(Qt::black);
    banded.fill(Qt::black);
    brv::DibToTarget(b, brv::TargetOf(whole), at.x(), at.y());
    const brv::ImageTarget target = brv::TargetOf(banded);
    for (int top = 0; top < 4; top += 3) brv::DibRowsToTarget(b, target, at.x(), at.y(), top, top + 3);
    EXPECT_EQ(whole, banded);
  }
}

TEST(DibDisplay, DrawCopiesOneToOneAtItsPlace) {
  TDIBitmap8 b;
  Numbered(b, 5, 3);
  QImage canvas = Painted(10, 8, [&](QPainter& p) {
    brv::DrawDib(p, b, 2, 4);
    TDIBitmap8 empty;
    brv::DrawDib(p, empty, 0, 0);  // nothing
  });
  ExpectPlaced(canvas, b, QRect(2, 4, 5, 3));
}

TEST(DibDisplay, ConversionIntoAnImageWritesOnlyTheBitmapsPlace) {
  TDIBitmap8 b;
  Numbered(b, 5, 3);
  // Inside, across each edge and corner, and wholly outside.
  const QPoint places[] = {{2, 4}, {0, 0}, {-2, -1}, {7, 6}, {-3, 6}, {8, -2}, {10, 0}, {0, 8}, {-5, 0}, {0, -3}};
  for (QPoint at : places) {
    QImage canvas(10, 8, QImage::Format_RGB32);
    canvas.fill(Qt::black);
    brv::DibToTarget(b, brv::TargetOf(canvas), at.x(), at.y());
    SCOPED_TRACE(std::to_string(at.x()) + "," + std::to_string(at.y()));
    ExpectPlaced(canvas, b, QRect(at, QSize(5, 3)));
  }
  // Nothing into an image of another format, nothing from a bitmap without pixels.
  QImage argb(10, 8, QImage::Format_ARGB32);
  argb.fill(Qt::black);
  brv::DibToTarget(b, brv::TargetOf(argb), 0, 0);
  EXPECT_EQ(argb.pixel(0, 0), qRgb(0, 0, 0));
  QImage canvas(10, 8, QImage::Format_RGB32);
  canvas.fill(Qt::black);
  TDIBitmap8 empty;
  brv::DibToTarget(empty, brv::TargetOf(canvas), 0, 0);
  ExpectPlaced(canvas, b, QRect());
}

TEST(DibDisplay, StretchTakesSourceRowsFromTheBottom) {
  TDIBitmap8 b;
  Numbered(b, 4, 4);
  // Stored rows 0 and 1 (the two bottom rows shown, 2 and 3), doubled.
  QImage canvas = Painted(8, 4, [&](QPainter& p) { brv::StretchDrawDib(p, b, 0, 0, 8, 4, 0, 0, 4, 2); });
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 8; ++x)
      EXPECT_EQ(canvas.pixel(x, y), Colour(b, static_cast<uint8_t>(x / 2 + 10 * (2 + y / 2)))) << x << "," << y;
}

TEST(DibDisplay, StretchLeavesOutWhatLiesOutsideTheBitmap) {
  TDIBitmap8 b;
  Numbered(b, 4, 4);
  QImage canvas = Painted(8, 8, [&](QPainter& p) {
    // Source columns -2 ... 1 and stored rows 2 ... 5 (rows 4, 5 do not exist),
    // one to one: only columns 0, 1 of shown rows 0, 1 are drawn, at (2, 2).
    brv::StretchDrawDib(p, b, 0, 0, 4, 4, -2, 2, 4, 4);
    brv::StretchDrawDib(p, b, 0, 0, 4, 4, 10, 10, 4, 4);  // nothing
    brv::StretchDrawDib(p, b, 0, 0, 0, 4, 0, 0, 4, 4);    // nothing
  });
  ExpectPlaced(canvas, b, QRect(2, 2, 2, 2));
}

TEST(DibDisplay, SavedBmpOpensWithTheSamePixels) {
  TDIBitmap8 b;
  b.SetSize(256, 256);
  GamePalette(b);
  for (int y = 0; y < 256; ++y)
    for (int x = 0; x < 256; ++x) b.SetPixel(x, y, static_cast<uint8_t>(x ^ (y * 3)));
  std::string path = brv::test::MakeTempDir() + "/frame.bmp";
  ASSERT_EQ(b.SaveBMP(path), 1);
  EXPECT_EQ(QFileInfo(QString::fromStdString(path)).size(), 66614);
  QImage image;
  ASSERT_TRUE(image.load(QString::fromStdString(path), "BMP"));
  ASSERT_EQ(image.width(), 256);
  ASSERT_EQ(image.height(), 256);
  for (int y = 0; y < 256; ++y)
    for (int x = 0; x < 256; ++x)
      ASSERT_EQ(image.pixel(x, y), Colour(b, static_cast<uint8_t>(x ^ (y * 3)))) << x << "," << y;
}

}  // namespace
