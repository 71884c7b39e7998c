/*
 * Checks TCompleteModel on small models built in memory: allocation, display and frame positions,
 * copying and moving, dropping skin vertices, memory size and selection flags. The header counts
 * come first, since Allocate sizes the arrays by them. The display is a working copy:
 * SetDisplayFrame fills its positions from one frame or a blend of two, and
 * StoreDisplayToCurrentFrame writes them back, while each side keeps its own flags. Positions
 * encode frame and vertex index, so a wrong value shows where it came from.
 */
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
  // The division drops a remainder: 6 vertices give 2 triangles, and 0 vertices give none.
  m->header.num_tris = nxyz / 3;
  m->header.num_skins = 1;
  // One skin of 4 x 2 pixels takes 8 bytes, exactly what the pixel loop below fills; change the
  // size and the loop together.
  m->header.skinwidth = 4;
  m->header.skinheight = 2;
  m->Allocate(true);
  for (int f = 0; f < nframes; ++f) {
    std::string nm = "frame" + std::to_string(f);
    // The extra byte copies the terminating zero, so the name can be compared as a C string.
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
      // The modulo keeps the corner inside the skin vertices. With nst 3 or less each one is used;
      // with 4 or 5 those from index 3 on stay unused. A model with triangles needs nst above 0,
      // or this divides by zero.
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
  // Without arrays only the object itself counts.
  EXPECT_EQ(m->MemorySize(), static_cast<int32_t>(sizeof(TCompleteModel)));
}

TEST(Model, AllocateBuildsArraysOfTheCounts) {
  auto m = MakeModel(3, 6);
  EXPECT_EQ(m->empty, 0);
  for (int f = 0; f < 3; ++f) EXPECT_NE(m->frames[f], nullptr);
  // The slots just past the counts, frame 3 of 3 and skin 1 of 1, must stay null.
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
  // Clear frees the arrays but leaves the header, so after it a nonzero count no longer means that
  // an array exists.
  EXPECT_EQ(m->header.num_frames, 3);  // counts stay
  EXPECT_STREQ(m->skin_names[0], "models/a/skin.pcx");
}

TEST(Model, AllocateNeverOverrunsTheTablesWhateverTheCounts) {
  auto m = std::make_unique<TCompleteModel>();
  // The counts are deliberately out of range: more frames than the table has slots, and a negative
  // number of skin vertices, which must give no array at all.
  m->header.num_frames = 5000;
  m->header.num_skins = 40;
  m->header.num_xyz = 2;
  m->header.num_st = -3;
  m->Allocate(false);
  // The last slot of the table is filled, so the frame count was cut to the table size and not
  // rejected.
  EXPECT_NE(m->frames[kMaxFrames - 1], nullptr);
  EXPECT_EQ(m->skin_verts, nullptr);
  m->SetDisplayFrame(4000.0, -1);  // clamps to a frame that exists
}

namespace {
std::vector<float> DisplayX(const TCompleteModel& m) {
  std::vector<float> xs;
  for (int i = 0; i < m.header.num_xyz; ++i) xs.push_back(m.display[i].x);
  return xs;
}
std::vector<float> FrameX(const TCompleteModel& m, int f) {
  std::vector<float> xs;
  for (int i = 0; i < m.header.num_xyz; ++i) xs.push_back(m.frames[f][i].x);
  return xs;
}
}  // namespace

TEST(Model, SetDisplayFrameFromOneFrame) {
  auto m = MakeModel(5, 3);
  struct Case {
    double position;
    int frame;
  };
  // With -1 as the next frame there is no blending: the fraction is dropped, so 2.7 shows frame 2
  // and 4.99 frame 4. Positions outside the range go to the nearest end, -3.5 to frame 0 and 9.0
  // to frame 4.
  const Case cases[] = {{-3.5, 0}, {9.0, 4}, {2.0, 2}, {2.7, 2}, {4.99, 4}, {0.0, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.position);
    // Set again in each round, so that a call which copied whole vertices from the frame, flags
    // included, would be caught.
    m->display[1].selected = 1;
    m->display[2].visible = 0;
    m->SetDisplayFrame(c.position, -1);
    EXPECT_EQ(DisplayX(*m), FrameX(*m, c.frame));
    EXPECT_EQ(m->display[1].y, static_cast<float>(-c.frame));
    EXPECT_EQ(m->display[1].selected, 1);  // flags belong to the display
    EXPECT_EQ(m->display[2].visible, 0);
  }
}

