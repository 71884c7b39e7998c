#pragma once
// Models built in code for the tests and benchmarks, and byte-for-byte
// pictures of a model for "nothing changed" checks. Core only: no test
// framework, so that the benchmarks build these models too.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "model/ByteIO.h"
#include "model/Editing.h"
#include "model/Model.h"

namespace brv::test {

// A mesh description: vertex positions, triangles as vertex indices, and how
// many frames the built model gets.
struct MeshDescription {
  std::vector<std::array<float, 3>> verts;
  std::vector<std::array<int16_t, 3>> tris;
  int frames = 1;
};

// Lays a mesh into m. The vertex, triangle and frame counts are the mesh's,
// the rest of the header is taken from `header` (skins and their size; at
// least one skin vertex). Frame f holds every vertex moved by (100 f, 0, 0);
// the display holds frame 0's positions. Corners use skin vertex 0.
inline void BuildMesh(TCompleteModel& m, const MeshDescription& mesh, const ModelHeader& header = ModelHeader{}) {
  m.header = header;
  m.header.num_xyz = int32_t(mesh.verts.size());
  m.header.num_tris = int32_t(mesh.tris.size());
  m.header.num_frames = mesh.frames;
  m.header.num_st = std::max(header.num_st, 1);
  m.Allocate(true);
  for (size_t i = 0; i < mesh.verts.size(); ++i) {
    m.display[i].x = mesh.verts[i][0];
    m.display[i].y = mesh.verts[i][1];
    m.display[i].z = mesh.verts[i][2];
    for (int f = 0; f < mesh.frames; ++f) {
      m.frames[f][i] = m.display[i];
      m.frames[f][i].x += 100.0f * float(f);
    }
  }
  for (size_t t = 0; t < mesh.tris.size(); ++t) {
    for (int c = 0; c < 3; ++c) m.tris[t].v[c] = mesh.tris[t][size_t(c)];
  }
}

// Two triangles sharing the edge 1-2: a unit square in the z = 0 plane.
inline MeshDescription Square(int frames = 1) {
  return MeshDescription{{{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1, 1, 0}}, {{0, 1, 2}, {2, 1, 3}}, frames};
}

// A closed tetrahedron whose faces point outward.
inline MeshDescription Tetrahedron(int frames = 1) {
  return MeshDescription{
      {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}}, {{0, 2, 1}, {0, 1, 3}, {0, 3, 2}, {1, 2, 3}}, frames};
}

// A grid of (n + 1) x (n + 1) vertices and 2 n n triangles in the z = 0 plane.
inline MeshDescription Grid(int n, int frames = 1) {
  MeshDescription s;
  s.frames = frames;
  for (int y = 0; y <= n; ++y) {
    for (int x = 0; x <= n; ++x) s.verts.push_back({float(x), float(y), 0.0f});
  }
  for (int y = 0; y < n; ++y) {
    for (int x = 0; x < n; ++x) {
      const int16_t a = int16_t(y * (n + 1) + x), b = int16_t(a + 1), c = int16_t(a + n + 1), d = int16_t(c + 1);
      s.tris.push_back({a, b, c});
      s.tris.push_back({c, b, d});
    }
  }
  return s;
}

// A box of 8 vertices and 12 triangles centred at the origin with half sizes
// (hx, hy, hz): vertex i lies on the + side of x, y, z as its bits 0, 1, 2 say.
// Two triangles per side, wound as the game winds front faces (clockwise seen
// from outside).
inline MeshDescription Box(float hx, float hy, float hz) {
  MeshDescription s;
  for (int i = 0; i < 8; ++i) s.verts.push_back({(i & 1) ? hx : -hx, (i & 2) ? hy : -hy, (i & 4) ? hz : -hz});
  s.tris = {{0, 1, 2}, {1, 3, 2}, {4, 6, 5}, {5, 6, 7}, {0, 4, 1}, {1, 4, 5},
            {2, 3, 6}, {3, 7, 6}, {0, 2, 4}, {2, 6, 4}, {1, 5, 3}, {3, 5, 7}};
  return s;
}

// The box above as a whole model: one frame named "box", one 256 x 256 skin of
// zeros, normals and centres computed. The header fields a box does not set
// stay as m had them.
inline void BuildBoxModel(TCompleteModel& m, float hx, float hy, float hz) {
  ModelHeader h = m.header;
  h.num_st = 1;
  h.num_skins = 1;
  h.skinwidth = 256;
  h.skinheight = 256;
  BuildMesh(m, Box(hx, hy, hz), h);
  std::strcpy(m.frame_names[0].name, "box");
  RecomputeFaceNormals(m, 0);
}

