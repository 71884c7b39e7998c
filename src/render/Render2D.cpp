/*
 * Draws a model flat, without perspective, into an 8-bit bitmap. MakeViewTransform2D turns the
 * view, centre and zoom into one matrix and offset, and the rest of the render converts model
 * points to pixels through that map. Render2DView projects the vertices once into an array that
 * the outlines, vertex marks and face-building guides share. There is no depth buffer, so the
 * order of the steps decides what lies on top: faces, selection, marks, origin, normals, guides,
 * bones and finally the border.
 */
#include "render/Render2D.h"

#include <cmath>
#include <vector>

#include "model/Model.h"
#include "render/Camera.h"
#include "render/DIBitmap8.h"
#include "render/DrawColors.h"

namespace brv {

// The sum stays in long double until the truncation, because rounding it earlier could carry it
// across a whole number and move the pixel by one.
IntPoint ViewTransform2D::Pixel(float x, float y, float z) const {
  const long double px = static_cast<long double>(m.m[0]) * x + static_cast<long double>(m.m[1]) * y +
                         static_cast<long double>(m.m[2]) * z + ox;
  const long double py = static_cast<long double>(m.m[3]) * x + static_cast<long double>(m.m[4]) * y +
                         static_cast<long double>(m.m[5]) * z + oy;
  return IntPoint{PixelTrunc(px), PixelTrunc(py)};
}

// No offset is added, so this serves directions such as normals as well as points. The result is
// scaled by the zoom.
long double ViewTransform2D::Depth(const Vector3& p) const {
  return static_cast<long double>(m.m[6]) * p.x + static_cast<long double>(m.m[7]) * p.y +
         static_cast<long double>(m.m[8]) * p.z;
}

// The test is strict: a face seen edge-on, or one with a zero normal, gives 0 and counts as turned
// away. In the XY view at zoom 2, a normal of (0, 0, -1) gives -2 and faces the viewer.
bool ViewTransform2D::TowardViewer(const Vector3& n) const {
  // With at most one non-zero entry in row 2 (every view's map) the sum holds
  // one product of two floats, exact in double as in extended precision.
  const int nonZero = (m.m[6] != 0) + (m.m[7] != 0) + (m.m[8] != 0);
  if (nonZero > 1) return Depth(n) < 0;
  return static_cast<double>(m.m[6]) * n.x + static_cast<double>(m.m[7]) * n.y + static_cast<double>(m.m[8]) * n.z < 0;
}

bool MakeViewTransform2D(uint8_t view, int32_t width, int32_t rows, const Vector3& centre, float zoom,
                         ViewTransform2D& out) {
  const float z = zoom;
  // Integer division comes first, so a width of 641 gives a middle of 320, not 320.5.
  const double W2 = width / 2, H2 = rows / 2;
  const double cx = centre.x, cy = centre.y, c3 = centre.z;
  switch (view) {
    case vwXY:
      // Model y runs across and model x runs down, so the pixel is (W2 + z * (y - cy), H2 + z * (x
      // - cx)).
      out.m.Set(0, z, 0, z, 0, 0, 0, 0, z);
      out.ox = W2 - z * cy;
      out.oy = H2 - z * cx;
      return true;
    case vwXZ:
      out.m.Set(-z, 0, 0, 0, 0, -z, 0, z, 0);
      // The signs of the two centre terms differ because only the centre's z is stored negated.
      // With W2 = 320, zoom 2 and cx = 10, x = 15 lands on -30 + 320 + 20 = 310; a point whose z
      // equals -c3 lands on row H2.
      out.ox = W2 + z * cx;
      out.oy = H2 - z * c3;
      return true;
    case vwZY:
      out.m.Set(0, z, 0, 0, 0, -z, z, 0, 0);
      out.ox = W2 - z * cy;
      out.oy = H2 - z * c3;
      return true;
    default:
      // out is left untouched here, so the caller must check the result before using the map.
      return false;
  }
}

}  // namespace brv

namespace {

void Line(TDIBitmap8& bm, const brv::IntPoint& a, const brv::IntPoint& b, uint8_t colour) {
  bm.DrawLine(a.x, a.y, b.x, b.y, colour);
}

void BoneLines(TDIBitmap8& bm, const brv::IntPoint& p, const brv::IntPoint& q, uint8_t colour) {
  Line(bm, p, q, colour);
  // The X reaches 5 pixels each way whatever the zoom.
  bm.DrawLine(p.x - 5, p.y - 5, p.x + 5, p.y + 5, colour);
  bm.DrawLine(p.x - 5, p.y + 5, p.x + 5, p.y - 5, colour);
}

}  // namespace

