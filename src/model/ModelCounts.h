#pragma once
// The element counts that loops over a model may trust: a count whose array
// is missing counts as 0, and a triangle's corners are checked before use.
#include <cstddef>

#include "Model.h"

namespace brv {

inline size_t VertexCount(const TCompleteModel& m) {
  return m.display && m.header.num_xyz > 0 ? size_t(m.header.num_xyz) : 0;
}
inline size_t TriangleCount(const TCompleteModel& m) {
  return m.tris && m.header.num_tris > 0 ? size_t(m.header.num_tris) : 0;
}
inline size_t SkinVertexCount(const TCompleteModel& m) {
  return m.skin_verts && m.header.num_st > 0 ? size_t(m.header.num_st) : 0;
}
inline int32_t FrameCount(const TCompleteModel& m) {
  return m.header.num_frames < 0 ? 0 : m.header.num_frames > kMaxFrames ? kMaxFrames : m.header.num_frames;
}

// A triangle whose corners all name vertices of the model (the model's own
// invariant; checked so that no loop can leave its arrays).
inline bool CornersInRange(const ModelTriangle& t, size_t vertexCount) {
  for (int c = 0; c < 3; ++c) {
    if (t.v[c] < 0 || size_t(t.v[c]) >= vertexCount) return false;
  }
  return true;
}

}  // namespace brv
