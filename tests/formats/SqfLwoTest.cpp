/*
 * Tests the SQF and LWO importers on small files built in memory and on real LightWave files. Most
 * cases build a model, import into it in append or new-frame mode and look at counts, positions,
 * corner order and flags. Refused files are compared by a byte picture taken before the import,
 * which must not change. SQF reports by number and LWO by message, and an LWO file of another form
 * counts as a success that imports nothing.
 */
#include <gtest/gtest.h>

#include <limits>
#include <optional>
#include <string>

#include "MeshFixtures.h"
#include "support/TestModels.h"
#include "formats/Lwo.h"
#include "formats/MeshImport.h"
#include "formats/Sqf.h"
#include "support/TestData.h"

namespace {

using brv::test::Picture;
using brv::test::SqfFile;
using brv::test::LwobFile;
using brv::test::MakeMeshModel;
using brv::test::MeshDescription;

// Mode 0 adds the file's vertices and triangles to the model; mode 1 takes its positions as one
// more frame and needs equal counts.
constexpr ImportMode kAppend{0}, kNewFrame{1};

// The last argument is the frame the display shows after an append. It defaults to 0.
int Sqf(TCompleteModel& m, const std::vector<uint8_t>& f, ImportMode mode = kAppend, int frame = 0) {
  return brv::ImportSqfData(m, f.data(), f.size(), mode, "sqf", frame);
}
std::string Lwo(TCompleteModel& m, const std::vector<uint8_t>& f, ImportMode mode = kAppend) {
  return brv::ImportLwoData(m, f.data(), f.size(), mode, "lwo");
}

const std::vector<std::array<float, 3>> kCube = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0},
                                                 {0, 0, 1}, {1, 0, 1}, {1, 1, 1}, {0, 1, 1}};
// Six quadrangles split into two triangles each, so the cube counts as 12 triangles.
const std::vector<std::vector<uint16_t>> kCubeQuads = {{0, 1, 2, 3}, {4, 5, 6, 7}, {0, 1, 5, 4},
                                                       {1, 2, 6, 5}, {2, 3, 7, 6}, {3, 0, 4, 7}};

}  // namespace

TEST(ImportSQF, VerticesTurnAQuarterAndArriveSelected) {
  auto m = MakeMeshModel(brv::test::Square(2));
  m->display[0].selected = 1;
  // The quarter turn maps (x, y, z) to (-y, x, z), so (1, 2, 3) arrives as (-2, 1, 3). The new
  // vertices follow the square's four, at 4 to 6, in both frames.
  ASSERT_EQ(Sqf(*m, SqfFile({{1, 2, 3}, {4, 5, 6}, {7, 8, 9}}, {{0, 1, 2}}), kAppend, 1), 0);
  ASSERT_EQ(m->header.num_xyz, 7);
  ASSERT_EQ(m->header.num_tris, 3);
  for (int f = 0; f < 2; ++f) {
    EXPECT_EQ(m->frames[f][4].x, -2.0f);
    EXPECT_EQ(m->frames[f][4].y, 1.0f);
    EXPECT_EQ(m->frames[f][4].z, 3.0f);
    EXPECT_EQ(m->frames[f][4].selected, 1);
  }
  // The file's corner order, raised by the old vertices, selected.
  EXPECT_EQ(m->tris[2].v[0], 4);
  EXPECT_EQ(m->tris[2].v[1], 5);
  EXPECT_EQ(m->tris[2].v[2], 6);
  EXPECT_EQ(m->tris[2].selected, 1);
  EXPECT_EQ(m->tris[2].visible, 1);
  // The display is frame 1: the old selection goes, the new part is selected.
  EXPECT_EQ(m->display[0].selected, 0);
  EXPECT_EQ(m->display[6].selected, 1);
  EXPECT_EQ(m->display[6].x, -8.0f);
}

