/*
 * Checks how a model goes out as ASC text and comes back, from single numbers up to whole files.
 * Text is fed straight to the parser or the importers, or travels through a file by way of the
 * model's own methods; the tests then look at the return code, the header counts and the arrays.
 * Round trips import what they have just exported, so writer and reader are held to one another.
 * Import answers 0 for success and a negative code for a refusal, while export answers 1 or 0.
 */
#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <cstdlib>
#include <locale>
#include <string>

#include "MeshFixtures.h"
#include "support/TestModels.h"
#include "support/RecordingHost.h"
#include "support/TestData.h"
#include "formats/Asc.h"
#include "formats/MeshImport.h"

namespace {

using brv::test::AscObject;
using brv::test::Picture;
using brv::test::MakeMeshModel;
using brv::test::MeshDescription;

constexpr ImportMode kAppend{0}, kNewFrame{1};

MeshDescription Triangle() { return MeshDescription{{{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, {{0, 1, 2}}, 1}; }

}  // namespace

// A value is first rounded to eight significant digits, then printed with eight decimals.
// 1234567890 becomes 1234567900 in the first step; -0.000123456789 becomes -0.00012345679 there
// and -0.00012346 in the second.
TEST(AscNumbers, WrittenWithEightSignificantDigitsAndEightDecimals) {
  struct Case {
    double value;
    const char* text;
  } cases[] = {
      {12.5, "12.50000000"},         {123.456789123, "123.45679000"}, {0.0, "0.00000000"},
      {-1.5, "-1.50000000"},         {0.1f, "0.10000000"},            {1e-9, "0.00000000"},
      {98765.4321, "98765.43200000"}, {1234567890.0, "1234567900.00000000"}, {-0.000123456789, "-0.00012346"},
  };
  for (const auto& c : cases) EXPECT_EQ(brv::FormatAscNumber(c.value), c.text) << c.value;
}

// Blanks, a sign, an exponent and a bare point before or after the digits are accepted. Words, nan
// and inf give -4, and so does 1e39, which lies beyond the largest float of about 3.4e38.
TEST(AscNumbers, ReadLikeTheRunTimeConversions) {
  struct Case {
    const char* text;  // what follows "X:"
    int result;
    float x;
  } cases[] = {
      {" 1.5", 0, 1.5f},    {"-2", 0, -2.0f},        {" +3.25", 0, 3.25f}, {" 1e2", 0, 100.0f},
      {"1.5E+02", 0, 150.0f}, {"\t.5", 0, 0.5f},     {" 7.", 0, 7.0f},      {" 1,5", 0, 1.0f},  // a comma ends the number
      {" abc", -4, 0},      {" nan", -4, 0},         {" inf", -4, 0},       {" 1e39", -4, 0},  {"", -4, 0},
  };
  // A failed ASSERT_EQ returns from the function it stands in, so the lambda makes it end one case
  // while the loop goes on to the next.
  for (const auto& c : cases) [&] {
    const std::string text = std::string("Named Object: \"a\"\nTri-mesh, Vertices: 3 Faces: 1\nVertex 0: X:") + c.text +
                             " Y: 2 Z: 3\nVertex 1: X: 0 Y: 0 Z: 0\nVertex 2: X: 0 Y: 0 Z: 0\n"
                             "Face 0: A:0 B:1 C:2\n";
    brv::AscMeshes out;
    ASSERT_EQ(brv::ParseAsc(text, out), c.result) << c.text;
    if (c.result == 0) {
      EXPECT_FLOAT_EQ(out.verts[0][0], c.x) << c.text;
      EXPECT_FLOAT_EQ(out.verts[0][1], 2.0f);
    }
  }();
}

// Faces count from 0 within their own object, so the vertices taken before are added. Box gives 4
// and Empty none: Tri's face 0 1 2 becomes 4 5 6 and, with its corners reversed, 6 5 4.
TEST(AscImport, ObjectsAreNumberedOnAndFacesReversed) {
  const std::string text =
      AscObject("Box", {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}}, {{0, 1, 2}, {0, 2, 3}}) +
      AscObject("Empty", {{5, 5, 5}}, {}) +  // no faces: counts for nothing
      AscObject("Tri", {{2, 0, 0}, {3, 0, 0}, {2, 1, 0}}, {{0, 1, 2}});
  auto m = MakeMeshModel(MeshDescription{{}, {}, 2});
  ASSERT_EQ(brv::ImportAscText(*m, text, kAppend, "x", 0), 0);
  ASSERT_EQ(m->header.num_xyz, 7);
  ASSERT_EQ(m->header.num_tris, 3);
  EXPECT_EQ(m->tris[2].v[0], 6);
  EXPECT_EQ(m->tris[2].v[1], 5);
  EXPECT_EQ(m->tris[2].v[2], 4);
  EXPECT_EQ(m->tris[0].st[0], 0);
  EXPECT_FLOAT_EQ(m->frames[1][4].x, 2.0f);  // every frame gets the vertices
  EXPECT_FLOAT_EQ(m->frames[1][6].y, 1.0f);
}

// The camera has a name line but no mesh, and the search for its Tri-mesh line runs on into the
// next object. One mesh comes out; with no mesh after the camera the result would be -3.
TEST(AscImport, NonMeshObjectBeforeAMeshIsReadAsThatMesh) {
  const std::string text = "Named object: \"Camera01\"\nCamera (Target)\n" +
                           AscObject("Tri", {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, {{0, 1, 2}});
  auto m = MakeMeshModel(MeshDescription{{}, {}, 1});
  ASSERT_EQ(brv::ImportAscText(*m, text, kAppend, "x", 0), 0);
  EXPECT_EQ(m->header.num_xyz, 3);
  EXPECT_EQ(m->header.num_tris, 1);
}

// Face 0 1 2 is written as A:2 B:1 C:0, the reverse of the model's order, which the importer turns
// back. The comparison also fixes that the first face follows "Face list:" without a line break.
TEST(AscExport, WritesTheExactTextWithCrLf) {
  brv::test::RecordingHost host;
  auto m = MakeMeshModel(Triangle());
  const std::string path = brv::test::MakeTempDir() + "/out.asc";
  ASSERT_EQ(m->ExportFrameASC(path, 0), 1);
  EXPECT_EQ(brv::test::ReadText(path),
            "Named Object: \"frame0\"\r\n"
            "Tri-mesh, Vertices: 3    Faces: 1\r\n"
            "Vertex List:\r\n"
            "Vertex 0: X: 0.00000000    Y: 0.00000000    Z: 0.00000000\r\n"
            "Vertex 1: X: 1.00000000    Y: 0.00000000    Z: 0.00000000\r\n"
            "Vertex 2: X: 0.00000000    Y: 1.00000000    Z: 0.00000000\r\n"
            "Face list:Face 0:    A:2 B:1 C:0 AB:1 BC:1 CA:1\r\n"
            "Smoothing: 1\r\n");
  EXPECT_TRUE(host.messages.empty());
}

// The skin goes out as a flat mesh with s as X, t as Y and 0 as Z. Unlike the frame export, it
// keeps the corner order and ends its lines with a plain LF.
TEST(AscExport, SkinMeshText) {
  auto m = MakeMeshModel(Triangle());
  // num_st must agree with the array that replaces the old one. The values not set below are
  // expected as 0, so the test relies on how a new SkinVertex starts.
  m->header.num_st = 3;
  delete[] m->skin_verts;
  m->skin_verts = new SkinVertex[3];
  m->skin_verts[1].s = 12.5f;
  m->skin_verts[2].t = 123.456789123f;
  m->tris[0].st[0] = 1;
  m->tris[0].st[1] = 2;
  m->tris[0].st[2] = 0;
  EXPECT_EQ(brv::SkinMeshAscText(*m),
            "Named Object: \"SkinMesh\"\n"
            "Tri-mesh, Vertices: 3    Faces: 1\n"
            "Vertex List:\n"
            "Vertex 0: X: 0.00000000    Y: 0.00000000    Z: 0.00000000\n"
            "Vertex 1: X: 12.50000000    Y: 0.00000000    Z: 0.00000000\n"
            "Vertex 2: X: 0.00000000    Y: 123.45679000    Z: 0.00000000\n"
            "Face list:Face 0:    A:1 B:2 C:0 AB:1 BC:1 CA:1\n"
            "Smoothing: 1\n");
}

// The two exports into a folder that does not exist must leave one message apiece; the request for
// frame 5 comes after that count is checked.
TEST(AscExport, FailedWriteIsReportedAndKeepsNothingHalfWritten) {
  brv::test::RecordingHost host;
  auto m = MakeMeshModel(Triangle());
  const std::string path = brv::test::MakeTempDir() + "/missing-folder/out.asc";
  EXPECT_EQ(m->ExportFrameASC(path, 0), 0);
  EXPECT_EQ(m->ExportSkinMeshASC(path), 0);
  ASSERT_EQ(host.messages.size(), 2u);
  EXPECT_EQ(host.messages[0].caption, "Error");
  EXPECT_NE(host.messages[0].text.find(path), std::string::npos);
  EXPECT_EQ(m->ExportFrameASC(brv::test::MakeTempDir() + "/x.asc", 5), 0);  // no such frame
}

// Thirds, values in the thousands and small negative ones make sure that rounding takes place. The
// import adds frame 4 behind frames 0 to 3, named after the file without its folder and extension.
TEST(AscRoundTrip, NewFrameEqualsTheExportedFrame) {
  auto m = MakeMeshModel(brv::test::Grid(3, 4));
  for (int i = 0; i < m->header.num_xyz; ++i) {
    m->frames[2][i].x = float(i) / 3.0f - 7.0f;
    m->frames[2][i].y = 1234.5678f * float(i);
    m->frames[2][i].z = -0.001f * float(i * i);
  }
  const std::string dir = brv::test::MakeTempDir();
  const std::string path = dir + "/Walking-Cycle_Long.asc";
  ASSERT_EQ(m->ExportFrameASC(path, 2), 1);
  ASSERT_EQ(m->ImportASC(path, kNewFrame, 0), 0);
  ASSERT_EQ(m->header.num_frames, 5);
  EXPECT_STREQ(m->frame_names[4].name, "Walking-Cycle_L");  // 15 characters
  for (int i = 0; i < m->header.num_xyz; ++i) {
    // Eight significant digits, and no more than eight decimals.
    auto near = [](float v) { return 1e-7 * std::abs(v) + 5e-9; };
    // Rounding to eight digits costs at most 5e-8 of the value, so 1e-7 leaves room for the
    // float's own rounding; eight decimals cost at most 5e-9. At 1234.5678 this allows about
    // 0.00012.
    EXPECT_NEAR(m->frames[4][i].x, m->frames[2][i].x, near(m->frames[2][i].x));
    EXPECT_NEAR(m->frames[4][i].y, m->frames[2][i].y, near(m->frames[2][i].y));
    EXPECT_NEAR(m->frames[4][i].z, m->frames[2][i].z, near(m->frames[2][i].z));
  }
}

// Export and import both reverse the corners, so the appended triangles have the old order with n
// added to their indices. The flags set here show which frame the display was taken from
// afterwards.
TEST(AscRoundTrip, AppendDoublesTheMeshInTheSameCornerOrder) {
  auto m = MakeMeshModel(brv::test::Grid(2, 3));
  m->frames[1][0].selected = 1;
  m->frames[1][3].visible = 0;
  m->display[5].selected = 1;  // replaced by frame 1's bytes
  const int n = m->header.num_xyz, t = m->header.num_tris;
  const std::string path = brv::test::MakeTempDir() + "/mesh.asc";
  ASSERT_EQ(m->ExportFrameASC(path, 0), 1);
  ASSERT_EQ(m->ImportASC(path, kAppend, 1), 0);
  ASSERT_EQ(m->header.num_xyz, 2 * n);
  ASSERT_EQ(m->header.num_tris, 2 * t);
  for (int j = 0; j < t; ++j)
    for (int c = 0; c < 3; ++c) EXPECT_EQ(m->tris[t + j].v[c], m->tris[j].v[c] + n);
  // ASC text carries no flags, so the appended vertices are unselected and visible even in frame
  // 1, whose own vertices are marked otherwise. Equality is exact, so Grid's coordinates must
  // survive eight digits.
  for (int f = 0; f < 3; ++f)
    for (int i = 0; i < n; ++i) {
      EXPECT_EQ(m->frames[f][n + i].x, m->frames[0][i].x);
      EXPECT_EQ(m->frames[f][n + i].selected, 0);
      EXPECT_EQ(m->frames[f][n + i].visible, 1);
    }
  // The display is frame 1, flags and all.
  EXPECT_EQ(std::memcmp(m->display, m->frames[1], sizeof(ModelVertex) * size_t(2 * n)), 0);
  EXPECT_EQ(m->display[0].selected, 1);
  EXPECT_EQ(m->display[3].visible, 0);
  EXPECT_EQ(m->display[5].selected, 0);
}

TEST(AscRoundTrip, LfOnlyTextReadsTheSame) {
  auto m = MakeMeshModel(brv::test::Grid(2, 1));
  const std::string dir = brv::test::MakeTempDir();
  ASSERT_EQ(m->ExportFrameASC(dir + "/crlf.asc", 0), 1);
  std::string text = brv::test::ReadText(dir + "/crlf.asc");
  // Without a CR in the exported text both files would be equal and the comparison would prove
  // nothing.
  ASSERT_NE(text.find("\r\n"), std::string::npos);
  std::string lf;
  for (char c : text)
    if (c != '\r') lf += c;
  brv::test::WriteAll(dir + "/lf.asc", std::vector<uint8_t>(lf.begin(), lf.end()));
  ASSERT_EQ(m->ImportASC(dir + "/crlf.asc", kNewFrame, 0), 0);
  ASSERT_EQ(m->ImportASC(dir + "/lf.asc", kNewFrame, 0), 0);
  EXPECT_EQ(std::memcmp(m->frames[1], m->frames[2], sizeof(ModelVertex) * size_t(m->header.num_xyz)), 0);
}

TEST(AscRoundTrip, SkinMeshComesBackToEightDigits) {
  auto m = MakeMeshModel(brv::test::Grid(2, 1));
  const int nst = 9;
  m->header.num_st = nst;
  delete[] m->skin_verts;
  m->skin_verts = new SkinVertex[nst];
  for (int i = 0; i < nst; ++i) {
    m->skin_verts[i].s = 17.123456789f * float(i);
    m->skin_verts[i].t = 255.0f - 3.3f * float(i);
  }
  // The corners step by 2 and wrap at nst: triangle 0 gets 0 2 4, and j = 6 would give 6 8 1. A
  // reversal in just one direction would show.
  for (int j = 0; j < m->header.num_tris; ++j)
    for (int c = 0; c < 3; ++c) m->tris[j].st[c] = int16_t((j + c * 2) % nst);
  const SkinVertex before[3] = {m->skin_verts[0], m->skin_verts[4], m->skin_verts[8]};
  std::vector<ModelTriangle> tris(m->tris, m->tris + m->header.num_tris);
  const std::string path = brv::test::MakeTempDir() + "/skin.asc";
  ASSERT_EQ(m->ExportSkinMeshASC(path), 1);
  // s and corner 0 are overwritten between export and import, so that values left in memory cannot
  // pass for values read from the file.
  for (int i = 0; i < nst; ++i) m->skin_verts[i].s = -1;
  for (int j = 0; j < m->header.num_tris; ++j) m->tris[j].st[0] = 0;
  ASSERT_EQ(m->ImportSkinMeshASC(path), 0);
  ASSERT_EQ(m->header.num_st, nst);
  EXPECT_NEAR(m->skin_verts[4].s, before[1].s, 1e-4);
  EXPECT_NEAR(m->skin_verts[8].t, before[2].t, 1e-4);
  EXPECT_EQ(m->skin_verts[0].s, before[0].s);
  for (size_t j = 0; j < tris.size(); ++j)
    for (int c = 0; c < 3; ++c) EXPECT_EQ(m->tris[j].st[c], tris[j].st[c]);
}

// The codes by cause: -3 for a named object with no mesh to read, -4 for a count, vertex, face or
// coordinate that is missing or unreadable, -5 for more than the model can hold, -6 for a face
// index outside its own object, -7 for counts that differ from the model's.
TEST(AscImport, RefusalsLeaveTheModelAsItWas) {
  const std::string tri = AscObject("T", {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, {{0, 1, 2}});
  // Some cases pin down the order or reach of a check. 40000 vertices give -5 although the text
  // has no vertex lines, so the limit is tested before they are looked up. In the earlier-object
  // case C:1 would fit the 4 vertices read so far, but object b has just vertex 0.
  struct Case {
    const char* what;
    std::string text;
    ImportMode mode;
    int result;
  } cases[] = {
      {"object without tri-mesh", "Named Object: \"Cam\"\nCamera\n", kAppend, -3},
      {"no vertex count", "Named Object: \"a\"\nTri-mesh, Faces: 1\n", kAppend, -4},
      {"count not a number", "Named Object: \"a\"\nTri-mesh, Vertices: x Faces: 1\n", kAppend, -4},
      {"negative count", "Named Object: \"a\"\nTri-mesh, Vertices: -3 Faces: 1\n", kAppend, -4},
      {"missing vertex", "Named Object: \"a\"\nTri-mesh, Vertices: 3 Faces: 1\nVertex 0: X:0 Y:0 Z:0\n"
                         "Vertex 2: X:0 Y:0 Z:0\nFace 0: A:0 B:1 C:2\n", kAppend, -4},
      {"leading zero is another number", "Named Object: \"a\"\nTri-mesh, Vertices: 1 Faces: 1\n"
                                         "Vertex 00: X:0 Y:0 Z:0\nFace 0: A:0 B:0 C:0\n", kAppend, -4},
      {"missing face", "Named Object: \"a\"\nTri-mesh, Vertices: 1 Faces: 2\nVertex 0: X:0 Y:0 Z:0\n"
                       "Face 0: A:0 B:0 C:0\n", kAppend, -4},
      {"missing coordinate", "Named Object: \"a\"\nTri-mesh, Vertices: 1 Faces: 1\nVertex 0: X:0 Y:0\n"
                             "Face 0: A:0 B:0 C:0\n", kAppend, -4},
      {"face count beyond the text", "Named Object: \"a\"\nTri-mesh, Vertices: 1 Faces: 2000000000\n", kAppend, -4},
      {"index past the object", "Named Object: \"a\"\nTri-mesh, Vertices: 2 Faces: 1\nVertex 0: X:0 Y:0 Z:0\n"
                                "Vertex 1: X:0 Y:0 Z:0\nFace 0: A:0 B:1 C:2\n", kAppend, -6},
      {"negative index", "Named Object: \"a\"\nTri-mesh, Vertices: 2 Faces: 1\nVertex 0: X:0 Y:0 Z:0\n"
                         "Vertex 1: X:0 Y:0 Z:0\nFace 0: A:0 B:-1 C:1\n", kAppend, -6},
      {"index into an earlier object", tri + "Named Object: \"b\"\nTri-mesh, Vertices: 1 Faces: 1\n"
                                             "Vertex 0: X:0 Y:0 Z:0\nFace 0: A:0 B:0 C:1\n", kAppend, -6},
      {"too many vertices for 16-bit indices", "Named Object: \"a\"\nTri-mesh, Vertices: 40000 Faces: 1\n", kAppend, -5},
      {"second object fails", tri + "Named Object: \"b\"\n", kAppend, -3},
      {"new frame with other counts", tri + tri, kNewFrame, -7},
  };
  for (const auto& c : cases) {
    auto m = MakeMeshModel(MeshDescription{{{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, {{0, 1, 2}}, 2});
    const auto before = Picture(*m);
    EXPECT_EQ(brv::ImportAscText(*m, c.text, c.mode, "n", 0), c.result) << c.what;
    EXPECT_EQ(Picture(*m), before) << c.what;
    EXPECT_EQ(m->ImportSkinMeshASC("/nonexistent/file.asc"), -1);
  }
}

TEST(AscImport, LimitsOfTheModel) {
  const std::string tri = AscObject("T", {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, {{0, 1, 2}});
  {
    // 32,765 + 3 vertices would pass what 16-bit indices address.
    MeshDescription big;
    big.verts.resize(32765);
    auto m = MakeMeshModel(big);
    const auto before = Picture(*m);
    EXPECT_EQ(brv::ImportAscText(*m, tri, kAppend, "n", 0), -5);
    EXPECT_EQ(Picture(*m), before);
    // 32764 + 3 = 32767 is kMaxIndexedVerts itself, so the limit is the largest count accepted,
    // not the first one refused.
    big.verts.resize(32764);
    auto ok = MakeMeshModel(big);
    EXPECT_EQ(brv::ImportAscText(*ok, tri, kAppend, "n", 0), 0);
    EXPECT_EQ(ok->header.num_xyz, kMaxIndexedVerts);
  }
  {
    // The text has the model's own counts, 3 vertices and 1 triangle, so -7 is ruled out and the
    // frame limit is what refuses it.
    auto m = MakeMeshModel(MeshDescription{{{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, {{0, 1, 2}}, kMaxFrames});
    const auto before = Picture(*m);
    EXPECT_EQ(brv::ImportAscText(*m, tri, kNewFrame, "n", 0), -5);
    EXPECT_EQ(Picture(*m), before);
  }
  auto m = MakeMeshModel(Triangle());
  EXPECT_EQ(m->ImportASC("/nonexistent/file.asc", kAppend, 0), -1);
  EXPECT_EQ(m->ImportASC(brv::test::MakeTempDir(), kAppend, 0), -1);  // a folder
}

TEST(AscImport, SkinMeshNeedsTheTriangleCount) {
  const std::string two = AscObject("S", {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1, 1, 0}}, {{0, 1, 2}, {1, 3, 2}});
  auto m = MakeMeshModel(Triangle());
  const auto before = Picture(*m);
  EXPECT_EQ(brv::ImportSkinMeshAscText(*m, two), -7);
  EXPECT_EQ(Picture(*m), before);
  // Square has two triangles, so the same text fits now. Its second face 1 3 2 is stored as it
  // stands, where the mesh import would have made it 2 3 1.
  auto two_tris = MakeMeshModel(brv::test::Square());
  ASSERT_EQ(brv::ImportSkinMeshAscText(*two_tris, two), 0);
  EXPECT_EQ(two_tris->header.num_st, 4);
  EXPECT_EQ(two_tris->tris[1].st[0], 1);  // in the file's order
  EXPECT_EQ(two_tris->tris[1].st[1], 3);
  EXPECT_EQ(two_tris->tris[1].st[2], 2);
  EXPECT_EQ(two_tris->tris[1].v[0], 2);  // the vertex indices stay
  EXPECT_FLOAT_EQ(two_tris->skin_verts[3].t, 1.0f);
}

// A C library locale whose decimal separator is a comma: de_DE where it exists,
// else one compiled from the system's locale sources into a temporary folder.
static bool UseCommaLocale() {
  if (std::setlocale(LC_ALL, "de_DE.UTF-8")) return true;
  const std::string dir = brv::test::MakeTempDir();
  const std::string cmd = "localedef -i de_DE -f UTF-8 " + dir + "/de_DE.UTF-8 >/dev/null 2>&1";
  if (std::system(cmd.c_str()) != 0) return false;
  // The C library looks in LOCPATH while setlocale runs, so the variable is needed for that one
  // call and is removed before returning.
  setenv("LOCPATH", dir.c_str(), 1);
  const bool ok = std::setlocale(LC_ALL, "de_DE.UTF-8") != nullptr;
  unsetenv("LOCPATH");
  return ok;
}

TEST(AscLocale, NumbersIgnoreACommaLocale) {
  if (!UseCommaLocale()) GTEST_SKIP() << "no de_DE locale can be made here";
  ASSERT_EQ(*std::localeconv()->decimal_point, ',');
  std::locale::global(std::locale(""));
  auto m = MakeMeshModel(MeshDescription{{{12.5f, -0.25f, 3.0f}, {1, 0, 0}, {0, 1, 0}}, {{0, 1, 2}}, 1});
  const std::string path = brv::test::MakeTempDir() + "/de.asc";
  // The results are kept and checked after the locales are set back. An ASSERT that failed earlier
  // would leave the test at once, with the changed locale still in force for the tests that
  // follow.
  const int written = m->ExportFrameASC(path, 0);
  const int read = m->ImportASC(path, kNewFrame, 0);
  std::locale::global(std::locale::classic());
  std::setlocale(LC_ALL, "C");
  ASSERT_EQ(written, 1);
  EXPECT_NE(brv::test::ReadText(path).find("X: 12.50000000    Y: -0.25000000"), std::string::npos);
  ASSERT_EQ(read, 0);
  EXPECT_EQ(m->frames[1][0].x, 12.5f);
  EXPECT_EQ(m->frames[1][0].y, -0.25f);
}
