// The depth-tested triangle rasterisers and the depth-tested line, by exact
// pixels on small bitmaps.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "render/DIBitmap8.h"
#include "render/DrawColors.h"

namespace {

using brv::CornerPosition;
using brv::RasterSetup;
using brv::SplitCorners;

constexpr int32_t kFull = 1 << 30;
const float kNaN = std::numeric_limits<float>::quiet_NaN();
const float kInf = std::numeric_limits<float>::infinity();

ProjectedVertex V(float x, float y, float z = 1.0f, float s = 0, float t = 0, int32_t light = 0) {
  return ProjectedVertex{s, t, x, y, z, light};
}

struct Surface {
  TDIBitmap8 bm;
  Surface(int w, int h) {
    bm.SetSize(w, h);
    Reset();
  }
  void Reset() {
    bm.Clear(0);
    std::fill(bm.zbuffer, bm.zbuffer + static_cast<size_t>(bm.stride) * bm.rows, 0.0f);
  }
  uint8_t At(int x, int y) const { return *bm.PixelAddress(x, y); }
  float Z(int x, int y) const { return bm.zbuffer[static_cast<size_t>(y) * bm.stride + x]; }
  // The visible pixels, one text line per row: '.' for 0, else '#' (or the
  // colour's digit when digits is set).
  std::string Picture(bool digits = false) const {
    std::string out;
    for (int y = 0; y < bm.rows; ++y) {
      for (int x = 0; x < bm.width; ++x) {
        uint8_t c = At(x, y);
        out += c == 0 ? '.' : (digits ? static_cast<char>('0' + c % 10) : '#');
      }
      out += '\n';
    }
    return out;
  }
  int Count() const {
    int n = 0;
    for (int y = 0; y < bm.rows; ++y)
      for (int x = 0; x < bm.width; ++x) n += At(x, y) != 0;
    return n;
  }
};

TriangleCorners Corners(const ProjectedVertex& a, const ProjectedVertex& b, const ProjectedVertex& c,
                        const uint8_t* texture = nullptr) {
  return TriangleCorners{{&a, &b, &c}, texture};
}

TEST(Rasterisers, FillRuleLeavesOutTheBottomRowAndKeepsBothSpanEnds) {
  Surface s(24, 24);
  ProjectedVertex p[3] = {V(10, 10), V(20, 10), V(10, 20)};
  // Every winding and every starting corner gives the same pixels.
  const int orders[6][3] = {{0, 1, 2}, {0, 2, 1}, {1, 0, 2}, {1, 2, 0}, {2, 0, 1}, {2, 1, 0}};
  for (const auto& o : orders) {
    s.Reset();
    s.bm.DrawFlatTriangle(Corners(p[o[0]], p[o[1]], p[o[2]]), 7);
    for (int y = 0; y < 24; ++y)
      for (int x = 0; x < 24; ++x) {
        const bool in = y >= 10 && y <= 19 && x >= 10 && x <= 30 - y;
        ASSERT_EQ(s.At(x, y), in ? 7 : 0) << x << "," << y << " order " << o[0] << o[1] << o[2];
      }
  }

  Surface t(8, 6);
  ProjectedVertex a = V(1, 1), b = V(6, 1), c = V(1, 5);
  t.bm.DrawFlatTriangle(Corners(a, b, c), 1);
  EXPECT_EQ(t.Picture(),
            "........\n"
            ".######.\n"
            ".####...\n"
            ".###....\n"
            ".##.....\n"
            "........\n");
}

TEST(Rasterisers, DegenerateAndSubPixelTriangles) {
  Surface s(12, 12);
  // All three corners within one row: nothing.
  for (auto tri : {std::array<ProjectedVertex, 3>{V(2, 5), V(10, 5), V(6, 5)},
                   std::array<ProjectedVertex, 3>{V(2, 5.2f), V(10, 5.7f), V(6, 5.9f)},
                   std::array<ProjectedVertex, 3>{V(3.2f, 3.1f), V(3.6f, 3.3f), V(3.4f, 3.8f)},
                   std::array<ProjectedVertex, 3>{V(4, 4), V(4, 4), V(4, 4)}}) {
    s.bm.DrawFlatTriangle(Corners(tri[0], tri[1], tri[2]), 5);
  }
  EXPECT_EQ(s.Count(), 0);
  // Corners on one slanted line: one pixel per row down to the last corner's row.
  ProjectedVertex a = V(0, 0), b = V(10, 10), c = V(5, 5);
  s.bm.DrawFlatTriangle(Corners(a, b, c), 5);
  EXPECT_EQ(s.Count(), 10);
  for (int i = 0; i < 10; ++i) EXPECT_EQ(s.At(i, i), 5) << i;
}

TEST(Rasterisers, SpanEndsAndLeftClipAdvanceEveryValue) {
  Surface s(8, 4);
  for (int l = 0; l < 256; ++l) s.bm.ShadeTable[DrawColors.Face3D * 256 + l] = static_cast<uint8_t>(l);
  // Row 0 spans x = -5 ... 3: light 0 at the left end, level 80 at the right,
  // so each column is 10 levels on; z from 1 to 9.
  ProjectedVertex a = V(-5, 0, 1, 0, 0, 0), b = V(3, 0, 9, 0, 0, 80 << 23), c = V(-5, 3, 1, 0, 0, 0);
  s.bm.DrawGouraudTriangle(Corners(a, b, c), DrawColors.Face3D);
  EXPECT_EQ(s.At(0, 0), 50);
  EXPECT_EQ(s.At(1, 0), 60);
  EXPECT_EQ(s.At(3, 0), 80);
  EXPECT_EQ(s.At(4, 0), 0);
  EXPECT_FLOAT_EQ(s.Z(0, 0), 6.0f);  // advanced by 5 steps of 1
  EXPECT_FLOAT_EQ(s.Z(3, 0), 9.0f);

  // x = 2.7 ... 5.2 covers columns 2, 3 and 4.
  s.Reset();
  ProjectedVertex d = V(2.7f, 1), e = V(5.2f, 1), f = V(2.7f, 2);
  s.bm.DrawFlatTriangle(Corners(d, e, f), 3);
  EXPECT_EQ(s.Picture(),
            "........\n"
            "..###...\n"
            "........\n"
            "........\n");
}

TEST(Rasterisers, DepthRuleStrictlyNearerWins) {
  Surface s(10, 10);
  ProjectedVertex a = V(0, 0, 0.5f), b = V(9, 0, 0.5f), c = V(0, 9, 0.5f);
  s.bm.DrawFlatTriangle(Corners(a, b, c), 1);
  const int first = s.Count();
  // The same surface again at the same depth: the first drawing stays.
  s.bm.DrawFlatTriangle(Corners(a, b, c), 2);
  EXPECT_EQ(s.Picture().find('2'), std::string::npos);
  EXPECT_EQ(s.Picture(true).find('2'), std::string::npos);
  // Farther: nothing changes; nearer: all of it is replaced.
  ProjectedVertex fa = V(0, 0, 0.25f), fb = V(9, 0, 0.25f), fc = V(0, 9, 0.25f);
  s.bm.DrawFlatTriangle(Corners(fa, fb, fc), 3);
  EXPECT_EQ(s.Picture(true).find('3'), std::string::npos);
  ProjectedVertex na = V(0, 0, 0.75f), nb = V(9, 0, 0.75f), nc = V(0, 9, 0.75f);
  s.bm.DrawFlatTriangle(Corners(na, nb, nc), 4);
  int fours = 0;
  for (char ch : s.Picture(true)) fours += ch == '4';
  EXPECT_EQ(fours, first);
  EXPECT_FLOAT_EQ(s.Z(0, 0), 0.75f);

  // Two triangles sharing an edge at one depth: each pixel is written once,
  // by the first; together they cover the square without a gap.
  s.Reset();
  ProjectedVertex q0 = V(0, 0), q1 = V(8, 0), q2 = V(8, 8), q3 = V(0, 8);
  s.bm.DrawFlatTriangle(Corners(q0, q1, q2), 1);
  s.bm.DrawFlatTriangle(Corners(q0, q2, q3), 2);
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x <= 8; ++x) {
      const uint8_t want = x >= y ? 1 : 2;  // the diagonal belongs to the first
      ASSERT_EQ(s.At(x, y), want) << x << "," << y;
    }
}

