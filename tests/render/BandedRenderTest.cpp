// Drawing in bands of rows against drawing in one go: the 3D view rendered
// band by band gives every byte of the pixels, the depth buffer and the
// picking positions of the render in one go, and each band is final when it
// is handed on, also with each band's depth in a buffer of its own; the
// operations with a row band set draw exactly the band's rows of what they
// draw without one.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "formats/QuakeFiles.h"
#include "model/Editing.h"
#include "support/TestData.h"
#include "model/Model.h"
#include "render/Camera.h"
#include "render/DrawColors.h"
#include "render/Render3D.h"
#include "../../bench/RenderScene.h"

namespace {

// The benchmarks' torus of about `tris` triangles (its skin 256 x 256, here
// read as skinWidth x skinHeight), every seventh face selected, every
// thirteenth hidden, every fifth vertex selected and every eleventh hidden.
void MakeTorus(TCompleteModel& m, int tris, int skinWidth, int skinHeight) {
  bench::MakeTorus(m, tris);
  m.header.skinwidth = skinWidth;
  m.header.skinheight = skinHeight;
  for (int32_t i = 0; i < m.header.num_xyz; ++i) {
    m.display[i].selected = i % 5 == 0;
    m.display[i].visible = i % 11 != 0;
  }
  for (int32_t t = 0; t < m.header.num_tris; ++t) {
    m.tris[t].selected = t % 7 == 0;
    m.tris[t].visible = t % 13 != 0;
  }
}

// A palette of ramps and its shade table.
void SetUpBitmap(TDIBitmap8& bm, int w, int h) {
  uint8_t palette[768];
  for (int i = 0; i < 256; ++i) {
    palette[i * 3] = static_cast<uint8_t>(i * 7);
    palette[i * 3 + 1] = static_cast<uint8_t>(i);
    palette[i * 3 + 2] = static_cast<uint8_t>(255 - i);
  }
  bm.SetPalette(palette, 1);
  bm.SetSize(w, h);
}

struct Picture {
  std::vector<uint8_t> bits;
  std::vector<float> depth;
  brv::ProjectedVertices projected;
  bool timed = false;
};

Picture Take(const TDIBitmap8& bm, const brv::ProjectedVertices& p, bool timed) {
  const size_t n = static_cast<size_t>(bm.stride) * static_cast<size_t>(bm.rows);
  Picture pic;
  pic.bits.assign(bm.bits, bm.bits + n);
  pic.depth.assign(bm.zbuffer, bm.zbuffer + n);
  pic.projected = p;
  pic.timed = timed;
  return pic;
}

// The first differing pixel, as "x, y", or empty.
std::string FirstDifference(const TDIBitmap8& bm, const Picture& a, const Picture& b) {
  for (int32_t y = 0; y < bm.rows; ++y)
    for (int32_t x = 0; x < bm.stride; ++x) {
      const size_t colour = static_cast<size_t>(bm.rows - 1 - y) * bm.stride + x;
      const size_t depth = static_cast<size_t>(y) * bm.stride + x;
      if (a.bits[colour] != b.bits[colour] ||
          std::memcmp(&a.depth[depth], &b.depth[depth], sizeof(float)) != 0)
        return std::to_string(x) + ", " + std::to_string(y);
    }
  return {};
}

struct SceneCase {
  const char* name;
  int width, height;
  uint8_t fill, shading, normals;
  bool cull, ticks, origin, grid, reference, faceMode;
  double distance, focal;  // the camera
  TToolState tool;
};

constexpr SceneCase kScenes[] = {
    // name                   w     h    fill          shading    normals     cull   ticks  origin grid   ref    faces  dist  focal tool
    {"textured",              640,  480, flTextured,   shNone,    nsNone,     true,  false, false, false, false, false, 200,  700,  tsIdle},
    {"textured lit, all",     641,  479, flTextured,   shGouraud, nsAll,      false, true,  true,  true,  true,  true,  200,  700,  tsIdle},
    {"flat, selected normals", 333, 251, flSolid,      shFlat,    nsSelected, true,  true,  true,  true,  false, true,  200,  500,  tsBoxSelect},
    {"gouraud, close up",     401,  303, flSolid,      shGouraud, nsAll,      false, false, true,  true,  true,  false, 60,   300,  tsBuildFace2},
    {"wireframe",             319,  241, flWireframe,  shNone,    nsAll,      false, true,  true,  true,  true,  true,  200,  400,  tsBuildFace1},
    {"solid unshaded",        300,  200, flSolid,      shNone,    nsNone,     false, true,  false, true,  false, false, 200,  400,  tsIdle},
    {"textured untextured",   257,  199, flTextured,   shNone,    nsNone,     true,  false, true,  false, true,  true,  40,   200,  tsIdle},
    {"one row",               97,   1,   flTextured,   shGouraud, nsAll,      false, true,  true,  true,  true,  true,  200,  100,  tsIdle},
    {"one column",            1,    97,  flSolid,      shFlat,    nsAll,      false, true,  true,  true,  false, true,  200,  100,  tsIdle},
    {"shorter than a band",   211,  5,   flSolid,      shGouraud, nsAll,      false, true,  true,  true,  true,  true,  200,  100,  tsBoxDeselect},
    {"tall and narrow",       13,   1201, flTextured,  shNone,    nsAll,      false, true,  true,  true,  false, true,  200,  300,  tsIdle},
    {"full screen",           1920, 1080, flTextured,  shNone,    nsNone,     true,  false, false, false, false, false, 200,  1400, tsIdle},
};

class BandedRender : public ::testing::TestWithParam<SceneCase> {
 protected:
  void SetUp() override {
    DrawColors = kDefaultDrawColors;
    NumLights = 3;
    MakeTorus(model, 10080, 256, 256);
    MakeTorus(reference, 400, 120, 40);
    const SceneCase& c = GetParam();
    opt.fill = c.fill;
    opt.shading = c.shading;
    opt.normals = c.normals;
    opt.cull = c.cull;
    opt.ticks = c.ticks;
    opt.origin = c.origin;
    opt.grid = c.grid;
    opt.selection_mode = c.faceMode ? smFaces : smVertices;
    opt.camera.Set(0, 0, 0, 0.6, 0.9, c.distance, c.focal);
    ctx.ViewCentre = Vector3(0, 0, 0);
    ctx.CameraYaw = 0.6f;
    ctx.CameraPitch = 0.9f;
    ctx.CameraDistance = static_cast<float>(c.distance);
    ctx.CameraFocal = static_cast<float>(c.focal);
    ctx.GridSize = 8;
    ctx.GridMin = -64;
    ctx.GridMax = 64;
    ctx.ReferenceShown = c.reference ? &reference : nullptr;
    ctx.ToolState = c.tool;
    ctx.ActiveView = vw3D;
    ctx.FaceStartView = vw3D;
    ctx.DownPoint = Vector3(-70, -40, 0);
    ctx.UpPoint = Vector3(55, 1000, 0);
    ctx.FaceVerts[0] = 17;
    ctx.FaceVerts[1] = 1003;
    ctx.Projected = &projected;
    SetUpBitmap(whole, c.width, c.height);
    SetUpBitmap(banded, c.width, c.height);
  }
  void TearDown() override { DrawColors = kDefaultDrawColors; }