TEST(Model, SetDisplayFrameBetweenTwoFrames) {
  auto m = MakeModel(5, 3);
  m->SetDisplayFrame(2.25, 3);
  // Frame 2 vertex 1 at x 21, frame 3 at x 31.
  EXPECT_EQ(m->display[1].x, 23.5f);
  // The fraction weighs the next frame: x is 21 + 0.25 * (31 - 21) = 23.5, and y goes a quarter of
  // the way from -2 to -3.
  EXPECT_EQ(m->display[1].y, -2.25f);
  EXPECT_EQ(m->display[1].z, 0.5f);
  // The wrap at the end of a play range: a quarter of the way toward frame 0.
  m->SetDisplayFrame(2.25, 0);
  // Vertex 1 of frame 0 is at x 1, so x is 21 + 0.25 * (1 - 21) = 16.
  EXPECT_EQ(m->display[1].x, 16.0f);
  EXPECT_EQ(m->display[1].y, -1.5f);
  // A next frame not in use is taken as the base frame.
  m->SetDisplayFrame(2.25, 9);
  // The model has frames 0 to 4, so frame 2 is blended with itself and stays at 21.
  EXPECT_EQ(m->display[1].x, 21.0f);
}

TEST(Model, SetDisplayFrameWithoutFramesOrVertices) {
  auto m = MakeModel(0, 3);
  // With no frame to read from, the display must keep what it holds; 42 would be lost if it were
  // cleared.
  m->display[0].x = 42.0f;
  m->SetDisplayFrame(1.0, -1);
  EXPECT_EQ(m->display[0].x, 42.0f);
  auto none = MakeModel(2, 0);
  EXPECT_EQ(none->display, nullptr);
  EXPECT_EQ(none->frames[1], nullptr);
  // With no vertices the arrays are null although the model counts two frames, so each of these
  // calls has to return without following them.
  none->SetDisplayFrame(1.0, -1);
  none->StoreDisplayToCurrentFrame(1);
  none->RemoveUnusedSkinVerts();
  uint8_t flags[1] = {9};
  none->GetSelectionFlags(flags, 0);
  // The 9 is a marker: with zero vertices not a single flag may be written.
  EXPECT_EQ(flags[0], 9);
}

TEST(Model, StoreDisplayToCurrentFrameKeepsTheFrameFlags) {
  auto m = MakeModel(3, 3);
  m->frames[1][2].selected = 1;
  m->frames[1][2].visible = 0;
  for (int i = 0; i < 3; ++i) m->display[i].x = 100.0f + i, m->display[i].y = 5, m->display[i].z = -5;
  m->display[2].selected = 0;
  m->StoreDisplayToCurrentFrame(1);
  EXPECT_EQ(FrameX(*m, 1), (std::vector<float>{100, 101, 102}));
  EXPECT_EQ(m->frames[1][2].z, -5.0f);
  EXPECT_EQ(m->frames[1][2].selected, 1);
  EXPECT_EQ(m->frames[1][2].visible, 0);
  EXPECT_EQ(FrameX(*m, 0), (std::vector<float>{0, 1, 2}));
  // Valid frames are 0 to 2, so this is the first index past the end.
  m->StoreDisplayToCurrentFrame(3);  // not a frame: nothing happens
  m->StoreDisplayToCurrentFrame(-1);
}

