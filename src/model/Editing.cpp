/*
 * Applies the editor's changes to a model: drags of vertices, faces and bones, extrusion of faces,
 * and upkeep of the selection. Vertex drags work on the array the caller passes, while the display
 * array supplies visibility, and they add each step to the running totals in the editor state.
 * Extrusion plans the new geometry, builds new arrays beside the old ones and swaps them in last.
 * Both recompute the face normals and centres after a change, for the model and for the reference
 * shown with it. Triangles with corners outside the vertex list are skipped wherever corners serve
 * as indices.
 */
#include "Editing.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "Facing.h"
#include "Host.h"
#include "MeshEdits.h"
#include "ModelCounts.h"

namespace {

using brv::CornersInRange;
using brv::TriangleCount;
using brv::VertexCount;

Vector3 Position(const ModelVertex& v) { return Vector3(v.x, v.y, v.z); }

// Unit normal (b - a) x (c - b) of three corners; a degenerate face gives (0, 0, 0).
Vector3 FaceNormal(const ModelVertex& a, const ModelVertex& b, const ModelVertex& c) {
  Vector3 ab, bc, n;
  // The corner order decides the side: (0,0,0), (1,0,0), (0,1,0) gives ab = (1,0,0), bc = (-1,1,0)
  // and the normal (0,0,1). Reversing the corners flips it.
  Position(b).Sub(Position(a), ab);
  Position(c).Sub(Position(b), bc);
  ab.Cross(bc, n);
  n.Normalize();
  return n;
}

// Normals and centres of the triangles for which `pick` holds, from `verts`.
template <typename Pick>
void ComputeFaces(TCompleteModel& m, const ModelVertex* verts, Pick pick) {
  // A negative count cast to size_t would become huge and let bad corners pass the range test, so
  // it counts as zero.
  const size_t nv = m.header.num_xyz > 0 ? size_t(m.header.num_xyz) : 0;
  if (!verts || !m.tris) return;
  const float third = 1.0f / 3.0f;
  for (size_t i = 0; i < TriangleCount(m); ++i) {
    ModelTriangle& t = m.tris[i];
    // A triangle skipped here keeps the normal and centre it had.
    if (!pick(t) || !CornersInRange(t, nv)) continue;
    const ModelVertex& a = verts[t.v[0]];
    const ModelVertex& b = verts[t.v[1]];
    const ModelVertex& c = verts[t.v[2]];
    t.normal = FaceNormal(a, b, c);
    t.centre.Set((a.x + b.x + c.x) * third, (a.y + b.y + c.y) * third, (a.z + b.z + c.z) * third);
  }
}

// Brings one model's derived data up to date: the bones posed for the frame, and the normals and
// centres taken from the display array. The frame number affects only the bones.
void RecomputeOne(TCompleteModel& m, int32_t currentFrame) {
  m.bones.ResetPose();
  m.bones.PoseFrame(currentFrame);
  ComputeFaces(m, m.display, [](const ModelTriangle&) { return true; });
}

// Null for a frame outside the model; ComputeFaces takes null as nothing to do.
const ModelVertex* FrameVertices(const TCompleteModel& m, int32_t frame) {
  if (frame < 0 || frame >= m.header.num_frames || frame >= kMaxFrames) return nullptr;
  return m.frames[frame];
}

// Vertex to triangle adjacency (each triangle listed once per corner).
struct Adjacency {
  std::vector<int32_t> start;  // vertex v's triangles are tris[start[v] .. start[v + 1])
  std::vector<int32_t> tris;
};

Adjacency BuildAdjacency(const TCompleteModel& m) {
  const size_t nv = m.header.num_xyz > 0 ? size_t(m.header.num_xyz) : 0;
  Adjacency adj;
  adj.start.assign(nv + 1, 0);
  for (size_t t = 0; t < TriangleCount(m); ++t) {
    if (!CornersInRange(m.tris[t], nv)) continue;
    // Counts go one slot ahead, so that the running sum below turns them into start positions. One
    // triangle 0, 1, 2 on three vertices gives 0, 1, 1, 1 and then 0, 1, 2, 3.
    for (int c = 0; c < 3; ++c) ++adj.start[size_t(m.tris[t].v[c]) + 1];
  }
  for (size_t v = 0; v < nv; ++v) adj.start[v + 1] += adj.start[v];
  adj.tris.resize(size_t(adj.start[nv]));
  // Write cursors, one for each vertex. They are a copy because start must still hold the
  // beginnings when the lists are read.
  std::vector<int32_t> fill(adj.start.begin(), adj.start.end() - 1);
  for (size_t t = 0; t < TriangleCount(m); ++t) {
    if (!CornersInRange(m.tris[t], nv)) continue;
    for (int c = 0; c < 3; ++c) adj.tris[size_t(fill[size_t(m.tris[t].v[c])]++)] = int32_t(t);
  }
  return adj;
}

// The edges of the selected region's border: which (triangle, edge) keep their
// mark after every pair of selected triangles i < j has compared each edge of i
// with each edge of j by SameEdge(edge of i, edge of j). Degenerate edges {a, a}
// are where SameEdge is not symmetric: one of an earlier triangle matches every
// edge of a later one that touches a, one of a later triangle only {a, a}.
std::vector<uint8_t> BorderEdges(const TCompleteModel& m, const std::vector<int32_t>& selected) {
  // The tables below are indexed by corner, so the caller must pass only triangles whose corners
  // are in range. Sorting the edges replaces the comparison of every pair of triangles.
  const size_t nv = size_t(m.header.num_xyz);
  constexpr int32_t kNone = -1;
  std::vector<int32_t> firstDegenerate(nv, INT32_MAX);  // first selected triangle with an edge {a, a}
  std::vector<int32_t> lastTouching(nv, kNone);         // last selected triangle with a corner a
  std::vector<uint64_t> keys;                           // unordered edge << 32 | triangle order
  keys.reserve(selected.size() * 3);
  for (size_t s = 0; s < selected.size(); ++s) {
    const ModelTriangle& t = m.tris[selected[s]];
    for (int e = 0; e < 3; ++e) {
      const uint32_t a = uint32_t(t.v[e]), b = uint32_t(t.v[(e + 1) % 3]);
      // s only grows, so the last write leaves the highest order.
      lastTouching[a] = int32_t(s);
      if (a == b) {
        firstDegenerate[a] = std::min(firstDegenerate[a], int32_t(s));
      } else {
        // Each corner fits in 16 bits, and the smaller goes first so that direction does not
        // matter. Edge 5-3 of the third selected triangle gives 3 << 16 | 5 = 196613, stored above
        // the order 2.
        const uint64_t key = (uint64_t(std::min(a, b)) << 16 | std::max(a, b));
        keys.push_back(key << 32 | s);
      }
    }
  }
  std::sort(keys.begin(), keys.end());
  // For each non-degenerate edge: does another triangle share it?
  auto sharedElsewhere = [&](uint32_t a, uint32_t b, size_t s) {
    const uint64_t key = (uint64_t(std::min(a, b)) << 16 | std::max(a, b)) << 32;
    // The key has a zero order in its low half, so the search lands on the first entry of this
    // edge, whichever triangle owns it.
    auto lo = std::lower_bound(keys.begin(), keys.end(), key);
    for (auto it = lo; it != keys.end() && (*it >> 32) == (key >> 32); ++it) {
      // The same edge met twice within one triangle is not shared.
      if ((*it & 0xffffffffu) != s) return true;
    }
    return false;
  };
  std::vector<uint8_t> border(selected.size() * 3, 0);
  for (size_t s = 0; s < selected.size(); ++s) {
    const ModelTriangle& t = m.tris[selected[s]];
    const int32_t order = int32_t(s);
    for (int e = 0; e < 3; ++e) {
      const uint32_t a = uint32_t(t.v[e]), b = uint32_t(t.v[(e + 1) % 3]);
      bool matched;
      if (a == b) {
        // As the earlier of a pair, this edge is matched by any later triangle touching a; as the
        // later one, only by an earlier degenerate edge at the same vertex.
        matched = lastTouching[a] > order || firstDegenerate[a] < order;
      } else {
        // An earlier degenerate edge at either end matches this one; a later one does not, so the
        // order is compared here as well.
        matched = firstDegenerate[a] < order || firstDegenerate[b] < order || sharedElsewhere(a, b, s);
      }
      border[s * 3 + size_t(e)] = matched ? 0 : 1;
    }
  }
  return border;
}

// -(sum of the normals of the given triangles from `verts`) / k, normalised, times distance.
Vector3 ExtrudeOffset(const TCompleteModel& m, const ModelVertex* verts, const std::vector<int32_t>& selected,
                      float distance) {
  // Gives one offset for the whole region, so the moved faces keep their shape. Two faces with
  // normal (0,0,1) and distance 4 give (0,0,-4): the minus sign moves them against the winding
  // normal. The list must not be empty, because its size is the divisor.
  Vector3 sum(0, 0, 0);
  for (int32_t i : selected) {
    const ModelTriangle& t = m.tris[i];
    sum.AddInPlace(FaceNormal(verts[t.v[0]], verts[t.v[1]], verts[t.v[2]]));
  }
  const float k = float(selected.size());
  Vector3 n(-sum.x / k, -sum.y / k, -sum.z / k);
  n.Normalize();
  return Vector3(distance * n.x, distance * n.y, distance * n.z);
}

bool ExtrudeInto(TCompleteModel& model, float distance, const EditorState& state);

}  // namespace

