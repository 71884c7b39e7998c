// Every triangle operation against the literal walk of its rules
// (ReferenceRaster.h): thousands of random triangles per operation, drawn one
// after another into the same small bitmaps, compared after each drawing byte
// for byte (colour, row padding, texel maps) and depth bit for bit.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "ReferenceRaster.h"
#include "render/DIBitmap8.h"

namespace {

using brv::CornerPosition;
using brv::RasterSetup;
using brv::SplitCorners;
using brv::test::RasterFrame;
using brv::test::RasterInputs;
using brv::test::RasterOp;
using brv::test::ReferenceTriangle;

constexpr int32_t kFull = 1 << 30;

struct OpCase {
  const char* name;
  RasterOp op;
  bool columns, rows;  // the recording operation's maps
  uint32_t seed;
};

const OpCase kOps[] = {
    {"Flat", RasterOp::Flat, false, false, 101},
    {"Gouraud", RasterOp::Gouraud, false, false, 202},
    {"Textured", RasterOp::Textured, false, false, 303},
    {"ShadedTextured", RasterOp::ShadedTextured, false, false, 404},
    {"TexturedUV", RasterOp::TexturedUV, true, true, 505},
    {"TexturedUVColumnsOnly", RasterOp::TexturedUV, true, false, 606},
    {"Tinted", RasterOp::Tinted, false, false, 707},
};

void PrintTo(const OpCase& oc, std::ostream* os) { *os << oc.name; }

struct Texture {
  int32_t w, h;
  std::vector<uint8_t> texels;  // exactly w x h, so that a stray read is caught
};

std::string Describe(const ProjectedVertex& v) {
  std::ostringstream o;
  o << std::hexfloat << "{x " << v.x << " y " << v.y << " z " << v.z << " s " << v.s << " t " << v.t << std::defaultfloat
    << " light " << v.light << "}";
  return o.str();
}

// Random triangles of every kind the rules have to hold for.
struct Maker {
  std::mt19937 rng;
  int32_t w = 0, h = 0, tw = 0, th = 0;

  explicit Maker(uint32_t seed) : rng(seed) {}
  int Int(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); }
  float Real(float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(rng); }
  bool Chance(int percent) { return Int(0, 99) < percent; }

  // A position between lo and hi: a whole number, or a fraction of one of
  // several kinds (any, a half, just above or below a whole number).
  float Pos(float lo, float hi, bool whole) {
    const float v = Real(lo, hi);
    if (whole) return std::round(v);
    switch (Int(0, 3)) {
      case 0:
        return std::floor(v) + 0.5f;
      case 1:
        return std::floor(v) + 0.999f;
      case 2:
        return std::floor(v) + 1e-4f;
      default:
        return v;
    }
  }

  float TexCoord(int mode, int32_t size) {
    const float n = static_cast<float>(size);
    switch (mode) {
      case 0:  // at least a texel inside
        return size >= 2 ? Real(1, n - 1) : 0.5f;
      case 1:  // on its edges, or inside
        return Chance(60) ? (Chance(50) ? 0.0f : n) : Real(0, n);
      case 2:  // outside, negative too
        return Real(-2 * n - 3, 3 * n + 3);
      default:  // far beyond, where the 16.16 values saturate
        return Chance(50) ? Real(-40000, 40000) : Real(-3 * n, 3 * n);
    }
  }

  int32_t Light() {
    switch (Int(0, 4)) {
      case 0: {
        const int32_t special[] = {0, kFull / 2, kFull, kFull - 1, kFull + 12345, 0x7fffffff, -5, 127 << 23};
        return special[Int(0, 7)];
      }
      case 1:
        return Int(kFull - (1 << 24), kFull);
      default:
        return Int(0, kFull);
    }
  }

