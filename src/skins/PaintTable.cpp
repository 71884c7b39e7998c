/*
 * Converts between RGB colours and 16-bit colour codes, builds the table from code to palette
 * index, and blends a brush colour over an old one. A painted pixel goes through BlendColour, then
 * RGBToColorCode, then a lookup in the table, which must have been built from the same palette.
 */
#include "skins/PaintTable.h"

#include <cstdint>

namespace brv {

ColorCode RGBToColorCode(const uint8_t* palette, Rgb colour) {
  for (int i = 0; i < 256; ++i) {
    const uint8_t* p = palette + 3 * i;
    if (p[0] == colour.r && p[1] == colour.g && p[2] == colour.b) return static_cast<ColorCode>(kExactColour + i);
  }
  // For example (255, 128, 7) without an exact entry gives 31, 16 and 0, code 0x7E00, which
  // decodes to (248, 128, 0).
  return static_cast<ColorCode>((colour.r >> 3) << 10 | (colour.g >> 3) << 5 | (colour.b >> 3));
}

Rgb ColorCodeToRGB(const uint8_t* palette, ColorCode code) {
  if (code & kExactColour) return PaletteColour(palette, static_cast<uint8_t>(code & 0xFF));
  return Rgb{static_cast<uint8_t>(((code >> 10) & 31) * 8), static_cast<uint8_t>(((code >> 5) & 31) * 8),
             static_cast<uint8_t>((code & 31) * 8)};
}

void BuildPaintTable(const uint8_t* palette, uint8_t* table) {
  for (int i = 0; i < 256; ++i) table[kExactColour + i] = static_cast<uint8_t>(i);
  for (int code = 0x7FFF; code >= 0; --code) {
    const Rgb c = ColorCodeToRGB(palette, static_cast<ColorCode>(code));
    // Exact integers: at most 3 x 255^2.
    int32_t best = INT32_MAX;
    uint8_t index = 0;
    for (int j = 0; j < 256; ++j) {
      const uint8_t* p = palette + 3 * j;
      const int32_t dr = c.r - p[0], dg = c.g - p[1], db = c.b - p[2];
      const int32_t d = dr * dr + dg * dg + db * db;
      // The strict comparison keeps the lowest index among equally near entries.
      if (d < best) {
        best = d;
        index = static_cast<uint8_t>(j);
      }
    }
    table[code] = index;
  }
}

namespace {

// Drops the fraction; the value must already lie within 0 to 255.
uint8_t Channel(double v) { return static_cast<uint8_t>(static_cast<int32_t>(v)); }

double Mix(uint8_t old, uint8_t brush, double a) { return (double(brush) - double(old)) * a + double(old); }

}  // namespace

Rgb BlendColour(int effect, Rgb old, Rgb brush, double a) {
  const Rgb normal{Channel(Mix(old.r, brush.r, a)), Channel(Mix(old.g, brush.g, a)), Channel(Mix(old.b, brush.b, a))};
  if (effect != peColor) return normal;
  const double s = double(old.r) + old.g + old.b;
  const double n = double(normal.r) + normal.g + normal.b;
  // A black blend has no sum to divide by, and stays black with any factor. Otherwise old (100,
  // 50, 0) under brush (0, 0, 200) at opacity 1 gives 150 / 200 = 0.75, hence (0, 0, 150).
  double k = n != 0 ? s / n : 0.0;
  // In this order: each channel that would pass 255 lowers the factor.
  if (normal.r * k > 255) k = 255.0 / normal.r;
  if (normal.g * k > 255) k = 255.0 / normal.g;
  if (normal.b * k > 255) k = 255.0 / normal.b;
  return Rgb{Channel(normal.r * k), Channel(normal.g * k), Channel(normal.b * k)};
}

}  // namespace brv