// Returns the mean position of the visible selected geometry, summed in double precision. Bone
// mode and an empty selection give the origin, which a caller cannot tell from a real centre
// there.
Vector3 GetSelectionCentre(const TCompleteModel& model, TSelectionMode mode) {
  const size_t nv = VertexCount(model);
  double sx = 0, sy = 0, sz = 0;
  size_t counted = 0;
  auto add = [&](const ModelVertex& v) {
    sx += v.x;
    sy += v.y;
    sz += v.z;
    ++counted;
  };
  if (mode == smVertices) {
    for (size_t i = 0; i < nv; ++i) {
      if (model.display[i].visible && model.display[i].selected) add(model.display[i]);
    }
  } else if (mode == smFaces) {
    // Marking first counts a shared vertex once: two faces with a common edge average four
    // vertices, not six corners.
    std::vector<uint8_t> marked(nv, 0);
    for (size_t t = 0; t < TriangleCount(model); ++t) {
      const ModelTriangle& tri = model.tris[t];
      if (!tri.visible || !tri.selected || !CornersInRange(tri, nv)) continue;
      for (int c = 0; c < 3; ++c) marked[size_t(tri.v[c])] = 1;
    }
    for (size_t i = 0; i < nv; ++i) {
      if (marked[i] && model.display[i].visible) add(model.display[i]);
    }
  }
  if (counted == 0) return Vector3(0, 0, 0);
  return Vector3(float(sx / double(counted)), float(sy / double(counted)), float(sz / double(counted)));
}

