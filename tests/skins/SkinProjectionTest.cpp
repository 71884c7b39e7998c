// Skin vertices projected from the selected faces of a model onto an axis
// plane and fitted into a rectangle of the skin.
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <vector>

#include "skins/SkinProjection.h"
#include "support/TestModels.h"

namespace brv::test {
namespace {

using Corners = std::array<std::array<float, 3>, 3>;

// A model of separate faces (no shared vertices), every corner on skin
// vertex 0, each face selected.
std::unique_ptr<TCompleteModel> Faces(const std::vector<Corners>& faces) {
  auto m = std::make_unique<TCompleteModel>();
  MeshDescription mesh;
  for (const Corners& f : faces) {
    const int16_t base = int16_t(mesh.verts.size());
    for (const auto& c : f) mesh.verts.push_back(c);
    mesh.tris.push_back({base, int16_t(base + 1), int16_t(base + 2)});
  }
  ModelHeader h{};
  h.num_st = 1;
  h.num_skins = 1;
  h.skinwidth = h.skinheight = 128;
  BuildMesh(*m, mesh, h);
  for (int t = 0; t < m->header.num_tris; ++t) m->tris[t].selected = 1;
  return m;
}

// The faces that took part, read from the skin selection of face mode.
std::vector<int> Projected(TCompleteModel& m, uint8_t direction, double tolerance, bool mirror = false) {
  SkinProjectionState state;
  state.skinSelectionMode = 1;
  EXPECT_EQ(ProjectSkinVertices(m, direction, tolerance, 10, 10, 100, 100, mirror, state), 1);
  std::vector<int> took;
  for (int t = 0; t < m.header.num_tris; ++t)
    if (m.tris[t].skin_selected) took.push_back(t);
  return took;
}

std::array<float, 2> St(const TCompleteModel& m, int tri, int corner) {
  const SkinVertex& v = m.skin_verts[m.tris[tri].st[corner]];
  return {v.s, v.t};
}

// The front face of the example: normal (-1, 0, 0), s = y and t = -z.
const Corners kFront = {{{0, 0, 0}, {0, 0, 20}, {0, 10, 0}}};

TEST(SkinProjectionTest, TheToleranceChoosesTheFacesByTheirAngleToTheDirection) {
  // Faces whose normals lie 0, 45, 90 and 180 degrees from the front.
  const std::vector<Corners> faces = {
      kFront,
      {{{0, 0, 0}, {0, 0, 20}, {-10, 10, 0}}},
      {{{0, 0, 0}, {0, 0, 20}, {-10, 0, 0}}},
      {{{0, 0, 0}, {0, 0, 20}, {0, -10, 0}}},
  };
  struct Case {
    double tolerance;
    std::vector<int> took;
  } cases[] = {
      {90, {0, 1}},  // the cosine of 90 degrees is a little above 0: the face at 90 is left
      {0, {0}},
      {44, {0}},
      {46, {0, 1}},
      {180, {0, 1, 2, 3}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tolerance);
    auto m = Faces(faces);
    EXPECT_EQ(Projected(*m, kProjectFront, c.tolerance), c.took);
    // Three new skin vertices for each face that took part; the old one stays
    // while a face that did not take part still uses it.
    EXPECT_EQ(m->header.num_st, int32_t(3 * c.took.size() + (c.took.size() < faces.size() ? 1 : 0)));
  }
}

TEST(SkinProjectionTest, TheFrontExampleFitsIntoTheRectangle) {
  auto m = Faces({kFront});
  ASSERT_EQ(Projected(*m, kProjectFront, 90), (std::vector<int>{0}));
  EXPECT_EQ(St(*m, 0, 0), (std::array<float, 2>{10, 100}));
  EXPECT_EQ(St(*m, 0, 1), (std::array<float, 2>{10, 10}));
  EXPECT_EQ(St(*m, 0, 2), (std::array<float, 2>{100, 100}));
  for (int i = 0; i < 3; ++i) EXPECT_EQ(m->skin_verts[i].selected, 1);
}

TEST(SkinProjectionTest, TheReverseSidesFlipTheirHorizontalAxisUnlessMirrored) {
  // One face turned to each direction, its corners spread over both plane
  // axes; where the first corner lands on s tells the horizontal axis.
  struct Case {
    const char* name;
    uint8_t direction;
    Corners face;
    bool flipsWithMirror;
  } cases[] = {
      {"front", kProjectFront, kFront, false},
      {"back", kProjectBack, {{{0, 0, 0}, {0, 10, 0}, {0, 0, 20}}}, true},
      {"left", kProjectLeft, {{{0, 0, 0}, {0, 0, 20}, {10, 0, 0}}}, true},
      {"right", kProjectRight, {{{0, 0, 0}, {10, 0, 0}, {0, 0, 20}}}, false},
      {"top", kProjectTop, {{{0, 0, 0}, {0, 10, 0}, {10, 0, 0}}}, false},
      {"bottom", kProjectBottom, {{{0, 0, 0}, {10, 0, 0}, {0, 10, 0}}}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto plain = Faces({c.face});
    auto mirrored = Faces({c.face});
    ASSERT_EQ(Projected(*plain, c.direction, 1), (std::vector<int>{0}));
    ASSERT_EQ(Projected(*mirrored, c.direction, 1, true), (std::vector<int>{0}));
    for (int corner = 0; corner < 3; ++corner) {
      const auto p = St(*plain, 0, corner), q = St(*mirrored, 0, corner);
      EXPECT_EQ(q[1], p[1]);
      EXPECT_EQ(q[0], c.flipsWithMirror ? 110 - p[0] : p[0]) << corner;
    }
  }
}

TEST(SkinProjectionTest, WithoutAFaceWithinTheToleranceNothingIsAdded) {
  auto m = Faces({kFront});
  // A second skin vertex, selected and used by nobody.
  SkinVertex* st = new SkinVertex[2]();
  st[0].selected = st[1].selected = 1;
  delete[] m->skin_verts;
  m->skin_verts = st;
  m->header.num_st = 2;
  SkinProjectionState vertexMode;
  EXPECT_EQ(ProjectSkinVertices(*m, kProjectBack, 90, 10, 10, 100, 100, 0, vertexMode), 1);
  // Deselected, and the unused one gone.
  ASSERT_EQ(m->header.num_st, 1);
  EXPECT_EQ(m->skin_verts[0].selected, 0);
  EXPECT_EQ(m->tris[0].st[0], 0);
}

TEST(SkinProjectionTest, OnlySelectedFacesTakePartAndTheOthersKeepTheirSkinVertices) {
  auto m = Faces({kFront, kFront});
  m->tris[1].selected = 0;
  m->skin_verts[0].s = 77;
  EXPECT_EQ(Projected(*m, kProjectFront, 90), (std::vector<int>{0}));
  // The old skin vertex stays for the face that did not take part.
  ASSERT_EQ(m->header.num_st, 4);
  EXPECT_EQ(St(*m, 1, 0)[0], 77);
  EXPECT_EQ(St(*m, 0, 1), (std::array<float, 2>{10, 10}));
}

TEST(SkinProjectionTest, PointsThatShareOneValueGoToTheRectanglesEdge) {
  // Three corners on one line, seen from the front: one s for all of them.
  // Such a face has no normal: it takes part only at a tolerance of 180.
  auto m = Faces({{{{0, 5, 0}, {0, 5, 20}, {0, 5, 40}}}});
  SkinProjectionState state;
  EXPECT_EQ(ProjectSkinVertices(*m, kProjectFront, 180, 10, 10, 100, 100, 0, state), 1);
  for (int c = 0; c < 3; ++c) EXPECT_EQ(St(*m, 0, c)[0], 10);  // s = y = 5 for all
  EXPECT_EQ(St(*m, 0, 0)[1], 100);
  EXPECT_EQ(St(*m, 0, 1)[1], 55);
  EXPECT_EQ(St(*m, 0, 2)[1], 10);
}

}  // namespace
}  // namespace brv::test
