// The 3D view: every draw mode on a small model, by exact pixels where the
// projection is simple (yaw and pitch 0, focal length = distance, so a model
// point (x, y, 0) lands at the offset (-x, -y) from the view's centre).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

#include "PixelChecks.h"
#include "support/TestModels.h"
#include "render/Render3D.h"

namespace {

using brv::test::At;
using brv::test::CountColour;
using brv::test::HasBorder;
using brv::test::BuildRenderModel;
using brv::test::Mask;

class Render3D : public ::testing::Test {
 protected:
  void SetUp() override {
    DrawColors = kDefaultDrawColors;
    DrawColors.Wireframe3D = 3;  // apart from the border's 0
    NumLights = 3;
    bm.SetSize(40, 30);
    brv::test::CountingShades(bm);
    opt.camera.Set(0, 0, 0, 0, 0, 80, 80);
    opt.selection_mode = smVertices;
    ctx.ViewCentre = Vector3(0, 0, 0);
    ctx.CameraDistance = 80;
    ctx.CameraFocal = 80;
    ctx.CameraYaw = 0;
    ctx.CameraPitch = 0;
    ctx.Projected = &projected;
    ctx.DisplayBusy = &busy;
    // Screen offsets (-5, -5), (5, -5), (-5, 5); normal (0, 0, 1), toward the camera.
    MakeTriangle(model, 0);
  }
  void TearDown() override { DrawColors = kDefaultDrawColors; }

  // The test triangle at height z, with two 4 x 4 skins of 77 and 88.
  static void MakeTriangle(TCompleteModel& m, float z, bool reversed = false) {
    BuildRenderModel(m, {Vector3(5, 5, z), Vector3(-5, 5, z), Vector3(5, -5, z)},
              {reversed ? std::array<int, 3>{0, 2, 1} : std::array<int, 3>{0, 1, 2}}, 2, 4, 4);
    std::memset(m.skins[0], 77, 16);
    std::memset(m.skins[1], 88, 16);
    m.skin_verts[1].s = 4;  // the skin's width: a legal coordinate
    m.skin_verts[2].t = 4;
  }

  // The filled triangle's pixels: its corners lie one column right of the outline.
  static bool InFill(int x, int y) { return y >= 10 && y <= 19 && x >= 16 && x <= 36 - y; }

  std::optional<int32_t> Render() { return Render3DView(bm, model, opt, ctx, storage); }