TEST(ImportSQF, NewFrame) {
  auto m = MakeMeshModel(MeshDescription{{{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, {{0, 1, 2}}, 1});
  // The face is given in reverse order, so an importer that copied it would put 2 in corner 0.
  ASSERT_EQ(Sqf(*m, SqfFile({{1, 2, 3}, {4, 5, 6}, {7, 8, 9}}, {{2, 1, 0}}), kNewFrame), 0);
  ASSERT_EQ(m->header.num_frames, 2);
  EXPECT_STREQ(m->frame_names[1].name, "sqf");
  EXPECT_EQ(m->frames[1][2].x, -8.0f);
  EXPECT_EQ(m->frames[1][2].y, 7.0f);
  EXPECT_EQ(m->tris[0].v[0], 0);  // faces are only counted
}

TEST(ImportSQF, RefusalsLeaveTheModelAsItWas) {
  const std::vector<std::array<float, 3>> v = {{1, 2, 3}, {4, 5, 6}, {7, 8, 9}};
  auto shortFile = SqfFile(v, {{0, 1, 2}});
  // Drops one byte of the last corner index: 52 bytes where the counts ask for 53.
  shortFile.pop_back();
  auto notSqf = SqfFile(v, {{0, 1, 2}});
  notSqf[2] = 'G';
  struct Case {
    const char* what;
    std::vector<uint8_t> file;
    ImportMode mode;
    int result;
  } cases[] = {
      {"empty", {}, kAppend, -1},
      {"not SQF", notSqf, kAppend, -1},
      {"no counts", {'S', 'Q', 'F', 1, 0}, kAppend, -4},
      {"shorter than its counts", shortFile, kAppend, -4},
      {"negative vertex count", SqfFile(v, {{0, 1, 2}}, -5, 1), kAppend, -4},
      {"huge triangle count", SqfFile(v, {{0, 1, 2}}, 3, 0x7FFFFFFF), kAppend, -4},
      {"too many vertices", SqfFile(v, {{0, 1, 2}}, 40000, 1), kAppend, -5},
      {"index past the vertices", SqfFile(v, {{0, 1, 3}}), kAppend, -6},
      {"negative index", SqfFile(v, {{0, -1, 2}}), kAppend, -6},
      {"not a number", SqfFile({{0, std::numeric_limits<float>::infinity(), 0}, {1, 0, 0}, {0, 1, 0}}, {{0, 1, 2}}),
       kAppend, -4},
      {"new frame, other counts", SqfFile(v, {{0, 1, 2}, {0, 2, 1}}), kNewFrame, -7},
  };
  for (const auto& c : cases) {
    auto m = MakeMeshModel(brv::test::Square(2));
    const auto before = Picture(*m);
    EXPECT_EQ(Sqf(*m, c.file, c.mode), c.result) << c.what;
    EXPECT_EQ(Picture(*m), before) << c.what;
  }
  auto m = MakeMeshModel(brv::test::Square());
  // A file that cannot be opened gives the same code as one that is not SQF.
  EXPECT_EQ(m->ImportSQF("/nonexistent/a.sqf", kAppend, 0), -1);
}

TEST(ImportLWO, QuadranglesSplitAndOtherPolygonsPassedOver) {
  auto m = MakeMeshModel(MeshDescription{{}, {}, 1});
  // A quadrangle (a, b, c, d) becomes (c, b, a) and (d, c, a), and a triangle is reversed too. The
  // polygons of 5 and 2 corners give nothing, which leaves 2 + 1 = 3 triangles, yet all 8 points
  // are taken over.
  ASSERT_EQ(Lwo(*m, LwobFile(kCube, {{0, 1, 2, 3}, {4, 5, 6}, {0, 1, 2, 3, 4}, {1, 2}})), "");
  ASSERT_EQ(m->header.num_xyz, 8);
  ASSERT_EQ(m->header.num_tris, 3);
  const int expected[3][3] = {{2, 1, 0}, {3, 2, 0}, {6, 5, 4}};
  for (int j = 0; j < 3; ++j)
    for (int c = 0; c < 3; ++c) EXPECT_EQ(m->tris[j].v[c], expected[j][c]);
}

TEST(ImportLWO, CubeInBothModes) {
  auto m = MakeMeshModel(brv::test::Square(2));
  m->display[1].selected = 1;
  m->display[2].visible = 0;
  ASSERT_EQ(Lwo(*m, LwobFile(kCube, kCubeQuads)), "");
  EXPECT_EQ(m->header.num_xyz, 12);
  EXPECT_EQ(m->header.num_tris, 14);
  // The display keeps its flags and grows by the new vertices.
  EXPECT_EQ(m->display[1].selected, 1);
  EXPECT_EQ(m->display[2].visible, 0);
  // Vertex 10 is the file's point 6, (1, 1, 1). Its x stays 1, where the quarter turn of SQF would
  // make it -1; unlike there, new vertices arrive unselected.
  EXPECT_EQ(m->display[10].x, 1.0f);
  EXPECT_EQ(m->display[10].selected, 0);
  EXPECT_EQ(m->frames[1][10].y, 1.0f);
  // The last quadrangle (3, 0, 4, 7) ends in (7, 4, 3), raised by the 4 old vertices.
  EXPECT_EQ(m->tris[13].v[0], 11);
  EXPECT_EQ(m->tris[13].v[1], 8);
  EXPECT_EQ(m->tris[13].v[2], 7);

  // Twelve copies of one face are enough, as a new frame compares just the number of triangles.
  auto cube = MakeMeshModel(MeshDescription{kCube, std::vector<std::array<int16_t, 3>>(12, {0, 1, 2}), 1});
  // Marks vertex 3 as hidden and selected in the last frame; the new frame must take over the
  // first flag and drop the second.
  cube->frames[0][3].visible = 0;
  cube->frames[0][3].selected = 1;
  ASSERT_EQ(Lwo(*cube, LwobFile(kCube, kCubeQuads), kNewFrame), "");
  ASSERT_EQ(cube->header.num_frames, 2);
  EXPECT_STREQ(cube->frame_names[1].name, "lwo");
  EXPECT_EQ(cube->frames[1][6].z, 1.0f);
  EXPECT_EQ(cube->frames[1][3].visible, 0);  // flags from the last frame, none selected
  EXPECT_EQ(cube->frames[1][3].selected, 0);

  auto other = MakeMeshModel(MeshDescription{kCube, std::vector<std::array<int16_t, 3>>(11, {0, 1, 2}), 1});
  EXPECT_EQ(Lwo(*other, LwobFile(kCube, kCubeQuads), kNewFrame), "Number of Triangles different in file");
  // Keeps the triangle count at 12 so that the check gets past it and reaches the vertex count, 1
  // against 8.
  auto fewer = MakeMeshModel(MeshDescription{{{0, 0, 0}}, std::vector<std::array<int16_t, 3>>(12, {0, 0, 0}), 1});
  EXPECT_EQ(Lwo(*fewer, LwobFile(kCube, kCubeQuads), kNewFrame), "Numver of Vertices different in File");
  EXPECT_EQ(fewer->header.num_frames, 1);
}

TEST(ImportLWO, DetailPolygonsAreReadAsPolygons) {
  brv::ByteWriter pols;
  // A negative surface announces a count of detail polygons, which follow in the same layout. Here
  // (0, 1, 2) carries one detail polygon, (1, 2, 3).
  for (uint16_t v : {3, 0, 1, 2, 0xFFFF /* surface -1 */, 1 /* one detail polygon */, 3, 1, 2, 3, 1}) pols.U16BE(v);
  auto file = LwobFile(kCube, {});
  // With no polygons the file ends in the POLS length, so its last four bytes are that field.
  const size_t polsLength = file.size() - 4;
  file.insert(file.end(), pols.Buffer().begin(), pols.Buffer().end());
  // Writes the new length high byte first: 11 words are 22 bytes, stored as 0, 0, 0, 22.
  for (int i = 0; i < 4; ++i) file[polsLength + size_t(i)] = uint8_t(pols.Size() >> (8 * (3 - i)));
  auto m = MakeMeshModel(MeshDescription{{}, {}, 1});
  ASSERT_EQ(Lwo(*m, file), "");
  ASSERT_EQ(m->header.num_tris, 2);
  // The detail polygon is reversed like any other, to (3, 2, 1).
  EXPECT_EQ(m->tris[1].v[0], 3);
  EXPECT_EQ(m->tris[1].v[2], 1);
}

TEST(ImportLWO, HostileFiles) {
  const auto good = LwobFile(kCube, kCubeQuads);
  auto truncated = good;
  truncated.resize(good.size() - 3);
  auto hugeChunk = good;
  // The first 12 bytes are the FORM header and type, and the PNTS id takes 4 more. Byte 16 is thus
  // the high byte of the length, which now runs far past the file.
  hugeChunk[16] = 0x7F;  // PNTS length
  auto notForm = good;
  notForm[0] = 'X';
  auto lwo2 = good;
  lwo2[11] = '2';
  auto trailing = good;
  trailing.insert(trailing.end(), {1, 2, 3});
  auto withOther = good;
  const uint8_t zeroChunk[] = {'S', 'R', 'F', 'S', 0, 0, 0, 0};
  // Goes in right before PNTS. The reader must step over an unknown chunk without data and still
  // find the 12 triangles behind it.
  withOther.insert(withOther.begin() + 12, zeroChunk, zeroChunk + 8);
  struct Case {
    const char* what;
    std::vector<uint8_t> file;
    std::string result;
    // Added to the square's own 2 triangles in the check below.
    int tris;  // after a success
  } cases[] = {
      {"empty", {}, "", 0},
      {"not a FORM", notForm, "", 0},
      {"LWO2", lwo2, "", 0},
      {"zero-length chunk", withOther, "", 12},
      {"trailing bytes", trailing, "", 12},
      {"truncated polygon list", truncated, "Unexpected End of file.", 0},
      {"chunk past the file", hugeChunk, "Unexpected End of file.", 0},
      {"index past the points", LwobFile(kCube, {{0, 1, 8}}), "A face uses a vertex that is not in the file.", 0},
      {"polygon longer than its chunk", LwobFile(kCube, {{0, 1, 2, 3, 4, 5, 6}}), "", 0},
      {"not a number", LwobFile({{0, std::numeric_limits<float>::quiet_NaN(), 0}}, {}),
       "The file holds a vertex position that is not a number.", 0},
  };
  // A polygon announcing more corners than its chunk holds.
  auto& longPoly = cases[8].file;
  // The polygon is the last 18 bytes of the file: count, 7 corners and surface. Its count becomes
  // 0x0040 = 64 corners, 128 bytes where 16 are left.
  longPoly[longPoly.size() - 18] = 0x00;
  longPoly[longPoly.size() - 17] = 0x40;
  cases[8].result = "Unexpected End of file.";
  for (const auto& c : cases) {
    auto m = MakeMeshModel(brv::test::Square(2));
    const auto before = Picture(*m);
    EXPECT_EQ(Lwo(*m, c.file), c.result) << c.what;
    if (c.result.empty())
      EXPECT_EQ(m->header.num_tris, 2 + c.tris) << c.what;
    else
      EXPECT_EQ(Picture(*m), before) << c.what;
  }
  MeshDescription big;
  // 32760 vertices and the cube's 8 make 32768, one more than a signed 16-bit count can hold.
  big.verts.resize(32760);
  auto m = MakeMeshModel(big);
  EXPECT_EQ(Lwo(*m, good), "file exceed maximum number of vertices");
  EXPECT_EQ(m->header.num_xyz, 32760);
}

TEST(ImportLWO, FileThatCannotBeReadIsAFailure) {
  auto m = MakeMeshModel(brv::test::Square());
  const auto before = Picture(*m);
  std::string result;
  ImportLWO(result, *m, "/nonexistent/a.lwo", kAppend);
  // The path is part of the message, which tells this failure from a file that was read and
  // refused.
  EXPECT_EQ(result, "Could not open file /nonexistent/a.lwo");
  EXPECT_EQ(Picture(*m), before);
}

TEST(ImportLWO, RealFilesGiveTheirTotals) {
  struct Case {
    const char* file;
    int verts, tris;
  } cases[] = {
      {"lwo/lwob/bluewithcylindrictexz.lwo", 8, 12},  // 6 quadrangles
      {"lwo/lwob/sphere_with_mat_gloss_10pc.lwob.lwo", 266, 48 + 2 * 240},
      {"lwo/lwob/ConcavePolygon.lwo", 64, 0},  // one 66-corner polygon
      {"lwo/lwob/QuickDraw--Laserbeam.lwo", 2424, 4800},  // two 24-gons passed over
      {"lwo/lwob/greenball.lwo", 266, 528},
      {"lwo/lwob/redcone.lwo", 26, 48},
      // LWO2 is another form: nothing is imported.
      {"lwo/lwo2/sphere_with_mat_gloss_10pc.lwo2.lwo", 0, 0},
      {"lwo/lwo2/boxuv.lwo", 0, 0},
      {"lwo/lwo2/hierarchy.lwo", 0, 0},
      {"lwo/lwo2/nonplanar_polygon.lwo", 0, 0},
  };
  // The lambda limits any early return in the body to one file, so the others are still tested.
  for (const auto& c : cases) [&] {
    BRV_TESTDATA_FILE(path, c.file);
    // Starts with one frame and no mesh, so the counts afterwards are the file's own.
    auto m = MakeMeshModel(MeshDescription{{}, {}, 1});
    std::string result;
    ImportLWO(result, *m, path, kAppend);
    EXPECT_EQ(result, "") << c.file;
    EXPECT_EQ(m->header.num_xyz, c.verts) << c.file;
    EXPECT_EQ(m->header.num_tris, c.tris) << c.file;
  }();
  BRV_TESTDATA_FILE(cube, "lwo/lwob/bluewithcylindrictexz.lwo");
  // Eight vertices at the origin and 12 empty triangles: the file's counts are all that a new
  // frame needs to match.
  auto m = MakeMeshModel(MeshDescription{std::vector<std::array<float, 3>>(8), std::vector<std::array<int16_t, 3>>(12), 1});
  std::string result;
  ImportLWO(result, *m, cube, kNewFrame);
  EXPECT_EQ(result, "");
  EXPECT_EQ(m->header.num_frames, 2);
}
