// The geometry edits of the core on models the window never builds: without
// frames, with triangles whose corners name no vertex, and at the index
// range's end.
#include <gtest/gtest.h>

#include "model/MeshEdits.h"
#include "model/Selection.h"
#include "support/RecordingHost.h"
#include "support/TestModels.h"

using brv::test::BuildMesh;
using brv::test::Grid;
using brv::test::MeshDescription;
using brv::test::Square;

namespace {

// Grid(1) with an extra triangle that names vertex 9 of 4.
void BuildWithBadCorner(TCompleteModel& m, int frames) {
  MeshDescription mesh = Grid(1, frames);
  mesh.tris.push_back({0, 9, 1});
  BuildMesh(m, mesh);
  for (int t = 0; t < 3; ++t) m.tris[t].selected = 1;
  for (int v = 0; v < 4; ++v) m.display[v].selected = 1;
}

TEST(MeshEdits, ATriangleNamingNoVertexIsNeverFollowed) {
  brv::test::RecordingHost host;
  for (int frames : {1, 0}) {
    SCOPED_TRACE(frames);
    {
      TCompleteModel m;
      BuildWithBadCorner(m, frames);
      brv::SelectTouching(m, smFaces);
      brv::SelectConnectedPieces(m, smVertices);
      ASSERT_TRUE(brv::SubdivideSelectedFaces(m, 0));
      // Only the two whole triangles were split.
      EXPECT_EQ(m.header.num_xyz, 6);
      EXPECT_EQ(m.header.num_tris, 7);
      // Without frames the new vertices still sit at the centroids.
      EXPECT_FLOAT_EQ(m.display[4].x, 1.0f / 3);
    }
    {
      TCompleteModel m;
      BuildWithBadCorner(m, frames);
      m.display[3].selected = 0;
      ASSERT_TRUE(brv::DeleteSelectedVertices(m));
      EXPECT_EQ(m.header.num_xyz, 1);
      EXPECT_EQ(m.header.num_tris, 0);
    }
    {
      TCompleteModel m, clip;
      BuildWithBadCorner(clip, 1);
      BuildMesh(m, Grid(1, frames));
      ASSERT_TRUE(brv::PasteAppend(m, clip, smVertices, 0));
      EXPECT_EQ(m.header.num_xyz, 8);
      EXPECT_EQ(m.header.num_tris, 4);
      EXPECT_EQ(m.display[7].x, 1.0f);
    }
  }
  EXPECT_TRUE(host.messages.empty());
}

// A model without vertices (File > New) has frames but no vertex arrays: a
// paste into it must give every frame its vertices, which the exports and
// the frame steps read.
TEST(MeshEdits, AppendingToAModelWithoutVerticesFillsEveryFrame) {
  TCompleteModel m, clip;
  BuildMesh(m, MeshDescription{{}, {}, 3});
  ASSERT_EQ(m.frames[0], nullptr);
  BuildMesh(clip, Square());
  for (int v = 0; v < 4; ++v) clip.display[v].selected = 1;
  ASSERT_TRUE(brv::PasteAppend(m, clip, smVertices, 1));
  ASSERT_EQ(m.header.num_xyz, 4);
  EXPECT_EQ(m.header.num_tris, 2);
  for (int f = 0; f < 3; ++f) {
    SCOPED_TRACE(f);
    ASSERT_NE(m.frames[f], nullptr);
    for (int v = 0; v < 4; ++v) {
      EXPECT_EQ(m.frames[f][v].x, clip.display[v].x);
      EXPECT_EQ(m.frames[f][v].y, clip.display[v].y);
    }
  }
  EXPECT_EQ(m.display[3].selected, 1);
}

TEST(MeshEdits, WeldWithoutFramesKeepsTheMeanInTheDisplay) {
  TCompleteModel m;
  BuildMesh(m, Grid(1, 0));
  m.display[1].selected = m.display[2].selected = 1;
  ASSERT_TRUE(brv::WeldSelectedVertices(m));
  ASSERT_EQ(m.header.num_xyz, 3);
  EXPECT_FLOAT_EQ(m.display[1].x, 0.5f);
  EXPECT_FLOAT_EQ(m.display[1].y, 0.5f);
  EXPECT_EQ(m.display[1].selected, 0);
  // Triangle 1 (2, 1, 3) collapsed onto the welded vertex and stays.
  EXPECT_EQ(m.header.num_tris, 2);
  EXPECT_EQ(m.tris[1].v[0], 1);
  EXPECT_EQ(m.tris[1].v[1], 1);
  EXPECT_EQ(m.tris[1].v[2], 2);
}

}  // namespace