namespace {

// One step of a move, rotate or scale drag of the masked vertices of one
// array (the selection's part of ApplyViewDrag, without the hidden-deselect
// before it and the normals after it). 1 when it applied a step.
// A mouse step in window pixels: dx to the right, dy upward, and the move it
// makes on the view's screen axes (each only while its axis button is down).
struct ScreenStep {
  // Window y grows downward, so dy is the last position minus the new one: from 120 to 100 is +20,
  // an upward move. At zoom 2 that is 10 model units on the screen's second axis.
  ScreenStep(const EditorState& state, int lastX, int x, int lastY, int y)
      : dx(double(x) - lastX),
        dy(double(lastY) - y),
        height(state.ViewHeight),
        // Rotate and scale steps are measured against the view's height:
        // without a height they would be infinite, so such a step does nothing.
        measurable(height > 0),
        screen(state.XBut ? float(dx / state.ViewZoom) : 0.0f, state.YBut ? float(dy / state.ViewZoom) : 0.0f, 0.0f) {}
  // Members are initialised in the order declared here, so dx, dy and height must stay ahead of
  // measurable and screen, which are computed from them.
  double dx, dy, height;
  bool measurable;
  Vector3 screen;
};

int DragVertices(const TCompleteModel& model, ModelVertex* vertices, const uint8_t* mask, EditorState& state,
                 int lastX, int x, int lastY, int y) {
  const size_t nv = VertexCount(model);
  const ScreenStep step(state, lastX, x, lastY, y);
  const double dy = step.dy, height = step.height;
  const bool measurable = step.measurable;
  const Vector3& screen = step.screen;
  const Vector3& c = state.DownPoint;
  // Without an array or a mask no vertex moves, but the step still counts in DragTotal and returns
  // 1. ApplyViewDragToFrames passes null for a missing frame and relies on this.
  const bool haveVerts = vertices && mask;
  if (state.ToolState == tsMove) {
    Vector3 d;
    state.DragMatrix.Transform(screen, d);
    for (size_t i = 0; haveVerts && i < nv; ++i) {
      if (!mask[i]) continue;
      vertices[i].x += d.x;
      vertices[i].y += d.y;
      vertices[i].z += d.z;
    }
    state.DragTotal.AddInPlace(d);
  } else if (state.ToolState == tsRotate) {
    if (!measurable) return 0;
    // The angle is in radians: 100 pixels up in a view 400 high gives 0.5.
    const float angle = float(2.0 * dy / height);
    const double co = std::cos(double(angle)), si = std::sin(double(angle));
    // The plane of the view: the first and second coordinate of each turn.
    float ModelVertex::*first = nullptr;
    float ModelVertex::*second = nullptr;
    float cf = 0, cs = 0;
    // Each flat view turns its own two coordinates about DownPoint and has its own slot in
    // DragTotal. In another view first stays null, so no vertex turns.
    switch (state.ActiveView) {
      case vwXY: first = &ModelVertex::x, second = &ModelVertex::y, cf = c.x, cs = c.y, state.DragTotal.x += angle; break;
      case vwXZ: first = &ModelVertex::x, second = &ModelVertex::z, cf = c.x, cs = c.z, state.DragTotal.y += angle; break;
      case vwZY: first = &ModelVertex::z, second = &ModelVertex::y, cf = c.z, cs = c.y, state.DragTotal.z += angle; break;
      default: break;
    }
    for (size_t i = 0; first && haveVerts && i < nv; ++i) {
      if (!mask[i] || !model.display[i].visible) continue;
      // Both offsets are taken before either coordinate is written, since each result needs both
      // old values. Visibility comes from the display array even when another frame's vertices are
      // turned.
      const double u = double(vertices[i].*first) - cf, v = double(vertices[i].*second) - cs;
      vertices[i].*first = float(cf + u * co + v * si);
      vertices[i].*second = float(cs + v * co - u * si);
    }
  } else if (state.ToolState == tsScale) {
    if (!measurable) return 0;
    // In a view 400 high, 80 pixels up gives a factor of 2, and 240 down gives -2, which the next
    // line turns into 0.5. A negative factor would mirror the shape.
    float f = float(5.0 * dy / height + 1.0);
    if (f < 0) f = -1.0f / f;
    // The X button drives y and the Y button drives x. The vertex loop below pairs them in the
    // same way, and the totals match the geometry only while both agree.
    if (state.XBut) state.DragTotal.y *= f;
    if (state.YBut) state.DragTotal.x *= f;
    if (state.ZBut) state.DragTotal.z *= f;
    for (size_t i = 0; haveVerts && i < nv; ++i) {
      if (!mask[i] || !model.display[i].visible) continue;
      ModelVertex& v = vertices[i];
      if (state.XBut) v.y = float(c.y + (double(v.y) - c.y) * f);
      if (state.YBut) v.x = float(c.x + (double(v.x) - c.x) * f);
      if (state.ZBut) v.z = float(c.z + (double(v.z) - c.z) * f);
    }
  } else {
    return 0;
  }
  return 1;
}

}  // namespace

