#pragma once
// Small models built in code for the editing and undo tests.
#include <array>
#include <cstdint>
#include <cstring>
#include <vector>

#include "model/Model.h"

namespace brv::test {

struct MeshSpec {
  std::vector<std::array<float, 3>> verts;
  std::vector<std::array<int16_t, 3>> tris;
  int frames = 1;
};

// Frame f holds every vertex moved by (100 f, 0, 0); the display holds frame 0.
inline void BuildMesh(TCompleteModel& m, const MeshSpec& spec) {
  m.header = ModelHeader{};
  m.header.num_xyz = int32_t(spec.verts.size());
  m.header.num_tris = int32_t(spec.tris.size());
  m.header.num_frames = spec.frames;
  m.header.num_st = 1;
  m.Allocate(true);
  for (size_t i = 0; i < spec.verts.size(); ++i) {
    m.display[i].x = spec.verts[i][0];
    m.display[i].y = spec.verts[i][1];
    m.display[i].z = spec.verts[i][2];
    for (int f = 0; f < spec.frames; ++f) {
      m.frames[f][i] = m.display[i];
      m.frames[f][i].x += 100.0f * float(f);
    }
  }
  for (size_t t = 0; t < spec.tris.size(); ++t) {
    for (int c = 0; c < 3; ++c) m.tris[t].v[c] = spec.tris[t][size_t(c)];
  }
}

// Two triangles sharing the edge 1-2: a unit square in the z = 0 plane.
inline MeshSpec Square(int frames = 1) {
  return MeshSpec{{{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1, 1, 0}}, {{0, 1, 2}, {2, 1, 3}}, frames};
}

// A closed tetrahedron whose faces point outward.
inline MeshSpec Tetrahedron(int frames = 1) {
  return MeshSpec{{{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}}, {{0, 2, 1}, {0, 1, 3}, {0, 3, 2}, {1, 2, 3}}, frames};
}

// A grid of (n + 1) x (n + 1) vertices and 2 n n triangles in the z = 0 plane.
inline MeshSpec Grid(int n, int frames = 1) {
  MeshSpec s;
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

// Every array of a model, for "nothing changed" checks.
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
  if (std::memcmp(a.display.data(), b.display.data(), a.display.size() * sizeof(ModelVertex)) != 0) return false;
  if (std::memcmp(a.tris.data(), b.tris.data(), a.tris.size() * sizeof(ModelTriangle)) != 0) return false;
  for (size_t f = 0; f < a.frames.size(); ++f) {
    if (std::memcmp(a.frames[f].data(), b.frames[f].data(), a.frames[f].size() * sizeof(ModelVertex)) != 0)
      return false;
  }
  return true;
}

}  // namespace brv::test