  TCompleteModel model, reference;
  TViewOptions opt;
  brv::RenderContext ctx;
  brv::ProjectedVertices projected;
  TDIBitmap8 whole, banded;
};

TEST_P(BandedRender, GivesTheBytesOfTheRenderInOneGoBandByBand) {
  brv::ModelPassStorage wholeStorage, bandedStorage;
  // Bands of the chosen height (a view this small is drawn whole) and of a
  // few others; twice each, so that the storages' second renders (what a
  // play-back does) are checked too; the bitmaps start with other contents
  // than the render's.
  for (const int32_t bandRows : {0, 1, 7, 64, 0}) {
  SCOPED_TRACE(bandRows);
  {
    const int round = bandRows;
    std::memset(whole.bits, 200, static_cast<size_t>(whole.stride) * whole.rows);
    std::memset(banded.bits, 201, static_cast<size_t>(banded.stride) * banded.rows);
    const Picture want = Take(whole, projected, Render3DView(whole, model, opt, ctx, wholeStorage).has_value());
    projected = {};

    std::vector<std::pair<int32_t, int32_t>> bands;
    std::vector<uint8_t> handedOn(want.bits.size(), 0);  // each band's rows as they were when handed on
    const auto timed = Render3DView(
        banded, model, opt, ctx, bandedStorage,
        [&](int32_t first, int32_t end) {
          bands.emplace_back(first, end);
          for (int32_t y = first; y < end; ++y) {
            const size_t at = static_cast<size_t>(banded.rows - 1 - y) * banded.stride;
            std::memcpy(&handedOn[at], banded.bits + at, static_cast<size_t>(banded.stride));
          }
        },
        bandRows);
    const Picture got = Take(banded, projected, timed.has_value());
    EXPECT_EQ(FirstDifference(whole, want, got), "") << "round " << round;
    {
      // With each band's depth its own: the same pixels and picking
      // positions; the bitmap's depth buffer as it was where the view was
      // drawn in bands, the render's where it was drawn in one go.
      float* const own = banded.zbuffer;
      const size_t n = static_cast<size_t>(banded.stride) * banded.rows;
      std::fill(own, own + n, 0.75f);
      std::memset(banded.bits, 202, n);
      projected = {};
      size_t handed = 0;
      Render3DView(
          banded, model, opt, ctx, bandedStorage, [&](int32_t, int32_t) { ++handed; }, bandRows,
          brv::BandDepth::BandOnly);
      Picture bandOnly = Take(banded, projected, timed.has_value());
      EXPECT_EQ(banded.zbuffer, own);
      EXPECT_EQ(banded.DepthTop(), 0);
      const bool untouched = std::all_of(bandOnly.depth.begin(), bandOnly.depth.end(), [](float z) { return z == 0.75f; });
      EXPECT_TRUE(untouched || (bandRows == 0 && handed == 1 && bandOnly.depth == want.depth));
      bandOnly.depth = want.depth;
      EXPECT_EQ(FirstDifference(whole, want, bandOnly), "") << "round " << round << ", the bands' own depth";
      EXPECT_EQ(want.projected.x, bandOnly.projected.x);
      EXPECT_EQ(want.projected.depth, bandOnly.projected.depth);
      EXPECT_EQ(want.projected.valid, bandOnly.projected.valid);
      projected = got.projected;
    }
    EXPECT_TRUE(want.bits == handedOn) << "a band changed after it was handed on";
    EXPECT_EQ(want.projected.x, got.projected.x);
    EXPECT_EQ(want.projected.y, got.projected.y);
    EXPECT_EQ(want.projected.depth, got.projected.depth);
    EXPECT_EQ(want.projected.valid, got.projected.valid);
    EXPECT_EQ(want.timed, got.timed);
    // The bands cover the rows once, top to bottom.
    ASSERT_FALSE(bands.empty());
    EXPECT_EQ(bands.front().first, 0);
    EXPECT_EQ(bands.back().second, banded.rows);
    for (size_t k = 1; k < bands.size(); ++k) EXPECT_EQ(bands[k].first, bands[k - 1].second);
    if (bandRows > 0) {
      EXPECT_EQ(bands.size(), static_cast<size_t>((banded.rows + bandRows - 1) / bandRows));
    }
    // Much was drawn (a case that draws nothing would compare nothing).
    std::vector<bool> seen(256, false);
    for (uint8_t b : want.bits) seen[b] = true;
    const bool depthDrawn = std::any_of(want.depth.begin(), want.depth.end(), [](float z) { return z != 0; });
    EXPECT_TRUE(std::count(seen.begin(), seen.end(), true) > 3 || depthDrawn);
    EXPECT_EQ(banded.BandTop(), 0);
    EXPECT_EQ(banded.BandEnd(), banded.rows);
  }
  }
}

INSTANTIATE_TEST_SUITE_P(Scenes, BandedRender, ::testing::ValuesIn(kScenes),
                         [](const ::testing::TestParamInfo<SceneCase>& info) {
                           std::string name = info.param.name;
                           for (char& ch : name)
                             if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
                           return name;
                         });


// A real model (its own skin, frames between two of its frames), every fill
// and shading with ticks, normals, grid and origin, in a full-screen view
// (bands of the chosen height) and a small one in bands of 7 rows.
TEST(BandedRenderOfAFile, GivesTheBytesOfTheRenderInOneGo) {
  BRV_TESTDATA_FILE(path, "mdl/librequake/player.mdl");
  std::ifstream in(path, std::ios::binary);
  const std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  TCompleteModel model;
  ASSERT_EQ(brv::LoadMDLBytes(model, bytes.data(), bytes.size()), 1);
  ASSERT_GT(model.header.num_frames, 2);
  model.SetDisplayFrame(1.5, 2);
  RecomputeFaceNormals(model, 1);
  for (int32_t i = 0; i < model.header.num_tris; i += 5) model.tris[i].selected = 1;
  DrawColors = kDefaultDrawColors;
  struct Mode {
    uint8_t fill, shading;
  };
  for (const Mode mode : {Mode{flTextured, shGouraud}, Mode{flTextured, shNone}, Mode{flSolid, shFlat},
                          Mode{flSolid, shGouraud}, Mode{flWireframe, shNone}}) {
    for (const int size : {0, 1}) {
      SCOPED_TRACE(std::to_string(mode.fill) + " " + std::to_string(mode.shading) + " " + std::to_string(size));
      const int w = size ? 333 : 1920, h = size ? 251 : 1080;
      TViewOptions opt;
      opt.fill = mode.fill;
      opt.shading = mode.shading;
      opt.normals = nsSelected;
      opt.ticks = opt.origin = opt.grid = 1;
      opt.selection_mode = smFaces;
      opt.camera.Set(0, 0, 0, 2.2, 1.2, 90, size ? 150 : 500);
      brv::RenderContext ctx;
      ctx.ViewCentre = Vector3(0, 0, 0);
      ctx.CameraYaw = 2.2f;
      ctx.CameraPitch = 1.2f;
      ctx.CameraDistance = 90;
      ctx.CameraFocal = size ? 150.0f : 500.0f;
      brv::ProjectedVertices projected;
      ctx.Projected = &projected;
      TDIBitmap8 whole, banded;
      SetUpBitmap(whole, w, h);
      SetUpBitmap(banded, w, h);
      brv::ModelPassStorage storage;
      Render3DView(whole, model, opt, ctx, storage);
      const Picture want = Take(whole, projected, false);
      projected = {};
      int32_t bands = 0;
      Render3DView(banded, model, opt, ctx, storage, [&](int32_t, int32_t) { ++bands; }, size ? 7 : 0);
      EXPECT_EQ(FirstDifference(whole, want, Take(banded, projected, false)), "");
      EXPECT_EQ(want.projected.x, projected.x);
      EXPECT_EQ(want.projected.y, projected.y);
      EXPECT_GT(bands, 1);
      // Each band's depth its own: the same pixels, the bitmap's depth as it was.
      const size_t n = static_cast<size_t>(banded.stride) * banded.rows;
      std::fill(banded.zbuffer, banded.zbuffer + n, 0.75f);
      std::memset(banded.bits, 7, n);
      Render3DView(banded, model, opt, ctx, storage, [](int32_t, int32_t) {}, size ? 7 : 0, brv::BandDepth::BandOnly);
      Picture bandOnly = Take(banded, projected, false);
      EXPECT_TRUE(std::all_of(bandOnly.depth.begin(), bandOnly.depth.end(), [](float z) { return z == 0.75f; }));
      bandOnly.depth = want.depth;
      EXPECT_EQ(FirstDifference(whole, want, bandOnly), "") << "the bands' own depth";
      // The model is in the view.
      EXPECT_GT(std::count_if(want.bits.begin(), want.bits.end(),
                              [](uint8_t b) { return b != DrawColors.Background3D && b != 0; }),
                2000);
    }
  }
}

// Random shapes of every operation the 3D view draws, far outside the bitmap
// too (rows walked or jumped over above it, columns cut at its sides), drawn
// in one go and band by band in bands of several heights.
TEST(RowBand, TheOperationsDrawTheBandsRowsOfWhatTheyDrawWhole) {
  constexpr int kW = 83, kH = 61, kTex = 16;
  std::vector<uint8_t> texture(kTex * kTex);
  for (size_t i = 0; i < texture.size(); ++i) texture[i] = static_cast<uint8_t>(i * 37 + 11);
  std::mt19937 random(22);
  auto coordinate = [&](int size) {
    switch (random() % 4) {
      case 0: return static_cast<float>(std::uniform_real_distribution<float>(-30000, 30000)(random));
      case 1: return static_cast<float>(std::uniform_real_distribution<float>(-9000, 0)(random));
      default: return static_cast<float>(std::uniform_real_distribution<float>(-10, static_cast<float>(size + 10))(random));
    }
  };
  struct Shape {
    int kind;
    ProjectedVertex v[3];
    int32_t x1, y1, x2, y2;
    uint8_t colour;
  };
  // Each operation on its own bitmap: a large triangle drawn over the others
  // would hide their faults.
  for (int kind = 0; kind < 9; ++kind) {
  SCOPED_TRACE(kind);
  std::vector<Shape> shapes(60);
  for (Shape& sh : shapes) {
    sh.kind = kind;
    for (ProjectedVertex& p : sh.v) {
      p.x = coordinate(kW);
      p.y = coordinate(kH);
      p.z = std::uniform_real_distribution<float>(0.001f, 1)(random);
      p.s = std::uniform_real_distribution<float>(-4, kTex + 4)(random);
      p.t = std::uniform_real_distribution<float>(-4, kTex + 4)(random);
      p.light = static_cast<int32_t>(random() % (1u << 30));
    }
    sh.x1 = static_cast<int32_t>(coordinate(kW));
    sh.y1 = static_cast<int32_t>(coordinate(kH));
    sh.x2 = static_cast<int32_t>(coordinate(kW));
    sh.y2 = static_cast<int32_t>(coordinate(kH));
    sh.colour = static_cast<uint8_t>(random());
    if (sh.kind == 5 && random() % 2) {
      // A depth line across the bitmap from far outside: its depth at a row
      // depends on how the walk reached that row.
      const bool steep = random() % 2;
      auto across = [&](int size) { return static_cast<int32_t>(random() % (size + 20)) - 10; };
      auto far = [&] { return static_cast<int32_t>(random() % 30000) + 5000; };
      if (steep) {
        sh.x1 = across(kW);
        sh.x2 = across(kW);
        sh.y1 = -far();
        sh.y2 = random() % 2 ? far() : across(kH);
      } else {
        sh.y1 = across(kH);
        sh.y2 = across(kH);
        sh.x1 = -far();
        sh.x2 = random() % 2 ? far() : across(kW);
      }
      if (random() % 2) {
        std::swap(sh.x1, sh.x2);
        std::swap(sh.y1, sh.y2);
      }
    }
  }
  auto drawAll = [&](TDIBitmap8& bm) {
    for (const Shape& sh : shapes) {
      const TriangleCorners tc{{&sh.v[0], &sh.v[1], &sh.v[2]}, texture.data()};
      switch (sh.kind) {
        case 0: bm.DrawFlatTriangle(tc, sh.colour); break;
        case 1: bm.DrawGouraudTriangle(tc, sh.colour); break;
        case 2: bm.DrawTexturedTriangle(tc); break;
        case 3: bm.DrawShadedTexturedTriangle(tc); break;
        case 4: bm.DrawTintedTexturedTriangle(tc, sh.colour); break;
        case 5: bm.DrawDepthLine(sh.x1, sh.y1, sh.v[0].z, sh.x2, sh.y2, sh.v[1].z, sh.colour); break;
        case 6: bm.DrawLine(sh.x1, sh.y1, sh.x2, sh.y2, sh.colour); break;
        case 7: bm.DrawRect(sh.x1 % 100, sh.y1 % 100, sh.x2 % 100, sh.y2 % 100, sh.colour); break;
        default: {
          // Lines inside the bitmap (walked on their pixel address when the
          // band holds them whole) and pixels.
          const int32_t x1 = static_cast<int32_t>(random() % kW), y1 = static_cast<int32_t>(random() % kH);
          const int32_t x2 = static_cast<int32_t>(random() % kW), y2 = static_cast<int32_t>(random() % kH);
          bm.DrawLine(x1, y1, x2, y2, sh.colour);
          bm.SetPixel(x2, y1, sh.colour);
          break;
        }
      }
    }
  };
  auto make = [&](TDIBitmap8& bm) {
    SetUpBitmap(bm, kW, kH);
    bm.SetTextureSize(kTex, kTex);
    std::memset(bm.bits, 5, static_cast<size_t>(bm.stride) * bm.rows);
  };
  TDIBitmap8 whole;
  make(whole);
  const auto state = random;
  drawAll(whole);
  const Picture want = Take(whole, {}, false);
  for (int bandRows : {1, 2, 7, 32, kH}) {
    TDIBitmap8 banded;
    make(banded);
    for (int top = 0; top < kH; top += bandRows) {
      random = state;  // the same shapes inside the bitmap in every band
      banded.SetRowBand(top, top + bandRows);
      drawAll(banded);
    }
    banded.ClearRowBand();
    EXPECT_EQ(FirstDifference(whole, want, Take(banded, {}, false)), "") << "bands of " << bandRows << " rows";
  }
  // The same with each band's depth in a buffer of its own (the band's rows
  // of the bitmap's depth copied in before and out after, for the
  // comparison); the bitmap's own depth buffer stays as it was meanwhile.
  for (int bandRows : {1, 7, 32, kH}) {
    TDIBitmap8 banded;
    make(banded);
    float* const own = banded.zbuffer;
    const size_t stride = static_cast<size_t>(banded.stride);
    std::vector<float> depth(own, own + stride * kH);
    std::fill(own, own + stride * kH, 0.75f);
    for (int top = 0; top < kH; top += bandRows) {
      const int end = std::min(kH, top + bandRows);
      random = state;
      std::vector<float> bandDepth(depth.begin() + static_cast<ptrdiff_t>(top * stride),
                                   depth.begin() + static_cast<ptrdiff_t>(end * stride));
      banded.SetRowBand(top, end, bandDepth.data());
      EXPECT_EQ(banded.zbuffer, bandDepth.data());
      EXPECT_EQ(banded.DepthTop(), top);
      drawAll(banded);
      std::copy(bandDepth.begin(), bandDepth.end(), depth.begin() + static_cast<ptrdiff_t>(top * stride));
    }
    banded.ClearRowBand();
    EXPECT_EQ(banded.zbuffer, own);
    EXPECT_EQ(banded.DepthTop(), 0);
    EXPECT_TRUE(std::all_of(own, own + stride * kH, [](float z) { return z == 0.75f; }));
    std::copy(depth.begin(), depth.end(), own);
    EXPECT_EQ(FirstDifference(whole, want, Take(banded, {}, false)), "")
        << "bands of " << bandRows << " rows, each with its own depth";
  }
  }
}
}  // namespace