int ApplyViewDrag(TCompleteModel& model, ModelVertex* vertices, const uint8_t* mask, EditorState& state,
                  int lastX, int x, int lastY, int y) {
  // Runs before the mode is looked at, so hidden items lose their selection even when the step
  // itself does nothing.
  DeselectHidden(model);
  const ScreenStep step(state, lastX, x, lastY, y);
  const double dy = step.dy, height = step.height;
  const bool measurable = step.measurable;
  const Vector3& screen = step.screen;

  if (state.SelectionMode == smVertices || state.SelectionMode == smFaces) {
    if (!DragVertices(model, vertices, mask, state, lastX, x, lastY, y)) return 0;
    // The normals come from the display array, whichever array the drag changed.
    RecomputeFaceNormals(model, state.CurrentFrame, state.ReferenceShown);
    return 1;
  }

  if (state.SelectionMode == smBones) {
    if (state.ToolState == tsMove) {
      state.DragMatrix.Transform(screen, state.BoneDelta);
      // The callbacks capture this copy; the state keeps the step as well.
      const Vector3 delta = state.BoneDelta;
      model.bones.ForEachSelected([&](TBone* b) { MoveBoneRest(b, delta); });
    } else if (state.ToolState == tsRotate) {
      if (!measurable) return 0;
      const float angle = float(2.0 * dy / height);
      // The slot picks the angle that RotateBoneFrame changes: x goes to angle_xy, y to angle_xz
      // and z to angle_yz.
      switch (state.ActiveView) {
        case vwXY: state.BoneDelta.Set(angle, 0, 0); break;
        case vwXZ: state.BoneDelta.Set(0, angle, 0); break;
        case vwZY: state.BoneDelta.Set(0, 0, angle); break;
        default: state.BoneDelta.Set(0, 0, 0); break;
      }
      const Vector3 delta = state.BoneDelta;
      const int32_t frame = state.CurrentFrame;
      model.bones.ForEachSelected([&](TBone* b) { RotateBoneFrame(b, frame, delta); });
    } else if (state.ToolState == tsScale) {
      return 1;
    } else {
      return 0;
    }
    // The tools above changed only rest positions or frame angles; posing again carries the change
    // into the positions.
    model.bones.ResetPose();
    model.bones.PoseFrame(state.CurrentFrame);
    RecomputeFaceNormals(model, state.CurrentFrame, state.ReferenceShown);
    return 1;
  }
  return 0;
}

