#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "model/Model.h"

namespace {

// A model of nframes frames with nxyz vertices whose frame f vertex i sits at
// (f * 10 + i, -f, i * 0.5); one triangle per three vertices.
std::unique_ptr<TCompleteModel> MakeModel(int nframes, int nxyz, int nst = 3) {
  auto m = std::make_unique<TCompleteModel>();
  m->header.num_frames = nframes;
  m->header.num_xyz = nxyz;
  m->header.num_st = nst;
  m->header.num_tris = nxyz / 3;
  m->header.num_skins = 1;
  m->header.skinwidth = 4;
  m->header.skinheight = 2;
  m->Allocate(true);
  for (int f = 0; f < nframes; ++f) {
    std::string nm = "frame" + std::to_string(f);
    std::memcpy(m->frame_names[f].name, nm.c_str(), nm.size() + 1);
    for (int i = 0; i < nxyz; ++i) {
      m->frames[f][i].x = static_cast<float>(f * 10 + i);
      m->frames[f][i].y = static_cast<float>(-f);
      m->frames[f][i].z = static_cast<float>(i) * 0.5f;
    }
  }
  for (int t = 0; t < m->header.num_tris; ++t) {
    for (int c = 0; c < 3; ++c) {
      m->tris[t].v[c] = static_cast<int16_t>(t * 3 + c);
      m->tris[t].st[c] = static_cast<int16_t>(c % nst);
    }
  }
  for (int s = 0; s < nst; ++s) m->skin_verts[s].s = static_cast<float>(s);
  for (int p = 0; p < 8; ++p) m->skins[0][p] = static_cast<uint8_t>(p + 1);
  std::strcpy(m->skin_names[0], "models/a/skin.pcx");
  return m;
}

}  // namespace

TEST(Model, ConstructedModelIsEmpty) {
  auto m = std::make_unique<TCompleteModel>();
  EXPECT_EQ(m->empty, 1);
  EXPECT_EQ(m->header.num_frames, 0);
  EXPECT_EQ(m->display, nullptr);
  EXPECT_EQ(m->frames[0], nullptr);
  EXPECT_EQ(m->skins[0], nullptr);
  EXPECT_EQ(m->skin_names[5][0], '\0');
  EXPECT_EQ(m->bones.root, nullptr);
  EXPECT_EQ(m->MemorySize(), static_cast<int32_t>(sizeof(TCompleteModel)));
}

TEST(Model, AllocateBuildsArraysOfTheCounts) {
  auto m = MakeModel(3, 6);
  EXPECT_EQ(m->empty, 0);
  for (int f = 0; f < 3; ++f) EXPECT_NE(m->frames[f], nullptr);
  EXPECT_EQ(m->frames[3], nullptr);
  EXPECT_EQ(m->skins[1], nullptr);
  // New vertices and triangles.
  EXPECT_EQ(m->display[5].visible, 1);
  EXPECT_EQ(m->display[5].selected, 0);
  EXPECT_EQ(m->display[5].reserved[0], 1.0f);
  EXPECT_EQ(m->display[5].reserved[4], 0.0f);
  EXPECT_EQ(m->tris[1].visible, 1);
  EXPECT_EQ(m->tris[1].selected, 0);
  m->Clear();
  EXPECT_EQ(m->empty, 1);
  EXPECT_EQ(m->display, nullptr);
  EXPECT_EQ(m->frames[0], nullptr);
  EXPECT_EQ(m->header.num_frames, 3);  // counts stay
  EXPECT_STREQ(m->skin_names[0], "models/a/skin.pcx");
}

TEST(Model, AllocateNeverOverrunsTheTablesWhateverTheCounts) {
  auto m = std::make_unique<TCompleteModel>();
  m->header.num_frames = 5000;
  m->header.num_skins = 40;
  m->header.num_xyz = 2;
  m->header.num_st = -3;
  m->Allocate(false);
  EXPECT_NE(m->frames[kMaxFrames - 1], nullptr);
  EXPECT_EQ(m->skin_verts, nullptr);
  m->SetDisplayFrame(4000.0, -1);  // clamps to a frame that exists
}