TEST(Rasterisers, LightLevelsOfTheLitOperations) {
  Surface s(6, 4);
  const uint8_t c = 40;
  DrawColors = kDefaultDrawColors;
  for (int l = 0; l < 256; ++l) {
    s.bm.ShadeTable[DrawColors.Face3D * 256 + l] = static_cast<uint8_t>(l);
    s.bm.ShadeTable[c * 256 + l] = static_cast<uint8_t>(l);
  }
  std::vector<uint8_t> tex(4, c);
  s.bm.SetTextureSize(2, 2);
  const struct {
    int32_t light;
    int gouraud, shadedTextured;
  } cases[] = {{kFull, 127, 255}, {kFull / 2, 64, 128}, {0, 0, 0}, {-5, 0, 0}, {kFull / 4, 32, 64}};
  for (const auto& k : cases) {
    ProjectedVertex a = V(0, 0, 1, 0, 0, k.light), b = V(5, 0, 1, 1, 0, k.light), e = V(0, 3, 1, 0, 1, k.light);
    s.Reset();
    s.bm.DrawGouraudTriangle(Corners(a, b, e), DrawColors.Face3D);
    EXPECT_EQ(s.At(0, 0), k.gouraud) << k.light;
    s.Reset();
    s.bm.DrawShadedTexturedTriangle(Corners(a, b, e, tex.data()));
    EXPECT_EQ(s.At(0, 0), k.shadedTextured) << k.light;
  }
  // The Gouraud row is the colour the call is given, whatever "3D Face" holds.
  for (int l = 0; l < 256; ++l) s.bm.ShadeTable[DrawColors.FaceSelection * 256 + l] = 200;
  ProjectedVertex a = V(0, 0, 1, 0, 0, kFull), b = V(5, 0, 1, 0, 0, kFull), e = V(0, 3, 1, 0, 0, kFull);
  s.Reset();
  s.bm.DrawGouraudTriangle(Corners(a, b, e), DrawColors.FaceSelection);
  EXPECT_EQ(s.At(0, 0), 200);
}