int ApplyViewDragToFrames(TCompleteModel& model, const uint8_t* mask, EditorState& state, bool effectRange,
                          int32_t first, int32_t last, int lastX, int x, int lastY, int y) {
  // An empty range returns before anything changes, the hidden selection included.
  if (effectRange && last < first) return 0;
  // The bones move once per call, so they keep the calls one by one.
  const bool vertexMode = state.SelectionMode == smVertices || state.SelectionMode == smFaces;
  // A frame outside the model gives null, which the vertex drag takes as a step without vertices.
  auto frame = [&model](int32_t f) -> ModelVertex* {
    return f >= 0 && f < model.header.num_frames && f < kMaxFrames ? model.frames[f] : nullptr;
  };
  int changed = 0;
  auto apply = [&](ModelVertex* vertices) {
    changed |= vertexMode ? DragVertices(model, vertices, mask, state, lastX, x, lastY, y)
                          : ApplyViewDrag(model, vertices, mask, state, lastX, x, lastY, y);
  };
  // Vertex steps call DragVertices directly, so the deselection here and the normals at the end
  // run once instead of once for each frame.
  if (vertexMode) DeselectHidden(model);
  if (!effectRange) {
    apply(model.display);
  } else {
    // One step counts towards the totals: the working copy's when the current
    // frame lies in the range, else the first frame's.
    if (first <= state.CurrentFrame && state.CurrentFrame <= last)
      apply(model.display);
    else
      apply(frame(first++));
    // The loop's steps add to DragTotal too, so the value after the first step is put back;
    // otherwise the total would grow with the number of frames.
    const Vector3 total = state.DragTotal;
    for (int32_t f = first; f <= last; ++f) apply(frame(f));
    state.DragTotal = total;
  }
  // In bone mode ApplyViewDrag has already done this on each call that needed it.
  if (vertexMode && changed) RecomputeFaceNormals(model, state.CurrentFrame, state.ReferenceShown);
  return changed;
}

void RecomputeFaceNormals(TCompleteModel& model, int32_t currentFrame, TCompleteModel* reference) {
  RecomputeOne(model, currentFrame);
  // The reference may be the model itself, which is then not computed twice.
  if (reference && reference != &model) RecomputeOne(*reference, currentFrame);
}

// Fills the same triangle fields as the display versions, but from a stored frame, so whichever
// ran last decides what the triangles hold. The bones are not posed, and a missing frame leaves
// the fields as they are.
void RecomputeFrameFaceNormals(TCompleteModel& model, int32_t frame, TCompleteModel* reference) {
  auto all = [](const ModelTriangle&) { return true; };
  ComputeFaces(model, FrameVertices(model, frame), all);
  if (reference && reference != &model) ComputeFaces(*reference, FrameVertices(*reference, frame), all);
}

