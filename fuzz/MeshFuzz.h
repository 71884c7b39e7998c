#pragma once
// What the mesh import fuzz targets share: a small model to import into, and
// the check that a refused file changed nothing.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

#include "model/ByteIO.h"
#include "model/Model.h"

namespace brv::fuzz {

// Two frames of a square: four vertices, two triangles.
inline std::unique_ptr<TCompleteModel> SmallModel() {
  auto m = std::make_unique<TCompleteModel>();
  m->header.num_xyz = 4;
  m->header.num_tris = 2;
  m->header.num_frames = 2;
  m->header.num_st = 1;
  m->Allocate(false);
  const float pos[4][2] = {{0, 0}, {1, 0}, {0, 1}, {1, 1}};
  for (int f = 0; f < 2; ++f)
    for (int i = 0; i < 4; ++i) {
      m->frames[f][i].x = pos[i][0] + float(f);
      m->frames[f][i].y = pos[i][1];
    }
  const int16_t tris[2][3] = {{0, 1, 2}, {2, 1, 3}};
  for (int t = 0; t < 2; ++t)
    for (int c = 0; c < 3; ++c) m->tris[t].v[c] = tris[t][c];
  std::memcpy(m->frame_names[0].name, "a", 2);
  std::memcpy(m->frame_names[1].name, "b", 2);
  return m;
}

inline std::vector<uint8_t> Picture(const TCompleteModel& m) {
  ByteWriter w;
  w.Bytes(&m.header, sizeof m.header);
  if (m.header.num_st > 0) w.Bytes(m.skin_verts, sizeof(SkinVertex) * size_t(m.header.num_st));
  if (m.header.num_tris > 0) w.Bytes(m.tris, sizeof(ModelTriangle) * size_t(m.header.num_tris));
  if (m.header.num_xyz > 0) w.Bytes(m.display, sizeof(ModelVertex) * size_t(m.header.num_xyz));
  for (int f = 0; f < m.header.num_frames; ++f) {
    if (m.header.num_xyz > 0) w.Bytes(m.frames[f], sizeof(ModelVertex) * size_t(m.header.num_xyz));
    w.Bytes(m.frame_names[f].name, sizeof m.frame_names[f].name);
  }
  return w.Buffer();
}

// Every index of every triangle names a vertex of the model.
inline void CheckIndices(const TCompleteModel& m) {
  for (int t = 0; t < m.header.num_tris; ++t)
    for (int c = 0; c < 3; ++c)
      if (m.tris[t].v[c] < 0 || m.tris[t].v[c] >= m.header.num_xyz) std::abort();
}

// A failed import must leave the model exactly as it was.
inline void CheckUnchanged(bool failed, const std::vector<uint8_t>& before, const TCompleteModel& m) {
  if (failed && Picture(m) != before) std::abort();
  CheckIndices(m);
}

// A frame written back and imported as a new frame adds one frame and nothing else.
inline void CheckOneMoreFrame(const ModelHeader& before, const TCompleteModel& m) {
  if (m.header.num_frames != before.num_frames + 1 || m.header.num_xyz != before.num_xyz ||
      m.header.num_tris != before.num_tris)
    std::abort();
  CheckIndices(m);
}

}  // namespace brv::fuzz