void DrawBones2D(const TBone* bone, TDIBitmap8& bitmap, const brv::ViewTransform2D& view,
                 TSelectionMode selectionMode) {
  if (!bone) return;
  // Recursing first puts a bone's own lines over those of its descendants. Siblings of the bone
  // passed in are not visited.
  for (const TBone* child = bone->first_child; child; child = child->next)
    DrawBones2D(child, bitmap, view, selectionMode);
  // A root has no parent, so both ends coincide and its X sits on its own position.
  const brv::IntPoint p = view.Pixel(bone->parent ? bone->parent->position : bone->position);
  const brv::IntPoint q = view.Pixel(bone->position);
  BoneLines(bitmap, p, q, DrawColors.Bone);
  if (selectionMode == smBones && bone->selected) BoneLines(bitmap, p, q, DrawColors.BoneSelection);
}

void Render2DView(TDIBitmap8& bm, uint8_t view, const TCompleteModel& model, const brv::RenderContext& ctx) {
  bm.Clear(DrawColors.Background);
  if (!bm.bits || !bm.bitmap_info) return;
  brv::ViewTransform2D vt;
  if (!brv::MakeViewTransform2D(view, bm.width, bm.rows, ctx.ViewCentre, ctx.ViewZoom, vt)) {
    bm.DrawRect(0, 0, bm.width - 1, bm.height - 1, 0);
    return;
  }
  // A missing array or a count below 1 becomes 0, so the loops below need no further null checks.
  const int32_t nv = model.display && model.header.num_xyz > 0 ? model.header.num_xyz : 0;
  const int32_t nt = model.tris && model.header.num_tris > 0 ? model.header.num_tris : 0;

  // Every vertex's pixel, visible or not.
  std::vector<brv::IntPoint> px(static_cast<size_t>(nv));
  for (int32_t i = 0; i < nv; ++i) {
    const ModelVertex& v = model.display[i];
    px[static_cast<size_t>(i)] = vt.Pixel(v.x, v.y, v.z);
  }
  // outline indexes px without a check of its own, so a triangle must pass this test first.
  auto valid = [nv](const ModelTriangle& t) {
    return t.v[0] >= 0 && t.v[0] < nv && t.v[1] >= 0 && t.v[1] < nv && t.v[2] >= 0 && t.v[2] < nv;
  };
  auto outline = [&](const ModelTriangle& t, uint8_t colour) {
    const brv::IntPoint pts[3] = {px[static_cast<size_t>(t.v[0])], px[static_cast<size_t>(t.v[1])],
                                  px[static_cast<size_t>(t.v[2])]};
    bm.DrawPolygon(pts, 3, colour);
  };

  // Outlines of the faces turned toward the viewer (all with back faces on).
  for (int32_t i = 0; i < nt; ++i) {
    const ModelTriangle& t = model.tris[i];
    if (!t.visible || !valid(t)) continue;
    if (ctx.Draw2DBackfaces || vt.TowardViewer(t.normal)) outline(t, DrawColors.Wireframe);
  }
  // The face selection, whichever way the faces are turned.
  if (ctx.SelectionMode == smFaces) {
    // A second pass, since a neighbour's wireframe drawn later would otherwise cover the shared
    // edges of a selected face.
    for (int32_t i = 0; i < nt; ++i) {
      const ModelTriangle& t = model.tris[i];
      if (t.selected && t.visible && valid(t)) outline(t, DrawColors.FaceSelectionOutline);
    }
  }
  // Vertex marks.
  for (int32_t i = 0; i < nv; ++i) {
    const ModelVertex& v = model.display[i];
    const brv::IntPoint& p = px[static_cast<size_t>(i)];
    if (ctx.VertTicks) {
      if (v.visible) DrawVertexTick(bm, p.x, p.y, ctx.SelectionMode == smVertices && v.selected ? 221 : DrawColors.Tick);
    } else if (ctx.SelectionMode == smVertices && v.selected && v.visible) {
      bm.SetPixel(p.x, p.y, DrawColors.VertexSelection);
    }
  }
  if (ctx.ShowOrigin) {
    // The axis that points along the view has both ends on the same pixel.
    Line(bm, vt.Pixel(5, 0, 0), vt.Pixel(-5, 0, 0), DrawColors.Origin);
    Line(bm, vt.Pixel(0, 5, 0), vt.Pixel(0, -5, 0), DrawColors.Origin);
    Line(bm, vt.Pixel(0, 0, 5), vt.Pixel(0, 0, -5), DrawColors.Origin);
  }
  // Normals: half in the light colour from the face, half in the dark to the tip.
  auto normal = [&](const ModelTriangle& t) {
    const Vector3& c = t.centre;
    const Vector3& n = t.normal;
    const brv::IntPoint a = vt.Pixel(c);
    // Stored normals point into the model, so subtracting moves outward, in step with
    // TowardViewer's test for a negative depth. The tip is 3 normal lengths from the centre, and
    // the colour changes at 1.5.
    const brv::IntPoint m = vt.Pixel(c.x - 1.5f * n.x, c.y - 1.5f * n.y, c.z - 1.5f * n.z);
    const brv::IntPoint e = vt.Pixel(c.x - 3 * n.x, c.y - 3 * n.y, c.z - 3 * n.z);
    Line(bm, a, m, DrawColors.NormalHilight);
    Line(bm, m, e, DrawColors.NormalLolight);
  };
  for (int32_t i = 0; i < nt; ++i) {
    const ModelTriangle& t = model.tris[i];
    // valid is not needed here: normal reads only the centre and normal kept in the triangle, not
    // its corners.
    if (!t.visible) continue;
    if (ctx.SelectedFacesNorm && t.selected) normal(t);
    if (ctx.AllNorm) normal(t);
  }
  // Tool guides.
  if ((ctx.ToolState == tsBoxSelect || ctx.ToolState == tsBoxDeselect) && ctx.ActiveView == view) {
    const brv::IntPoint a = vt.Pixel(ctx.DownPoint), b = vt.Pixel(ctx.UpPoint);
    bm.DrawRect(a.x, a.y, b.x, b.y, DrawColors.SelectBox);
  }
  // No view is tested, so the cross appears in whichever view is being drawn, 100 model units each
  // way from the point.
  if (ctx.ToolState == tsCreateVertex) {
    const Vector3& d = ctx.DownPoint;
    Line(bm, vt.Pixel(d.x + 100, d.y, d.z), vt.Pixel(d.x - 100, d.y, d.z), DrawColors.SelectBox);
    Line(bm, vt.Pixel(d.x, d.y, d.z + 100), vt.Pixel(d.x, d.y, d.z - 100), DrawColors.SelectBox);
    Line(bm, vt.Pixel(d.x, d.y + 100, d.z), vt.Pixel(d.x, d.y - 100, d.z), DrawColors.SelectBox);
  }
  if (ctx.FaceStartView == view && (ctx.ToolState == tsBuildFace1 || ctx.ToolState == tsBuildFace2)) {
    const brv::IntPoint down = vt.Pixel(ctx.DownPoint);
    auto vertex = [&](int16_t i, brv::IntPoint& out) {
      // An index outside the model, negative ones included, leaves out unset; the lines that need
      // that vertex are then skipped.
      if (i < 0 || i >= nv) return false;
      out = px[static_cast<size_t>(i)];
      return true;
    };
    brv::IntPoint v0{}, v1{};
    const bool has0 = vertex(ctx.FaceVerts[0], v0);
    if (ctx.ToolState == tsBuildFace1) {
      if (has0) Line(bm, down, v0, DrawColors.SelectBox);
    } else {
      // With two vertices picked, the guides close a triangle with the down point; each side is
      // drawn only if its ends exist.
      const bool has1 = vertex(ctx.FaceVerts[1], v1);
      if (has0) Line(bm, down, v0, DrawColors.SelectBox);
      if (has1) Line(bm, down, v1, DrawColors.SelectBox);
      if (has0 && has1) Line(bm, v0, v1, DrawColors.SelectBox);
    }
  }
  if (ctx.BonesPage) {
    // DrawBones2D does not follow next on the bone it is given, so the roots are walked here.
    for (const TBone* root = model.bones.root; root; root = root->next)
      DrawBones2D(root, bm, vt, ctx.SelectionMode);
  }
  // Drawn last so that nothing above can overwrite the border.
  bm.DrawRect(0, 0, bm.width - 1, bm.height - 1, 0);
}
