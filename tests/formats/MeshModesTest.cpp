// What the four mesh importers share: a new frame (mode 1) needs both counts
// of the model, and a file that differs in only one of them adds no frame.
#include <gtest/gtest.h>

#include <string>

#include "MeshFixtures.h"
#include "support/TestModels.h"
#include "formats/Asc.h"
#include "formats/Lwo.h"
#include "formats/MeshImport.h"
#include "formats/Sqf.h"
#include "formats/ThreeDS.h"

namespace {

using brv::test::Cat;
using brv::test::MakeMeshModel;
using brv::test::MeshDescription;
using brv::test::Picture;

using Verts = std::vector<std::array<float, 3>>;
using Faces = std::vector<std::array<uint16_t, 3>>;

// Converts the shared face lists to the index type a builder takes: int for ASC, int16_t for SQF.
template <typename T>
std::vector<std::array<T, 3>> As(const Faces& f) {
  std::vector<std::array<T, 3>> out;
  for (const auto& t : f) out.push_back({T(t[0]), T(t[1]), T(t[2])});
  return out;
}

std::vector<uint8_t> File3DS(const Verts& v, const Faces& f) {
  return brv::test::File3DS(brv::test::Object3DS("m", Cat({brv::test::VertexList3DS(v), brv::test::FaceList3DS(f)})));
}

// Each triangle becomes a polygon of three corners, which the importer takes over as one triangle,
// so the face count stays comparable with the other formats.
std::vector<uint8_t> LwoFile(const Verts& v, const Faces& f) {
  std::vector<std::vector<uint16_t>> polygons;
  for (const auto& t : f) polygons.push_back({t[0], t[1], t[2]});
  return brv::test::LwobFile(v, polygons);
}

// Each importer in mode 1; "" or the result code as text on success.
std::string Import(const std::string& format, TCompleteModel& m, const Verts& v, const Faces& f) {
  // The same mode goes to all four importers, so differences in the results come from the
  // importers themselves.
  constexpr ImportMode kNewFrame{1};
  // ASC and SQF answer with a number, where 0 is success; 3DS and LWO answer with a message, where
  // an empty one is success.
  if (format == "ASC") return std::to_string(brv::ImportAscText(m, brv::test::AscObject("m", v, As<int>(f)), kNewFrame, "n", 0));
  if (format == "SQF") {
    const auto file = brv::test::SqfFile(v, As<int16_t>(f));
    return std::to_string(brv::ImportSqfData(m, file.data(), file.size(), kNewFrame, "n", 0));
  }
  if (format == "3DS") {
    const auto file = File3DS(v, f);
    return brv::Import3DSData(m, file.data(), file.size(), kNewFrame, "n", 0);
  }
  // Any name other than the three above lands here, so a misspelt format would be tested as LWO.
  const auto file = LwoFile(v, f);
  return brv::ImportLwoData(m, file.data(), file.size(), kNewFrame, "n");
}

}  // namespace

TEST(MeshImportNewFrame, BothCountsMustMatchTheModel) {
  // The model: a square of 4 vertices and 2 triangles.
  const Verts four = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1, 1, 0}}, three = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
  // The corners stay within 0 to 2, so each face list is valid for three vertices as well as four.
  // A refusal therefore comes from the counts and not from a bad index.
  const Faces two = {{0, 1, 2}, {2, 1, 0}}, one = {{0, 1, 2}}, threeFaces = {{0, 1, 2}, {2, 1, 0}, {0, 2, 1}};
  struct Case {
    const char* format;
    // References to the lists above, which outlive the table; a temporary list must not be put in
    // their place.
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
    // The square comes with two frames, so an added frame is number 2 and brings the count to 3.
    auto m = MakeMeshModel(brv::test::Square(2));
    const auto before = Picture(*m);
    EXPECT_EQ(Import(c.format, *m, c.verts, c.faces), c.result) << what;
    // Covers both ways of reporting success: the number 0 as text, and the empty message.
    if (c.result == "0" || c.result.empty()) {
      EXPECT_EQ(m->header.num_frames, 3) << what;
      EXPECT_STREQ(m->frame_names[2].name, "n") << what;
      EXPECT_EQ(m->header.num_tris, 2) << what;  // the faces are only counted
    } else {
      // A refused file must leave the whole model untouched, not just its frame count.
      EXPECT_EQ(Picture(*m), before) << what;
    }
  }
}
