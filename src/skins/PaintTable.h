#pragma once
// The painter's colours: a blended RGB colour is reduced to a 16-bit colour
// code, which the paint table turns into one of the 256 palette indices a skin
// can hold. A code is either an exact palette entry (0x8000 + index) or a
// 15-bit colour (5 bits a channel, red highest). Plain C++: the window keeps
// the table, these functions only read the palette they are given.
#include <cstddef>
#include <cstdint>

namespace brv {

using ColorCode = uint16_t;

// Entries: every 15-bit colour, then the 256 exact palette entries.
constexpr size_t kPaintTableSize = 0x8100;
constexpr ColorCode kExactColour = 0x8000;

struct Rgb {
  uint8_t r = 0, g = 0, b = 0;
  bool operator==(const Rgb&) const = default;
};

// The palette entry's colour (palette: 768 bytes, red, green, blue each).
inline Rgb PaletteColour(const uint8_t* palette, uint8_t index) {
  const uint8_t* p = palette + 3 * size_t{index};
  return Rgb{p[0], p[1], p[2]};
}

// 0x8000 + the lowest palette index of exactly this colour; else the 15-bit
// code of the colour with each channel's low three bits dropped.
ColorCode RGBToColorCode(const uint8_t* palette, Rgb colour);
// The colour a code stands for: the palette entry, or the 15-bit colour with
// each channel's low three bits 0.
Rgb ColorCodeToRGB(const uint8_t* palette, ColorCode code);

// Fills the kPaintTableSize-byte table: a 15-bit code maps to the palette
// entry nearest in RGB to the colour it stands for (the lowest index among
// equally near ones), 0x8000 + i maps to i.
void BuildPaintTable(const uint8_t* palette, uint8_t* table);

// The two ways the painter lays a colour over a skin pixel.
enum PaintEffect : int { peNormal = 0, peColor = 1 };

// Blends the brush colour over the old colour with opacity a (0 .. 1).
// Normal: each channel moves from the old value toward the brush by a.
// Color: the Normal blend scaled back to the old colour's channel sum (its
// brightness), no channel above 255; a blend of black stays black.
Rgb BlendColour(int effect, Rgb old, Rgb brush, double a);

// The round brush of a size (at least 1): calls fn(i, j) for every offset
// from the mouse point it covers, i and j from trunc(1 - R) to below R with
// i^2 + j^2 <= R^2, where R = (size + 1) / 2. Size 1 is one pixel, 2 a
// square of four, 3 a square of nine, 4 fifteen pixels.
template <class Fn>
void ForEachBrushOffset(int size, Fn fn) {
  const float r = static_cast<float>((static_cast<double>(size) + 1) * 0.5);
  const int first = static_cast<int>(1 - r);
  for (int i = first; static_cast<float>(i) < r; ++i)
    for (int j = first; static_cast<float>(j) < r; ++j)
      if (static_cast<float>(i * i + j * j) <= r * r) fn(i, j);
}

}  // namespace brv