// The box of half sizes 8, 12 and 16 with one frame per name: frame f lies f
// units along x from frame 0.
inline void BuildFramedBox(TCompleteModel& m, const std::vector<std::string>& names) {
  BuildBoxModel(m, 8, 12, 16);
  const int n = static_cast<int>(names.size());
  auto* frameNames = new ModelFrameName[n]();
  for (int f = 0; f < n; ++f) std::strncpy(frameNames[f].name, names[f].c_str(), 15);
  delete[] m.frame_names;
  m.frame_names = frameNames;
  for (int f = 1; f < n; ++f) {
    m.frames[f] = ModelVertex::NewArray(8);
    for (int i = 0; i < 8; ++i) {
      m.frames[f][i] = m.frames[0][i];
      m.frames[f][i].x += static_cast<float>(f);
    }
  }
  m.header.num_frames = n;
}

// A model with the given vertices and triangles for the view renderers: one
// frame, corner i of a triangle uses skin vertex i, normals and centres
// computed. Indices out of range stay in the model as the renderers must
// meet them. The header fields not given here stay as m had them.
inline void BuildRenderModel(TCompleteModel& m, const std::vector<Vector3>& verts,
                             const std::vector<std::array<int, 3>>& tris, int skins = 0, int skinW = 0,
                             int skinH = 0) {
  MeshDescription mesh;
  for (const Vector3& v : verts) mesh.verts.push_back({v.x, v.y, v.z});
  for (const auto& t : tris) mesh.tris.push_back({int16_t(t[0]), int16_t(t[1]), int16_t(t[2])});
  ModelHeader h = m.header;
  h.num_st = 3;
  h.num_skins = skins;
  h.skinwidth = skinW;
  h.skinheight = skinH;
  BuildMesh(m, mesh, h);
  for (int t = 0; t < m.header.num_tris; ++t)
    for (int k = 0; k < 3; ++k) m.tris[t].st[k] = int16_t(k);
  RecomputeFaceNormals(m, 0);
}

// A model built from a mesh whose frame f is named "frame<f>", every vertex
// seen from frame 0, with distinct positions per frame.
inline std::unique_ptr<TCompleteModel> MakeMeshModel(const MeshDescription& mesh) {
  auto m = std::make_unique<TCompleteModel>();
  BuildMesh(*m, mesh);
  for (int f = 0; f < mesh.frames; ++f) {
    std::string name = "frame" + std::to_string(f);
    std::memcpy(m->frame_names[f].name, name.c_str(), name.size() + 1);
    for (int i = 0; i < m->header.num_xyz; ++i) m->frames[f][i].z += 0.25f * float(f);
  }
  if (mesh.frames > 0)
    for (int i = 0; i < m->header.num_xyz; ++i) m->display[i] = m->frames[0][i];
  m->empty = 0;
  return m;
}

