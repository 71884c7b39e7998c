/*
 * Changes a model's skin vertices, its triangles' skin indices and its skin images in place. The
 * selection commands and Mirror first turn the current selection into a byte mask over the skin
 * vertices and then work from that mask, which lets vertex mode and face mode share their helpers.
 * Edits that change the number of skin vertices plan the new numbering, fill a new array, rewrite
 * the triangles' corners and then swap the array and its count in together. The image edits
 * allocate their buffers before they alter the model, so running out of memory leaves it as it
 * was.
 */
#include "skins/SkinEdits.h"

#include <algorithm>
#include <cstring>
#include <memory>

namespace brv {
namespace {

// A null array or a negative header count gives 0, so callers can loop over the result or size a
// vector with it without checks of their own.
int32_t SkinVertCount(const TCompleteModel& m) { return m.skin_verts ? std::max<int32_t>(m.header.num_st, 0) : 0; }
int32_t TriangleCount(const TCompleteModel& m) { return m.tris ? std::max<int32_t>(m.header.num_tris, 0) : 0; }
int32_t SkinCount(const TCompleteModel& m) { return std::clamp<int32_t>(m.header.num_skins, 0, kMaxSkins); }

// A triangle's three skin indices when all name a skin vertex of the model.
bool Corners(const TCompleteModel& m, int32_t tri, int (&st)[3]) {
  const int32_t n = SkinVertCount(m);
  for (int c = 0; c < 3; ++c) {
    st[c] = m.tris[tri].st[c];
    if (st[c] < 0 || st[c] >= n) return false;
  }
  return true;
}

// How many of a triangle's corners are marked (0 for a damaged triangle,
// which takes part in nothing).
int MarkedCorners(const TCompleteModel& m, int32_t tri, const std::vector<uint8_t>& marks) {
  int st[3];
  if (!Corners(m, tri, st)) return 0;
  // The sum counts corners, not distinct vertices: a triangle on 4, 4, 7 with vertex 4 alone
  // marked gives 2.
  return (marks[size_t(st[0])] != 0) + (marks[size_t(st[1])] != 0) + (marks[size_t(st[2])] != 0);
}

void MarkCorners(const TCompleteModel& m, int32_t tri, std::vector<uint8_t>& marks) {
  int st[3];
  if (!Corners(m, tri, st)) return;
  for (int s : st) marks[size_t(s)] = 1;
}

// The skin vertices of the skin-selected triangles.
std::vector<uint8_t> SkinFaceVerts(const TCompleteModel& m) {
  std::vector<uint8_t> marks(size_t(SkinVertCount(m)), 0);
  for (int32_t t = 0; t < TriangleCount(m); ++t)
    if (m.tris[t].skin_selected) MarkCorners(m, t, marks);
  return marks;
}

constexpr int kMaxPasses = 5000;

// Images of w x h bytes, index 0, one per skin, made before any is installed.
std::vector<std::unique_ptr<uint8_t[]>> NewSkins(const TCompleteModel& m, int32_t w, int32_t h) {
  // The trailing () zeroes the pixels. If a later allocation throws, the vector frees the buffers
  // made so far and the model has not been touched.
  std::vector<std::unique_ptr<uint8_t[]>> fresh;
  for (int i = 0; i < SkinCount(m); ++i)
    fresh.emplace_back(new uint8_t[size_t(std::max(w, 0)) * size_t(std::max(h, 0))]());
  return fresh;
}

// Hands the buffers over to the model and leaves null pointers in `fresh`. The old pixels and the
// old size are gone afterwards, so callers must finish reading both first.
void InstallSkins(TCompleteModel& m, std::vector<std::unique_ptr<uint8_t[]>>& fresh, int32_t w, int32_t h) {
  for (size_t i = 0; i < fresh.size(); ++i) {
    delete[] m.skins[i];
    m.skins[i] = fresh[i].release();
  }
  m.header.skinwidth = w;
  m.header.skinheight = h;
}

// A skin size of 0 gives no factor: its skin vertices keep their places.
double Factor(int32_t to, int32_t from) { return from > 0 ? double(to) / double(from) : 1.0; }

}  // namespace

std::vector<uint8_t> AffectedSkinVerts(const TCompleteModel& model, int mode) {
  if (mode == kSkinFaceMode) return SkinFaceVerts(model);
  std::vector<uint8_t> mask(size_t(SkinVertCount(model)), 0);
  for (size_t i = 0; i < mask.size(); ++i) mask[i] = model.skin_verts[i].selected != 0;
  return mask;
}

bool AnySkinSelection(const TCompleteModel& model, int mode) {
  std::vector<uint8_t> flags = SkinSelectionFlags(model, mode);
  return std::any_of(flags.begin(), flags.end(), [](uint8_t f) { return f != 0; });
}

std::vector<uint8_t> SkinSelectionFlags(const TCompleteModel& model, int mode) {
  std::vector<uint8_t> flags(size_t(mode == kSkinFaceMode ? TriangleCount(model) : SkinVertCount(model)));
  // GetSelectionFlags writes into the caller's buffer, so the kind passed here must match the mode
  // that sized the vector. An empty vector is skipped, as its data() may be null.
  if (!flags.empty()) model.GetSelectionFlags(flags.data(), mode == kSkinFaceMode ? 3 : 2);
  return flags;
}

void SetSkinSelectionFlags(TCompleteModel& model, int mode, const std::vector<uint8_t>& flags) {
  if (mode == kSkinFaceMode) {
    // The shorter length wins: flags taken when the model had fewer elements leave the remaining
    // ones as they are.
    const size_t n = std::min(flags.size(), size_t(TriangleCount(model)));
    for (size_t i = 0; i < n; ++i) model.tris[i].skin_selected = flags[i];
  } else {
    const size_t n = std::min(flags.size(), size_t(SkinVertCount(model)));
    for (size_t i = 0; i < n; ++i) model.skin_verts[i].selected = flags[i];
  }
}

namespace {

// Passes over the triangles: one with some but not all of its corners marked
// gets all three marked (later triangles of the pass see it) and is handed to
// `grown`; stops after a pass without change, or after kMaxPasses.
template <typename Grown>
void GrowMarks(const TCompleteModel& model, std::vector<uint8_t>& marks, Grown grown) {
  // Several passes are needed when the triangles' order runs against the growth. With vertex 0
  // marked and triangles (4,5,6), (2,3,4), (0,1,2), the first pass grows the last triangle, the
  // second the middle one, the third the first, and the fourth finds nothing to change.
  for (int pass = 0; pass < kMaxPasses; ++pass) {
    bool changed = false;
    for (int32_t t = 0; t < TriangleCount(model); ++t) {
      const int k = MarkedCorners(model, t, marks);
      if (k == 0 || k == 3) continue;
      MarkCorners(model, t, marks);
      grown(t);
      changed = true;
    }
    if (!changed) break;
  }
}

}  // namespace

void SelectConnectedSkin(TCompleteModel& model, int mode) {
  if (mode != kSkinFaceMode) {
    std::vector<uint8_t> marks = AffectedSkinVerts(model, kSkinVertexMode);
    GrowMarks(model, marks, [](int32_t) {});
    for (size_t i = 0; i < marks.size(); ++i)
      if (marks[i]) model.skin_verts[i].selected = 1;
    return;
  }
  std::vector<uint8_t> marks = SkinFaceVerts(model);
  GrowMarks(model, marks, [&](int32_t t) { model.tris[t].skin_selected = 1; });
  // GrowMarks skips a triangle whose corners were all marked by its neighbours, so such a triangle
  // never reached the callback and is selected here.
  for (int32_t t = 0; t < TriangleCount(model); ++t)
    if (MarkedCorners(model, t, marks) == 3) model.tris[t].skin_selected = 1;
}

void SelectTouchingSkin(TCompleteModel& model, int mode) {
  const int32_t nt = TriangleCount(model);
  if (mode != kSkinFaceMode) {
    // A snapshot, so that the vertices selected below do not spread further. With triangles
    // (0,1,2) and (2,3,4) and vertex 0 selected, 1 and 2 are added but 3 and 4 are not.
    const std::vector<uint8_t> before = AffectedSkinVerts(model, kSkinVertexMode);
    for (int32_t t = 0; t < nt; ++t) {
      int st[3];
      if (MarkedCorners(model, t, before) == 0 || !Corners(model, t, st)) continue;
      for (int s : st) model.skin_verts[s].selected = 1;
    }
    return;
  }
  // `a` stays fixed as the starting selection while `b` collects the corners of the triangles that
  // touch it. Testing against `a` keeps the growth to one ring, whatever the triangle order.
  const std::vector<uint8_t> a = SkinFaceVerts(model);
  std::vector<uint8_t> b = a;
  for (int32_t t = 0; t < nt; ++t) {
    const int k = MarkedCorners(model, t, a);
    if (k > 0 && k < 3) MarkCorners(model, t, b);
  }
  for (int32_t t = 0; t < nt; ++t) model.tris[t].skin_selected = MarkedCorners(model, t, b) == 3;
}

bool MoveSkinVertsWithin(TCompleteModel& model, const std::vector<uint8_t>& mask,
                         const std::function<void(double& s, double& t)>& to, bool checkS, bool checkT) {
  const int32_t n = std::min<int32_t>(SkinVertCount(model), int32_t(mask.size()));
  const float w = float(model.header.skinwidth), h = float(model.header.skinheight);
  std::vector<SkinVertex> moved(model.skin_verts, model.skin_verts + n);
  for (int32_t i = 0; i < n; ++i) {
    if (!mask[size_t(i)]) continue;
    double s = moved[size_t(i)].s, t = moved[size_t(i)].t;
    to(s, t);
    const float fs = float(s), ft = float(t);
    // The test uses the narrowed value that will be stored: 255.999999999 becomes 256 as a float
    // and is refused on a skin 256 wide. Written as a negation, it also refuses NaN. The moves so
    // far exist only in `moved`, so returning here leaves the model unchanged.
    if (checkS && !(fs >= 0 && fs < w)) return false;
    if (checkT && !(ft >= 0 && ft < h)) return false;
    moved[size_t(i)].s = fs;
    moved[size_t(i)].t = ft;
  }
  std::copy(moved.begin(), moved.end(), model.skin_verts);
  return true;
}

void MirrorSkinVerts(TCompleteModel& model, int mode, bool x, bool y) {
  const std::vector<uint8_t> mask = AffectedSkinVerts(model, mode);
  double sumS = 0, sumT = 0;
  int n = 0;
  for (size_t i = 0; i < mask.size(); ++i) {
    if (!mask[i]) continue;
    sumS += model.skin_verts[i].s;
    sumT += model.skin_verts[i].t;
    ++n;
  }
  if (n == 0) return;
  // Both means are taken before either axis moves. Vertices at s 10 and 30 have the mean 20 and
  // swap places; 0, 0 and 90 have the mean 30, which sends 90 to -30, so that axis is left alone.
  const double ms = sumS / n, mt = sumT / n;
  // Each axis on its own: one that would leave the skin keeps the other.
  if (x) MoveSkinVertsWithin(model, mask, [ms](double& s, double&) { s = 2 * ms - s; }, true, false);
  if (y) MoveSkinVertsWithin(model, mask, [mt](double&, double& t) { t = 2 * mt - t; }, false, true);
}

bool SkinVertUsedByUnselectedFace(const TCompleteModel& model, int index) {
  for (int32_t t = 0; t < TriangleCount(model); ++t) {
    if (model.tris[t].skin_selected) continue;
    // Corners are compared one by one, so a triangle with another corner out of range still counts
    // as a user of this vertex.
    for (int c = 0; c < 3; ++c)
      if (model.tris[t].st[c] == index) return true;
  }
  return false;
}

void WeldSkinVerts(TCompleteModel& model) {
  const int32_t n = SkinVertCount(model);
  int32_t first = -1;
  for (int32_t i = 0; i < n && first < 0; ++i)
    if (model.skin_verts[i].selected) first = i;
  if (first >= 0) {
    for (int32_t t = 0; t < TriangleCount(model); ++t)
      for (int c = 0; c < 3; ++c) {
        const int st = model.tris[t].st[c];
        if (st >= 0 && st < n && model.skin_verts[st].selected) model.tris[t].st[c] = int16_t(first);
      }
  }
  // Runs even when nothing is selected; the command then just drops the unused skin vertices.
  model.RemoveUnusedSkinVerts();
}

bool DeleteSelectedSkinVerts(TCompleteModel& model) {
  const int32_t n = SkinVertCount(model);
  // Old index to new, -1 for a removed vertex. With five vertices and 1 and 3 selected it becomes
  // 0, -1, 1, -1, 2 and `kept` ends at 3.
  std::vector<int32_t> renumber(size_t(n), -1);
  int32_t kept = 0;
  for (int32_t i = 0; i < n; ++i)
    if (!model.skin_verts[i].selected) renumber[size_t(i)] = kept++;
  if (kept == 0) return false;
  auto* verts = new SkinVertex[size_t(kept)];
  for (int32_t i = 0; i < n; ++i)
    if (renumber[size_t(i)] >= 0) verts[renumber[size_t(i)]] = model.skin_verts[i];
  for (int32_t t = 0; t < TriangleCount(model); ++t) {
    ModelTriangle& tri = model.tris[t];
    // All three corners are examined before one is rewritten, because a single removed vertex
    // resets the whole triangle. Index 0 exists in the new array since `kept` is at least 1 here.
    bool removed = false;
    for (int c = 0; c < 3; ++c) {
      const int st = tri.st[c];
      if (st >= 0 && st < n && renumber[size_t(st)] < 0) removed = true;
    }
    for (int c = 0; c < 3; ++c) {
      const int st = tri.st[c];
      if (removed)
        tri.st[c] = 0;
      else if (st >= 0 && st < n)
        tri.st[c] = int16_t(renumber[size_t(st)]);
    }
  }
  delete[] model.skin_verts;
  model.skin_verts = verts;
  model.header.num_st = kept;
  return true;
}

namespace {

// The duplicate of each skin vertex Detach copies (-1 for the others), in
// the order first met; `added` is their number.
std::vector<int32_t> DetachPlan(const TCompleteModel& model, int32_t& added) {
  const int32_t n = SkinVertCount(model);
  std::vector<int32_t> copyOf(size_t(n), -1);
  added = 0;
  for (int32_t t = 0; t < TriangleCount(model); ++t) {
    int st[3];
    if (!model.tris[t].skin_selected || !Corners(model, t, st)) continue;
    // The -1 test gives a vertex shared by several selected triangles a single copy. With n = 10
    // and the shared vertices 7 and then 2 met, copyOf[7] is 10 and copyOf[2] is 11.
    for (int s : st)
      if (copyOf[size_t(s)] < 0 && SkinVertUsedByUnselectedFace(model, s)) copyOf[size_t(s)] = n + added++;
  }
  return copyOf;
}

}  // namespace

int32_t DetachCount(const TCompleteModel& model) {
  int32_t added = 0;
  // Uses the same plan as DetachSkinFaces, so the number announced is the number that would be
  // added.
  DetachPlan(model, added);
  return added;
}

bool DetachSkinFaces(TCompleteModel& model) {
  int32_t added = 0;
  const std::vector<int32_t> copyOf = DetachPlan(model, added);
  if (added == 0) return false;
  const int32_t n = SkinVertCount(model);
  auto* verts = new SkinVertex[size_t(n + added)];
  std::copy(model.skin_verts, model.skin_verts + n, verts);
  for (int32_t i = 0; i < n; ++i) {
    if (copyOf[size_t(i)] < 0) continue;
    SkinVertex& copy = verts[copyOf[size_t(i)]];
    copy = model.skin_verts[i];
    // The copy starts unselected while the original keeps its vertex selection.
    copy.selected = 0;
  }
  for (int32_t t = 0; t < TriangleCount(model); ++t) {
    int st[3];
    // Triangles outside the selection are passed over and keep the original vertices, which is
    // what separates the two groups.
    if (!model.tris[t].skin_selected || !Corners(model, t, st)) continue;
    for (int c = 0; c < 3; ++c)
      if (copyOf[size_t(st[c])] >= 0) model.tris[t].st[c] = int16_t(copyOf[size_t(st[c])]);
  }
  delete[] model.skin_verts;
  model.skin_verts = verts;
  model.header.num_st = n + added;
  return true;
}

void InsertSkinCopy(TCompleteModel& model, int slot, int source) {
  const int count = SkinCount(model);
  if (count >= kMaxSkins || slot < 0 || slot > count) return;
  const size_t bytes = size_t(std::max(model.header.skinwidth, 0)) * size_t(std::max(model.header.skinheight, 0));
  auto* copy = new uint8_t[bytes]();
  // Copied before the shift below, while `source` still refers to the old numbering. Without a
  // source the zeroed buffer stays blank.
  if (source >= 0 && source < count && model.skins[source]) std::memcpy(copy, model.skins[source], bytes);
  // Runs from the top down so that no pointer is overwritten before it has moved: with 3 skins and
  // slot 1, slot 3 takes 2 and then slot 2 takes 1.
  for (int i = count; i > slot; --i) model.skins[i] = model.skins[i - 1];
  model.skins[slot] = copy;
  model.header.num_skins = count + 1;
}

void RemoveSkin(TCompleteModel& model, int index) {
  const int count = SkinCount(model);
  if (index < 0 || index >= count) return;
  delete[] model.skins[index];
  for (int i = index; i + 1 < count; ++i) model.skins[i] = model.skins[i + 1];
  // After the shift the last slot still holds the pointer now owned by the slot below, so it is
  // cleared to keep one owner per buffer.
  model.skins[count - 1] = nullptr;
  model.header.num_skins = count - 1;
}

void ResizeSkins(TCompleteModel& model, int32_t w, int32_t h) {
  auto fresh = NewSkins(model, w, h);
  // Taken from the old header size, which InstallSkins replaces. Going from 256 to 128 gives 0.5
  // and moves s = 100 to 50.
  const double fx = Factor(w, model.header.skinwidth), fy = Factor(h, model.header.skinheight);
  for (int32_t i = 0; i < SkinVertCount(model); ++i) {
    model.skin_verts[i].s = float(model.skin_verts[i].s * fx);
    model.skin_verts[i].t = float(model.skin_verts[i].t * fy);
  }
  InstallSkins(model, fresh, w, h);
}

void CropSkins(TCompleteModel& model, int32_t w, int32_t h) {
  auto fresh = NewSkins(model, w, h);
  const int32_t oldW = std::max(model.header.skinwidth, 0), oldH = std::max(model.header.skinheight, 0);
  const int32_t cols = std::min(w, oldW), rows = std::min(h, oldH);
  for (size_t i = 0; i < fresh.size(); ++i) {
    if (!model.skins[i]) continue;
    // Source and destination have different row lengths, so each row is copied on its own: row 1
    // starts at byte oldW in the old image and at byte w in the new one.
    for (int32_t r = 0; r < rows; ++r)
      std::memcpy(fresh[i].get() + size_t(r) * size_t(w), model.skins[i] + size_t(r) * size_t(oldW), size_t(cols));
  }
  const float fx = float(Factor(w, oldW)), fy = float(Factor(h, oldH));
  for (int32_t i = 0; i < SkinVertCount(model); ++i) {
    model.skin_verts[i].s *= fx;
    model.skin_verts[i].t *= fy;
  }
  InstallSkins(model, fresh, w, h);
}

}  // namespace brv