TEST(Model, AssignCopiesDeeplyButTheBones) {
  auto source = MakeModel(3, 6, 4);
  source->display[4].selected = 1;
  source->tris[1].skin_selected = 1;
  source->bones.AddRoot(1, 1, 1);
  // The target starts smaller than the source, so Assign has to replace its arrays and not just
  // copy into them.
  auto target = MakeModel(1, 3);
  std::strcpy(target->skin_names[3], "old slot");
  TBone* own = target->bones.AddRoot(7, 8, 9);
  // Assign leaves this value alone: it is neither copied from the source nor reset.
  target->glcmd_count = 5;
  target->Assign(*source);
  EXPECT_EQ(std::memcmp(&target->header, &source->header, sizeof(ModelHeader)), 0);
  EXPECT_EQ(target->empty, 0);
  EXPECT_EQ(target->bones.root, own);
  EXPECT_EQ(target->bones.root->next, nullptr);
  EXPECT_EQ(target->glcmd_count, 5);
  EXPECT_STREQ(target->skin_names[0], "models/a/skin.pcx");
  EXPECT_STREQ(target->skin_names[3], "old slot");  // slots beyond num_skins keep their text
  EXPECT_EQ(target->display[4].selected, 1);
  EXPECT_EQ(target->tris[1].skin_selected, 1);
  EXPECT_EQ(FrameX(*target, 2), FrameX(*source, 2));
  EXPECT_STREQ(target->frame_names[2].name, "frame2");
  EXPECT_EQ(target->skins[0][7], 8);
  EXPECT_EQ(target->frames[3], nullptr);
  // The copies are the target's own.
  EXPECT_NE(target->display, source->display);
  // Each kind of array is changed in the source after the copy; a pointer shared by both models
  // would show the change in the target.
  source->frames[2][0].x = -1;
  source->skins[0][0] = 99;
  source->skin_verts[3].s = -7;
  source->tris[0].v[0] = 5;
  std::strcpy(source->frame_names[0].name, "changed");
  source->display[0].x = -9;
  EXPECT_EQ(target->frames[2][0].x, 20.0f);
  EXPECT_EQ(target->skins[0][0], 1);
  EXPECT_EQ(target->skin_verts[3].s, 3.0f);
  EXPECT_EQ(target->tris[0].v[0], 0);
  EXPECT_STREQ(target->frame_names[0].name, "frame0");
  EXPECT_EQ(target->display[0].x, 0.0f);
  // Assign of an empty model empties the target's arrays.
  auto blank = std::make_unique<TCompleteModel>();
  target->Assign(*blank);
  EXPECT_EQ(target->empty, 1);
  EXPECT_EQ(target->display, nullptr);
  EXPECT_EQ(target->frames[0], nullptr);
  EXPECT_EQ(target->bones.root, own);
  // Assigning a model to itself changes nothing.
  source->Assign(*source);
  EXPECT_EQ(source->frames[2][0].x, -1.0f);
}

TEST(Model, MoveFromTakesTheVeryArraysAndKeepsTheBones) {
  auto source = MakeModel(3, 6, 4);
  // The addresses are noted before the move, because afterwards the source's own pointers are
  // null.
  const ModelVertex* frame2 = source->frames[2];
  const SkinVertex* skinVerts = source->skin_verts;
  const uint8_t* skin = source->skins[0];
  auto target = MakeModel(5, 9);
  std::strcpy(target->skin_names[3], "old slot");
  TBone* own = target->bones.AddRoot(7, 8, 9);
  target->MoveFrom(*source);
  EXPECT_EQ(target->frames[2], frame2);  // moved, not copied
  EXPECT_EQ(target->skin_verts, skinVerts);
  EXPECT_EQ(target->skins[0], skin);
  EXPECT_EQ(target->header.num_frames, 3);
  EXPECT_EQ(target->frames[3], nullptr);  // the old fourth and fifth frames are gone
  EXPECT_EQ(target->empty, 0);
  EXPECT_EQ(target->bones.root, own);
  EXPECT_STREQ(target->skin_names[0], "models/a/skin.pcx");
  EXPECT_STREQ(target->skin_names[3], "old slot");
  // The source holds no arrays; it frees nothing of the target when it goes.
  EXPECT_EQ(source->empty, 1);
  EXPECT_EQ(source->frames[0], nullptr);
  EXPECT_EQ(source->display, nullptr);
  // Destroying the source first proves the ownership passed over: an array still held by both
  // would be freed here, and the read below would use freed memory.
  source.reset();
  EXPECT_EQ(target->frames[2][1].x, 21.0f);
}