// An 8 x 8 texture whose texel (s, t) holds 1 + t * 8 + s.
std::vector<uint8_t> CountingTexture() {
  std::vector<uint8_t> tex(64);
  for (int i = 0; i < 64; ++i) tex[static_cast<size_t>(i)] = static_cast<uint8_t>(1 + i);
  return tex;
}

TEST(Rasterisers, TexturedReadsTheTexelUnderEachPixel) {
  Surface s(9, 9);
  const std::vector<uint8_t> tex = CountingTexture();
  s.bm.SetTextureSize(8, 8);
  // Pixel (x, y) maps to texel (x, y); on the right edge s reaches 8, the
  // texture's width, which is a legal skin coordinate and reads column 7.
  ProjectedVertex a = V(0, 0, 1, 0, 0), b = V(8, 0, 1, 8, 0), c = V(8, 8, 1, 8, 8);
  s.bm.DrawTexturedTriangle(Corners(a, b, c, tex.data()));
  for (int y = 0; y < 8; ++y)
    for (int x = y; x <= 8; ++x) ASSERT_EQ(s.At(x, y), 1 + y * 8 + std::min(x, 7)) << x << "," << y;
  EXPECT_EQ(s.At(0, 1), 0);

  // The recording operation writes the texel's column and row where it draws.
  s.Reset();
  const size_t n = static_cast<size_t>(s.bm.stride) * s.bm.rows;
  std::vector<int16_t> cols(n, -1), rows(n, -1);
  s.bm.DrawTexturedTriangleUV(Corners(a, b, c, tex.data()), cols.data(), rows.data());
  for (int y = 0; y < 9; ++y)
    for (int x = 0; x < 9; ++x) {
      const size_t at = static_cast<size_t>(y) * s.bm.stride + x;
      const bool drawn = y < 8 && x >= y;
      EXPECT_EQ(cols[at], drawn ? std::min(x, 7) : -1) << x << "," << y;
      EXPECT_EQ(rows[at], drawn ? y : -1) << x << "," << y;
    }
}

TEST(Rasterisers, TintedRampAndItsShorterSpan) {
  Surface s(8, 4);
  for (int i = 0; i < 256; ++i) s.bm.colors[i] = RGBQuad{0, 0, 0, 0};
  s.bm.colors[1] = RGBQuad{255, 255, 255, 0};
  s.bm.colors[2] = RGBQuad{0, 0, 0, 0};
  s.bm.colors[3] = RGBQuad{10, 20, 30, 0};  // 60 / 48 = 1
  s.bm.SetTextureSize(2, 1);
  for (uint8_t texel : {1, 2, 3}) {
    const std::vector<uint8_t> tex(2, texel);
    s.Reset();
    ProjectedVertex a = V(1, 0, 1, 0, 0), b = V(6, 0, 1, 1, 0), c = V(1, 3, 1, 0, 0);
    s.bm.DrawTintedTexturedTriangle(Corners(a, b, c, tex.data()), 224);
    const int want[] = {0, 239, 224, 225};
    EXPECT_EQ(s.At(1, 0), want[texel]);
  }
  // The span leaves out its right end column: row 0 runs 1 ... 5 (flat: 1 ... 6).
  EXPECT_EQ(s.Picture(),
            ".#####..\n"
            ".###....\n"
            ".#......\n"
            "........\n");
  // Where a shaded face was drawn at the same depth, the tint does not pass.
  s.Reset();
  const std::vector<uint8_t> tex(2, 1);
  ProjectedVertex a = V(1, 0, 1, 0, 0), b = V(6, 0, 1, 1, 0), c = V(1, 3, 1, 0, 0);
  s.bm.DrawFlatTriangle(Corners(a, b, c), 9);
  s.bm.DrawTintedTexturedTriangle(Corners(a, b, c, tex.data()), 224);
  EXPECT_EQ(s.Picture(true).find('9'), 1u);
  EXPECT_EQ(s.Count(), 6 + 4 + 2);
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 8; ++x) EXPECT_NE(s.At(x, y), 239) << x << "," << y;
}

