/*
 * Changes the selected and visible flags of a model's vertices or triangles. The plain commands
 * hand a small function to ForEachElement, which passes both flags by reference and does nothing
 * in bone mode. Growing the selection works in separate passes: the flags or corner marks are
 * collected first and written back afterwards, so that an element selected on the way cannot
 * spread the selection further.
 */
#include "Selection.h"

#include "ModelCounts.h"

namespace brv {
namespace {

// Calls fn(selected, visible) with the flag bytes of every element of the mode.
template <typename Fn>
void ForEachElement(TCompleteModel& m, TSelectionMode mode, Fn fn) {
  if (mode == smVertices) {
    for (size_t i = 0; i < VertexCount(m); ++i) fn(m.display[i].selected, m.display[i].visible);
  } else if (mode == smFaces) {
    for (size_t i = 0; i < TriangleCount(m); ++i) fn(m.tris[i].selected, m.tris[i].visible);
  }
}

// One mark per vertex: the corners of every triangle for which pick holds.
template <typename Pick>
std::vector<uint8_t> CornerMarks(const TCompleteModel& m, Pick pick) {
  const size_t nv = VertexCount(m);
  std::vector<uint8_t> marks(nv, 0);
  for (size_t t = 0; t < TriangleCount(m); ++t) {
    const ModelTriangle& tri = m.tris[t];
    // The range check must come first, since pick may call MarkedCorners, which indexes the marks
    // unchecked.
    if (!CornersInRange(tri, nv) || !pick(tri)) continue;
    for (int c = 0; c < 3; ++c) marks[size_t(tri.v[c])] = 1;
  }
  return marks;
}

// With marks of 0 or 1 the sum runs from 0 to 3. The corners must already be known to be in range.
int MarkedCorners(const ModelTriangle& t, const std::vector<uint8_t>& marks) {
  return marks[size_t(t.v[0])] + marks[size_t(t.v[1])] + marks[size_t(t.v[2])];
}

}  // namespace

std::vector<uint8_t> SelectionFlags(const TCompleteModel& model, TSelectionMode mode) {
  std::vector<uint8_t> flags;
  if (mode == smVertices) flags.resize(VertexCount(model));
  if (mode == smFaces) flags.resize(TriangleCount(model));
  // The buffer is sized beforehand, one byte per element, and the mode's own number serves as the
  // kind.
  if (!flags.empty()) model.GetSelectionFlags(flags.data(), uint8_t(mode));
  return flags;
}

void SelectAllVisible(TCompleteModel& model, TSelectionMode mode, bool select) {
  if (mode == smBones) {
    model.bones.SelectAll(select ? 1 : 0);
    return;
  }
  ForEachElement(model, mode, [select](uint8_t& selected, uint8_t visible) {
    if (visible) selected = select ? 1 : 0;
  });
}

void InvertVisibleSelection(TCompleteModel& model, TSelectionMode mode) {
  ForEachElement(model, mode, [](uint8_t& selected, uint8_t visible) {
    if (visible) selected = selected ? 0 : 1;
  });
}

void SelectConnectedPieces(TCompleteModel& model, TSelectionMode mode) {
  if (mode != smVertices && mode != smFaces) return;
  std::vector<uint8_t> flags = SelectionFlags(model, mode);
  if (flags.empty()) return;
  model.SelectConnected(flags.data(), mode == smVertices ? 0 : 1);
  size_t i = 0;
  // Relies on ForEachElement visiting the elements in the same order and number as SelectionFlags
  // laid them out.
  ForEachElement(model, mode, [&](uint8_t& selected, uint8_t) { selected = flags[i++]; });
}

void SelectTouching(TCompleteModel& model, TSelectionMode mode) {
  const size_t nv = VertexCount(model);
  if (mode == smVertices) {
    // Judged on the flags before the pass, so the selection grows by one ring.
    const std::vector<uint8_t> before = SelectionFlags(model, smVertices);
    const std::vector<uint8_t> grown =
        CornerMarks(model, [&](const ModelTriangle& t) { return MarkedCorners(t, before) > 0; });
    for (size_t v = 0; v < nv; ++v) {
      if (grown[v]) model.display[v].selected = 1;
    }
  } else if (mode == smFaces) {
    const std::vector<uint8_t> inSelection = CornerMarks(model, [](const ModelTriangle& t) { return t.selected != 0; });
    // In a strip (0,1,2), (1,2,3), (2,3,4), (3,4,5) with the first triangle selected, the marks
    // are 0, 1, 2. The second and third triangles have 2 and 1 marked corners, so the ring is 1,
    // 2, 3, 4. Those two are then selected; the fourth is not, as vertex 5 lies outside the ring.
    const std::vector<uint8_t> ring = CornerMarks(model, [&](const ModelTriangle& t) {
      const int n = MarkedCorners(t, inSelection);
      return n > 0 && n < 3;
    });
    for (size_t t = 0; t < TriangleCount(model); ++t) {
      ModelTriangle& tri = model.tris[t];
      if (CornersInRange(tri, nv) && MarkedCorners(tri, ring) == 3) tri.selected = 1;
    }
  }
}

void HideSelected(TCompleteModel& model, TSelectionMode mode) {
  ForEachElement(model, mode, [](uint8_t& selected, uint8_t& visible) {
    if (!selected) return;
    visible = 0;
    // SelectAllVisible and InvertVisibleSelection skip hidden elements, so a flag left set here
    // would be out of their reach.
    selected = 0;
  });
}

void HideUnselected(TCompleteModel& model, TSelectionMode mode) {
  ForEachElement(model, mode, [](uint8_t selected, uint8_t& visible) {
    if (!selected) visible = 0;
  });
}

void UnhideAll(TCompleteModel& model, TSelectionMode mode) {
  ForEachElement(model, mode, [](uint8_t, uint8_t& visible) { visible = 1; });
}

}  // namespace brv