TEST(Model, RemoveUnusedSkinVerts) {
  // All used: nothing changes.
  auto all = MakeModel(1, 6, 3);
  all->RemoveUnusedSkinVerts();
  EXPECT_EQ(all->header.num_st, 3);
  EXPECT_EQ(all->skin_verts[2].s, 2.0f);

  // Skin vertices 1 and 3 of 0 to 4 unused: old 0, 2, 4 become 0, 1, 2.
  auto m = MakeModel(1, 6, 5);
  // Repeated corners and an order other than ascending show that the corners are renumbered by a
  // map from old to new index: 4 becomes 2, 2 becomes 1 and 0 stays.
  const int16_t st[2][3] = {{4, 0, 2}, {2, 2, 0}};
  for (int t = 0; t < 2; ++t)
    for (int c = 0; c < 3; ++c) m->tris[t].st[c] = st[t][c];
  m->skin_verts[4].selected = 1;
  m->skin_verts[4].t = 0.75f;
  SkinVertex* old = m->skin_verts;
  m->RemoveUnusedSkinVerts();
  EXPECT_EQ(m->header.num_st, 3);
  // The survivors move to a new array, so a pointer taken before the call must be fetched again.
  EXPECT_NE(m->skin_verts, old);
  EXPECT_EQ(m->skin_verts[0].s, 0.0f);
  EXPECT_EQ(m->skin_verts[1].s, 2.0f);
  EXPECT_EQ(m->skin_verts[2].s, 4.0f);
  EXPECT_EQ(m->skin_verts[2].t, 0.75f);
  EXPECT_EQ(m->skin_verts[2].selected, 1);
  const int16_t want[2][3] = {{2, 0, 1}, {1, 1, 0}};
  for (int t = 0; t < 2; ++t)
    for (int c = 0; c < 3; ++c) EXPECT_EQ(m->tris[t].st[c], want[t][c]) << t << c;

  // Without triangles every skin vertex goes.
  auto bare = MakeModel(1, 0, 4);
  bare->RemoveUnusedSkinVerts();
  EXPECT_EQ(bare->header.num_st, 0);
  EXPECT_EQ(bare->skin_verts, nullptr);
}

TEST(Model, MemorySizeCountsEveryArray) {
  auto m = MakeModel(3, 6, 4);  // one 4 x 2 skin, 2 triangles
  // In order: 8 skin bytes, 4 skin vertices of 12, 6 vertices of 36 in the 3 frames and the
  // display, 2 triangles of 40, and 16 for each of 3 frames; 1048 bytes beyond the object.
  const int32_t expected = static_cast<int32_t>(sizeof(TCompleteModel)) + 8 + 12 * 4 + 36 * 6 * 4 + 40 * 2 + 16 * 3;
  EXPECT_EQ(m->MemorySize(), expected);
  // Counts too large for 32 bits saturate instead of wrapping.
  m->Clear();
  // The counts are set without Allocate, so the size must come from the header alone. One such
  // skin is 2^32 bytes, which would wrap to 0 in 32 bits; all 32 make 2^37.
  m->header.num_skins = 32;
  m->header.skinwidth = 65536;
  m->header.skinheight = 65536;
  EXPECT_EQ(m->MemorySize(), INT32_MAX);
}

TEST(Model, GetSelectionFlagsByKind) {
  auto m = MakeModel(1, 6, 3);
  m->display[1].selected = 1;
  m->display[5].selected = 1;
  m->tris[1].selected = 1;
  m->tris[0].skin_selected = 1;
  m->skin_verts[2].selected = 1;
  struct Case {
    uint8_t kind;
    std::vector<uint8_t> want;
  };
  // Kind 0 reads the vertices, 1 the triangles, 2 the skin vertices and 3 the triangles' skin
  // flags. Other kinds write nothing. A 7 marks an untouched byte, and the seventh one lies past
  // the longest list, the 6 vertices.
  const Case cases[] = {
      {0, {0, 1, 0, 0, 0, 1, 7}},
      {1, {0, 1, 7, 7, 7, 7, 7}},
      {2, {0, 0, 1, 7, 7, 7, 7}},
      {3, {1, 0, 7, 7, 7, 7, 7}},
      {4, {7, 7, 7, 7, 7, 7, 7}},
      {255, {7, 7, 7, 7, 7, 7, 7}},
  };
  for (const Case& c : cases) {
    std::vector<uint8_t> dest(7, 7);
    m->GetSelectionFlags(dest.data(), c.kind);
    EXPECT_EQ(dest, c.want) << int(c.kind);
  }
}
