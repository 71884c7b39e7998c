#pragma once
// Small models and bitmaps for the view renderer tests.
#include <array>
#include <string>
#include <vector>

#include "model/Editing.h"
#include "model/Model.h"
#include "render/DIBitmap8.h"
#include "render/DrawColors.h"

namespace brv::test {

// A model with the given vertices and triangles (corner i of a triangle uses
// skin vertex i), one frame, normals and centres computed.
inline void MakeModel(TCompleteModel& m, const std::vector<Vector3>& verts, const std::vector<std::array<int, 3>>& tris,
                      int skins = 0, int skinW = 0, int skinH = 0) {
  m.header.num_xyz = static_cast<int32_t>(verts.size());
  m.header.num_tris = static_cast<int32_t>(tris.size());
  m.header.num_frames = 1;
  m.header.num_st = 3;
  m.header.num_skins = skins;
  m.header.skinwidth = skinW;
  m.header.skinheight = skinH;
  m.Allocate(true);
  for (size_t i = 0; i < verts.size(); ++i) {
    m.display[i].x = m.frames[0][i].x = verts[i].x;
    m.display[i].y = m.frames[0][i].y = verts[i].y;
    m.display[i].z = m.frames[0][i].z = verts[i].z;
  }
  for (size_t i = 0; i < tris.size(); ++i)
    for (int k = 0; k < 3; ++k) {
      m.tris[i].v[k] = static_cast<int16_t>(tris[i][static_cast<size_t>(k)]);
      m.tris[i].st[k] = static_cast<int16_t>(k);
    }
  RecomputeFaceNormals(m, 0);
}

// Shade level l of colour c is (c + l) mod 256, so a pixel tells both.
inline void CountingShades(TDIBitmap8& bm) {
  for (int c = 0; c < 256; ++c)
    for (int l = 0; l < 256; ++l) bm.ShadeTable[c * 256 + l] = static_cast<uint8_t>((c + l) & 255);
}

inline uint8_t At(const TDIBitmap8& bm, int x, int y) { return *bm.PixelAddress(x, y); }

inline int CountColour(const TDIBitmap8& bm, uint8_t colour) {
  int n = 0;
  for (int y = 0; y < bm.rows; ++y)
    for (int x = 0; x < bm.width; ++x) n += At(bm, x, y) == colour;
  return n;
}

// The pixels of one colour as text: '#' for the colour, '.' else.
inline std::string Mask(const TDIBitmap8& bm, uint8_t colour) {
  std::string out;
  for (int y = 0; y < bm.rows; ++y) {
    for (int x = 0; x < bm.width; ++x) out += At(bm, x, y) == colour ? '#' : '.';
    out += '\n';
  }
  return out;
}

// Every edge pixel but the bottom-right corner is the border colour 0.
inline bool HasBorder(const TDIBitmap8& bm) {
  const int w = bm.width, h = bm.rows;
  for (int x = 0; x < w; ++x)
    if (At(bm, x, 0) != 0 || (x < w - 1 && At(bm, x, h - 1) != 0)) return false;
  for (int y = 0; y < h; ++y)
    if (At(bm, 0, y) != 0 || (y < h - 1 && At(bm, w - 1, y) != 0)) return false;
  return true;
}

}  // namespace brv::test