  TDIBitmap8 bm;
  TViewOptions opt;
  brv::RenderContext ctx;
  brv::ProjectedVertices projected;
  brv::ModelPassStorage storage;
  uint8_t busy = 7;
  TCompleteModel model;
};

TEST_F(Render3D, EmptyModelShowsBackgroundOriginAndBorder) {
  TCompleteModel empty;
  opt.origin = 1;
  EXPECT_FALSE(Render3DView(bm, empty, opt, ctx, storage).has_value());  // the counter keeps its text
  EXPECT_EQ(busy, 0);
  EXPECT_TRUE(HasBorder(bm));
  EXPECT_EQ(At(bm, 39, 29), 8);
  // x axis from (15, 15) to (25, 15), y axis from (20, 10) to (20, 20); the z
  // axis points at the camera and has no length.
  std::string want;
  for (int y = 0; y < 30; ++y) {
    for (int x = 0; x < 40; ++x) want += (y == 15 && x >= 15 && x <= 24) || (x == 20 && y >= 10 && y <= 19) ? '#' : '.';
    want += '\n';
  }
  EXPECT_EQ(Mask(bm, 251), want);
  EXPECT_EQ(CountColour(bm, 8), 40 * 30 - (2 * 40 + 2 * 30 - 5) - 19);

  // An axis end behind the camera leaves all three axes out.
  opt.camera.distance = 3;
  Render3DView(bm, empty, opt, ctx, storage);
  EXPECT_EQ(CountColour(bm, 251), 0);
  EXPECT_EQ(busy, 0);
}

TEST_F(Render3D, EveryShadingAndFillMode) {
  for (int i = 0; i < 256; ++i) bm.colors[i] = RGBQuad{0, 0, 0, 0};
  bm.colors[77] = RGBQuad{255, 255, 255, 0};
  // Light at the face: 0.57735 + 0.3333 of lights 0 and 1, level 116 of 128
  // (Gouraud: 116 of 128 through a shift by 23; lit texture: 233 of 256).
  const struct {
    uint8_t shading, fill;
    bool selected;
    int inside;   // the pixel at (18, 12)
    int outline;  // the pixel at (18, 10)
  } cases[] = {
      {shNone, flSolid, false, 8, 8},
      {shFlat, flSolid, false, 15 + 116, 15 + 116},
      {shGouraud, flSolid, false, 15 + 116, 15 + 116},
      {shNone, flTextured, false, 77, 77},
      {shGouraud, flTextured, false, (77 + 233) & 255, (77 + 233) & 255},
      {shFlat, flTextured, false, 8, 8},
      {shNone, flWireframe, false, 8, 3},
      {shGouraud, flWireframe, false, 8, 3},
      // Selected faces in face mode.
      {shNone, flSolid, true, 8, 8},
      {shFlat, flSolid, true, (224 + 116) & 255, (224 + 116) & 255},
      {shGouraud, flSolid, true, (224 + 116) & 255, (224 + 116) & 255},
      {shNone, flTextured, true, 224 + 15, 224 + 15},  // the tint of a white texel
      {shGouraud, flTextured, true, (224 + 116) & 255, (224 + 116) & 255},  // the tint does not pass
      {shFlat, flTextured, true, (224 + 116) & 255, (224 + 116) & 255},
      {shNone, flWireframe, true, 8, 221},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(testing::Message() << int(k.shading) << "/" << int(k.fill) << (k.selected ? " selected" : ""));
    opt.shading = k.shading;
    opt.fill = k.fill;
    opt.selection_mode = k.selected ? smFaces : smVertices;
    model.tris[0].selected = k.selected;
    ASSERT_TRUE(Render().has_value());
    EXPECT_EQ(At(bm, 18, 12), k.inside);
    EXPECT_EQ(At(bm, 18, 10), k.outline);
    EXPECT_EQ(DrawColors.Face3D, 15);  // untouched by the selected face
    EXPECT_TRUE(HasBorder(bm));
    if (k.fill != flWireframe && k.inside != 8) {
      for (int y = 1; y < 29; ++y)
        for (int x = 1; x < 39; ++x) {
          // The tint alone leaves out each row's right end.
          const bool tintOnly = k.selected && k.shading == shNone;
          ASSERT_EQ(At(bm, x, y) != 8, InFill(x, y) && !(tintOnly && x == 36 - y)) << x << "," << y;
        }
    }
  }
  // The selected flag means nothing outside face mode.
  opt.shading = shFlat;
  opt.fill = flSolid;
  opt.selection_mode = smVertices;
  model.tris[0].selected = 1;
  Render();
  EXPECT_EQ(At(bm, 18, 12), 15 + 116);
}

TEST_F(Render3D, TheSkinEditorsCurrentSkinTexturesAndAMissingOneDrawsUntextured) {
  opt.fill = flTextured;
  const struct {
    int32_t skin;
    uint8_t shading;
    int want;
  } cases[] = {{1, shNone, 88}, {0, shNone, 77}, {2, shNone, 15}, {-1, shNone, 15}, {99, shGouraud, 15 + 116}};
  for (const auto& k : cases) {
    ctx.CurrentSkin = k.skin;
    opt.shading = k.shading;
    Render();
    EXPECT_EQ(At(bm, 18, 12), k.want) << k.skin;
  }
  // A bitmap whose texture size is larger than the model's skins (the main
  // window keeps it at the main model's) reads only the model's skin, and
  // keeps its size.
  bm.SetTextureSize(64, 64);
  ctx.CurrentSkin = 1;
  opt.shading = shNone;
  Render();
  EXPECT_EQ(At(bm, 18, 12), 88);
  EXPECT_EQ(bm.tex_width, 64);
  // A model without any skin (an MD2 file may name none) is drawn untextured
  // too, its selected faces in "Face Selection".
  model.header.num_skins = 0;
  ctx.CurrentSkin = 0;
  const struct {
    uint8_t shading;
    bool selected;
    int want;
  } skinless[] = {{shNone, false, 15}, {shGouraud, false, 15 + 116}, {shFlat, false, 8},
                  {shNone, true, 224}, {shGouraud, true, (224 + 116) & 255}};
  for (const auto& k : skinless) {
    opt.shading = k.shading;
    opt.selection_mode = k.selected ? smFaces : smVertices;
    model.tris[0].selected = k.selected;
    Render();
    EXPECT_EQ(At(bm, 18, 12), k.want) << int(k.shading) << (k.selected ? " selected" : "");
  }
  model.header.num_skins = 2;
}

// Each drawn face is the rasteriser's triangle from its vertices' corner
// records (x one column right of the outline, 1/depth, the vertex light) and
// its own skin vertices' s and t, corner for corner (0 and 0 where the index
// lies outside the skin vertices), drawn in index order.
TEST_F(Render3D, TexturedFacesAreTheRasterisersTrianglesFromTheCornerRecords) {
  BuildRenderModel(model,
            {Vector3(5, 5, 0), Vector3(-5, 5, 2), Vector3(5, -5, -3), Vector3(-9, -8, 1), Vector3(12, -3, 0)},
            {{0, 1, 2}, {1, 3, 2}, {2, 3, 4}, {4, 0, 2}}, 2, 4, 4);
  for (int i = 0; i < 16; ++i) model.skins[0][i] = static_cast<uint8_t>(20 + i);
  std::memset(model.skins[1], 88, 16);
  const float st[3][2] = {{0.5f, 0.5f}, {3.5f, 1.25f}, {1.5f, 3.75f}};
  for (int k = 0; k < 3; ++k) {
    model.skin_verts[k].s = st[k][0];
    model.skin_verts[k].t = st[k][1];
  }
  const int16_t corners[4][3] = {{2, 0, 1}, {1, 2, 7}, {0, -1, 2}, {1, 1, 0}};
  for (int f = 0; f < 4; ++f)
    for (int k = 0; k < 3; ++k) model.tris[f].st[k] = corners[f][k];
  opt.fill = flTextured;
  ctx.CurrentSkin = 0;
  for (const uint8_t shading : {shNone, shGouraud}) {
    SCOPED_TRACE(int{shading});
    opt.shading = shading;
    ASSERT_TRUE(Render().has_value());

    // The vertex light: the mean of the normals of the faces at a vertex.
    std::vector<int32_t> light(5, 0);
    for (int v = 0; v < 5; ++v) {
      Vector3 sum(0, 0, 0);
      int count = 0;
      for (int f = 0; f < 4; ++f)
        for (const int16_t c : model.tris[f].v) {
          if (c != v) continue;
          sum.x += model.tris[f].normal.x;
          sum.y += model.tris[f].normal.y;
          sum.z += model.tris[f].normal.z;
          ++count;
        }
      const float n = static_cast<float>(count);
      light[v] = static_cast<int32_t>(brv::LightAmount(Vector3(sum.x / n, sum.y / n, sum.z / n)) * 1073741824.0f);
    }
    TDIBitmap8 want;
    want.SetSize(40, 30);
    std::memcpy(want.ShadeTable, bm.ShadeTable, sizeof want.ShadeTable);
    want.Clear(DrawColors.Background3D);
    want.SetTextureSize(4, 4);
    for (int f = 0; f < 4; ++f) {
      ProjectedVertex pv[3];
      for (int k = 0; k < 3; ++k) {
        const size_t v = static_cast<size_t>(model.tris[f].v[k]);
        const int16_t c = model.tris[f].st[k];
        ASSERT_TRUE(projected.valid[v]);
        pv[k] = {c >= 0 && c < 3 ? st[c][0] : 0.0f, c >= 0 && c < 3 ? st[c][1] : 0.0f,
                 static_cast<float>(projected.x[v] + 20 + 1), static_cast<float>(projected.y[v] + 15),
                 1.0f / projected.depth[v], shading == shGouraud ? light[v] : 0};
      }
      const TriangleCorners tc{{&pv[0], &pv[1], &pv[2]}, model.skins[0]};
      if (shading == shGouraud) {
        want.DrawShadedTexturedTriangle(tc);
      } else {
        want.DrawTexturedTriangle(tc);
      }
    }
    want.DrawRect(0, 0, 39, 29, 0);
    EXPECT_GT(CountColour(want, DrawColors.Background3D), 100);
    EXPECT_LT(CountColour(want, DrawColors.Background3D), 1000);
    for (int y = 0; y < 30; ++y)
      for (int x = 0; x < 40; ++x) ASSERT_EQ(At(bm, x, y), At(want, x, y)) << x << "," << y;
    EXPECT_EQ(std::memcmp(bm.zbuffer, want.zbuffer, sizeof(float) * 40 * 30), 0);
  }
}

TEST_F(Render3D, CullingSkipsFacesSeenFromBehindAndTheirNormals) {
  MakeTriangle(model, 0, /*reversed=*/true);
  opt.shading = shFlat;
  opt.fill = flSolid;
  opt.normals = nsAll;
  opt.cull = 0;
  Render();
  EXPECT_NE(At(bm, 18, 12), 8);
  opt.cull = 1;
  Render();
  EXPECT_EQ(At(bm, 18, 12), 8);
  EXPECT_EQ(CountColour(bm, 221) + CountColour(bm, 234), 0);
  // Facing the camera it is drawn with culling on.
  MakeTriangle(model, 0);
  Render();
  EXPECT_EQ(At(bm, 18, 12), 15 + 116);
}

TEST_F(Render3D, NearerFaceWinsWhateverTheOrder) {
  // Two copies of the triangle, one 10 units farther; the far one is selected
  // (and so drawn from the "Face Selection" row) to tell them apart.
  for (bool nearFirst : {true, false}) {
    BuildRenderModel(model, {Vector3(5, 5, 0), Vector3(-5, 5, 0), Vector3(5, -5, 0), Vector3(5, 5, 10), Vector3(-5, 5, 10),
                      Vector3(5, -5, 10)},
              {nearFirst ? std::array<int, 3>{0, 1, 2} : std::array<int, 3>{3, 4, 5},
               nearFirst ? std::array<int, 3>{3, 4, 5} : std::array<int, 3>{0, 1, 2}});
    model.tris[nearFirst ? 1 : 0].selected = 1;
    opt.shading = shFlat;
    opt.fill = flSolid;
    opt.selection_mode = smFaces;
    Render();
    EXPECT_EQ(At(bm, 18, 12), 15 + 116) << nearFirst;
  }
}

TEST_F(Render3D, ReferenceModelSharesTheDepthBufferAndKeepsTheTextureSize) {
  bm.SetTextureSize(4, 4);
  TCompleteModel ref;
  MakeTriangle(ref, -10, /*reversed=*/true);  // nearer, lit only by light 2: level 57
  ref.header.skinwidth = 8;                   // its skins are never read in solid fill
  ref.header.skinheight = 8;
  ctx.ReferenceShown = &ref;
  opt.shading = shFlat;
  opt.fill = flSolid;
  Render();
  EXPECT_EQ(At(bm, 18, 12), 15 + 57);
  EXPECT_EQ(bm.tex_width, 4);
  EXPECT_EQ(bm.tex_height, 4);
  // The picking positions are the main model's.
  ASSERT_EQ(projected.valid.size(), 3u);
  // Farther than the model: hidden behind it.
  MakeTriangle(ref, 20, true);
  Render();
  EXPECT_EQ(At(bm, 18, 12), 15 + 116);
  // A main model without vertices still shows the reference model.
  TCompleteModel empty;
  EXPECT_FALSE(Render3DView(bm, empty, opt, ctx, storage).has_value());
  EXPECT_NE(At(bm, 18, 12), 8);
}

TEST_F(Render3D, PickingPositionsMarkVerticesThatDoNotProject) {
  BuildRenderModel(model, {Vector3(5, 5, 0), Vector3(-10, -3, 0), Vector3(5, -5, -200), Vector3(NAN, 0, 0)}, {{0, 1, 2}});
  opt.fill = flSolid;
  opt.shading = shFlat;
  opt.ticks = 1;
  const auto t = Render();
  ASSERT_TRUE(t.has_value());
  EXPECT_GE(*t, 0);
  ASSERT_EQ(projected.x.size(), 4u);
  EXPECT_TRUE(projected.Projected(0));
  EXPECT_EQ(projected.x[0], -5);
  EXPECT_EQ(projected.y[0], -5);
  EXPECT_EQ(projected.depth[0], 80);
  EXPECT_EQ(projected.x[1], 10);
  EXPECT_EQ(projected.y[1], 3);
  // Behind the camera and a NaN: marked, not left stale.
  EXPECT_FALSE(projected.Projected(2));
  EXPECT_FALSE(projected.Projected(3));
  EXPECT_EQ(projected.depth[2], 0);
  EXPECT_FALSE(projected.Projected(4));
  EXPECT_FALSE(projected.Projected(-1));
  // Its face vanishes; the two vertices in front get ticks.
  EXPECT_EQ(CountColour(bm, 15 + 116), 0);
  EXPECT_EQ(CountColour(bm, DrawColors.Tick), 14);
  EXPECT_EQ(At(bm, 15, 10), DrawColors.Tick);
  EXPECT_EQ(At(bm, 30, 18), DrawColors.Tick);
}

// The picking positions of a model pass are those of ProjectPoint for each
// vertex handed in as (-x, -y, z), also for points behind or at the camera,
// huge ones and bad numbers, under a camera that turns every axis.
TEST_F(Render3D, PickingPositionsAreThoseOfTheProjectionRule) {
  const float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
  const float values[] = {0, -0.0f, 2.5f, -7.25f, 30, -45, 79.5f, -80, 1e-30f, 1e7f, -3e9f, 1e30f, 3e38f, inf, nan};
  std::vector<Vector3> verts;
  for (float x : values)
    for (float y : values)
      for (float z : {0.0f, -20.0f, 60.0f, 79.0f, -1e30f, nan}) verts.emplace_back(x, y, z);
  verts.emplace_back(-1.5f, 2.5f, 3.0f);  // an odd count: the pass takes vertices two at a time
  BuildRenderModel(model, verts, {{0, 1, 2}});
  opt.camera.Set(3, -2, 5, 2.2, 0.7, 80, 157.3);
  opt.fill = flSolid;
  Render();
  ASSERT_EQ(projected.x.size(), verts.size());
  PointProjection p;
  p.camera = &opt.camera;
  p.SetAngles(opt.camera.yaw, opt.camera.pitch);
  size_t front = 0;
  for (size_t i = 0; i < verts.size(); ++i) {
    p.SetPoint(-verts[i].x, -verts[i].y, verts[i].z);
    const bool projects = ProjectPoint(p);
    SCOPED_TRACE(testing::Message() << "vertex " << i);
    ASSERT_EQ(projected.Projected(static_cast<int32_t>(i)), projects);
    EXPECT_EQ(projected.x[i], projects ? brv::PixelTrunc(p.sx) : 0);
    EXPECT_EQ(projected.y[i], projects ? brv::PixelTrunc(p.sy) : 0);
    EXPECT_EQ(projected.depth[i], projects ? p.depth : 0.0f);
    front += projects;
  }
  EXPECT_GT(front, verts.size() / 4);
  EXPECT_LT(front, verts.size());
}

// A corner index outside the model never draws its triangle: not after a
// larger model was drawn, nor in a model so large that a negative index read
// as unsigned would name one of its vertices.
TEST_F(Render3D, CornersOutsideTheModelNeverDraw) {
  opt.fill = flSolid;
  opt.shading = shFlat;
  Render();  // the test triangle alone
  const std::vector<uint8_t> expected(bm.bits, bm.bits + bm.stride * bm.rows);
  auto same = [&] { return std::equal(expected.begin(), expected.end(), bm.bits); };
  // Every further vertex would close the square with vertices 1 and 2.
  std::vector<Vector3> many(40000, Vector3(-5, -5, 0));
  many[0] = Vector3(5, 5, 0);
  many[1] = Vector3(-5, 5, 0);
  many[2] = Vector3(5, -5, 0);
  TCompleteModel large;
  BuildRenderModel(large, many, {{0, 1, 2}, {1, 2, -30000}, {1, 2, 40000}});
  Render3DView(bm, large, opt, ctx, storage);
  EXPECT_TRUE(same());
  BuildRenderModel(model, {Vector3(5, 5, 0), Vector3(-5, 5, 0), Vector3(5, -5, 0)}, {{0, 1, 2}, {1, 2, 3}, {2, 1, -1}});
  Render();
  EXPECT_TRUE(same());
  // The same square is drawn where its fourth corner is a vertex.
  BuildRenderModel(model, {Vector3(5, 5, 0), Vector3(-5, 5, 0), Vector3(5, -5, 0), Vector3(-5, -5, 0)},
            {{0, 1, 2}, {1, 2, 3}});
  Render();
  EXPECT_FALSE(same());
}

TEST_F(Render3D, VertexMarks) {
  model.display[1].selected = 1;
  model.display[2].visible = 0;
  model.display[2].selected = 1;
  opt.fill = flWireframe;
  opt.ticks = 1;
  Render();
  EXPECT_EQ(At(bm, 15, 10), DrawColors.Tick);
  EXPECT_EQ(At(bm, 25, 10), 221);  // selected in vertex mode
  EXPECT_EQ(At(bm, 13, 20), 8);    // hidden: no tick
  opt.selection_mode = smFaces;
  Render();
  EXPECT_EQ(At(bm, 25, 10), DrawColors.Tick);
  // Without ticks the selected visible vertices get one pixel.
  opt.ticks = 0;
  opt.selection_mode = smVertices;
  DrawColors.VertexSelection = 5;
  Render();
  EXPECT_EQ(CountColour(bm, 5), 1);
  EXPECT_EQ(At(bm, 25, 10), 5);
}

TEST_F(Render3D, NormalRunsFromTheCentreAwayFromTheFace) {
  // Seen edge-on from the side (pitch a quarter turn) the normal (0, 0, 1)
  // runs down the screen: from the centre's pixel (19, 15) one pixel in
  // "Normal Hilight" and two in "Normal Lolight".
  opt.camera.pitch = M_PI / 2;
  opt.fill = flSolid;
  opt.shading = shNone;
  opt.normals = nsAll;
  Render();
  EXPECT_EQ(CountColour(bm, 221), 1);
  EXPECT_EQ(At(bm, 19, 15), 221);
  EXPECT_EQ(CountColour(bm, 234), 2);
  EXPECT_EQ(At(bm, 19, 16), 234);
  EXPECT_EQ(At(bm, 19, 17), 234);
  // Only the selected faces' normals, and none is selected.
  opt.normals = nsSelected;
  Render();
  EXPECT_EQ(CountColour(bm, 221) + CountColour(bm, 234), 0);
  model.tris[0].selected = 1;
  Render();
  EXPECT_EQ(CountColour(bm, 221), 1);
}

TEST_F(Render3D, ToolGuides) {
  opt.fill = flSolid;
  opt.shading = shFlat;
  // Rubber band of a drag in the 3D view: pixel offsets from the centre.
  ctx.ToolState = tsBoxSelect;
  ctx.ActiveView = vw3D;
  ctx.DownPoint = Vector3(-10, -5, 0);
  ctx.UpPoint = Vector3(10, 5, 0);
  Render();
  std::string want;
  for (int y = 0; y < 30; ++y) {
    for (int x = 0; x < 40; ++x) {
      const bool top = y == 10 && x >= 10 && x <= 29, bottom = y == 20 && x >= 10 && x <= 29;
      const bool side = (x == 10 || x == 30) && y >= 10 && y <= 19;
      want += top || bottom || side ? '#' : '.';
    }
    want += '\n';
  }
  EXPECT_EQ(Mask(bm, DrawColors.SelectBox), want);
  ctx.ToolState = tsBoxDeselect;
  Render();
  EXPECT_EQ(Mask(bm, DrawColors.SelectBox), want);
  // A drag in a 2D view holds model units: no band in the 3D view.
  ctx.ActiveView = vwXY;
  Render();
  EXPECT_EQ(CountColour(bm, DrawColors.SelectBox), 0);

  // Face building started in the 3D view: from the picked vertex to the mouse.
  ctx.ToolState = tsBuildFace1;
  ctx.FaceStartView = vw3D;
  ctx.FaceVerts[0] = 0;
  ctx.DownPoint = Vector3(5, 5, 0);  // the mouse at (25, 20)
  Render();
  EXPECT_EQ(CountColour(bm, DrawColors.SelectBox), 10);
  for (int i = 0; i < 10; ++i) EXPECT_EQ(At(bm, 15 + i, 10 + i), DrawColors.SelectBox) << i;
  ctx.ToolState = tsBuildFace2;
  ctx.FaceVerts[1] = 1;
  Render();
  EXPECT_GT(CountColour(bm, DrawColors.SelectBox), 20);
  EXPECT_EQ(At(bm, 20, 10), DrawColors.SelectBox);  // vertex 0 to vertex 1
  // Not the 3D view's face, or a picked vertex the model does not have: none.
  ctx.FaceStartView = vwZY;
  Render();
  EXPECT_EQ(CountColour(bm, DrawColors.SelectBox), 0);
  ctx.FaceStartView = vw3D;
  ctx.FaceVerts[0] = 99;
  ctx.FaceVerts[1] = -4;
  Render();
  EXPECT_EQ(CountColour(bm, DrawColors.SelectBox), 0);
}

TEST_F(Render3D, GroundGrid) {
  TCompleteModel empty;
  opt.grid = 1;
  // Looking down on the grid from above.
  opt.camera.Set(0, 0, 0, 0, 0, 400, 60);
  ctx.CameraYaw = 0;
  ctx.CameraPitch = 0;
  ctx.GroundGridHeight = 0;
  Render3DView(bm, empty, opt, ctx, storage);
  const int lines = CountColour(bm, DrawColors.Grid3D);
  EXPECT_GT(lines, 100);
  // The grid at x = 0 passes through the centre column; no line at the lower limit.
  EXPECT_EQ(At(bm, 20, 5), DrawColors.Grid3D);
  // A spacing of 0, a negative one, NaN, or so fine that it would take
  // millions of lines: nothing, at once.
  for (float size : {0.0f, -16.0f, std::numeric_limits<float>::quiet_NaN(), 1e-6f,
                     std::numeric_limits<float>::infinity()}) {
    ctx.GridSize = size;
    Render3DView(bm, empty, opt, ctx, storage);
    EXPECT_EQ(CountColour(bm, DrawColors.Grid3D), 0) << size;
  }
  ctx.GridSize = 16;
  ctx.GridMin = std::numeric_limits<float>::quiet_NaN();
  Render3DView(bm, empty, opt, ctx, storage);
  EXPECT_EQ(CountColour(bm, DrawColors.Grid3D), 0);
}

TEST_F(Render3D, BadNumbersAreDrawnSafely) {
  const float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
  BuildRenderModel(model,
            {Vector3(5, 5, 0), Vector3(-5, 5, 0), Vector3(5, -5, 0), Vector3(1e30f, -1e30f, 0), Vector3(nan, 0, 0),
             Vector3(0, inf, 0), Vector3(0.01f, 0.01f, -79.0f), Vector3(3, -2, -78.9f), Vector3(-3e7f, 4e7f, 1)},
            {{0, 1, 2}, {0, 3, 1}, {4, 5, 0}, {6, 7, 0}, {8, 0, 1}, {6, 8, 7}}, 2, 4, 4);
  // Skin coordinates beyond the skin, a skin vertex and a vertex the model
  // does not have.
  model.skin_verts[0].s = 1e9f;
  model.skin_verts[1].t = nan;
  model.skin_verts[2].s = -7;
  model.tris[4].st[2] = 300;
  model.tris[5].v[1] = 999;
  model.tris[5].st[0] = -2;
  model.tris[2].normal = Vector3(nan, nan, nan);
  for (uint8_t fill : {flSolid, flWireframe, flTextured})
    for (uint8_t shading : {shNone, shFlat, shGouraud})
      for (int32_t skin : {0, 1, 5, -3}) {
        opt.fill = fill;
        opt.shading = shading;
        opt.normals = nsAll;
        opt.ticks = 1;
        opt.cull = skin & 1;
        opt.origin = 1;
        opt.grid = 1;
        opt.selection_mode = skin == 1 ? smFaces : smVertices;
        model.tris[0].selected = 1;
        ctx.CurrentSkin = skin;
        ctx.ToolState = tsBuildFace2;
        ctx.FaceStartView = vw3D;
        ctx.FaceVerts[0] = 4;
        ctx.FaceVerts[1] = 8;
        ctx.DownPoint = Vector3(nan, 1e20f, 0);
        EXPECT_TRUE(Render().has_value());
        EXPECT_TRUE(HasBorder(bm));
      }
  // Bitmaps without pixels or of one pixel.
  TDIBitmap8 none, one;
  one.SetSize(1, 1);
  EXPECT_FALSE(Render3DView(none, model, opt, ctx, storage).has_value());
  EXPECT_TRUE(Render3DView(one, model, opt, ctx, storage).has_value());
  // The camera's own numbers.
  opt.camera.Set(nan, 0, 0, nan, inf, nan, 1e30);
  ctx.CameraDistance = nan;
  ctx.CameraFocal = inf;
  EXPECT_TRUE(Render().has_value());
  EXPECT_TRUE(HasBorder(bm));
}

}  // namespace
