#include <cstdint>

#include "render/DIBitmap8.h"

namespace brv {

void BuildShadeTable(const uint8_t* palette, uint8_t* table) {
  // In units of 1/128, target and palette channels are integers, so every
  // distance is exact: target = channel * level, entry = channel * 128.
  int64_t pr[256], pg[256], pb[256];
  for (int e = 0; e < 256; ++e) {
    pr[e] = int64_t{palette[e * 3]} * 128;
    pg[e] = int64_t{palette[e * 3 + 1]} * 128;
    pb[e] = int64_t{palette[e * 3 + 2]} * 128;
  }
  for (int c = 0; c < 256; ++c) {
    for (int l = 0; l < 256; ++l) {
      int64_t tr = int64_t{palette[c * 3]} * l, tg = int64_t{palette[c * 3 + 1]} * l,
              tb = int64_t{palette[c * 3 + 2]} * l;
      // Every entry competes, so an over-bright target still finds the
      // brightest colour; the first of equally near entries wins.
      int64_t best = INT64_MAX;
      int bestIndex = 0;
      for (int e = 0; e < 256; ++e) {
        int64_t dr = tr - pr[e], dg = tg - pg[e], db = tb - pb[e];
        int64_t d = dr * dr + dg * dg + db * db;
        if (d < best) {
          best = d;
          bestIndex = e;
        }
      }
      table[c * 256 + l] = static_cast<uint8_t>(bestIndex);
    }
  }
}

}  // namespace brv

void TDIBitmap8::SetPalette(const uint8_t* palette, uint8_t build) {
  if (!palette) return;
  for (int i = 0; i < 256; ++i) {
    colors[i].rgbRed = palette[i * 3];
    colors[i].rgbGreen = palette[i * 3 + 1];
    colors[i].rgbBlue = palette[i * 3 + 2];
    colors[i].rgbReserved = 0;
  }
  if (build) brv::BuildShadeTable(palette, ShadeTable);
}
