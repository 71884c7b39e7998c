#pragma once
// Bitmaps for the view renderer tests: a shade table whose pixels tell colour
// and level, and the pixels read back.
#include <string>

#include "render/DIBitmap8.h"
#include "render/DrawColors.h"

namespace brv::test {

// Shade level l of colour c is (c + l) mod 256, so a pixel tells both.
inline void CountingShades(TDIBitmap8& bm) {
  for (int c = 0; c < 256; ++c)
    for (int l = 0; l < 256; ++l) bm.ShadeTable[c * 256 + l] = static_cast<uint8_t>((c + l) & 255);
}

inline uint8_t At(const TDIBitmap8& bm, int x, int y) { return *bm.PixelAddress(x, y); }

inline int CountColour(const TDIBitmap8& bm, uint8_t colour) {
  int n = 0;
  for (int y = 0; y < bm.rows; ++y)
    for (int x = 0; x < bm.width; ++x) n += At(bm, x, y) == colour;
  return n;
}

// The pixels of one colour as text: '#' for the colour, '.' else.
inline std::string Mask(const TDIBitmap8& bm, uint8_t colour) {
  std::string out;
  for (int y = 0; y < bm.rows; ++y) {
    for (int x = 0; x < bm.width; ++x) out += At(bm, x, y) == colour ? '#' : '.';
    out += '\n';
  }
  return out;
}

// Every edge pixel but the bottom-right corner is the border colour 0.
inline bool HasBorder(const TDIBitmap8& bm) {
  const int w = bm.width, h = bm.rows;
  for (int x = 0; x < w; ++x)
    if (At(bm, x, 0) != 0 || (x < w - 1 && At(bm, x, h - 1) != 0)) return false;
  for (int y = 0; y < h; ++y)
    if (At(bm, 0, y) != 0 || (y < h - 1 && At(bm, w - 1, y) != 0)) return false;
  return true;
}

}  // namespace brv::test
