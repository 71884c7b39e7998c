// The orthographic views: the view maps, outlines and back faces, selections,
// ticks, origin, normals, tool guides and bones.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "PixelChecks.h"
#include "support/TestModels.h"
#include "render/Render2D.h"

namespace {

using brv::test::At;
using brv::test::CountColour;
using brv::test::HasBorder;
using brv::test::BuildRenderModel;
using brv::test::Mask;

TEST(ViewTransform2D, EachViewMapsItsAxes) {
  const struct {
    uint8_t view;
    Vector3 centre;
    float zoom;
    Vector3 p;
    int x, y;
  } cases[] = {
      {vwXY, Vector3(0, 0, 0), 1, Vector3(10, 20, 0), 120, 60},  // right is +y, down is +x
      {vwXY, Vector3(0, 0, 0), 1, Vector3(10, 20, 30), 120, 60},
      {vwXZ, Vector3(0, 0, 0), 1, Vector3(10, 20, 30), 90, 20},  // right is -x, up is +z
      {vwZY, Vector3(0, 0, 0), 1, Vector3(10, 20, 30), 120, 20},  // right is +y, up is +z
      {vwXY, Vector3(1, 2, 3), 2, Vector3(10, 20, 30), 136, 68},
      {vwXZ, Vector3(1, 2, -3), 2, Vector3(10, 20, 30), 82, -4},  // the centre's z is stored negated
      {vwZY, Vector3(1, 2, -3), 2, Vector3(10, 20, 30), 136, -4},
      {vwXY, Vector3(0, 0, 0), 1, Vector3(-0.5f, 0.7f, 0), 100, 49},  // truncated toward zero
      // Just short of a whole pixel in extended precision (in double the sum
      // would round up to it).
      {vwXY, Vector3(0, 0, 0), 1, Vector3(-1e-17f, -1e-17f, 0), 99, 49},
      // Beyond +-2^24 pixels held there, not a number at 0.
      {vwXY, Vector3(0, 0, 0), 1, Vector3(-3e38f, 3e38f, 0), 16777216, -16777216},
      {vwXY, Vector3(0, 0, 0), 1, Vector3(std::nanf(""), 0, 0), 0, 0},
  };
  for (const auto& k : cases) {
    brv::ViewTransform2D vt;
    ASSERT_TRUE(brv::MakeViewTransform2D(k.view, 200, 100, k.centre, k.zoom, vt));
    const brv::IntPoint p = vt.Pixel(k.p);
    EXPECT_EQ(p.x, k.x) << int(k.view);
    EXPECT_EQ(p.y, k.y) << int(k.view);
  }
  brv::ViewTransform2D vt;
  EXPECT_FALSE(brv::MakeViewTransform2D(vw3D, 200, 100, Vector3(0, 0, 0), 1, vt));
  // Depth toward the viewer: z in the top view, y in the side view, x in the front view.
  ASSERT_TRUE(brv::MakeViewTransform2D(vwXZ, 200, 100, Vector3(0, 0, 0), 2, vt));
  EXPECT_EQ(vt.Depth(Vector3(0, 1, 0)), 2);
  ASSERT_TRUE(brv::MakeViewTransform2D(vwZY, 200, 100, Vector3(0, 0, 0), 2, vt));
  EXPECT_EQ(vt.Depth(Vector3(1, 0, 0)), 2);
}

TEST(ViewTransform2D, TowardTheViewerAgreesWithTheExtendedDepth) {
  const float inf = std::numeric_limits<float>::infinity(), nan = std::nanf("");
  // Zero, negative zero, tiny, huge and not-a-number components, also where
  // the view's matrix holds a 0 (0 times infinity is not a number).
  const Vector3 normals[] = {Vector3(0, 0, -1),      Vector3(0, 0, 1),        Vector3(-0.0f, -0.0f, -0.0f),
                             Vector3(1e-45f, -1e-45f, -1e-45f), Vector3(-3e38f, 3e38f, -3e38f),
                             Vector3(nan, 0, -1),    Vector3(0, nan, -1),     Vector3(-1, 0, nan),
                             Vector3(inf, -1, -1),   Vector3(-1, -inf, -1),   Vector3(-1, -1, inf),
                             Vector3(-inf, -inf, -inf)};
  for (uint8_t view : {vwXY, vwXZ, vwZY}) {
    for (float zoom : {1.0f, 1e-30f, 3e30f}) {
      brv::ViewTransform2D vt;
      ASSERT_TRUE(brv::MakeViewTransform2D(view, 200, 100, Vector3(0, 0, 0), zoom, vt));
      for (const Vector3& n : normals)
        EXPECT_EQ(vt.TowardViewer(n), vt.Depth(n) < 0)
            << int(view) << " zoom " << zoom << " n " << n.x << "," << n.y << "," << n.z;
    }
  }
  // A map with a full last row sums in extended precision: 1 - 2^-60 - 1 is
  // below 0 there, where a sum in double would give 0.
  brv::ViewTransform2D vt;
  vt.m.Set(1, 0, 0, 0, 1, 0, 1, 1, 1);
  EXPECT_TRUE(vt.TowardViewer(Vector3(1, -std::ldexp(1.0f, -60), -1)));
  EXPECT_FALSE(vt.TowardViewer(Vector3(1, std::ldexp(1.0f, -60), -1)));
}

class Render2D : public ::testing::Test {
 protected:
  void SetUp() override {
    DrawColors = kDefaultDrawColors;
    DrawColors.Wireframe = 3;
    bm.SetSize(40, 30);
    ctx.ViewCentre = Vector3(0, 0, 0);
    ctx.ViewZoom = 1;
    // In the top view: corners at (20, 10), (30, 10), (20, 20); normal (0, 0, -1),
    // toward the viewer of the top view (M row 2 . n < 0).
    BuildRenderModel(model, {Vector3(-5, 0, 0), Vector3(-5, 10, 0), Vector3(5, 0, 0)}, {{0, 1, 2}});
  }
  void TearDown() override { DrawColors = kDefaultDrawColors; }