void RecomputeDisplayFaceNormals(TCompleteModel& model) {
  ComputeFaces(model, model.display, [](const ModelTriangle&) { return true; });
}

void RecomputeSelectedFaceNormals(TCompleteModel& model) {
  ComputeFaces(model, model.display, [](const ModelTriangle& t) { return t.selected != 0; });
}

// Direction does not matter, but a degenerate edge makes argument order count: SameEdge(2, 2, 2,
// 5) is true, while SameEdge(2, 5, 2, 2) is false because 5 finds no partner.
bool SameEdge(int a, int b, int c, int d) { return (a == c || a == d) && (b == c || b == d); }

void DeselectHidden(TCompleteModel& model) {
  for (size_t i = 0; i < TriangleCount(model); ++i) {
    if (!model.tris[i].visible) model.tris[i].selected = 0;
  }
  for (size_t i = 0; i < VertexCount(model); ++i) {
    // Vertex visibility and selection are held in the display array, not in the stored frames.
    if (!model.display[i].visible) model.display[i].selected = 0;
  }
}

bool ExtrudeSelectedFaces(TCompleteModel& model, float distance, const EditorState& state) {
  DeselectHidden(model);
  if (state.SelectionMode != smFaces) {
    brv::Message("Must be on Triangle mode", "Error");
    return false;
  }
  // Everything is built before the model changes, so a lack of memory leaves
  // it as it was.
  try {
    return ExtrudeInto(model, distance, state);
  } catch (const std::bad_alloc&) {
    brv::Message("Not enough memory to extrude the selected faces.", "Error");
    return false;
  }
}

