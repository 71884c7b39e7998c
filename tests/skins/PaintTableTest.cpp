// Colour codes, the paint table built from a palette, and the two blends.
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "skins/PaintTable.h"
#include "support/GameFiles.h"

namespace {

using brv::Rgb;
using Palette = std::array<uint8_t, 768>;

void SetEntry(Palette& p, int i, Rgb c) {
  p[i * 3] = c.r;
  p[i * 3 + 1] = c.g;
  p[i * 3 + 2] = c.b;
}

// Entry 0 black, no entry pure white.
Palette TestPalette() {
  Palette p = brv::test::MadePalette(3);
  SetEntry(p, 0, {0, 0, 0});
  return p;
}

std::vector<uint8_t> TableOf(const Palette& p) {
  std::vector<uint8_t> table(brv::kPaintTableSize, 0xEE);
  brv::BuildPaintTable(p.data(), table.data());
  return table;
}

TEST(ColorCode, ExactPaletteColoursAndFifteenBitColours) {
  Palette p = TestPalette();
  SetEntry(p, 10, {12, 34, 56});
  SetEntry(p, 200, {12, 34, 56});
  struct Case {
    Rgb colour;
    brv::ColorCode code;
  } cases[] = {
      {{0, 0, 0}, 0x8000},
      // The first of two equal entries.
      {{12, 34, 56}, 0x800A},
      // Not in the palette: the channels' top five bits.
      {{255, 255, 255}, 0x7FFF},
      {{255, 0, 0}, 0x7C00},
      {{7, 15, 23}, (0 << 10) | (1 << 5) | 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << int(c.colour.r) << "," << int(c.colour.g) << "," << int(c.colour.b));
    EXPECT_EQ(brv::RGBToColorCode(p.data(), c.colour), c.code);
  }
  EXPECT_EQ(brv::ColorCodeToRGB(p.data(), 0x7C00), (Rgb{248, 0, 0}));
  EXPECT_EQ(brv::ColorCodeToRGB(p.data(), 0x7FFF), (Rgb{248, 248, 248}));
  EXPECT_EQ(brv::ColorCodeToRGB(p.data(), 0x8005), brv::PaletteColour(p.data(), 5));
  EXPECT_EQ(brv::ColorCodeToRGB(p.data(), 0x80C8), (Rgb{12, 34, 56}));
}

TEST(PaintTable, EveryCodeMapsToItsNearestEntry) {
  Palette p = TestPalette();
  // Equally near to (248, 248, 248): entries 7 and 3 (the lower wins), and
  // no entry nearer.
  SetEntry(p, 7, {248, 248, 240});
  SetEntry(p, 3, {248, 240, 248});
  SetEntry(p, 10, {12, 34, 56});
  SetEntry(p, 200, {12, 34, 56});
  const std::vector<uint8_t> table = TableOf(p);
  for (int i = 0; i < 256; ++i) ASSERT_EQ(table[0x8000 + i], i);
  EXPECT_EQ(table[0x7FFF], 3);
  EXPECT_EQ(table[0], 0);
  // A colour that is no entry goes through the lower corner of its cell:
  // (13, 37, 60) is looked up as (8, 32, 56), nearest to entry 10, not 200.
  EXPECT_EQ(table[brv::RGBToColorCode(p.data(), {13, 37, 60})], 10);
  // So painting with entry 200's colour stores index 10.
  EXPECT_EQ(table[brv::RGBToColorCode(p.data(), brv::PaletteColour(p.data(), 200))], 10);
  // Every code of a palette entry's own colour cell lands on an entry at
  // least as near to the cell's corner as that one.
  for (int code = 0; code < 0x8000; code += 97) {
    const Rgb c = brv::ColorCodeToRGB(p.data(), static_cast<brv::ColorCode>(code));
    const Rgb got = brv::PaletteColour(p.data(), table[code]);
    auto d = [&](Rgb e) { return (c.r - e.r) * (c.r - e.r) + (c.g - e.g) * (c.g - e.g) + (c.b - e.b) * (c.b - e.b); };
    for (int j = 0; j < 256; ++j) ASSERT_LE(d(got), d(brv::PaletteColour(p.data(), uint8_t(j)))) << code;
  }
}

TEST(PaintBlend, NormalAndColorEffects) {
  struct Case {
    const char* what;
    int effect;
    Rgb old, brush;
    double a;
    Rgb result;
  } cases[] = {
      {"half red over grey", brv::peNormal, {100, 100, 100}, {255, 0, 0}, 0.5, {177, 50, 50}},
      {"full opacity is the brush", brv::peNormal, {1, 2, 3}, {200, 100, 50}, 1.0, {200, 100, 50}},
      {"no opacity keeps the colour", brv::peNormal, {1, 2, 3}, {200, 100, 50}, 0.0, {1, 2, 3}},
      // An opacity that is not exact in binary truncates below.
      {"a float opacity", brv::peNormal, {100, 100, 100}, {110, 90, 100}, double(0.7f), {106, 93, 100}},
      {"red on grey keeps red", brv::peColor, {100, 100, 100}, {255, 0, 0}, 1.0, {255, 0, 0}},
      {"red on darker grey", brv::peColor, {85, 85, 85}, {255, 0, 0}, 1.0, {255, 0, 0}},
      {"on black stays black", brv::peColor, {0, 0, 0}, {255, 0, 0}, 1.0, {0, 0, 0}},
      {"black brush gives black", brv::peColor, {90, 120, 30}, {0, 0, 0}, 1.0, {0, 0, 0}},
      {"hue at the old brightness", brv::peColor, {10, 20, 30}, {200, 100, 0}, 1.0, {40, 20, 0}},
      // Green alone passes 255: the factor becomes 255 / 240.
      {"green lowers the factor", brv::peColor, {150, 150, 150}, {100, 240, 0}, 1.0, {106, 255, 0}},
      // Red lowers it first (to 255 / 200), then green lowers it again.
      {"red then green", brv::peColor, {200, 200, 200}, {200, 240, 0}, 1.0, {212, 255, 0}},
      {"half colour", brv::peColor, {60, 60, 60}, {180, 0, 60}, 0.5, {102, 25, 51}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const Rgb got = brv::BlendColour(c.effect, c.old, c.brush, c.a);
    EXPECT_EQ(got.r, c.result.r);
    EXPECT_EQ(got.g, c.result.g);
    EXPECT_EQ(got.b, c.result.b);
  }
}

}  // namespace
