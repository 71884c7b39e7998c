/*
 * Checks that merging a model file into a loaded model joins vertices, skin vertices, triangles
 * and frames, and that a refused merge changes nothing. A sheet model is built in code, saved and
 * read back, then merged into a second sheet; the merged part is found behind the old part by
 * adding the old counts to its indices. The second argument of MergeFile picks the reader: 0 for
 * native files, 1 for MDL, 2 for MD2. A RecordingHost collects the messages a merge raises, and
 * byte pictures taken before and after show whether the model changed.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <functional>
#include <string>

#include "FileFixtures.h"
#include "support/TestModels.h"
#include "model/Model.h"
#include "support/RecordingHost.h"
#include "support/TestData.h"

namespace {

using brv::test::MakeSheetModel;
using brv::test::Picture;
using brv::test::RecordingHost;

// Compares the floats exactly, since both sides come from the same stored values. The flags are
// left out because a merge changes the selection.
bool SamePosition(const ModelVertex& a, const ModelVertex& b) { return a.x == b.x && a.y == b.y && a.z == b.z; }

// Writes a sheet model as an MD2 file and reads it back, so that a merge can be
// compared with exactly what the file holds.
std::string SaveSheet(const std::string& dir, int columns, int rows, int frames, int skinSize,
                      TCompleteModel& asRead) {
  auto m = MakeSheetModel(columns, rows, frames, 0, skinSize, skinSize);
  std::string path = dir + "/merged.md2";
  EXPECT_EQ(m->SaveMD2(path, nullptr, nullptr), 1);
  // MD2 packs each coordinate into one byte with a scale per frame, so positions read back may
  // differ slightly from the built ones. Expectations must use asRead, not m.
  EXPECT_EQ(asRead.LoadMD2(path), 1);
  return path;
}

// The file holds 2 x 3 = 6 vertices, 4 triangles and 10 frames; the model holds 9 vertices, 8
// triangles and 4 frames. The result has 15 vertices, 12 triangles and the larger frame count, 10.
TEST(Merge, TenFramesIntoFourRepeatTheOldLastFrameAndDoubleTheSmallerSkin) {
  RecordingHost host;
  std::string dir = brv::test::MakeTempDir();
  TCompleteModel other;
  std::string path = SaveSheet(dir, 2, 3, 10, 128, other);
  auto model = MakeSheetModel(3, 3, 4, 0, 256, 256);
  // Old selections on a skin vertex, a triangle and a vertex of a later frame; the merge has to
  // clear them so that just the new part ends up selected.
  model->skin_verts[0].selected = 1;
  model->tris[0].selected = 1;
  model->frames[2][1].selected = 1;
  // A second, identical sheet keeps the old values, as MergeFile changes the model in place.
  auto before = MakeSheetModel(3, 3, 4, 0, 256, 256);

  ASSERT_EQ(model->MergeFile(path, 2), 1);
  EXPECT_TRUE(host.messages.empty());
  const int oldXyz = 9, oldSt = 9, oldTris = 8;
  ASSERT_EQ(model->header.num_frames, 10);
  ASSERT_EQ(model->header.num_xyz, oldXyz + 6);
  ASSERT_EQ(model->header.num_st, oldSt + 6);
  ASSERT_EQ(model->header.num_tris, oldTris + 4);
  EXPECT_EQ(model->header.skinwidth, 256);
  for (int f = 0; f < 10; ++f) {
    EXPECT_STREQ(model->frame_names[f].name, f < 4 ? before->frame_names[f].name : other.frame_names[f].name);
    for (int i = 0; i < oldXyz; ++i) {
      // The old vertices have 4 frames of their own, so frames 4 to 9 repeat frame 3.
      EXPECT_TRUE(SamePosition(model->frames[f][i], before->frames[std::min(f, 3)][i])) << f << " " << i;
      EXPECT_EQ(model->frames[f][i].selected, 0);
    }
    for (int i = 0; i < 6; ++i) {
      EXPECT_TRUE(SamePosition(model->frames[f][oldXyz + i], other.frames[f][i])) << f << " " << i;
      EXPECT_EQ(model->frames[f][oldXyz + i].selected, 1);
    }
  }
  for (int i = 0; i < model->header.num_xyz; ++i) EXPECT_TRUE(SamePosition(model->display[i], model->frames[0][i]));
  for (int i = 0; i < 6; ++i) {
    // The file's skin is 128 wide and the model's 256, so the merged coordinates grow by 256 / 128
    // = 2.
    EXPECT_EQ(model->skin_verts[oldSt + i].s, other.skin_verts[i].s * 2.0f);
    EXPECT_EQ(model->skin_verts[oldSt + i].t, other.skin_verts[i].t * 2.0f);
  }
  // Exactly the merged triangles and skin vertices are selected.
  for (int i = 0; i < model->header.num_st; ++i) EXPECT_EQ(model->skin_verts[i].selected, i >= oldSt) << i;
  for (int t = 0; t < model->header.num_tris; ++t) {
    EXPECT_EQ(model->tris[t].selected, t >= oldTris) << t;
    if (t < oldTris) continue;
    for (int k = 0; k < 3; ++k) {
      // Merged triangle 8 is the file's triangle 0; a corner on vertex 0 there names vertex 9
      // here.
      EXPECT_EQ(model->tris[t].v[k], other.tris[t - oldTris].v[k] + oldXyz);
      EXPECT_EQ(model->tris[t].st[k], other.tris[t - oldTris].st[k] + oldSt);
    }
  }
}

TEST(Merge, AShorterMergedModelRepeatsItsLastFrame) {
  RecordingHost host;
  std::string dir = brv::test::MakeTempDir();
  TCompleteModel other;
  std::string path = SaveSheet(dir, 2, 2, 2, 64, other);
  auto model = MakeSheetModel(2, 2, 5);
  ASSERT_EQ(model->MergeFile(path, 2), 1);
  ASSERT_EQ(model->header.num_frames, 5);
  EXPECT_STREQ(model->frame_names[4].name, "move5");
  // The file has frames 0 and 1, so from frame 2 on its four vertices, now at 4 to 7, stay as in
  // frame 1.
  for (int f = 2; f < 5; ++f)
    for (int i = 0; i < 4; ++i) EXPECT_TRUE(SamePosition(model->frames[f][4 + i], other.frames[1][i]));
}

TEST(Merge, MdlFilesMergeToo) {
  BRV_TESTDATA_FILE(path, "mdl/librequake/s_light.mdl");
  RecordingHost host;
  auto model = MakeSheetModel(2, 2, 1);
  ASSERT_EQ(model->MergeFile(path, 1), 1);
  EXPECT_EQ(model->header.num_xyz, 4 + 82);
  EXPECT_EQ(model->header.num_tris, 2 + 40);
  // The sheet has a single frame, so the count of 3 comes from the file.
  EXPECT_EQ(model->header.num_frames, 3);
}

TEST(Merge, RefusedMergesLeaveTheModelAsItWas) {
  std::string dir = brv::test::MakeTempDir();
  TCompleteModel scratch;
  RecordingHost quiet;
  std::string noFrames = dir + "/noframes.md2";
  ASSERT_EQ(MakeSheetModel(2, 2, 0)->SaveMD2(noFrames, nullptr, nullptr), 1);
  std::string small = SaveSheet(dir, 2, 2, 1, 64, scratch);
  std::string big = dir + "/big.md2";
  ASSERT_EQ(MakeSheetModel(2, 500, 1)->SaveMD2(big, nullptr, nullptr), 1);
  std::string broken = dir + "/broken.md2";
  // Four magic bytes with no header behind them.
  brv::test::WriteAll(broken, {'I', 'D', 'P', '2'});

  struct Case {
    const char* name;
    // A builder, so that each case starts from a fresh model.
    std::function<std::unique_ptr<TCompleteModel>()> model;
    std::string path;
    int type;
    const char* message;  // null: none
  };
  // The last case adds 2 x 500 = 1000 vertices to 100 x 318 = 31800. That makes 32800, while a
  // signed 16-bit index ends at 32767.
  const Case cases[] = {
      {"a file the reader refuses", [] { return MakeSheetModel(3, 3, 2); }, broken, 2, "Error, not an MD2 File"},
      {"a missing file", [] { return MakeSheetModel(3, 3, 2); }, dir + "/none.mdl", 1, "Error, not an MDL File"},
      {"an unknown type", [] { return MakeSheetModel(3, 3, 2); }, small, 7, nullptr},
      {"a merged model without frames", [] { return MakeSheetModel(3, 3, 2); }, noFrames, 2,
       "The Model to merge has no Frames. File Merge aborted."},
      {"a model without frames", [] { return MakeSheetModel(3, 3, 0); }, small, 2,
       "The Current Model has no Frames. File Merge aborted."},
      {"more vertices than 16-bit indices reach", [] { return MakeSheetModel(100, 318, 1); }, big, 2,
       "The merged Model would have more vertices than triangles can address. File Merge aborted."},
  };
  // The lambda lets a failed ASSERT leave just its own case; the loop goes on with the next.
  for (const Case& c : cases) [&] {
    SCOPED_TRACE(c.name);
    RecordingHost host;
    auto model = c.model();
    const std::vector<uint8_t> picture = Picture(*model);
    EXPECT_EQ(model->MergeFile(c.path, c.type), 0);
    if (c.message) {
      ASSERT_EQ(host.messages.size(), 1u);
      EXPECT_EQ(host.messages[0].text, c.message);
      EXPECT_EQ(host.messages[0].caption, "Error");
    } else {
      EXPECT_TRUE(host.messages.empty());
    }
    EXPECT_TRUE(Picture(*model) == picture);
  }();
}

}  // namespace

namespace {

TEST(Merge, NativeFilesMergeAndAnMd2ModelKeepsEverythingInOne) {
  BRV_TESTDATA_FILE(md2, "md2/q2-karrot/tris.md2");
  BRV_TESTDATA_FILE(pcx, "md2/q2-karrot/carrot.pcx");
  std::string dir = brv::test::MakeTempDir();
  std::filesystem::create_directories(dir + "/carrot");
  // Puts the skin in a carrot folder under the host's base path, set below, before the load that
  // must raise no message.
  std::filesystem::copy_file(pcx, dir + "/carrot/carrot.pcx");
  RecordingHost host;
  host.basePath = dir + "/";
  TCompleteModel loaded;
  ASSERT_EQ(loaded.LoadMD2(md2), 1);
  ASSERT_TRUE(host.messages.empty());
  ASSERT_TRUE(loaded.SaveBRM(dir + "/karrot.brm"));
  TCompleteModel again;
  ASSERT_EQ(again.LoadBRM(dir + "/karrot.brm"), 1);
  // Saving and loading the native format must give back the same bytes of model data, skins
  // included.
  EXPECT_TRUE(Picture(again) == Picture(loaded));

  auto model = MakeSheetModel(2, 2, 3, 0, 256, 256);
  ASSERT_EQ(model->MergeFile(dir + "/karrot.brm", 0), 1);
  EXPECT_EQ(model->header.num_xyz, 4 + 89);
  EXPECT_EQ(model->header.num_frames, 198);
  // Frame 197 lies past the sheet's own 3 frames, so its name is the file's.
  EXPECT_STREQ(model->frame_names[197].name, "NewName");
}

}  // namespace
