#pragma once
// Small models built in code, a byte-for-byte picture of a model for "unchanged"
// checks, and raw file access for the format tests.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "model/ByteIO.h"
#include "model/Files.h"
#include "model/Model.h"

namespace brv::test {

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

// Every count, skin, name, skin vertex, triangle, frame name and frame vertex of
// a model, as bytes: two models with equal pictures hold the same data.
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

inline std::vector<uint8_t> ReadAll(const std::string& path) {
  auto bytes = brv::ReadFileBytes(path);
  EXPECT_TRUE(bytes.has_value()) << path;
  return bytes ? *bytes : std::vector<uint8_t>{};
}

inline void WriteAll(const std::string& path, const std::vector<uint8_t>& bytes) {
  ASSERT_TRUE(brv::WriteFileAtomic(path, bytes)) << path;
}

inline int32_t GetI32(const std::vector<uint8_t>& b, size_t at) {
  brv::ByteReader r(b.data(), b.size());
  r.Seek(static_cast<int64_t>(at));
  return r.I32();
}

inline float GetF32(const std::vector<uint8_t>& b, size_t at) {
  brv::ByteReader r(b.data(), b.size());
  r.Seek(static_cast<int64_t>(at));
  return r.F32();
}

inline void PutI32(std::vector<uint8_t>& b, size_t at, int32_t v) {
  for (int i = 0; i < 4; ++i) b[at + i] = static_cast<uint8_t>(static_cast<uint32_t>(v) >> (8 * i));
}

inline void PutI16(std::vector<uint8_t>& b, size_t at, int16_t v) {
  b[at] = static_cast<uint8_t>(v);
  b[at + 1] = static_cast<uint8_t>(static_cast<uint16_t>(v) >> 8);
}

inline bool AllZero(const uint8_t* p, size_t n) {
  for (size_t i = 0; i < n; ++i)
    if (p[i]) return false;
  return true;
}

// A real file of the corpus with what its header and its sections hold.
struct CorpusModel {
  const char* file;
  int skins, xyz, st, tris, frames, width, height;
  const char* firstFrame;
  const char* lastFrame;
};

inline void ExpectCorpusCounts(const TCompleteModel& m, const CorpusModel& c) {
  EXPECT_EQ(m.header.num_skins, c.skins);
  EXPECT_EQ(m.header.num_xyz, c.xyz);
  EXPECT_EQ(m.header.num_st, c.st);
  EXPECT_EQ(m.header.num_tris, c.tris);
  EXPECT_EQ(m.header.num_frames, c.frames);
  EXPECT_EQ(m.header.skinwidth, c.width);
  EXPECT_EQ(m.header.skinheight, c.height);
  ASSERT_GT(m.header.num_frames, 0);
  EXPECT_STREQ(m.frame_names[0].name, c.firstFrame);
  EXPECT_STREQ(m.frame_names[m.header.num_frames - 1].name, c.lastFrame);
  for (int t = 0; t < m.header.num_tris; ++t) {
    EXPECT_EQ(m.tris[t].visible, 1);
    EXPECT_EQ(m.tris[t].selected, 0);
  }
}

// Per vertex, whether some triangle names it.
inline std::vector<bool> UsedVertices(const TCompleteModel& m) {
  std::vector<bool> used(static_cast<size_t>(std::max(m.header.num_xyz, 0)));
  for (int t = 0; t < m.header.num_tris; ++t)
    for (int k = 0; k < 3; ++k) used[m.tris[t].v[k]] = true;
  return used;
}

}  // namespace brv::test