  // Laid onto the texture from edge to edge, at a scale whose steps are exact,
  // so that a span's far end lands exactly on the texture's width or height.
  std::array<ProjectedVertex, 3> TextureExactTriangle() {
    const float scales[] = {1, 2, 0.5f, 0.25f, 3};
    const float k = scales[Int(0, 4)];
    const float lx = std::max(1.0f, std::round(static_cast<float>(tw) * k));
    const float ly = std::max(1.0f, std::round(static_cast<float>(th) * k));
    const float x0 = static_cast<float>(Int(-2, w / 2)), y0 = static_cast<float>(Int(-2, h / 2));
    const float fw = static_cast<float>(tw), fh = static_cast<float>(th);
    std::array<ProjectedVertex, 4> square{};
    const float xs[4] = {0, 1, 1, 0}, ys[4] = {0, 0, 1, 1};
    const bool flipS = Chance(50), flipT = Chance(50);
    for (int i = 0; i < 4; ++i) {
      square[i].x = x0 + xs[i] * lx;
      square[i].y = y0 + ys[i] * ly;
      square[i].s = (flipS ? 1 - xs[i] : xs[i]) * fw;
      square[i].t = (flipT ? 1 - ys[i] : ys[i]) * fh;
    }
    const int left = Int(0, 3);  // the corner of the square left out
    std::array<ProjectedVertex, 3> v{};
    for (int i = 0, j = 0; i < 4; ++i)
      if (i != left) v[static_cast<size_t>(j++)] = square[static_cast<size_t>(i)];
    return v;
  }

  std::array<ProjectedVertex, 3> Triangle() {
    std::array<ProjectedVertex, 3> v{};
    const bool whole = Chance(50);
    const float fw = static_cast<float>(w), fh = static_cast<float>(h);
    int texMode = Int(0, 3);
    switch (Int(0, 12)) {
      case 0:
      case 1:
      case 2:  // about the bitmap
        for (auto& p : v) p.x = Pos(-3, fw + 3, whole), p.y = Pos(-3, fh + 3, whole);
        break;
      case 3:
      case 4:  // across its borders
        for (auto& p : v) p.x = Pos(-40, fw + 40, whole), p.y = Pos(-40, fh + 40, whole);
        break;
      case 5:  // one corner near, the others far outside
        v[0].x = Pos(-3, fw + 3, whole), v[0].y = Pos(-3, fh + 3, whole);
        for (int i = 1; i < 3; ++i) v[i].x = Pos(-3000, 3000, whole), v[i].y = Pos(-3000, 3000, whole);
        break;
      case 6:  // sub-pixel and thin
        v[0].x = Pos(-2, fw + 2, whole), v[0].y = Pos(-2, fh + 2, whole);
        for (int i = 1; i < 3; ++i) v[i].x = v[0].x + Pos(-1.5f, 1.5f, whole), v[i].y = v[0].y + Pos(-1.5f, 1.5f, whole);
        break;
      case 7:  // a sliver: two corners together, the third far
        v[0].x = Pos(-5, fw + 5, whole), v[0].y = Pos(-5, fh + 5, whole);
        v[1].x = v[0].x + Pos(-0.7f, 0.7f, false), v[1].y = v[0].y + Pos(-0.7f, 0.7f, whole);
        v[2].x = Pos(-200, fw + 200, whole), v[2].y = Pos(-200, fh + 200, whole);
        break;
      case 8:  // an upright edge (spans of width 0 and below 1), or a flat top or bottom
        for (auto& p : v) p.x = Pos(-4, fw + 4, whole), p.y = Pos(-4, fh + 4, whole);
        if (Chance(50)) {
          v[1].x = v[0].x;
          if (Chance(30)) v[2].x = v[0].x + Real(-0.9f, 0.9f);
        } else {
          v[1].y = v[0].y;
        }
        break;
      case 9:  // tall, reaching far above or below
        v[0].x = Pos(-10, fw + 10, whole), v[0].y = Pos(-2040, -500, whole);
        v[1].x = Pos(-10, fw + 10, whole), v[1].y = Pos(-5, fh + 5, whole);
        v[2].x = Pos(-10, fw + 10, whole), v[2].y = Chance(50) ? Pos(-5, fh + 5, whole) : Pos(500, 2000, whole);
        break;
      case 10:  // corners far outside on every side
        for (auto& p : v) p.x = Pos(-3000, 3000, whole), p.y = Pos(-3000, 3000, whole);
        break;
      case 11:
        v = TextureExactTriangle();
        texMode = -1;
        break;
      default:  // a wide span clipped at both sides
        v[0].x = Pos(-300, -1, whole), v[0].y = Pos(-3, fh + 3, whole);
        v[1].x = Pos(fw, fw + 300, whole), v[1].y = Pos(-3, fh + 3, whole);
        v[2].x = Pos(-3, fw + 3, whole), v[2].y = Pos(-3, fh + 3, whole);
        break;
    }
    // Depth: one value for the whole triangle (ties with what is there), a few
    // steps, or any.
    const int zmode = Int(0, 2);
    const float zs[] = {0.25f, 0.5f, 1.0f, 1.5f};
    const float z0 = zs[Int(0, 3)];
    const bool sameLight = Chance(20);
    const int32_t l0 = Light();
    for (auto& p : v) {
      p.z = zmode == 0 ? z0 : (zmode == 1 ? zs[Int(0, 3)] : Real(0.05f, 2.0f));
      if (texMode >= 0) {
        p.s = TexCoord(texMode, tw);
        p.t = TexCoord(texMode, th);
      }
      if (texMode == 1 && Chance(50)) {  // whole texel numbers
        p.s = std::round(p.s);
        p.t = std::round(p.t);
      }
      p.light = sameLight ? l0 : Light();
    }
    if (Chance(50)) std::swap(v[1], v[2]);  // both windings
    return v;
  }
};

