/*
 * Edits a model's mesh in place: deletes, mirrors, flips, subdivides, welds and pastes from a
 * clipboard model. The display array and every frame share one vertex numbering, and triangles
 * refer to it by index, so an edit that renumbers vertices must change all of them together. Such
 * edits first decide what is kept, split or appended, then fill new vertex arrays through
 * FreshVertices while the old ones can still be read. Commit and the header counts come last.
 */
#include "MeshEdits.h"

#include <algorithm>
#include <memory>
#include <utility>

#include "Host.h"
#include "ModelCounts.h"

namespace brv {
namespace {

// A count of zero gives null rather than an empty array. Elements are only default-initialised, so
// callers write each one before it is used.
template <typename T>
std::unique_ptr<T[]> NewArray(size_t count) {
  return count ? std::unique_ptr<T[]>(new T[count]) : nullptr;
}

// New display and frame arrays of one new vertex count, built while the old
// ones stay in place and swapped in by Commit. Every frame gets one: a model
// without vertices has no arrays, and a frame left without one once vertices
// are added would be read past its end (the exports read every frame).
class FreshVertices {
 public:
  // The defaults are sized by the old vertex count because they stand in for a missing old array,
  // which the callbacks read up to that count. The model's header must therefore still hold the
  // old counts here.
  FreshVertices(const TCompleteModel& model, size_t count)
      : count_(count), frames_(size_t(FrameCount(model))), defaults_(VertexCount(model), ModelVertex::New()) {
    display_.reset(ModelVertex::NewArray(count));
    for (size_t f = 0; f < frames_.size(); ++f) frames_[f].reset(ModelVertex::NewArray(count));
  }

  // Calls fn(old array, new array) for the display and every frame; an array
  // the model lacks reads as records with their defaults.
  template <typename Fn>
  void ForEach(const TCompleteModel& model, Fn fn) {
    // The callback runs once for the display and once per frame, so anything it computes from the
    // old positions is worked out separately for each of them.
    fn(model.display ? model.display : defaults_.data(), display_.get());
    for (size_t f = 0; f < frames_.size(); ++f)
      fn(model.frames[f] ? model.frames[f] : defaults_.data(), frames_[f].get());
  }

  ModelVertex* Display() { return display_.get(); }
  // Frame f's new array, or null.
  ModelVertex* Frame(int32_t f) { return f >= 0 && size_t(f) < frames_.size() ? frames_[size_t(f)].get() : nullptr; }

  // Frees the old vertex arrays and sets num_xyz, but leaves triangles and skin vertices to the
  // caller. Everything that reads old vertices must be done by now, and the object holds no arrays
  // afterwards.
  void Commit(TCompleteModel& model) {
    delete[] model.display;
    model.display = display_.release();
    for (size_t f = 0; f < frames_.size(); ++f) {
      delete[] model.frames[f];
      model.frames[f] = frames_[f].release();
    }
    model.header.num_xyz = int32_t(count_);
  }