TEST(Rasterisers, BadNumbersDrawSafely) {
  Surface s(16, 12);
  const std::vector<uint8_t> tex = CountingTexture();
  s.bm.SetTextureSize(8, 8);
  std::vector<int16_t> maps(static_cast<size_t>(s.bm.stride) * s.bm.rows, -1);
  auto allSix = [&](const ProjectedVertex& a, const ProjectedVertex& b, const ProjectedVertex& c) {
    TriangleCorners tc = Corners(a, b, c, tex.data());
    s.bm.DrawFlatTriangle(tc, 1);
    s.bm.DrawGouraudTriangle(tc, DrawColors.Face3D);
    s.bm.DrawTexturedTriangle(tc);
    s.bm.DrawShadedTexturedTriangle(tc);
    s.bm.DrawTintedTexturedTriangle(tc, 224);
    s.bm.DrawTexturedTriangleUV(tc, maps.data(), maps.data());
  };
  // A NaN position draws nothing.
  allSix(V(kNaN, 0), V(10, 0), V(0, 10));
  allSix(V(0, 0), V(10, kNaN), V(0, 10));
  EXPECT_EQ(s.Count(), 0);
  // Huge corners: the visible part is filled, quickly.
  allSix(V(-1e30f, -1e30f), V(1e30f, -1e30f), V(0, 1e30f));
  allSix(V(-3e9f, -4e9f, 2), V(4e9f, 10, 2), V(5, 3e9f, 2));
  allSix(V(0, -kInf), V(kInf, 5), V(-kInf, kInf));
  // Texture coordinates at, beyond and before the texture, NaN and infinite
  // depth, light beyond full.
  s.Reset();
  allSix(V(0, 0, kNaN, -50, 1e9f), V(15, 0, kInf, kNaN, 8, kFull), V(0, 11, 1, 8, -kInf, -kFull));
  allSix(V(0, 0, 1, 1e30f, 1e30f, kFull), V(15, 0, 1, -1e30f, 0), V(0, 11, 1, 7.99f, 8, 0x7fffffff));
  allSix(V(0.5f, 0.5f, 1, 0, 0), V(0.5000001f, 11, 1, 8, 8), V(15, 11, 1, 0, 8));
  // The recorded texel positions stay inside the texture.
  for (int16_t v : maps) EXPECT_TRUE(v == -1 || (v >= 0 && v < 8)) << v;

  // A bitmap without pixel memory, and a disabled one, draw nothing.
  TDIBitmap8 none;
  ProjectedVertex a = V(0, 0), b = V(5, 0), c = V(0, 5);
  none.DrawFlatTriangle(Corners(a, b, c), 1);
  none.DrawDepthLine(0, 0, 1, 5, 5, 1, 1);
  s.Reset();
  s.bm.enabled = 0;
  s.bm.DrawFlatTriangle(Corners(a, b, c), 1);
  s.bm.DrawDepthLine(0, 0, 1, 5, 5, 1, 1);
  s.bm.enabled = 1;
  EXPECT_EQ(s.Count(), 0);
  // A textured operation without a texture or a texture size draws nothing.
  s.bm.DrawTexturedTriangle(Corners(a, b, c, nullptr));
  s.bm.SetTextureSize(0, 0);
  s.bm.DrawTexturedTriangle(Corners(a, b, c, tex.data()));
  EXPECT_EQ(s.Count(), 0);
}

