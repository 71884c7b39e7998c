// The GL command list of an MD2 file: the triangles regrouped into strips and
// fans by a greedy search, each corner carrying its skin coordinates divided by
// the skin size.
#include <algorithm>
#include <cstring>

#include "model/Model.h"

namespace {

// Two corners match when they name the same vertex and the same skin vertex.
struct Corner {
  int32_t v;
  int32_t st;
  bool operator==(const Corner& o) const { return v == o.v && st == o.st; }
};

Corner CornerOf(const ModelTriangle& t, int k) {
  k %= 3;
  return Corner{t.v[k], t.st[k]};
}

int32_t FloatBits(float f) {
  int32_t bits;
  std::memcpy(&bits, &f, 4);
  return bits;
}

constexpr int kMaxRunTriangles = kMaxStripLength - 2;

// Measures the run that starts with triangle `start` and its corner `c` into the
// model's workspace: a fan keeps corner c as its centre, a strip alternates the
// end of its open edge. A run stops at kMaxRunTriangles.
int MeasureRun(TCompleteModel& m, int start, int c, bool fan) {
  const ModelTriangle* tris = m.tris;
  int32_t* tri_used = m.tri_used.data();
  int32_t* strip_verts = m.strip_verts;
  int32_t* strip_skin_verts = m.strip_skin_verts;
  int32_t* strip_tris = m.strip_tris;
  int32_t& strip_count = m.strip_count;
  const int numTris = m.header.num_tris;
  const ModelTriangle& first = tris[start];
  tri_used[start] = 2;
  for (int i = 0; i < 3; ++i) {
    Corner k = CornerOf(first, c + i);
    strip_verts[i] = k.v;
    strip_skin_verts[i] = k.st;
  }
  strip_tris[0] = start;
  strip_count = 1;
  Corner a = fan ? CornerOf(first, c) : CornerOf(first, c + 2);
  Corner b = fan ? CornerOf(first, c + 2) : CornerOf(first, c + 1);

  bool extended = true;
  while (extended && strip_count < kMaxRunTriangles) {
    extended = false;
    for (int j = start + 1; j < numTris && !extended; ++j) {
      const ModelTriangle& t = tris[j];
      int k = 0;
      while (k < 3 && !(CornerOf(t, k) == a && CornerOf(t, k + 1) == b)) ++k;
      if (k == 3) continue;
      if (tri_used[j] != 0) break;  // the first triangle on the open edge decides
      Corner next = CornerOf(t, k + 2);
      strip_verts[strip_count + 2] = next.v;
      strip_skin_verts[strip_count + 2] = next.st;
      strip_tris[strip_count] = j;
      tri_used[j] = 2;
      if (fan)
        b = next;
      else if (strip_count & 1)
        b = next;
      else
        a = next;
      ++strip_count;
      extended = true;
    }
  }
  for (int j = start + 1; j < numTris; ++j)
    if (tri_used[j] == 2) tri_used[j] = 0;
  return strip_count;
}

}  // namespace

int TCompleteModel::StripLength(int startTri, int startCorner) {
  if (tri_used.size() < static_cast<size_t>(std::max(header.num_tris, 0))) tri_used.assign(header.num_tris, 0);
  return MeasureRun(*this, startTri, startCorner, false);
}

int TCompleteModel::FanLength(int startTri, int startCorner) {
  if (tri_used.size() < static_cast<size_t>(std::max(header.num_tris, 0))) tri_used.assign(header.num_tris, 0);
  return MeasureRun(*this, startTri, startCorner, true);
}

void TCompleteModel::BuildGLCommands() {
  const int numTris = header.num_tris > 0 ? header.num_tris : 0;
  // The workspace grows with the model, so no limit on triangles or words
  // can make the builder write past it.
  tri_used.assign(static_cast<size_t>(numTris), 0);
  glcmds.clear();
  glcmd_count = 0;
  int32_t bestVerts[kMaxRunTriangles + 2];
  int32_t bestSkinVerts[kMaxRunTriangles + 2];
  int32_t bestTris[kMaxRunTriangles];
  for (int i = 0; i < numTris; ++i) {
    if (tri_used[i] != 0) continue;
    int bestLength = 0;
    bool bestFan = true;
    for (int kind = 0; kind < 2; ++kind) {
      bool fan = kind == 0;
      for (int c = 0; c < 3; ++c) {
        int length = fan ? FanLength(i, c) : StripLength(i, c);
        if (length > bestLength) {
          bestLength = length;
          bestFan = fan;
          std::memcpy(bestVerts, strip_verts, sizeof(int32_t) * (length + 2));
          std::memcpy(bestSkinVerts, strip_skin_verts, sizeof(int32_t) * (length + 2));
          std::memcpy(bestTris, strip_tris, sizeof(int32_t) * length);
        }
      }
    }
    for (int k = 0; k < bestLength; ++k) tri_used[bestTris[k]] = 1;
    glcmds.push_back(bestFan ? -(bestLength + 2) : bestLength + 2);
    for (int k = 0; k < bestLength + 2; ++k) {
      const SkinVertex& sv = skin_verts[bestSkinVerts[k]];
      glcmds.push_back(FloatBits((sv.s + 0.5f) / static_cast<float>(header.skinwidth)));
      glcmds.push_back(FloatBits((sv.t + 0.5f) / static_cast<float>(header.skinheight)));
      glcmds.push_back(bestVerts[k]);
    }
  }
  glcmds.push_back(0);
  glcmd_count = static_cast<int32_t>(glcmds.size());
}