// A bitmap and the reference's frame of the same size, drawn alike; a second
// bitmap draws the same triangles from split corners (the operations that
// take them), and must come out the same byte for byte.
struct Pair {
  TDIBitmap8 bm, split;
  RasterSetup splitSetup;  // shared by a scene's triangles
  RasterFrame ref;
  std::vector<int16_t> columns, texRows;
  uint8_t background = 0;
  const Texture* tex = nullptr;
  std::vector<std::array<ProjectedVertex, 3>> drawn;  // since Reset, for the failure message

  Pair(int32_t w, int32_t h, std::mt19937& rng) {
    bm.SetSize(w, h);
    // Every level of a shade-table row gives another byte, so that a level
    // off by one shows.
    for (int c = 0; c < 256; ++c)
      for (int l = 0; l < 256; ++l) bm.ShadeTable[c * 256 + l] = static_cast<uint8_t>(l * 167 + c * 31 + 5);
    std::uniform_int_distribution<int> byte(0, 255);
    for (int i = 0; i < 256; ++i)
      bm.colors[i] = RGBQuad{static_cast<uint8_t>(byte(rng)), static_cast<uint8_t>(byte(rng)),
                             static_cast<uint8_t>(byte(rng)), 0};
    ref.width = bm.width;
    ref.rows = bm.rows;
    ref.stride = bm.stride;
    split.SetSize(w, h);
    std::memcpy(split.ShadeTable, bm.ShadeTable, 256 * 256);
    std::copy(bm.colors, bm.colors + 256, split.colors);
  }
  size_t Size() const { return static_cast<size_t>(bm.stride) * bm.rows; }

  // The same background in both, the depth cleared as the renderers do.
  void Reset(uint8_t back, const Texture& texture) {
    background = back;
    tex = &texture;
    for (TDIBitmap8* b : {&bm, &split}) {
      b->SetTextureSize(texture.w, texture.h);
      b->Clear(back);
      std::fill(b->zbuffer, b->zbuffer + Size(), 0.0f);
    }
    splitSetup = split.TriangleSetup();
    ref.pixels.assign(Size(), back);
    ref.depth.assign(Size(), 0.0f);
    columns.assign(Size(), int16_t{-7});
    texRows.assign(Size(), int16_t{-7});
    ref.columns = columns;
    ref.texRows = texRows;
    drawn.clear();
  }