// A setup shared by a run of triangles is used only while the bitmap is as it
// was made from: after the bitmap or its texture changed size, or drawing was
// switched off, the operation works its setup out afresh.
TEST(Rasterisers, SplitCornersWithAStaleSetupDrawAsTheBitmapIsNow) {
  std::vector<uint8_t> small(16);  // exactly 4 x 4, so that a read past it is caught
  for (size_t i = 0; i < small.size(); ++i) small[i] = static_cast<uint8_t>(1 + i);
  const CornerPosition pos[3] = {{0, 0, 1, 0}, {15, 0, 1, kFull}, {0, 11, 1, 0}};
  const float st[3][2] = {{0, 0}, {8, 0}, {0, 8}};
  const SplitCorners sc{{&pos[0], &pos[1], &pos[2]}, {st[0], st[1], st[2]}, small.data()};
  const ProjectedVertex a = V(0, 0, 1, 0, 0), b = V(15, 0, 1, 8, 0, kFull), c = V(0, 11, 1, 0, 8);
  const TriangleCorners tc = Corners(a, b, c, small.data());

  Surface joined(16, 12), split(8, 6);
  split.bm.SetTextureSize(8, 8);
  const RasterSetup stale = split.bm.TriangleSetup();
  split.bm.SetSize(16, 12);
  split.Reset();
  split.bm.SetTextureSize(4, 4);
  joined.bm.SetTextureSize(4, 4);
  split.bm.DrawTexturedTriangle(sc, stale);
  split.bm.DrawGouraudTriangle(sc, stale, DrawColors.Face3D);
  joined.bm.DrawTexturedTriangle(tc);
  joined.bm.DrawGouraudTriangle(tc, DrawColors.Face3D);
  EXPECT_GT(joined.Count(), 80);
  EXPECT_EQ(split.Picture(true), joined.Picture(true));
  EXPECT_EQ(std::memcmp(split.bm.zbuffer, joined.bm.zbuffer, sizeof(float) * 16 * 12), 0);

  // Made while drawing was on, handed in while it is off: nothing is drawn.
  split.Reset();
  const RasterSetup on = split.bm.TriangleSetup();
  split.bm.enabled = 0;
  split.bm.DrawFlatTriangle(sc, on, 3);
  split.bm.DrawTintedTexturedTriangle(sc, on, 224);
  split.bm.enabled = 1;
  EXPECT_EQ(split.Count(), 0);
}

TEST(Rasterisers, DepthLineWalksWithItsDepth) {
  Surface s(12, 6);
  s.bm.DrawDepthLine(0, 0, 1.0f, 10, 0, 2.0f, 4);
  for (int x = 0; x < 12; ++x) {
    EXPECT_EQ(s.At(x, 0), x < 10 ? 4 : 0) << x;
    if (x < 10) {
      EXPECT_NEAR(s.Z(x, 0), 1.0f + 0.1f * x, 1e-5) << x;
    }
  }
  // Behind what is there: nothing; in front: drawn.
  s.bm.DrawDepthLine(0, 0, 0.5f, 10, 0, 0.5f, 5);
  EXPECT_EQ(s.At(3, 0), 4);
  s.bm.DrawDepthLine(0, 0, 3.0f, 10, 0, 3.0f, 5);
  EXPECT_EQ(s.At(3, 0), 5);
  // Zero length: nothing.
  s.Reset();
  s.bm.DrawDepthLine(3, 3, 1, 3, 3, 1, 4);
  EXPECT_EQ(s.Count(), 0);
  // From outside through a corner: only the pixels inside, the end left out,
  // and the depth as the walk brings it.
  s.bm.DrawDepthLine(-3, -3, 1.0f, 5, 5, 9.0f, 6);
  EXPECT_EQ(s.Picture(),
            "#...........\n"
            ".#..........\n"
            "..#.........\n"
            "...#........\n"
            "....#.......\n"
            "............\n");
  EXPECT_NEAR(s.Z(0, 0), 4.0f, 1e-5);
  // Far outside on both ends, crossing the whole width of row 2, right to left.
  s.Reset();
  s.bm.DrawDepthLine(1 << 30, 2, 1, -(1 << 30), 2, 1, 7);
  EXPECT_EQ(s.Picture(),
            "............\n"
            "............\n"
            "############\n"
            "............\n"
            "............\n"
            "............\n");
  // Both ends off one side: nothing.
  s.Reset();
  for (auto l : {std::array<int, 4>{-5, 0, -1, 5}, std::array<int, 4>{12, 0, 20, 5},
                 std::array<int, 4>{0, -1, 11, -9}, std::array<int, 4>{0, 6, 11, 60}})
    s.bm.DrawDepthLine(l[0], l[1], 1, l[2], l[3], 1, 3);
  EXPECT_EQ(s.Count(), 0);
  // A steep line leaving the bottom, and a shallow one leaving the right side.
  s.bm.DrawDepthLine(1, 3, 1, 3, 20, 1, 3);
  s.bm.DrawDepthLine(8, 0, 1, 40, 4, 1, 3);
  EXPECT_EQ(s.Picture(),
            "........####\n"
            "............\n"
            "............\n"
            ".#..........\n"
            ".#..........\n"
            ".#..........\n");
}

}  // namespace
