/*
 * Checks the Quake 2 drawing lists that BuildGLCommands writes into a model. A list is a run of
 * 32-bit words: a signed corner count, then s, t and vertex index for each corner, and a closing
 * 0. The tests build small models or load files, run the builder and read the result through
 * Commands, comparing floats by their bits. For large models, DrawnTriangles unrolls the list back
 * into triangles.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "FileFixtures.h"
#include "support/TestModels.h"
#include "model/Model.h"
#include "support/RecordingHost.h"
#include "support/TestData.h"

namespace {

using brv::test::GetI32;
using brv::test::MakeSheetModel;
using brv::test::ReadAll;
using brv::test::RecordingHost;

// Only the first glcmd_count words belong to the list, so whatever glcmds holds beyond them is
// left out of the comparison.
std::vector<int32_t> Commands(const TCompleteModel& m) {
  return std::vector<int32_t>(m.glcmds.begin(), m.glcmds.begin() + m.glcmd_count);
}

// The bit pattern lets s and t stand in one integer list with the counts and indices, and makes
// the comparison exact.
int32_t Bits(float f) {
  int32_t b;
  std::memcpy(&b, &f, 4);
  return b;
}

// The triangles a command list draws, as sorted (vertex, skin vertex) corner
// triples, each counted; also checks that every record lies inside the list.
std::map<std::array<int32_t, 3>, int> DrawnTriangles(const std::vector<int32_t>& cmds) {
  std::map<std::array<int32_t, 3>, int> drawn;
  size_t i = 0;
  while (i < cmds.size() && cmds[i] != 0) {
    int32_t n = cmds[i++];
    // The sign carries the kind of run: below 0 a fan, above 0 a strip, and the size is the number
    // of corners.
    bool fan = n < 0;
    n = std::abs(n);
    EXPECT_LE(i + 3 * static_cast<size_t>(n), cmds.size());
    EXPECT_LE(n, 128);
    std::vector<int32_t> v;
    // Each corner takes three words; + 2 skips s and t and picks the vertex index.
    for (int k = 0; k < n; ++k) v.push_back(cmds[i + 3 * k + 2]);
    i += 3 * static_cast<size_t>(n);
    // n corners make n - 2 triangles. Corners a b c d give abc and bcd as a strip, abc and acd as
    // a fan.
    for (int k = 0; k + 2 < n; ++k) {
      std::array<int32_t, 3> t = fan ? std::array<int32_t, 3>{v[0], v[k + 1], v[k + 2]}
                                     : std::array<int32_t, 3>{v[k], v[k + 1], v[k + 2]};
      // Every other triangle of a strip has its winding turned, so the corners are sorted and only
      // the set of three is compared.
      std::sort(t.begin(), t.end());
      ++drawn[t];
    }
  }
  EXPECT_EQ(i + 1, cmds.size()) << "the list ends with its only 0";
  return drawn;
}

// The MD2 files of other tools carry lists built by the same greedy search.
TEST(GLCommands, ReproduceTheListsOfTheIrrlichtModelsWordForWord) {
  struct Golden {
    const char* file;
    int words;
  };
  for (const Golden& g : {Golden{"md2/irrlicht/faerie.md2", 3335}, Golden{"md2/irrlicht/sydney.md2", 3326}}) {
    SCOPED_TRACE(g.file);
    BRV_TESTDATA_FILE(path, g.file);
    RecordingHost host;
    TCompleteModel m;
    ASSERT_EQ(m.LoadMD2(path), 1);
    std::vector<uint8_t> b = ReadAll(path);
    // Header fields 9 and 15, four bytes each: the number of command words and where they start.
    const int32_t count = GetI32(b, 36), offset = GetI32(b, 60);
    ASSERT_EQ(count, g.words);
    std::vector<int32_t> expected;
    for (int32_t k = 0; k < count; ++k) expected.push_back(GetI32(b, static_cast<size_t>(offset) + 4 * k));
    m.BuildGLCommands();
    ASSERT_EQ(m.glcmd_count, g.words);
    std::vector<int32_t> got = Commands(m);
    for (size_t k = 0; k < expected.size(); ++k) ASSERT_EQ(got[k], expected[k]) << "word " << k;
  }
}

// A model of the given triangles, each corner's skin vertex numbered as its vertex.
std::unique_ptr<TCompleteModel> Triangles(std::vector<std::array<int16_t, 3>> tris, int skinWidth = 256) {
  auto m = std::make_unique<TCompleteModel>();
  int16_t top = 0;
  for (auto& t : tris)
    for (int16_t v : t) top = std::max<int16_t>(top, v);
  // Indices start at 0, so a highest index of 3 means four vertices.
  m->header.num_xyz = m->header.num_st = top + 1;
  m->header.num_tris = static_cast<int32_t>(tris.size());
  m->header.num_frames = 1;
  m->header.skinwidth = skinWidth;
  m->header.skinheight = 128;
  // Allocate is given no counts, so the header must be filled in before it.
  m->Allocate(false);
  for (int i = 0; i <= top; ++i) {
    m->skin_verts[i].s = static_cast<float>(i);
    m->skin_verts[i].t = static_cast<float>(2 * i);
  }
  for (size_t i = 0; i < tris.size(); ++i)
    for (int c = 0; c < 3; ++c) m->tris[i].v[c] = m->tris[i].st[c] = tris[i][c];
  return m;
}

TEST(GLCommands, ASingleTriangleIsAFanOfThreeCorners) {
  auto m = Triangles({{0, 1, 2}});
  m->skin_verts[0].s = 0.0f;
  m->BuildGLCommands();
  std::vector<int32_t> expected = {-3};
  for (int k = 0; k < 3; ++k) {
    expected.push_back(Bits((m->skin_verts[k].s + 0.5f) / 256.0f));
    expected.push_back(Bits((m->skin_verts[k].t + 0.5f) / 128.0f));
    expected.push_back(k);
  }
  expected.push_back(0);
  EXPECT_EQ(Commands(*m), expected);
  EXPECT_EQ(expected[1], Bits(0.5f / 256.0f));
}

TEST(GLCommands, TwoTrianglesSharingAnEdgeBecomeTheFanFromCornerTwo) {
  auto m = Triangles({{0, 1, 2}, {2, 1, 3}});
  m->BuildGLCommands();
  std::vector<int32_t> cmds = Commands(*m);
  // One count, four corners of three words, and the closing 0: 14 words.
  ASSERT_EQ(cmds.size(), 1u + 12 + 1);
  EXPECT_EQ(cmds[0], -4);
  // Words 3, 6, 9 and 12 are the vertex indices: the fan 2 0 1 3 draws (2, 0, 1) and (2, 1, 3).
  EXPECT_EQ((std::vector<int32_t>{cmds[3], cmds[6], cmds[9], cmds[12]}), (std::vector<int32_t>{2, 0, 1, 3}));
}

TEST(GLCommands, TrianglesThatShareVerticesButNotSkinVerticesStayApart) {
  auto m = Triangles({{0, 1, 2}, {2, 1, 3}});
  m->header.num_st = 5;
  // Allocated for four skin vertices; index 4 used below needs a fifth.
  delete[] m->skin_verts;
  m->skin_verts = new SkinVertex[5];
  m->tris[1].st[1] = 4;  // the shared edge's vertex 1 has another place on the skin
  m->BuildGLCommands();
  std::vector<int32_t> cmds = Commands(*m);
  // Each triangle is its own run of 1 + 9 words, so the second count stands at word 10.
  ASSERT_EQ(cmds.size(), 2u * 10 + 1);
  EXPECT_EQ(cmds[0], -3);
  EXPECT_EQ(cmds[10], -3);
}

TEST(GLCommands, AModelWithoutTrianglesGivesOneWord) {
  TCompleteModel m;
  m.BuildGLCommands();
  EXPECT_EQ(Commands(m), std::vector<int32_t>{0});
}

TEST(GLCommands, LargeModelsAndLongRunsFitAndDrawEveryTriangleOnce) {
  // 2 x 2,499 triangles in one long band: more than 4,096 triangles, and runs
  // that would pass 126 triangles are cut there.
  auto m = MakeSheetModel(2500, 3, 1);
  m->BuildGLCommands();
  std::vector<int32_t> cmds = Commands(*m);
  std::map<std::array<int32_t, 3>, int> drawn = DrawnTriangles(cmds);
  // Equal sizes rule out foreign triangles; the loop then shows that each one of the model is
  // drawn exactly once.
  ASSERT_EQ(drawn.size(), static_cast<size_t>(m->header.num_tris));
  for (int t = 0; t < m->header.num_tris; ++t) {
    std::array<int32_t, 3> key = {m->tris[t].v[0], m->tris[t].v[1], m->tris[t].v[2]};
    std::sort(key.begin(), key.end());
    EXPECT_EQ(drawn[key], 1) << "triangle " << t;
  }
  int longest = 0;
  for (size_t i = 0; i < cmds.size() && cmds[i];) {
    longest = std::max(longest, std::abs(cmds[i]));
    i += 1 + 3 * static_cast<size_t>(std::abs(cmds[i]));
  }
  // 126 triangles need 128 corners, so the longest run reaches the limit without passing it.
  EXPECT_EQ(longest, 128);
}

}  // namespace