namespace {

bool ExtrudeInto(TCompleteModel& model, float distance, const EditorState& state) {
  // Frames past kMaxFrames have no slot in the model, so the count is capped before it is used as
  // an index.
  const int32_t frameCount = std::clamp<int32_t>(model.header.num_frames, 0, kMaxFrames);
  const size_t nv = VertexCount(model);
  const size_t nt = TriangleCount(model);
  std::vector<int32_t> selected;  // visible selected triangles, in index order
  for (size_t i = 0; i < nt; ++i) {
    if (model.tris[i].selected && model.tris[i].visible && CornersInRange(model.tris[i], nv)) {
      selected.push_back(int32_t(i));
    }
  }
  if (selected.empty()) {
    brv::Message("No Faces are Selected.", "Error");
    return false;
  }
  // The extrude stores the working copy into the current frame and grows every
  // frame: without them there is nothing to extrude into.
  if (frameCount == 0) {
    brv::Message("The model has no frames to extrude in.", "Error");
    return false;
  }
  if (state.CurrentFrame < 0 || state.CurrentFrame >= frameCount || !model.frames[state.CurrentFrame]) {
    brv::Message("Frame " + std::to_string(state.CurrentFrame + 1) + " does not exist.", "Error");
    return false;
  }

  const std::vector<uint8_t> border = BorderEdges(model, selected);
  size_t borderCount = 0;
  for (uint8_t b : border) borderCount += b;
  std::vector<int32_t> newIndex(nv, -1);
  for (int32_t i : selected) {
    // Zero only marks a vertex as used; its number comes in the next loop. Vertices outside the
    // selection stay at -1.
    for (int c = 0; c < 3; ++c) newIndex[size_t(model.tris[i].v[c])] = 0;
  }
  size_t added = 0;
  for (size_t v = 0; v < nv; ++v) {
    // Copies are numbered after the existing vertices in index order: with 8 vertices and corners
    // 2 and 5 selected, they become 8 and 9. nv is above zero here, so a number given is not
    // mistaken for the mark.
    if (newIndex[v] == 0) newIndex[v] = int32_t(nv + added++);
  }
  const size_t newVertexCount = nv + added;
  if (newVertexCount > size_t(kMaxIndexedVerts)) {
    brv::ReportIndexLimit("Extruding these faces", newVertexCount, "vertices");
    return false;
  }
  // Each border edge gets a wall of two triangles, and edges inside the region get none. A single
  // selected triangle adds three vertices and six triangles.
  const size_t newTriangleCount = nt + 2 * borderCount;

  std::unique_ptr<ModelTriangle[]> tris(new ModelTriangle[newTriangleCount]);
  std::unique_ptr<ModelVertex[]> display(ModelVertex::NewArray(newVertexCount));
  std::vector<std::unique_ptr<ModelVertex[]>> frames(static_cast<size_t>(frameCount));
  for (int32_t f = 0; f < frameCount; ++f) {
    if (model.frames[f]) frames[size_t(f)].reset(ModelVertex::NewArray(newVertexCount));
  }

  // Placed after the allocations, so a lack of memory leaves the stored frame alone, and before
  // the loop below, which reads that frame.
  model.StoreDisplayToCurrentFrame(state.CurrentFrame);
  auto extend = [&](const ModelVertex* from, ModelVertex* to, const Vector3& offset) {
    // Old vertices keep their numbers, so unselected triangles need no change.
    std::copy(from, from + nv, to);
    for (size_t v = 0; v < nv; ++v) {
      if (newIndex[v] < int32_t(nv)) continue;
      ModelVertex& n = to[size_t(newIndex[v])];
      n.x = from[v].x + offset.x;
      n.y = from[v].y + offset.y;
      n.z = from[v].z + offset.z;
    }
  };
  extend(model.display, display.get(), ExtrudeOffset(model, model.display, selected, distance));
  for (int32_t f = 0; f < frameCount; ++f) {
    if (frames[size_t(f)]) {
      // The offset is worked out from each frame's own shape, so the extrusion follows the pose
      // instead of repeating the display's direction.
      extend(model.frames[f], frames[size_t(f)].get(), ExtrudeOffset(model, model.frames[f], selected, distance));
    }
  }

  std::copy(model.tris, model.tris + nt, tris.get());
  for (int32_t i : selected) {
    // The selected faces themselves move onto the copies and become the cap. The old corners are
    // read from model.tris, which must stay unchanged until the walls are built from it.
    for (int c = 0; c < 3; ++c) tris[size_t(i)].v[c] = int16_t(newIndex[size_t(model.tris[i].v[c])]);
  }
  size_t next = nt;
  for (size_t s = 0; s < selected.size(); ++s) {
    const ModelTriangle& old = model.tris[selected[s]];
    for (int e = 0; e < 3; ++e) {
      if (!border[s * 3 + size_t(e)]) continue;
      const int16_t a = old.v[e], b = old.v[(e + 1) % 3];
      const int16_t a2 = int16_t(newIndex[size_t(a)]), b2 = int16_t(newIndex[size_t(b)]);
      int16_t first[3], second[3];
      // All three cases make the triangles a, b, b2 and b2, a2, a, and differ only in the corner
      // each starts from. With corners 0, 1, 2 copied to 8, 9, 10, the first edge gives 0, 1, 9
      // and 9, 8, 0. The wall runs b2 to a2 where the cap runs a2 to b2, which keeps the winding
      // consistent across the shared edge.
      switch (e) {
        case 0: first[0] = a, first[1] = b, first[2] = b2, second[0] = b2, second[1] = a2, second[2] = a; break;
        case 1: first[0] = b2, first[1] = a, first[2] = b, second[0] = a, second[1] = b2, second[2] = a2; break;
        default: first[0] = b, first[1] = b2, first[2] = a, second[0] = a2, second[1] = a, second[2] = b2; break;
      }
      for (const int16_t* corners : {first, second}) {
        ModelTriangle& t = tris[next++];
        t = ModelTriangle();
        std::copy(corners, corners + 3, t.v);
      }
    }
  }

  // Nothing can fail from here on.
  delete[] model.tris;
  // The model takes over ownership, so the old array has to be freed before its pointer is
  // replaced.
  model.tris = tris.release();
  delete[] model.display;
  model.display = display.release();
  for (int32_t f = 0; f < frameCount; ++f) {
    // A frame that had no vertices stays without them.
    if (!frames[size_t(f)]) continue;
    delete[] model.frames[f];
    model.frames[f] = frames[size_t(f)].release();
  }
  // The counts change only once the larger arrays are in place, and before the recompute, which
  // loops up to them.
  model.header.num_xyz = int32_t(newVertexCount);
  model.header.num_tris = int32_t(newTriangleCount);
  RecomputeFaceNormals(model, state.CurrentFrame, state.ReferenceShown);
  return true;
}

}  // namespace

