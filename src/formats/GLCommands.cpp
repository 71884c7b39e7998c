// The GL command list of an MD2 file: the triangles regrouped into strips and
// fans by a greedy search, each corner carrying its skin coordinates divided by
// the skin size.
#include <algorithm>
#include <cstring>
#include <utility>
#include <vector>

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

// Every directed edge (corner k, corner k + 1) of every triangle, sorted, so
// that the first triangle after a run's start that continues an open edge is
// found without walking all triangles after it.
class EdgeIndex {
 public:
  EdgeIndex(const ModelTriangle* tris, int count) {
    entries_.reserve(static_cast<size_t>(count) * 3);
    for (int j = 0; j < count; ++j)
      for (int k = 0; k < 3; ++k) entries_.push_back({Key(CornerOf(tris[j], k), CornerOf(tris[j], k + 1)), j, k});
    std::sort(entries_.begin(), entries_.end(), [](const Entry& x, const Entry& y) {
      return x.key != y.key ? x.key < y.key : x.tri != y.tri ? x.tri < y.tri : x.corner < y.corner;
    });
  }

  // The first triangle after `after`, in triangle order, whose corner k matches
  // a and corner k + 1 matches b (the lowest such k); tri -1 when there is none.
  std::pair<int, int> First(Corner a, Corner b, int after) const {
    const uint64_t key = Key(a, b);
    auto it = std::lower_bound(entries_.begin(), entries_.end(), key, [after](const Entry& e, uint64_t k) {
      return e.key != k ? e.key < k : e.tri <= after;
    });
    if (it == entries_.end() || it->key != key) return {-1, 0};
    return {it->tri, it->corner};
  }

 private:
  struct Entry {
    uint64_t key;
    int32_t tri;
    int32_t corner;
  };
  static uint64_t Key(Corner a, Corner b) {
    return (uint64_t{static_cast<uint16_t>(a.v)} << 48) | (uint64_t{static_cast<uint16_t>(a.st)} << 32) |
           (uint64_t{static_cast<uint16_t>(b.v)} << 16) | uint64_t{static_cast<uint16_t>(b.st)};
  }
  std::vector<Entry> entries_;
};

// Measures the run that starts with triangle `start` and its corner `c` into the
// model's workspace: a fan keeps corner c as its centre, a strip alternates the
// end of its open edge. A run stops at kMaxRunTriangles.
int MeasureRun(TCompleteModel& m, const EdgeIndex& edges, int start, int c, bool fan) {
  const ModelTriangle* tris = m.tris;
  int32_t* tri_used = m.tri_used.data();
  int32_t* strip_verts = m.strip_verts;
  int32_t* strip_skin_verts = m.strip_skin_verts;
  int32_t* strip_tris = m.strip_tris;
  int32_t& strip_count = m.strip_count;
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

  while (strip_count < kMaxRunTriangles) {
    auto [j, k] = edges.First(a, b, start);
    // The first triangle after the start on the open edge decides.
    if (j < 0 || tri_used[j] != 0) break;
    Corner next = CornerOf(tris[j], k + 2);
    strip_verts[strip_count + 2] = next.v;
    strip_skin_verts[strip_count + 2] = next.st;
    strip_tris[strip_count] = j;
    tri_used[j] = 2;
    if (fan || (strip_count & 1))
      b = next;
    else
      a = next;
    ++strip_count;
  }
  for (int i = 1; i < strip_count; ++i) tri_used[strip_tris[i]] = 0;
  return strip_count;
}

}  // namespace

int TCompleteModel::StripLength(int startTri, int startCorner) {
  if (tri_used.size() < static_cast<size_t>(std::max(header.num_tris, 0))) tri_used.assign(header.num_tris, 0);
  return MeasureRun(*this, EdgeIndex(tris, header.num_tris), startTri, startCorner, false);
}

int TCompleteModel::FanLength(int startTri, int startCorner) {
  if (tri_used.size() < static_cast<size_t>(std::max(header.num_tris, 0))) tri_used.assign(header.num_tris, 0);
  return MeasureRun(*this, EdgeIndex(tris, header.num_tris), startTri, startCorner, true);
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
  const EdgeIndex edges(tris, numTris);
  for (int i = 0; i < numTris; ++i) {
    if (tri_used[i] != 0) continue;
    int bestLength = 0;
    bool bestFan = true;
    for (int kind = 0; kind < 2; ++kind) {
      bool fan = kind == 0;
      for (int c = 0; c < 3; ++c) {
        int length = MeasureRun(*this, edges, i, c, fan);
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