  void Render(uint8_t view = vwXY) { Render2DView(bm, view, model, ctx); }

  TDIBitmap8 bm;
  brv::RenderContext ctx;
  TCompleteModel model;
};

TEST_F(Render2D, OutlinesOfFacesTowardTheViewer) {
  ASSERT_LT(model.tris[0].normal.z, 0);
  Render();
  EXPECT_TRUE(HasBorder(bm));
  EXPECT_EQ(At(bm, 39, 29), 8);
  // The outline: the three lines of the polygon, each leaving out its end.
  EXPECT_EQ(Mask(bm, 3),
            "........................................\n"
            "........................................\n"
            "........................................\n"
            "........................................\n"
            "........................................\n"
            "........................................\n"
            "........................................\n"
            "........................................\n"
            "........................................\n"
            "........................................\n"
            "....................##########..........\n"
            "....................#........#..........\n"
            "....................#.......#...........\n"
            "....................#......#............\n"
            "....................#.....#.............\n"
            "....................#....#..............\n"
            "....................#...#...............\n"
            "....................#..#................\n"
            "....................#.#.................\n"
            "....................##..................\n"
            "....................#...................\n"
            "........................................\n"
            "........................................\n"
            "........................................\n"
            "........................................\n"
            "........................................\n"
            "........................................\n"
            "........................................\n"
            "........................................\n"
            "........................................\n");
  // The same face from below (the side view sees it edge-on: normal . depth = 0).
  Render(vwXZ);
  EXPECT_EQ(CountColour(bm, 3), 0);
  ctx.Draw2DBackfaces = true;
  Render(vwXZ);
  EXPECT_GT(CountColour(bm, 3), 0);
  // Turned away: only with back faces on.
  BuildRenderModel(model, {Vector3(-5, 0, 0), Vector3(5, 0, 0), Vector3(-5, 10, 0)}, {{0, 1, 2}});
  ctx.Draw2DBackfaces = false;
  Render();
  EXPECT_EQ(CountColour(bm, 3), 0);
  ctx.Draw2DBackfaces = true;
  Render();
  EXPECT_EQ(CountColour(bm, 3), 10 + 9 + 10);
}

TEST_F(Render2D, SelectionAndHiddenElements) {
  // Turned away and selected in face mode: outlined in "Face Selection ".
  BuildRenderModel(model, {Vector3(-5, 0, 0), Vector3(5, 0, 0), Vector3(-5, 10, 0)}, {{0, 1, 2}});
  model.tris[0].selected = 1;
  ctx.SelectionMode = smFaces;
  Render();
  EXPECT_EQ(CountColour(bm, 221), 29);
  ctx.SelectionMode = smVertices;
  Render();
  EXPECT_EQ(CountColour(bm, 221), 0);
  // Hidden: neither outlined nor shown as selected; a hidden vertex gets no tick.
  ctx.SelectionMode = smFaces;
  ctx.Draw2DBackfaces = true;
  model.tris[0].visible = 0;
  model.display[2].visible = 0;
  ctx.VertTicks = true;
  Render();
  EXPECT_EQ(CountColour(bm, 221) + CountColour(bm, 3), 0);
  EXPECT_EQ(CountColour(bm, DrawColors.Tick), 14);
}

TEST_F(Render2D, VertexTicksAndSelectedVertices) {
  model.display[1].selected = 1;
  ctx.VertTicks = true;
  ctx.SelectionMode = smVertices;
  Render();
  // Ticks at (20, 10), (30, 10) and (20, 20); the selected one in 221.
  EXPECT_EQ(At(bm, 20, 8), DrawColors.Tick);
  EXPECT_EQ(At(bm, 30, 8), 221);
  EXPECT_EQ(At(bm, 18, 20), DrawColors.Tick);
  EXPECT_EQ(CountColour(bm, 221), 7);
  ctx.SelectionMode = smFaces;
  Render();
  EXPECT_EQ(At(bm, 30, 8), DrawColors.Tick);
  // Without ticks, one pixel for each selected visible vertex in vertex mode.
  ctx.VertTicks = false;
  ctx.SelectionMode = smVertices;
  DrawColors.VertexSelection = 5;
  Render();
  EXPECT_EQ(CountColour(bm, 5), 1);
  EXPECT_EQ(At(bm, 30, 10), 5);
}

TEST_F(Render2D, OriginAndNormals) {
  TCompleteModel empty;
  ctx.ShowOrigin = true;
  Render2DView(bm, vwXY, empty, ctx);
  // x runs down, y runs right; z points at the viewer and has no length.
  std::string want;
  for (int y = 0; y < 30; ++y) {
    for (int x = 0; x < 40; ++x) want += (x == 20 && y >= 11 && y <= 20) || (y == 15 && x >= 15 && x <= 24) ? '#' : '.';
    want += '\n';
  }
  EXPECT_EQ(Mask(bm, DrawColors.Origin), want);

  // A face in the x-z plane with normal (0, -1, 0) and centre (0, 0, 1): in the
  // top view at zoom 2 its normal runs right from (20, 15), three pixels in
  // each colour.
  ctx.ShowOrigin = false;
  ctx.ViewZoom = 2;
  BuildRenderModel(model, {Vector3(-3, 0, 0), Vector3(3, 0, 0), Vector3(0, 0, 3)}, {{0, 1, 2}});
  ASSERT_EQ(model.tris[0].normal.y, -1);
  ctx.AllNorm = true;
  Render();
  EXPECT_EQ(Mask(bm, 221).find('#'), 15u * 41 + 20);
  EXPECT_EQ(CountColour(bm, 221), 3);
  EXPECT_EQ(CountColour(bm, 234), 3);
  for (int x = 20; x < 23; ++x) EXPECT_EQ(At(bm, x, 15), 221);
  for (int x = 23; x < 26; ++x) EXPECT_EQ(At(bm, x, 15), 234);
  ctx.AllNorm = false;
  ctx.SelectedFacesNorm = true;
  Render();
  EXPECT_EQ(CountColour(bm, 221), 0);
  model.tris[0].selected = 1;
  Render();
  EXPECT_EQ(CountColour(bm, 234), 3);
}

TEST_F(Render2D, ToolGuides) {
  TCompleteModel empty;
  ctx.ToolState = tsBoxSelect;
  ctx.ActiveView = vwXY;
  ctx.DownPoint = Vector3(-5, -10, 0);  // (10, 10)
  ctx.UpPoint = Vector3(5, 10, 0);      // (30, 20)
  Render2DView(bm, vwXY, empty, ctx);
  EXPECT_EQ(CountColour(bm, DrawColors.SelectBox), 20 + 9 + 10 + 20);
  EXPECT_EQ(At(bm, 10, 10), DrawColors.SelectBox);
  EXPECT_EQ(At(bm, 30, 19), DrawColors.SelectBox);
  EXPECT_EQ(At(bm, 30, 20), 8);
  // Only in the view of the drag.
  Render2DView(bm, vwZY, empty, ctx);
  EXPECT_EQ(CountColour(bm, DrawColors.SelectBox), 0);
  ctx.ToolState = tsBoxDeselect;
  ctx.ActiveView = vwZY;
  Render2DView(bm, vwZY, empty, ctx);
  EXPECT_GT(CountColour(bm, DrawColors.SelectBox), 0);

  // A waiting new vertex: a cross through it in every view, 100 units each way.
  ctx.ToolState = tsCreateVertex;
  ctx.DownPoint = Vector3(0, 0, 0);
  for (uint8_t view : {vwXY, vwXZ, vwZY}) {
    Render2DView(bm, view, empty, ctx);
    EXPECT_EQ(At(bm, 20, 5), DrawColors.SelectBox) << int(view);
    EXPECT_EQ(At(bm, 5, 15), DrawColors.SelectBox) << int(view);
  }

  // Face building in the view where it started: from the mouse to the picked corners.
  ctx.ToolState = tsBuildFace1;
  ctx.FaceStartView = vwXY;
  ctx.FaceVerts[0] = 1;             // at (30, 10)
  ctx.DownPoint = Vector3(5, 0, 0);  // at (20, 20)
  Render();
  EXPECT_EQ(At(bm, 20, 20), DrawColors.SelectBox);
  EXPECT_EQ(At(bm, 25, 15), DrawColors.SelectBox);
  const int one = CountColour(bm, DrawColors.SelectBox);
  EXPECT_EQ(one, 10);
  ctx.ToolState = tsBuildFace2;
  ctx.FaceVerts[1] = 0;  // at (20, 10)
  Render();
  EXPECT_GT(CountColour(bm, DrawColors.SelectBox), one + 15);
  Render(vwZY);
  EXPECT_EQ(CountColour(bm, DrawColors.SelectBox), 0);
  // Picked corners the model does not have: no lines to them.
  ctx.FaceVerts[0] = 77;
  ctx.FaceVerts[1] = -1;
  Render();
  EXPECT_EQ(CountColour(bm, DrawColors.SelectBox), 0);
}

TEST_F(Render2D, BonesOnTheBonesPage) {
  DrawColors.Bone = 12;
  TCompleteModel m;
  TBone* root = m.bones.AddRoot(0, 0, 0);  // at (20, 15)
  // A root without children: no line, an X at its point.
  ctx.BonesPage = true;
  Render2DView(bm, vwXY, m, ctx);
  EXPECT_EQ(CountColour(bm, 12), 10 + 10 - 1);
  EXPECT_EQ(At(bm, 15, 10), 12);
  EXPECT_EQ(At(bm, 15, 20), 12);
  // Three children: a line to each and an X at the parent's point from each.
  for (float y : {6.0f, 8.0f, -8.0f}) {
    TBone* child = m.bones.AddRoot(0, y, 0);
    child->Reparent(root);
  }
  m.bones.RewindHead();
  Render2DView(bm, vwXY, m, ctx);
  EXPECT_EQ(At(bm, 25, 15), 12);
  EXPECT_EQ(At(bm, 13, 15), 12);
  EXPECT_EQ(At(bm, 28, 10), 8);  // no X at a child's own point
  // Selected bones again in "Bone Selection " while the selection is on bones;
  // the X at the shared joint is drawn over by the later siblings and the root.
  root->first_child->selected = 1;  // the last one made, at (12, 15)
  ctx.SelectionMode = smBones;
  Render2DView(bm, vwXY, m, ctx);
  EXPECT_EQ(CountColour(bm, 221), 8);
  for (int x = 12; x < 20; ++x) EXPECT_EQ(At(bm, x, 15), 221);
  ctx.SelectionMode = smVertices;
  Render2DView(bm, vwXY, m, ctx);
  EXPECT_EQ(CountColour(bm, 221), 0);
  // Off the Bones page: no bones.
  ctx.BonesPage = false;
  Render2DView(bm, vwXY, m, ctx);
  EXPECT_EQ(CountColour(bm, 12), 0);
}

TEST_F(Render2D, BadNumbersAndOtherViews) {
  const float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
  BuildRenderModel(model, {Vector3(nan, 0, 0), Vector3(1e30f, -1e30f, 5), Vector3(0, inf, 0), Vector3(3, 4, 5)},
            {{0, 1, 2}, {1, 2, 3}, {3, 0, 1}});
  model.tris[2].v[1] = 500;
  model.tris[1].normal = Vector3(nan, 0, 0);
  model.tris[1].centre = Vector3(inf, -inf, nan);
  ctx.Draw2DBackfaces = true;
  ctx.VertTicks = true;
  ctx.ShowOrigin = true;
  ctx.AllNorm = true;
  ctx.SelectionMode = smFaces;
  model.tris[1].selected = 1;
  for (float zoom : {1.0f, 0.0f, -3.0f, 1e30f, nan, inf})
    for (uint8_t view : {vwXY, vwXZ, vwZY}) {
      ctx.ViewZoom = zoom;
      ctx.ViewCentre = Vector3(nan, 1e38f, -1e38f);
      ctx.ToolState = tsCreateVertex;
      Render(view);
      EXPECT_TRUE(HasBorder(bm));
    }
  // Not an orthographic view: background and border.
  Render(vw3D);
  EXPECT_TRUE(HasBorder(bm));
  EXPECT_EQ(CountColour(bm, 8), 40 * 30 - 135);
  TDIBitmap8 none;
  Render2DView(none, vwXY, model, ctx);
}

}  // namespace
