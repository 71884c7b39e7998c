/*
 * Gives the selected faces that point in a chosen direction their own skin vertices, laid out as a
 * flat projection of the model. Normals are recomputed first, since they decide which faces take
 * part. Model vertices of those faces are then numbered, projected onto two axes and fitted into
 * the target rectangle. Faces are relinked only after that, and unused skin vertices are removed
 * last.
 */
#include "skins/SkinProjection.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "model/Editing.h"

namespace brv {
namespace {

struct Axes {
  Vector3 d, u, v;
};

// D is the direction the faces must face; U and V give a vertex its s and t.
Axes DirectionAxes(uint8_t direction, bool mirror) {
  switch (direction) {
    case kProjectBack: return {{1, 0, 0}, {0, mirror ? 1.0f : -1.0f, 0}, {0, 0, -1}};
    case kProjectLeft: return {{0, 1, 0}, {mirror ? 1.0f : -1.0f, 0, 0}, {0, 0, -1}};
    case kProjectRight: return {{0, -1, 0}, {1, 0, 0}, {0, 0, -1}};
    case kProjectTop: return {{0, 0, -1}, {0, 1, 0}, {1, 0, 0}};
    case kProjectBottom: return {{0, 0, 1}, {0, mirror ? -1.0f : 1.0f, 0}, {-1, 0, 0}};
    // Front, and any value outside the enum, lands here.
    default: return {{-1, 0, 0}, {0, 1, 0}, {0, 0, -1}};
  }
}

double Dot(const Vector3& a, const Vector3& b) {
  return double(a.x) * b.x + double(a.y) * b.y + double(a.z) * b.z;
}

// Fits the values into lo ... hi; when they all share one value they go to lo.
void Fit(std::vector<float*>& values, float lo, float hi) {
  float mn = 100000.0f, mx = -100000.0f;
  for (const float* p : values) {
    if (!(*p >= mn)) mn = *p;
    if (*p > mx) mx = *p;
  }
  const double span = double(mx) - double(mn);
  for (float* p : values) *p = span == 0 ? lo : float(lo + (double(*p) - mn) * (double(hi) - lo) / span);
}

}  // namespace

int ProjectSkinVertices(TCompleteModel& model, uint8_t direction, double tolerance, float x1, float y1, float x2,
                        float y2, uint8_t mirror, const SkinProjectionState& state) {
  RecomputeFaceNormals(model, state.currentFrame, state.reference);
  const Axes axes = DirectionAxes(direction, mirror != 0);
  // The cosine falls as the angle grows, so a smaller angle means a larger dot product: 60 degrees
  // gives a threshold of 0.5.
  const double threshold = std::cos(tolerance * std::numbers::pi / 180.0);
  const int32_t nt = model.tris ? std::max(model.header.num_tris, 0) : 0;
  const int32_t nv = model.display ? std::max(model.header.num_xyz, 0) : 0;
  const int32_t nst = model.skin_verts ? std::max(model.header.num_st, 0) : 0;

  // The faces that take part (a face naming a vertex the model lacks cannot)
  // and their vertices, numbered as the new skin vertices in vertex order.
  std::vector<uint8_t> takesPart(size_t(nt), 0);
  // -1 marks a vertex no participating face uses, 0 one that still awaits its number. With nst =
  // 10 and vertices 2, 5 and 7 marked, they get 10, 11 and 12. Faces sharing a model vertex thus
  // share its skin vertex.
  std::vector<int32_t> newIndex(size_t(nv), -1);
  for (int32_t t = 0; t < nt; ++t) {
    const ModelTriangle& tri = model.tris[t];
    if (!tri.selected || !(Dot(axes.d, tri.normal) >= threshold)) continue;
    bool whole = true;
    for (int c = 0; c < 3; ++c) whole = whole && tri.v[c] >= 0 && tri.v[c] < nv;
    if (!whole) continue;
    takesPart[size_t(t)] = 1;
    for (int c = 0; c < 3; ++c) newIndex[size_t(tri.v[c])] = 0;
  }
  int32_t k = 0;
  for (int32_t& i : newIndex)
    if (i == 0) i = nst + k++;
  // Must precede every change to the skin data, and keeps the indices within what the int16_t cast
  // below can hold.
  if (int64_t{nst} + k > kMaxIndexedVerts) return 0;

  if (state.skinSelectionMode == 0) {
    for (int32_t i = 0; i < nst; ++i) model.skin_verts[i].selected = 0;
  } else {
    for (int32_t t = 0; t < nt; ++t) model.tris[t].skin_selected = model.tris[t].selected;
  }

  auto* verts = new SkinVertex[size_t(nst + k)];
  std::copy(model.skin_verts, model.skin_verts + nst, verts);
  // These point into verts, which already has its final size, so Fit rewrites the new coordinates
  // in place.
  std::vector<float*> s, t;
  for (int32_t i = 0; i < nv; ++i) {
    if (newIndex[size_t(i)] < 0) continue;
    const ModelVertex& p = model.display[i];
    SkinVertex& sv = verts[newIndex[size_t(i)]];
    const Vector3 pos(p.x, p.y, p.z);
    sv.s = float(Dot(pos, axes.u));
    sv.t = float(Dot(pos, axes.v));
    sv.selected = 1;
    s.push_back(&sv.s);
    t.push_back(&sv.t);
  }
  Fit(s, x1, x2);
  Fit(t, y1, y2);
  for (int32_t tri = 0; tri < nt; ++tri) {
    if (!takesPart[size_t(tri)]) continue;
    for (int c = 0; c < 3; ++c) model.tris[tri].st[c] = int16_t(newIndex[size_t(model.tris[tri].v[c])]);
  }
  delete[] model.skin_verts;
  model.skin_verts = verts;
  model.header.num_st = nst + k;
  if (state.skinSelectionMode != 0)
    for (int32_t tri = 0; tri < nt; ++tri) model.tris[tri].skin_selected = takesPart[size_t(tri)];
  model.RemoveUnusedSkinVerts();
  return 1;
}

}  // namespace brv
