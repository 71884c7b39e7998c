// What the four mesh importers share: a new frame (mode 1) needs both counts
// of the model, and a file that differs in only one of them adds no frame.
#include <gtest/gtest.h>

#include <string>

#include "MeshFixtures.h"
#include "formats/Asc.h"
#include "formats/Lwo.h"
#include "formats/MeshImport.h"
#include "formats/Sqf.h"
#include "formats/ThreeDS.h"

namespace {

using brv::test::Cat;
using brv::test::MakeMeshModel;
using brv::test::MeshSpec;
using brv::test::Picture;

using Verts = std::vector<std::array<float, 3>>;
using Faces = std::vector<std::array<uint16_t, 3>>;

std::string AscFile(const Verts& v, const Faces& f) {
  std::string s = "Named Object: \"m\"\nTri-mesh, Vertices: " + std::to_string(v.size()) +
                  "    Faces: " + std::to_string(f.size()) + "\nVertex List:\n";
  for (size_t i = 0; i < v.size(); ++i)
    s += "Vertex " + std::to_string(i) + ": X: " + std::to_string(v[i][0]) + " Y: " + std::to_string(v[i][1]) +
         " Z: " + std::to_string(v[i][2]) + "\n";
  s += "Face list:";
  for (size_t j = 0; j < f.size(); ++j)
    s += "Face " + std::to_string(j) + ":    A:" + std::to_string(f[j][0]) + " B:" + std::to_string(f[j][1]) +
         " C:" + std::to_string(f[j][2]) + " AB:1 BC:1 CA:1\nSmoothing: 1\n";
  return s;
}

std::vector<uint8_t> SqfFile(const Verts& v, const Faces& f) {
  brv::ByteWriter w;
  w.Bytes("SQF", 3);
  w.I32(int32_t(v.size()));
  w.I32(int32_t(f.size()));
  for (const auto& p : v)
    for (float c : p) w.F32(c);
  for (const auto& t : f)
    for (uint16_t i : t) w.I16(int16_t(i));
  return w.Buffer();
}

std::vector<uint8_t> File3DS(const Verts& v, const Faces& f) {
  return brv::test::File3DS(brv::test::Object3DS("m", Cat({brv::test::VertexList3DS(v), brv::test::FaceList3DS(f)})));
}

std::vector<uint8_t> LwoFile(const Verts& v, const Faces& f) {
  std::vector<std::vector<uint16_t>> polygons;
  for (const auto& t : f) polygons.push_back({t[0], t[1], t[2]});
  return brv::test::LwobFile(v, polygons);
}

// Each importer in mode 1; "" or the result code as text on success.
std::string Import(const std::string& format, TCompleteModel& m, const Verts& v, const Faces& f) {
  constexpr ImportMode kNewFrame{1};
  if (format == "ASC") return std::to_string(brv::ImportAscText(m, AscFile(v, f), kNewFrame, "n", 0));
  if (format == "SQF") {
    const auto file = SqfFile(v, f);
    return std::to_string(brv::ImportSqfData(m, file.data(), file.size(), kNewFrame, "n", 0));
  }
  if (format == "3DS") {
    const auto file = File3DS(v, f);
    return brv::Import3DSData(m, file.data(), file.size(), kNewFrame, "n", 0);
  }
  const auto file = LwoFile(v, f);
  return brv::ImportLwoData(m, file.data(), file.size(), kNewFrame, "n");
}

}  // namespace

TEST(MeshImportNewFrame, BothCountsMustMatchTheModel) {
  // The model: a square of 4 vertices and 2 triangles.
  const Verts four = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1, 1, 0}}, three = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
  const Faces two = {{0, 1, 2}, {2, 1, 0}}, one = {{0, 1, 2}}, threeFaces = {{0, 1, 2}, {2, 1, 0}, {0, 2, 1}};
  struct Case {
    const char* format;
    const Verts& verts;
    const Faces& faces;
    std::string result;
  } cases[] = {
      {"ASC", four, two, "0"},
      {"ASC", four, one, "-7"},
      {"ASC", three, two, "-7"},
      {"SQF", four, two, "0"},
      {"SQF", four, threeFaces, "-7"},
      {"SQF", three, two, "-7"},
      {"3DS", four, two, ""},
      {"3DS", four, one, "Incorrect Number of vertices or Triangles"},
      {"3DS", three, two, "Incorrect Number of vertices or Triangles"},
      {"LWO", four, two, ""},
      {"LWO", four, one, "Number of Triangles different in file"},
      {"LWO", three, two, "Numver of Vertices different in File"},
      // The triangle count is answered first.
      {"LWO", three, one, "Number of Triangles different in file"},
  };
  for (const auto& c : cases) {
    const std::string what = std::string(c.format) + " " + std::to_string(c.verts.size()) + "/" +
                             std::to_string(c.faces.size());
    auto m = MakeMeshModel(brv::test::Square(2));
    const auto before = Picture(*m);
    EXPECT_EQ(Import(c.format, *m, c.verts, c.faces), c.result) << what;
    if (c.result == "0" || c.result.empty()) {
      EXPECT_EQ(m->header.num_frames, 3) << what;
      EXPECT_STREQ(m->frame_names[2].name, "n") << what;
      EXPECT_EQ(m->header.num_tris, 2) << what;  // the faces are only counted
    } else {
      EXPECT_EQ(Picture(*m), before) << what;
    }
  }
}