Matrix3 GetAxisMatrix(TAxisMode axisMode, TView activeView) {
  if (axisMode == amView) {
    switch (activeView) {
      case vwXY: return Matrix3(0, -1, 0, 1, 0, 0, 0, 0, 1);
      case vwXZ: return Matrix3(-1, 0, 0, 0, 0, 1, 0, 1, 0);
      case vwZY: return Matrix3(0, 0, -1, 1, 0, 0, 0, 1, 0);
      default: break;  // the 3D view maps nothing: the identity
    }
  }
  // Axis modes other than amView get the identity in any view.
  return Matrix3(1, 0, 0, 0, 1, 0, 0, 0, 1);
}

// Looks at the selection flags alone. Hidden items count too unless DeselectHidden has run first.
bool AnythingSelected(const TCompleteModel& model, TSelectionMode mode) {
  switch (mode) {
    case smVertices:
      for (size_t i = 0; i < VertexCount(model); ++i) {
        if (model.display[i].selected) return true;
      }
      return false;
    case smFaces:
      for (size_t i = 0; i < TriangleCount(model); ++i) {
        if (model.tris[i].selected) return true;
      }
      return false;
    case smBones:
      return model.bones.AnySelected();
  }
  return false;
}

// Grows a selection to everything joined to it through shared vertices. In mode 0 flags holds one
// entry for each vertex and is filled in place; in mode 1 it holds one for each triangle, and the
// fill runs on a vertex list made from them. Two triangles that meet at a single vertex count as
// connected.
bool TCompleteModel::SelectConnected(uint8_t* flags, int mode) {
  if (!flags || (mode != 0 && mode != 1)) return false;
  const size_t nv = VertexCount(*this);
  const size_t nt = TriangleCount(*this);
  std::vector<uint8_t> triangleMarks;
  uint8_t* marks = flags;
  if (mode == 1) {
    triangleMarks.assign(nv, 0);
    for (size_t t = 0; t < nt; ++t) {
      if (!flags[t] || !CornersInRange(tris[t], nv)) continue;
      for (int c = 0; c < 3; ++c) triangleMarks[size_t(tris[t].v[c])] = 1;
    }
    marks = triangleMarks.data();
  }
  // A flood fill from every marked vertex over the triangles: the fixed point
  // that repeated passes reach, in one visit per corner.
  const Adjacency adj = BuildAdjacency(*this);
  std::vector<int32_t> work;
  work.reserve(nv);  // each vertex enters once: the fill allocates nothing once it runs
  for (size_t v = 0; v < nv; ++v) {
    if (marks[v]) work.push_back(int32_t(v));
  }
  while (!work.empty()) {
    const size_t v = size_t(work.back());
    work.pop_back();
    for (int32_t k = adj.start[v]; k < adj.start[v + 1]; ++k) {
      const ModelTriangle& t = tris[adj.tris[size_t(k)]];
      for (int c = 0; c < 3; ++c) {
        const size_t u = size_t(t.v[c]);
        if (!marks[u]) {
          // Marked before it is pushed, so a vertex reached from several triangles enters the list
          // once, which also ends the loop.
          marks[u] = 1;
          work.push_back(int32_t(u));
        }
      }
    }
  }
  if (mode == 1) {
    for (size_t t = 0; t < nt; ++t) {
      const ModelTriangle& tri = tris[t];
      // Triangles are only added here; flags already set stay set.
      if (CornersInRange(tri, nv) && marks[tri.v[0]] && marks[tri.v[1]] && marks[tri.v[2]]) flags[t] = 1;
    }
  }
  // The fill always completes, so its last round changes nothing.
  return false;
}

float TCompleteModel::FaceFacing(int tri, float ca, float sa, float cb, float sb, const Vector3& viewCentre,
                                 float cameraDistance) const {
  if (tri < 0 || size_t(tri) >= TriangleCount(*this)) return 0.0f;
  // Reads the stored normal and centre, so they must have been recomputed since the geometry last
  // changed. An index outside the list has already given 0.
  const brv::FacingCamera camera{ca, sa, cb, sb, viewCentre, cameraDistance};
  return brv::FacingValue(tris[tri].normal, tris[tri].centre, camera);
}