// A model of `frames` frames whose vertices lie on a wavy sheet that moves from
// frame to frame; triangles pair neighbouring vertices, each corner with its
// own skin vertex at the vertex's place on the skin.
inline std::unique_ptr<TCompleteModel> MakeSheetModel(int columns, int rowsOfVerts, int frames, int skins = 0,
                                                      int skinWidth = 64, int skinHeight = 32) {
  auto m = std::make_unique<TCompleteModel>();
  ModelHeader& h = m->header;
  h.ident = brv::kIdentIDPO;
  h.version = 6;
  h.skinwidth = skinWidth;
  h.skinheight = skinHeight;
  h.num_skins = skins;
  h.num_xyz = columns * rowsOfVerts;
  h.num_st = h.num_xyz;
  h.num_tris = 2 * (columns - 1) * (rowsOfVerts - 1);
  h.num_frames = frames;
  m->Allocate(false);
  for (int s = 0; s < skins; ++s)
    for (int p = 0; p < skinWidth * skinHeight; ++p) m->skins[s][p] = static_cast<uint8_t>(p * 7 + s);
  for (int r = 0; r < rowsOfVerts; ++r)
    for (int c = 0; c < columns; ++c) {
      int i = r * columns + c;
      m->skin_verts[i].s = static_cast<float>(c * (skinWidth - 1) / std::max(columns - 1, 1));
      m->skin_verts[i].t = static_cast<float>(r * (skinHeight - 1) / std::max(rowsOfVerts - 1, 1));
    }
  int t = 0;
  for (int r = 0; r + 1 < rowsOfVerts; ++r)
    for (int c = 0; c + 1 < columns; ++c) {
      int a = r * columns + c, b = a + 1, d = a + columns, e = d + 1;
      int16_t quad[2][3] = {{int16_t(a), int16_t(d), int16_t(b)}, {int16_t(b), int16_t(d), int16_t(e)}};
      for (auto& corners : quad) {
        for (int k = 0; k < 3; ++k) m->tris[t].v[k] = m->tris[t].st[k] = corners[k];
        ++t;
      }
    }
  for (int f = 0; f < frames; ++f) {
    std::snprintf(m->frame_names[f].name, sizeof(m->frame_names[f].name), "move%d", f + 1);
    for (int i = 0; i < h.num_xyz; ++i) {
      int c = i % columns, r = i / columns;
      ModelVertex& v = m->frames[f][i];
      v.x = c * 3.0f - 10.0f + f * 0.5f;
      v.y = r * 2.5f - 4.0f;
      v.z = std::sin(c * 0.7f + f * 0.3f) * 6.0f + r * 0.25f;
    }
  }
  for (int i = 0; i < h.num_xyz && frames > 0; ++i) m->display[i] = m->frames[0][i];
  m->empty = 0;
  return m;
}

// The header and the vertex and triangle arrays of a model (the geometry an
// edit changes), for "nothing changed" checks.
struct ModelBytes {
  ModelHeader header;
  std::vector<ModelVertex> display;
  std::vector<ModelTriangle> tris;
  std::vector<std::vector<ModelVertex>> frames;
};

inline ModelBytes Snapshot(const TCompleteModel& m) {
  ModelBytes s;
  s.header = m.header;
  s.display.assign(m.display, m.display + m.header.num_xyz);
  s.tris.assign(m.tris, m.tris + m.header.num_tris);
  for (int f = 0; f < m.header.num_frames; ++f) s.frames.emplace_back(m.frames[f], m.frames[f] + m.header.num_xyz);
  return s;
}

// Byte for byte the same.
inline bool Same(const ModelBytes& a, const ModelBytes& b) {
  if (std::memcmp(&a.header, &b.header, sizeof(ModelHeader)) != 0) return false;
  if (a.display.size() != b.display.size() || a.tris.size() != b.tris.size() || a.frames.size() != b.frames.size())
    return false;
  // Empty arrays have no data to compare (memcmp must not see their nulls).
  auto same = [](const auto& x, const auto& y) {
    return x.empty() || std::memcmp(x.data(), y.data(), x.size() * sizeof(x[0])) == 0;
  };
  if (!same(a.display, b.display) || !same(a.tris, b.tris)) return false;
  for (size_t f = 0; f < a.frames.size(); ++f) {
    if (a.frames[f].size() != b.frames[f].size() || !same(a.frames[f], b.frames[f])) return false;
  }
  return true;
}

// Every count, skin, name, skin vertex, triangle, frame name and frame vertex of
// a model, as bytes: two models with equal pictures hold the same data (what a
// file round trip must keep).
inline std::vector<uint8_t> Picture(const TCompleteModel& m) {
  brv::ByteWriter w;
  const ModelHeader& h = m.header;
  w.Bytes(&h, sizeof(h));
  for (int s = 0; s < h.num_skins; ++s) {
    w.Bytes(m.skins[s], static_cast<size_t>(h.skinwidth) * h.skinheight);
    w.Bytes(m.skin_names[s], kSkinNameLength);
  }
  if (h.num_st) w.Bytes(m.skin_verts, sizeof(SkinVertex) * h.num_st);
  if (h.num_tris) w.Bytes(m.tris, sizeof(ModelTriangle) * h.num_tris);
  if (h.num_frames) w.Bytes(m.frame_names, sizeof(ModelFrameName) * h.num_frames);
  for (int f = 0; f < h.num_frames; ++f)
    if (h.num_xyz) w.Bytes(m.frames[f], sizeof(ModelVertex) * h.num_xyz);
  if (h.num_xyz && m.display) w.Bytes(m.display, sizeof(ModelVertex) * h.num_xyz);
  return w.Buffer();
}

}  // namespace brv::test