  void Draw(const OpCase& oc, const std::array<ProjectedVertex, 3>& v, uint8_t colour) {
    drawn.push_back(v);
    // The operation on either form of the corners, the split one with its
    // setup (the recording operation has only the joined form).
    auto draw = [&](TDIBitmap8& on, const auto& corners, const auto&... setup) {
      switch (oc.op) {
        case RasterOp::Flat:
          on.DrawFlatTriangle(corners, setup..., colour);
          break;
        case RasterOp::Gouraud:
          on.DrawGouraudTriangle(corners, setup..., colour);
          break;
        case RasterOp::Textured:
          on.DrawTexturedTriangle(corners, setup...);
          break;
        case RasterOp::ShadedTextured:
          on.DrawShadedTexturedTriangle(corners, setup...);
          break;
        case RasterOp::TexturedUV:
          if constexpr (sizeof...(setup) == 0)
            on.DrawTexturedTriangleUV(corners, oc.columns ? columns.data() : nullptr,
                                      oc.rows ? texRows.data() : nullptr);
          break;
        case RasterOp::Tinted:
          on.DrawTintedTexturedTriangle(corners, setup..., colour);
          break;
      }
    };
    draw(bm, TriangleCorners{{&v[0], &v[1], &v[2]}, tex->texels.data()});
    // The same corners split into position records and s, t pairs.
    CornerPosition pos[3];
    float st[3][2];
    for (int k = 0; k < 3; ++k) {
      pos[k] = CornerPosition{v[k].x, v[k].y, v[k].z, v[k].light};
      st[k][0] = v[k].s;
      st[k][1] = v[k].t;
    }
    draw(split, SplitCorners{{&pos[0], &pos[1], &pos[2]}, {st[0], st[1], st[2]}, tex->texels.data()}, splitSetup);
    RasterInputs in;
    in.op = oc.op;
    in.colour = colour;
    in.shades = bm.ShadeTable;
    in.colours = bm.colors;
    in.texture = tex->texels.data();
    in.texWidth = tex->w;
    in.texHeight = tex->h;
    in.recordColumns = oc.columns;
    in.recordRows = oc.rows;
    const ProjectedVertex* pv[3] = {&v[0], &v[1], &v[2]};
    ReferenceTriangle(ref, in, pv);
  }

  // Every byte of both (the row padding included), every depth bit for bit (a
  // last bit decides the next surface's pixels), and both texel maps.
  ::testing::AssertionResult Matches(const OpCase& oc) const {
    auto failure = [&](int x, int y) {
      std::ostringstream o;
      o << oc.name << " on " << bm.width << "x" << bm.rows << " with texture " << tex->w << "x" << tex->h << ", at "
        << x << "," << y << ":";
      const size_t at = static_cast<size_t>(y) * bm.stride + x;
      if (x >= 0)
        o << " colour " << int{*bm.PixelAddress(x, y)} << " want " << int{ref.pixels[at]} << ", depth "
          << std::hexfloat << bm.zbuffer[at] << " want " << ref.depth[at] << std::defaultfloat << ", texel "
          << columns[at] << "," << texRows[at] << " want " << ref.columns[at] << "," << ref.texRows[at];
      if (!ref.broken.empty()) o << "\n" << ref.broken;
      o << "\ntriangles drawn, in order:";
      for (const auto& t : drawn) o << "\n  " << Describe(t[0]) << " " << Describe(t[1]) << " " << Describe(t[2]);
      return ::testing::AssertionFailure() << o.str();
    };
    if (!ref.broken.empty()) return failure(-1, -1);
    if (oc.op != RasterOp::TexturedUV &&
        (std::memcmp(split.bits, bm.bits, Size()) != 0 || std::memcmp(split.zbuffer, bm.zbuffer, Size() * 4) != 0))
      return ::testing::AssertionFailure() << oc.name << ": drawn from split corners, another result";
    for (int y = 0; y < bm.rows; ++y)
      for (int x = 0; x < bm.stride; ++x) {
        const size_t at = static_cast<size_t>(y) * bm.stride + x;
        const uint8_t got = *bm.PixelAddress(x, y);
        if (got != ref.pixels[at] || std::memcmp(&bm.zbuffer[at], &ref.depth[at], sizeof(float)) != 0 ||
            columns[at] != ref.columns[at] || texRows[at] != ref.texRows[at])
          return failure(x, y);
        // Only the tint's span reaches into the row padding.
        if (x >= bm.width && oc.op != RasterOp::Tinted && (got != background || ref.depth[at] != 0.0f))
          return failure(x, y);
      }
    return ::testing::AssertionSuccess();
  }

  int64_t Covered() const {
    return std::count_if(bm.zbuffer, bm.zbuffer + Size(), [](float z) { return z != 0.0f; });
  }
};

std::vector<Texture> MakeTextures(std::mt19937& rng) {
  std::vector<Texture> textures;
  std::uniform_int_distribution<int> byte(0, 255);
  // The last is wider than the four-column blocks' texel offsets hold.
  for (auto [tw, th] : {std::pair{8, 6}, std::pair{5, 3}, std::pair{1, 1}, std::pair{64, 40}, std::pair{1, 7},
                        std::pair{2048, 2048}, std::pair{33000, 3}}) {
    Texture t{tw, th, std::vector<uint8_t>(static_cast<size_t>(tw) * th)};
    for (auto& texel : t.texels) texel = static_cast<uint8_t>(byte(rng));
    textures.push_back(std::move(t));
  }
  return textures;
}