 private:
  size_t count_;
  std::unique_ptr<ModelVertex[]> display_;
  std::vector<std::unique_ptr<ModelVertex[]>> frames_;
  std::vector<ModelVertex> defaults_;
};

// References into the old array dangle after this call, so it comes after the last read of the old
// data.
template <typename T>
void ReplaceArray(T*& array, std::unique_ptr<T[]> fresh) {
  delete[] array;
  array = fresh.release();
}

// Keeps the vertices and triangles marked to keep, in order, renumbering the
// kept triangles' corners. A kept triangle must name kept vertices only.
void KeepVerticesAndTriangles(TCompleteModel& model, const std::vector<uint8_t>& keepVertex,
                              const std::vector<uint8_t>& keepTriangle) {
  const size_t nv = VertexCount(model);
  // Marks 1, 0, 1, 1 give the new numbers 0, -1, 1, 2.
  std::vector<int32_t> newIndex(nv, -1);
  size_t kept = 0;
  for (size_t v = 0; v < nv; ++v) {
    if (keepVertex[v]) newIndex[v] = int32_t(kept++);
  }
  size_t keptTris = 0;
  // The marks are summed, so each must be exactly 0 or 1.
  for (uint8_t k : keepTriangle) keptTris += k;

  FreshVertices fresh(model, kept);
  fresh.ForEach(model, [&](const ModelVertex* old, ModelVertex* out) {
    for (size_t v = 0; v < nv; ++v) {
      if (keepVertex[v]) out[newIndex[v]] = old[v];
    }
  });
  auto tris = NewArray<ModelTriangle>(keptTris);
  size_t next = 0;
  for (size_t t = 0; t < keepTriangle.size(); ++t) {
    if (!keepTriangle[t]) continue;
    ModelTriangle& tri = tris[next++];
    tri = model.tris[t];
    // The corner indexes newIndex unchecked; both callers have already dropped triangles with
    // corners out of range. A corner at a removed vertex would turn into -1.
    for (int c = 0; c < 3; ++c) tri.v[c] = int16_t(newIndex[size_t(tri.v[c])]);
  }
  fresh.Commit(model);
  ReplaceArray(model.tris, std::move(tris));
  model.header.num_tris = int32_t(keptTris);
}

bool AnyRemoved(const std::vector<uint8_t>& keep) {
  return std::find(keep.begin(), keep.end(), 0) != keep.end();
}

// Factor 0 keeps the old value and 1 gives the copied one: from 10 towards 20 with 0.25 gives
// 12.5. Nothing clamps the factor, so values outside 0 to 1 go past either end.
float Blend(float old, float copied, float factor) {
  return float(double(old) + (double(copied) - double(old)) * double(factor));
}

void BlendPosition(ModelVertex& v, const ModelVertex& copied, float factor) {
  v.x = Blend(v.x, copied.x, factor);
  v.y = Blend(v.y, copied.y, factor);
  v.z = Blend(v.z, copied.z, factor);
}

}  // namespace

// Only tells the user through the current host; the caller has to give up the edit itself, before
// it has changed the model.
void ReportIndexLimit(const std::string& doing, size_t count, const std::string& what) {
  Message(doing + " would give the model " + std::to_string(count) + " " + what + "; a model holds at most " +
              std::to_string(kMaxIndexedVerts) + ".",
          "Error");
}

bool DeleteSelectedVertices(TCompleteModel& model) {
  const size_t nv = VertexCount(model);
  const size_t nt = TriangleCount(model);
  std::vector<uint8_t> keepVertex(nv), keepTriangle(nt);
  // The display array alone decides what is selected; the flags in the frames' records are not
  // consulted.
  for (size_t v = 0; v < nv; ++v) keepVertex[v] = model.display[v].selected ? 0 : 1;
  for (size_t t = 0; t < nt; ++t) {
    const ModelTriangle& tri = model.tris[t];
    // A triangle naming no vertex of the model has nothing to be renumbered to.
    keepTriangle[t] = CornersInRange(tri, nv) && keepVertex[size_t(tri.v[0])] && keepVertex[size_t(tri.v[1])] &&
                      keepVertex[size_t(tri.v[2])];
  }
  // A triangle dropped for a corner out of range counts as a removal, so the result can be true
  // with no vertex selected.
  if (!AnyRemoved(keepVertex) && !AnyRemoved(keepTriangle)) return false;
  KeepVerticesAndTriangles(model, keepVertex, keepTriangle);
  return true;
}

bool DeleteSelectedFaces(TCompleteModel& model, bool deleteIsolated) {
  const size_t nv = VertexCount(model);
  const size_t nt = TriangleCount(model);
  std::vector<uint8_t> keepVertex(nv, 1), keepTriangle(nt);
  for (size_t t = 0; t < nt; ++t) keepTriangle[t] = model.tris[t].selected ? 0 : 1;
  if (deleteIsolated) {
    // Every vertex starts as unwanted and is kept only if a remaining triangle uses it. This also
    // removes vertices that were loose before the edit, not just those the deleted faces leave
    // behind.
    std::fill(keepVertex.begin(), keepVertex.end(), 0);
    for (size_t t = 0; t < nt; ++t) {
      const ModelTriangle& tri = model.tris[t];
      if (!keepTriangle[t]) continue;
      if (!CornersInRange(tri, nv)) {
        keepTriangle[t] = 0;
        continue;
      }
      for (int c = 0; c < 3; ++c) keepVertex[size_t(tri.v[c])] = 1;
    }
  } else {
    for (size_t t = 0; t < nt; ++t) {
      // No vertex goes in this branch, but the rebuild still looks up every kept corner, so
      // triangles with corners out of range must be dropped here too.
      if (keepTriangle[t] && !CornersInRange(model.tris[t], nv)) keepTriangle[t] = 0;
    }
  }
  if (!AnyRemoved(keepVertex) && !AnyRemoved(keepTriangle)) return false;
  KeepVerticesAndTriangles(model, keepVertex, keepTriangle);
  return true;
}

bool MirrorSelection(TCompleteModel& model, TSelectionMode mode, const Vector3& centre, MirrorAxes axes,
                     int32_t firstFrame, int32_t lastFrame) {
  const size_t nv = VertexCount(model);
  // Marking vertices first makes each one reflect once, however many selected faces share it;
  // reflecting face by face would put a vertex shared by two faces back where it was. A mode other
  // than vertices or faces marks nothing and gives false.
  std::vector<uint8_t> marks(nv, 0);
  if (mode == smVertices) {
    for (size_t v = 0; v < nv; ++v) marks[v] = model.display[v].selected;
  } else if (mode == smFaces) {
    for (size_t t = 0; t < TriangleCount(model); ++t) {
      const ModelTriangle& tri = model.tris[t];
      if (!tri.selected || !CornersInRange(tri, nv)) continue;
      for (int c = 0; c < 3; ++c) marks[size_t(tri.v[c])] = 1;
    }
  }
  const bool anyMarked = std::find(marks.begin(), marks.end(), 1) != marks.end();
  if (!anyMarked || !(axes.x || axes.y || axes.z)) return false;
  auto reflect = [&](ModelVertex* verts) {
    for (size_t v = 0; v < nv; ++v) {
      if (!marks[v]) continue;
      // With the centre at 10, a coordinate of 13 becomes 20 - 13 = 7. Doing it twice restores the
      // position.
      if (axes.x) verts[v].x = 2 * centre.x - verts[v].x;
      if (axes.y) verts[v].y = 2 * centre.y - verts[v].y;
      if (axes.z) verts[v].z = 2 * centre.z - verts[v].z;
    }
  };
  reflect(model.display);
  // The range is clamped to the model's frames. If nothing is left of it, only the display is
  // mirrored and the result is still true.
  const int32_t first = std::max(firstFrame, 0);
  const int32_t last = std::min(lastFrame, FrameCount(model) - 1);
  for (int32_t f = first; f <= last; ++f) {
    if (model.frames[f]) reflect(model.frames[f]);
  }
  return true;
}

int FlipSelectedFaces(TCompleteModel& model) {
  int flipped = 0;
  for (size_t t = 0; t < TriangleCount(model); ++t) {
    ModelTriangle& tri = model.tris[t];
    if (!tri.selected) continue;
    // Exchanging two corners reverses the winding. The skin corners are exchanged alike, so each
    // vertex keeps its place on the skin.
    std::swap(tri.v[0], tri.v[2]);
    std::swap(tri.st[0], tri.st[2]);
    ++flipped;
  }
  return flipped;
}

bool SubdivideSelectedFaces(TCompleteModel& model, int32_t currentFrame) {
  const size_t nv = VertexCount(model);
  const size_t nt = TriangleCount(model);
  const size_t ns = SkinVertexCount(model);
  std::vector<int32_t> split;      // the selected triangles, in index order
  std::vector<int32_t> skinCentre;  // each one's new skin vertex, or -1
  size_t newSkin = 0;
  for (size_t t = 0; t < nt; ++t) {
    const ModelTriangle& tri = model.tris[t];
    if (!tri.selected || !CornersInRange(tri, nv)) continue;
    split.push_back(int32_t(t));
    const int16_t* st = tri.st;
    const bool inRange = std::all_of(st, st + 3, [ns](int16_t s) { return s >= 0 && size_t(s) < ns; });
    const bool distinct = st[0] != st[1] && st[1] != st[2] && st[0] != st[2];
    // New skin vertices are numbered only for triangles that get one. With ns = 10 and three split
    // triangles, the second with a repeated skin corner, the entries are 10, -1, 11.
    skinCentre.push_back(inRange && distinct ? int32_t(ns + newSkin++) : -1);
  }
  const size_t k = split.size();
  // Both limits are tested before anything is built, so a refusal leaves the model as it was.
  // Corner numbers are stored as int16_t, which is why the count is bounded at all.
  if (nv + k > size_t(kMaxIndexedVerts)) {
    ReportIndexLimit("Subdividing these faces", nv + k, "vertices");
    return false;
  }
  if (ns + newSkin > size_t(kMaxIndexedVerts)) {
    ReportIndexLimit("Subdividing these faces", ns + newSkin, "skin vertices");
    return false;
  }

  FreshVertices fresh(model, nv + k);
  fresh.ForEach(model, [&](const ModelVertex* old, ModelVertex* out) {
    std::copy(old, old + nv, out);
    for (size_t i = 0; i < k; ++i) {
      const int16_t* v = model.tris[split[i]].v;
      const ModelVertex &a = old[v[0]], &b = old[v[1]], &c = old[v[2]];
      // The centre of split[i] gets index nv + i in the display and in every frame; the triangle
      // code below relies on the same numbering.
      ModelVertex& m = out[nv + i];
      // The fields other than the position start from their defaults instead of being taken from a
      // corner.
      m = ModelVertex::New();
      m.x = float((double(a.x) + b.x + c.x) * (1.0 / 3.0));
      m.y = float((double(a.y) + b.y + c.y) * (1.0 / 3.0));
      m.z = float((double(a.z) + b.z + c.z) * (1.0 / 3.0));
    }
  });
  // The working copy shows the current frame as it is now, records and all.
  if (const ModelVertex* current = fresh.Frame(currentFrame)) std::copy(current, current + nv + k, fresh.Display());

  auto skin = NewArray<SkinVertex>(ns + newSkin);
  std::copy(model.skin_verts, model.skin_verts + ns, skin.get());
  auto tris = NewArray<ModelTriangle>(nt + 2 * k);
  std::copy(model.tris, model.tris + nt, tris.get());
  for (size_t i = 0; i < k; ++i) {
    const ModelTriangle& old = model.tris[split[i]];
    const int16_t p = old.v[0], q = old.v[1], r = old.v[2], m = int16_t(nv + i);
    const int16_t sp = old.st[0], sq = old.st[1], sr = old.st[2];
    // A triangle with repeated skin corners gets no skin centre: its three
    // parts keep its skin corners, so every index names a skin vertex.
    int16_t parts[3][2][3] = {{{p, m, r}, {sp, sq, sr}}, {{p, q, m}, {sp, sq, sr}}, {{m, q, r}, {sp, sq, sr}}};
    // The skin centre n goes wherever the vertex centre m stands: corner 1 of the first part, 2 of
    // the second and 0 of the third. Each part is the old triangle with one corner replaced by m,
    // so the winding is kept.
    if (skinCentre[i] >= 0) {
      const int16_t n = int16_t(skinCentre[i]);
      SkinVertex& centre = skin[size_t(n)];
      centre = SkinVertex();
      const SkinVertex &a = model.skin_verts[sp], &b = model.skin_verts[sq], &c = model.skin_verts[sr];
      centre.s = float((double(a.s) + b.s + c.s) / 3.0);
      centre.t = float((double(a.t) + b.t + c.t) / 3.0);
      parts[0][1][1] = n;
      parts[1][1][2] = n;
      parts[2][1][0] = n;
    }
    // The first part takes the old triangle's slot, so the other triangles keep their numbers; the
    // other two are appended. With nt = 10, the second split triangle (i = 1) adds 12 and 13.
    ModelTriangle* places[3] = {&tris[size_t(split[i])], &tris[nt + 2 * i], &tris[nt + 2 * i + 1]};
    for (int j = 0; j < 3; ++j) {
      *places[j] = ModelTriangle();
      std::copy(parts[j][0], parts[j][0] + 3, places[j]->v);
      std::copy(parts[j][1], parts[j][1] + 3, places[j]->st);
    }
  }
  // The old triangles and skin vertices were read up to here, so the new arrays go in only now,
  // followed by their counts.
  fresh.Commit(model);
  ReplaceArray(model.skin_verts, std::move(skin));
  ReplaceArray(model.tris, std::move(tris));
  model.header.num_st = int32_t(ns + newSkin);
  model.header.num_tris = int32_t(nt + 2 * k);
  return true;
}

// Merges the selected vertices into the one with the lowest number, placed at their average. No
// triangle is removed: a face with two welded corners names the survivor twice.
bool WeldSelectedVertices(TCompleteModel& model) {
  const size_t nv = VertexCount(model);
  std::vector<int32_t> welded;
  for (size_t v = 0; v < nv; ++v) {
    if (model.display[v].selected) welded.push_back(int32_t(v));
  }
  if (welded.empty()) return false;
  const size_t survivor = size_t(welded.front());
  // No vertex before the survivor is removed, so its number stays.
  std::vector<int32_t> newIndex(nv);
  size_t kept = 0;
  for (size_t v = 0; v < nv; ++v) {
    const bool removed = model.display[v].selected && v != survivor;
    // With five vertices and 1 and 3 selected, the new numbers are 0, 1, 2, 1, 3 and kept ends at
    // 4.
    newIndex[v] = removed ? int32_t(survivor) : int32_t(kept++);
  }

  FreshVertices fresh(model, kept);
  fresh.ForEach(model, [&](const ModelVertex* old, ModelVertex* out) {
    // The average is taken within each array, so the survivor follows the welded group's own
    // motion from frame to frame.
    double sx = 0, sy = 0, sz = 0;
    for (int32_t v : welded) sx += old[v].x, sy += old[v].y, sz += old[v].z;
    for (size_t v = 0; v < nv; ++v) {
      // Removed vertices share the survivor's new number, so without this test their records would
      // overwrite the survivor's. The flags come from the display for every array, which keeps the
      // frames consistent with newIndex.
      if (!model.display[v].selected || v == survivor) out[newIndex[v]] = old[v];
    }
    const double n = double(welded.size());
    out[survivor].x = float(sx / n);
    out[survivor].y = float(sy / n);
    out[survivor].z = float(sz / n);
  });
  // The working copy starts afresh: nothing selected or hidden.
  for (size_t v = 0; v < kept; ++v) {
    ModelVertex& d = fresh.Display()[v];
    // A copy, because the next line overwrites the record d refers to.
    const ModelVertex at = d;
    d = ModelVertex::New();
    d.x = at.x, d.y = at.y, d.z = at.z;
  }
  for (size_t t = 0; t < TriangleCount(model); ++t) {
    ModelTriangle& tri = model.tris[t];
    for (int c = 0; c < 3; ++c) {
      // Corners that name no vertex are left as they are. This must run while nv is still the old
      // count and newIndex covers every valid corner.
      if (tri.v[c] >= 0 && size_t(tri.v[c]) < nv) tri.v[c] = int16_t(newIndex[size_t(tri.v[c])]);
    }
  }
  fresh.Commit(model);
  return true;
}

// Gives one mark per clipboard vertex: the selected ones in vertex mode, the corners of selected
// faces in face mode. In another mode none is chosen, so the paste functions move or append no
// vertex.
std::vector<uint8_t> ChosenClipboardVertices(const TCompleteModel& clipboard, uint8_t clipboardMode) {
  const size_t nv = VertexCount(clipboard);
  std::vector<uint8_t> chosen(nv, 0);
  if (clipboardMode == smVertices) {
    for (size_t v = 0; v < nv; ++v) chosen[v] = clipboard.display[v].selected ? 1 : 0;
  } else if (clipboardMode == smFaces) {
    for (size_t t = 0; t < TriangleCount(clipboard); ++t) {
      const ModelTriangle& tri = clipboard.tris[t];
      if (!tri.selected || !CornersInRange(tri, nv)) continue;
      for (int c = 0; c < 3; ++c) chosen[size_t(tri.v[c])] = 1;
    }
  }
  return chosen;
}

bool PasteReplace(TCompleteModel& model, const TCompleteModel& clipboard, uint8_t clipboardMode, float factor) {
  const std::vector<uint8_t> chosen = ChosenClipboardVertices(clipboard, clipboardMode);
  // Vertices are paired by number: clipboard vertex i acts on model vertex i. Whatever one side
  // has beyond the other's count is ignored.
  const size_t paired = std::min(VertexCount(model), chosen.size());
  bool moved = false;
  for (size_t i = 0; i < paired; ++i) {
    ModelVertex& v = model.display[i];
    if (chosen[i]) {
      BlendPosition(v, clipboard.display[i], factor);
      v.selected = 1;
      moved = true;
    } else if (clipboardMode == smVertices) {
      // In vertex mode the selection of the paired vertices becomes the clipboard's choice. In
      // face mode the unchosen vertices keep their flag, and the triangles' selection is copied
      // below instead.
      v.selected = 0;
    }
  }
  if (clipboardMode == smFaces) {
    const size_t pairedTris = std::min(TriangleCount(model), TriangleCount(clipboard));
    for (size_t t = 0; t < pairedTris; ++t) model.tris[t].selected = clipboard.tris[t].selected;
  }
  return moved;
}

// Adds the chosen clipboard vertices, the triangles among them and the skin vertices those use to
// the end of the model's arrays. The existing elements keep their numbers, so only the appended
// triangles need renumbering.
bool PasteAppend(TCompleteModel& model, const TCompleteModel& clipboard, uint8_t clipboardMode, int32_t currentFrame) {
  const size_t nv = VertexCount(model);
  const size_t nt = TriangleCount(model);
  const size_t ns = SkinVertexCount(model);
  const size_t clipVerts = VertexCount(clipboard);
  const size_t clipSkin = SkinVertexCount(clipboard);
  const std::vector<uint8_t> chosen = ChosenClipboardVertices(clipboard, clipboardMode);

  std::vector<int32_t> vertexAt(clipVerts, -1);  // the appended index of each clipboard vertex
  std::vector<int32_t> appendedVerts;
  for (size_t v = 0; v < clipVerts; ++v) {
    if (!chosen[v]) continue;
    // With nv = 100 and clipboard vertices 2 and 5 chosen, vertexAt[2] is 100 and vertexAt[5] is
    // 101; the rest stay -1.
    vertexAt[v] = int32_t(nv + appendedVerts.size());
    appendedVerts.push_back(int32_t(v));
  }
  std::vector<int32_t> appendedTris;
  std::vector<int32_t> skinAt(clipSkin, -1);
  for (size_t t = 0; t < TriangleCount(clipboard); ++t) {
    const ModelTriangle& tri = clipboard.tris[t];
    // A triangle comes along when all three corners are chosen; its own selected flag is not
    // asked.
    if (!CornersInRange(tri, clipVerts) || vertexAt[size_t(tri.v[0])] < 0 || vertexAt[size_t(tri.v[1])] < 0 ||
        vertexAt[size_t(tri.v[2])] < 0)
      continue;
    if (!std::all_of(tri.st, tri.st + 3, [clipSkin](int16_t s) { return s >= 0 && size_t(s) < clipSkin; })) continue;
    appendedTris.push_back(int32_t(t));
    // Zero only marks the skin vertex as used. The next loop replaces it with the real index, so a
    // skin vertex shared by several triangles is appended once.
    for (int16_t s : tri.st) skinAt[size_t(s)] = 0;
  }
  std::vector<int32_t> appendedSkin;
  for (size_t s = 0; s < clipSkin; ++s) {
    if (skinAt[s] < 0) continue;
    skinAt[s] = int32_t(ns + appendedSkin.size());
    appendedSkin.push_back(int32_t(s));
  }
  if (nv + appendedVerts.size() > size_t(kMaxIndexedVerts)) {
    ReportIndexLimit("Pasting these vertices", nv + appendedVerts.size(), "vertices");
    return false;
  }
  if (ns + appendedSkin.size() > size_t(kMaxIndexedVerts)) {
    ReportIndexLimit("Pasting these vertices", ns + appendedSkin.size(), "skin vertices");
    return false;
  }

  const size_t newCount = nv + appendedVerts.size();
  FreshVertices fresh(model, newCount);
  fresh.ForEach(model, [&](const ModelVertex* old, ModelVertex* out) {
    std::copy(old, old + nv, out);
    // Every frame gets the same positions from the clipboard's display, so the pasted part stands
    // still through the animation until it is edited.
    for (size_t r = 0; r < appendedVerts.size(); ++r) out[nv + r] = clipboard.display[appendedVerts[r]];
  });
  // Without a valid current frame the display keeps its own old records, followed by the appended
  // ones.
  if (const ModelVertex* current = fresh.Frame(currentFrame)) std::copy(current, current + newCount, fresh.Display());

  auto tris = NewArray<ModelTriangle>(nt + appendedTris.size());
  std::copy(model.tris, model.tris + nt, tris.get());
  for (size_t r = 0; r < appendedTris.size(); ++r) {
    ModelTriangle& tri = tris[nt + r];
    tri = clipboard.tris[appendedTris[r]];
    for (int c = 0; c < 3; ++c) {
      // Neither lookup can give -1, because the triangle was taken only with all its corners
      // chosen and its skin corners marked.
      tri.v[c] = int16_t(vertexAt[size_t(tri.v[c])]);
      tri.st[c] = int16_t(skinAt[size_t(tri.st[c])]);
    }
  }
  auto skin = NewArray<SkinVertex>(ns + appendedSkin.size());
  std::copy(model.skin_verts, model.skin_verts + ns, skin.get());
  for (size_t r = 0; r < appendedSkin.size(); ++r) {
    SkinVertex& s = skin[ns + r];
    // Only the coordinates are carried over; the other fields start from their defaults.
    s = SkinVertex();
    s.s = clipboard.skin_verts[appendedSkin[r]].s;
    s.t = clipboard.skin_verts[appendedSkin[r]].t;
    s.selected = 1;
  }

  // What was appended becomes the selection of the clipboard's mode.
  ModelVertex* display = fresh.Display();
  // This has to follow the copy of the current frame into the display, which would otherwise bring
  // that frame's flags with it.
  for (size_t v = 0; v < newCount; ++v) display[v].selected = clipboardMode == smVertices && v >= nv ? 1 : 0;
  for (size_t t = 0; t < nt + appendedTris.size(); ++t) tris[t].selected = clipboardMode == smFaces && t >= nt ? 1 : 0;

  fresh.Commit(model);
  ReplaceArray(model.tris, std::move(tris));
  ReplaceArray(model.skin_verts, std::move(skin));
  model.header.num_tris = int32_t(nt + appendedTris.size());
  model.header.num_st = int32_t(ns + appendedSkin.size());
  return true;
}

// Blends the chosen vertices into the frames of the range and leaves the display alone, so a
// caller that shows one of these frames has to refresh it. Each frame moves towards the same
// clipboard positions, starting from its own.
bool PasteToRange(TCompleteModel& model, const TCompleteModel& clipboard, uint8_t clipboardMode, float factor,
                  int32_t firstFrame, int32_t lastFrame) {
  const std::vector<uint8_t> chosen = ChosenClipboardVertices(clipboard, clipboardMode);
  const size_t paired = std::min(VertexCount(model), chosen.size());
  const int32_t first = std::max(firstFrame, 0);
  // Clamped to the model's frames; a range with none of them in it skips the loop and gives false.
  const int32_t last = std::min(lastFrame, FrameCount(model) - 1);
  bool moved = false;
  for (int32_t f = first; f <= last; ++f) {
    ModelVertex* verts = model.frames[f];
    if (!verts) continue;
    for (size_t j = 0; j < paired; ++j) {
      if (!chosen[j]) continue;
      BlendPosition(verts[j], clipboard.display[j], factor);
      verts[j].reserved[4] = 0.0f;
      // Set for each chosen pair, even when the blend, with factor 0 for instance, leaves the
      // position as it was.
      moved = true;
    }
  }
  return moved;
}

}  // namespace brv
