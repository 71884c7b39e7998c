// The colour table and the shade table built from a palette.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <vector>

#include "model/Files.h"
#include "render/DIBitmap8.h"
#include "support/TestData.h"

namespace {

using Palette = std::array<uint8_t, 768>;

void SetEntry(Palette& p, int i, int r, int g, int b) {
  p[i * 3] = static_cast<uint8_t>(r);
  p[i * 3 + 1] = static_cast<uint8_t>(g);
  p[i * 3 + 2] = static_cast<uint8_t>(b);
}

// A palette of distinct greys and colours: entry i = (i, 255 - i, (i * 7) % 256).
Palette Generated() {
  Palette p{};
  for (int i = 0; i < 256; ++i) SetEntry(p, i, i, 255 - i, (i * 7) % 256);
  return p;
}

TEST(ShadeTable, TiesGoToTheLowestIndex) {
  Palette p = Generated();
  SetEntry(p, 5, 40, 40, 40);
  SetEntry(p, 9, 40, 40, 40);
  TDIBitmap8 b;
  b.SetPalette(p.data(), 1);
  EXPECT_EQ(b.ShadeTable[9 * 256 + 128], 5);
  EXPECT_EQ(b.ShadeTable[5 * 256 + 128], 5);
}

TEST(ShadeTable, LevelsOfTheQuakePalette) {
  BRV_TESTDATA_FILE(path, "pal/quake2.pal");
  auto pal = brv::ReadFileBytes(path);
  ASSERT_TRUE(pal && pal->size() == 768);
  TDIBitmap8 b;
  b.SetPalette(pal->data(), 1);
  const uint8_t* p = pal->data();
  for (int c = 0; c < 256; ++c) {
    // Level 0 is black, entry 0 here.
    EXPECT_EQ(b.ShadeTable[c * 256 + 0], 0) << c;
    // Level 128 is the colour itself or an equal earlier entry.
    int e = b.ShadeTable[c * 256 + 128];
    EXPECT_LE(e, c);
    EXPECT_TRUE(p[e * 3] == p[c * 3] && p[e * 3 + 1] == p[c * 3 + 1] && p[e * 3 + 2] == p[c * 3 + 2]) << c;
  }
  // The brightest colour of the palette at the highest level stays the
  // brightest entry rather than turning black.
  int brightest = 0;
  for (int i = 1; i < 256; ++i)
    if (p[i * 3] + p[i * 3 + 1] + p[i * 3 + 2] > p[brightest * 3] + p[brightest * 3 + 1] + p[brightest * 3 + 2])
      brightest = i;
  int e = b.ShadeTable[brightest * 256 + 255];
  EXPECT_NE(e, 0);
  EXPECT_GE(p[e * 3] + p[e * 3 + 1] + p[e * 3 + 2], 600);
  // Every entry is the nearest colour at its level, the first of equally near
  // ones (in double precision these distances are exact: multiples of 1/128).
  for (int l : {1, 37, 64, 127, 129, 200, 254, 255}) {
    for (int c = 0; c < 256; ++c) {
      double best = INFINITY;
      int want = 0;
      for (int entry = 0; entry < 256; ++entry) {
        double d = 0;
        for (int k = 0; k < 3; ++k) {
          double t = p[c * 3 + k] * (l / 128.0) - p[entry * 3 + k];
          d += t * t;
        }
        if (d < best) best = d, want = entry;
      }
      ASSERT_EQ(b.ShadeTable[c * 256 + l], want) << "colour " << c << " level " << l;
    }
  }
}

TEST(ShadeTable, OverBrightWhiteStaysWhite) {
  // Only black and white: white scaled to 508 per channel lies nearer to white
  // (a squared distance of about 192,000) than to black.
  Palette p{};
  SetEntry(p, 7, 255, 255, 255);
  TDIBitmap8 b;
  b.SetPalette(p.data(), 1);
  EXPECT_EQ(b.ShadeTable[7 * 256 + 255], 7);
  EXPECT_EQ(b.ShadeTable[7 * 256 + 128], 7);
  EXPECT_EQ(b.ShadeTable[7 * 256 + 63], 0);  // 125.5: nearer to black
  EXPECT_EQ(b.ShadeTable[7 * 256 + 65], 7);  // 129.5: nearer to white
}

TEST(ShadeTable, ColourTableWithoutBuildLeavesTheShadeTable) {
  Palette p = Generated();
  TDIBitmap8 b;
  for (int i = 0; i < 65536; ++i) b.ShadeTable[i] = static_cast<uint8_t>(i * 31);
  std::vector<uint8_t> before(b.ShadeTable, b.ShadeTable + 65536);
  for (int round = 0; round < 3; ++round) b.SetPalette(p.data(), 0);
  EXPECT_EQ(std::vector<uint8_t>(b.ShadeTable, b.ShadeTable + 65536), before);
  for (int i = 0; i < 256; ++i) {
    EXPECT_EQ(b.colors[i].rgbRed, p[i * 3]);
    EXPECT_EQ(b.colors[i].rgbGreen, p[i * 3 + 1]);
    EXPECT_EQ(b.colors[i].rgbBlue, p[i * 3 + 2]);
    EXPECT_EQ(b.colors[i].rgbReserved, 0);
  }
  // The colour table is the information block's, 40 bytes in.
  EXPECT_EQ(reinterpret_cast<uint8_t*>(b.colors) - reinterpret_cast<uint8_t*>(b.bitmap_info.get()), 40);
}

}  // namespace