class RasteriserAgainstTheRules : public ::testing::TestWithParam<OpCase> {};

TEST_P(RasteriserAgainstTheRules, EveryPixelDepthAndTexelMatchesTheLiteralWalk) {
  const OpCase& oc = GetParam();
  Maker mk(oc.seed);
  const std::vector<Texture> textures = MakeTextures(mk.rng);
  const struct {
    int32_t w, h, scenes;
  } sizes[] = {{21, 15, 1000}, {18, 11, 400}, {7, 5, 300}, {1, 1, 100}};

  int64_t triangles = 0, covered = 0;
  for (const auto& size : sizes) {
    Pair pair(size.w, size.h, mk.rng);
    mk.w = size.w;
    mk.h = size.h;
    for (int scene = 0; scene < size.scenes; ++scene) {
      const Texture& tex = textures[static_cast<size_t>(mk.Chance(3) ? 5 : mk.Chance(3) ? 6 : mk.Int(0, 4))];
      mk.tw = tex.w;
      mk.th = tex.h;
      pair.Reset(static_cast<uint8_t>(mk.Int(0, 255)), tex);
      const int count = mk.Int(1, 5);
      for (int k = 0; k < count; ++k) {
        std::array<ProjectedVertex, 3> v;
        if (k > 0 && mk.Chance(20)) {
          // One drawn before again, from another starting corner: at the
          // same depth the first drawing stays.
          v = pair.drawn[static_cast<size_t>(mk.Int(0, k - 1))];
          std::rotate(v.begin(), v.begin() + mk.Int(0, 2), v.end());
        } else {
          v = mk.Triangle();
        }
        pair.Draw(oc, v, static_cast<uint8_t>(mk.Int(0, 255)));
        ++triangles;
        ASSERT_TRUE(pair.Matches(oc)) << "scene " << scene;
      }
      covered += pair.Covered();
    }
  }
  EXPECT_GE(triangles, 4000);
  EXPECT_GT(covered, triangles * 10);  // the cases draw, not only miss
}

ProjectedVertex V(float x, float y, float z, float s, float t, int32_t light) {
  return ProjectedVertex{s, t, x, y, z, light};
}

