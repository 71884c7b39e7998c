#pragma once
// The three orthographic views: face outlines, selections, vertex ticks, the
// origin, normals, tool guides and bones, drawn with the 2D primitives.
#include <cstdint>

#include "model/Geometry.h"
#include "render/DIBitmap8.h"
#include "render/RenderContext.h"

class TCompleteModel;
class TBone;

// Draws `model` (the main window passes MainModel) into one orthographic view:
// view 0 vwXY, 1 vwXZ, 2 vwZY. Another view value draws background and border.
void Render2DView(TDIBitmap8& bitmap, uint8_t view, const TCompleteModel& model, const brv::RenderContext& context);

namespace brv {

// The map of one orthographic view: a model point p lands on the pixel
// (trunc(M row 0 . p + ox), trunc(M row 1 . p + oy)); M row 2 . p is its depth
// toward the viewer. Sums are formed in extended precision.
struct ViewTransform2D {
  Matrix3 m;
  double ox = 0, oy = 0;

  IntPoint Pixel(float x, float y, float z) const;
  IntPoint Pixel(const Vector3& p) const { return Pixel(p.x, p.y, p.z); }
  long double Depth(const Vector3& p) const;
  // Whether a face of normal n is turned toward the viewer: Depth(n) < 0.
  bool TowardViewer(const Vector3& n) const;
};

// The map of view 0 vwXY, 1 vwXZ or 2 vwZY for a bitmap of width x rows, the
// view centre (z stored negated) and the zoom; nothing for another view.
bool MakeViewTransform2D(uint8_t view, int32_t width, int32_t rows, const Vector3& centre, float zoom,
                         ViewTransform2D& out);

}  // namespace brv

// A bone's subtree (children first), each bone a line from its parent's point
// with an X at the parent's point; selected bones again in "Bone Selection "
// while the selection works on bones.
void DrawBones2D(const TBone* bone, TDIBitmap8& bitmap, const brv::ViewTransform2D& view,
                 TSelectionMode selectionMode);