// Cases chosen by hand where the random ones rarely land.
TEST_P(RasteriserAgainstTheRules, ChosenCasesMatchTheLiteralWalk) {
  const OpCase& oc = GetParam();
  std::mt19937 rng(oc.seed);
  const std::vector<Texture> textures = MakeTextures(rng);
  const struct Case {
    const char* what;
    size_t texture;  // into textures
    std::array<ProjectedVertex, 3> v;
  } cases[] = {
      {"the span's far end exactly on the texture's width", 0,
       {V(2, 2, 1, 0, 0, 0), V(10, 2, 1, 8, 0, 0), V(10, 8, 1, 8, 6, 0)}},
      {"and starting on its height", 0, {V(2, 2, 1, 8, 6, 0), V(10, 2, 1, 0, 6, 0), V(10, 8, 1, 0, 0, 0)}},
      {"full light at a top corner above the bitmap, a level less per row", 0,
       {V(0, -1, 1, 0, 0, kFull), V(0, 9, 1, 0, 0, kFull - 10 * (1 << 23)), V(20, 9, 1, 0, 0, kFull - 10 * (1 << 23))}},
      {"a span's light overshooting its right end below 0", 1,
       {V(6, 3, 0.25f, 0.5f, 0x1.aab88cp+0f, -5), V(-1, 8, 0.25f, 0.5f, 0x1.813bbap+1f, 1064442206),
        V(-0.0f, 2, 0.5f, 0.5f, 0x1.4870f4p+2f, 601228996)}},
      {"a span from -5 to 3 starts at column 0 five steps on", 0,
       {V(-5, 0, 1, 0, 0, 0), V(3, 0, 9, 8, 6, 80 << 23), V(-5, 3, 1, 0, 6, 0)}},
      {"a tinted span starting far left of the bitmap", 1,
       {V(-8, -0x1.e0cp+10f, 0x1.9cf51ap-1f, -0x1.8d6b8cp+3f, 0x1.9844fp+0f, 0),
        V(28, 17, 0x1.8572aap-1f, 0x1.0eb81cp+4f, 0x1.3e3e3p+1f, 0),
        V(27, 7, 0x1.04aa7ap-4f, -0x1.438448p+3f, -0x1.67e9e4p+2f, 0)}},
      {"2047 rows tall, a texel inside a large texture", 5,
       {V(0, -2040, 1, 1, 1, 0), V(20, 7, 1, 2047, 2047, kFull), V(3, 8, 1, 1, 2047, kFull / 2)}},
      {"a span narrower than a pixel across column 0", 0,
       {V(-0.25f, 0, 1, 0, 0, kFull), V(0.125f, 0, 1, 8, 6, 0), V(0, 14, 1, 8, 0, kFull / 3)}},
      {"an upright edge: spans of width 0", 0, {V(4, 1, 1, 1, 1, 0), V(4, 12, 2, 7, 5, kFull), V(4.5f, 6, 1, 3, 3, 7)}},
      {"three corners in one row", 0, {V(1, 4.1f, 1, 0, 0, 0), V(19, 4.9f, 1, 8, 6, 0), V(9, 4.5f, 1, 4, 3, 0)}},
      {"clipped at both sides", 3, {V(-300, -2, 1, 0, 0, 0), V(321, 3, 1, 64, 0, kFull), V(10, 20, 1, 32, 40, 0)}},
      {"texture coordinates beyond what 16.16 holds", 0,
       {V(0, 0, 1, -40000, 40000, 0), V(20, 1, 1, 40000, -40000, 0), V(3, 14, 1, 0.5f, 100000, 0)}},
      {"a span of two pixels whose s step is beyond what 16.16 holds", 0,
       {V(5, 0, 1, -32767, 0, 0), V(6, 0, 1, 1, 0, 0), V(5, 1, 1, -32767, 0, 0)}},
      {"a texture wider than 32,767 texels, read across its far end", 6,
       {V(2, 1, 1, 32000, 0, 0), V(18, 2, 1, 33000, 3, kFull), V(5, 13, 1, 32990, 1.5f, 0)}},
  };
  for (const Case& c : cases) {
    Pair pair(21, 15, rng);
    pair.Reset(0, textures[c.texture]);
    for (int order = 0; order < 2; ++order) {  // both windings; the second at the same depth changes nothing
      std::array<ProjectedVertex, 3> v = c.v;
      if (order == 1) std::swap(v[1], v[2]);
      pair.Draw(oc, v, static_cast<uint8_t>(7 + order));
      ASSERT_TRUE(pair.Matches(oc)) << c.what;
    }
  }
}

// Spans ending at or near the last column, on the first and last rows, for
// every relation of width to stride (rows of a width that is a multiple of
// 4 have no padding): the four-column blocks must stay within each row's
// bytes, which a read or write past the buffer's ends would show.
TEST_P(RasteriserAgainstTheRules, SpansAtTheRightEdgeOfEveryRowWidthMatchTheLiteralWalk) {
  const OpCase& oc = GetParam();
  std::mt19937 rng(oc.seed);
  const std::vector<Texture> textures = MakeTextures(rng);
  for (int32_t w = 1; w <= 13; ++w) {
    Pair pair(w, 3, rng);
    const float h = 3;
    for (int32_t x = 0; x <= w + 1; ++x)
      for (const float dx : {0.0f, 0.5f, 1.0f, 3.0f}) {
        const float fx = static_cast<float>(x);
        // A flat top above the bitmap, its right edge upright at x, its
        // bottom corner below the bitmap.
        const std::array<ProjectedVertex, 3> v = {V(fx - dx, -1, 1, 1, 1, kFull / 3), V(fx, -1, 1, 7, 1, kFull),
                                                  V(fx, h + 1, 1, 7, 5, 0)};
        pair.Reset(0, textures[0]);
        pair.Draw(oc, v, 9);
        ASSERT_TRUE(pair.Matches(oc)) << "width " << w << ", right edge at " << x << ", span width " << dx;
      }
  }
}

INSTANTIATE_TEST_SUITE_P(Rasterisers, RasteriserAgainstTheRules, ::testing::ValuesIn(kOps),
                         [](const ::testing::TestParamInfo<OpCase>& info) { return std::string(info.param.name); });

}  // namespace
