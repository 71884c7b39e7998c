// An outside reader agrees with our writers: assimp reads the MD2 and MDL files
// we write with the same triangles and frame-0 positions.
#include <assimp/Importer.hpp>
#include <assimp/scene.h>
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "FileFixtures.h"
#include "support/TestModels.h"
#include "model/Model.h"
#include "support/RecordingHost.h"
#include "support/TestData.h"

namespace {

using brv::test::MakeSheetModel;
using brv::test::RecordingHost;

// Checks that the one mesh assimp builds from frame 0 holds our triangles:
// assimp turns (x, y, z) into (x, z, -y) and reverses each triangle's corners.
// `step` is the packing step per axis (x, y, z) of our file.
void ExpectSameTriangles(const std::string& path, const TCompleteModel& m, const float step[3]) {
  Assimp::Importer importer;
  const aiScene* scene = importer.ReadFile(path, 0);
  ASSERT_NE(scene, nullptr) << importer.GetErrorString();
  ASSERT_EQ(scene->mNumMeshes, 1u);
  const aiMesh* mesh = scene->mMeshes[0];
  // The mapping lies in the root node's transformation; the mesh hangs from it.
  const aiMatrix4x4 toScene = scene->mRootNode->mTransformation;
  ASSERT_EQ(mesh->mNumFaces, static_cast<unsigned>(m.header.num_tris));
  for (int t = 0; t < m.header.num_tris; ++t) {
    const aiFace& face = mesh->mFaces[t];
    ASSERT_EQ(face.mNumIndices, 3u);
    for (int k = 0; k < 3; ++k) {
      const ModelVertex& ours = m.frames[0][m.tris[t].v[2 - k]];
      const aiVector3D theirs = toScene * mesh->mVertices[face.mIndices[k]];
      EXPECT_NEAR(theirs.x, ours.x, step[0]) << "triangle " << t << " corner " << k;
      EXPECT_NEAR(theirs.y, ours.z, step[2]) << "triangle " << t << " corner " << k;
      EXPECT_NEAR(theirs.z, -ours.y, step[1]) << "triangle " << t << " corner " << k;
    }
  }
}

// The packing step per axis of one frame (MD2) or of all frames (MDL).
void PackingStep(const TCompleteModel& m, int frames, float step[3]) {
  float lo[3] = {1e30f, 1e30f, 1e30f}, hi[3] = {-1e30f, -1e30f, -1e30f};
  for (int f = 0; f < frames; ++f)
    for (int i = 0; i < m.header.num_xyz; ++i) {
      const float c[3] = {m.frames[f][i].x, m.frames[f][i].y, m.frames[f][i].z};
      for (int a = 0; a < 3; ++a) lo[a] = std::min(lo[a], c[a]), hi[a] = std::max(hi[a], c[a]);
    }
  for (int a = 0; a < 3; ++a) step[a] = (hi[a] - lo[a]) / 255.0f + 1e-4f;
}

TEST(AssimpReadsOurFiles, MD2) {
  auto model = MakeSheetModel(8, 6, 3, 1, 32, 16);
  std::string dir = brv::test::MakeTempDir();
  RecordingHost host;
  host.basePath = dir + "/";
  host.dialogAnswers.push_back(dir + "/skins/sheet.pcx");
  std::string path = dir + "/sheet.md2";
  ASSERT_EQ(model->SaveMD2(path, nullptr, nullptr), 1);
  float step[3];
  PackingStep(*model, 1, step);
  ExpectSameTriangles(path, *model, step);
}

TEST(AssimpReadsOurFiles, MD2OfARealModel) {
  BRV_TESTDATA_FILE(source, "md2/q2-protoman/tris.md2");
  RecordingHost host;
  TCompleteModel model;
  ASSERT_EQ(model.LoadMD2(source), 1);
  std::string dir = brv::test::MakeTempDir();
  host.basePath = dir + "/";
  host.dialogAnswers.push_back(dir + "/players/protoman/proto.pcx");
  std::string path = dir + "/proto.md2";
  ASSERT_EQ(model.SaveMD2(path, nullptr, nullptr), 1);
  float step[3];
  PackingStep(model, 1, step);
  ExpectSameTriangles(path, model, step);
}

TEST(AssimpReadsOurFiles, MDL) {
  auto model = MakeSheetModel(8, 6, 3, 1, 32, 16);
  std::string path = brv::test::MakeTempDir() + "/sheet.mdl";
  RecordingHost host;
  ASSERT_EQ(model->SaveMDL(path, nullptr, nullptr), 1);
  float step[3];
  PackingStep(*model, 3, step);
  ExpectSameTriangles(path, *model, step);
}

// assimp places corner k of its face at our corner 2 - k, with texture
// coordinates u = (s + 0.5) / width and v = 1 - (t + 0.5) / height.
void ExpectSameSkinMapping(const std::string& path, const TCompleteModel& m) {
  Assimp::Importer importer;
  const aiScene* scene = importer.ReadFile(path, 0);
  ASSERT_NE(scene, nullptr) << importer.GetErrorString();
  const aiMesh* mesh = scene->mMeshes[0];
  ASSERT_TRUE(mesh->HasTextureCoords(0));
  ASSERT_EQ(mesh->mNumFaces, static_cast<unsigned>(m.header.num_tris));
  const float w = static_cast<float>(m.header.skinwidth), h = static_cast<float>(m.header.skinheight);
  for (int t = 0; t < m.header.num_tris; ++t)
    for (int k = 0; k < 3; ++k) {
      const aiVector3D uv = mesh->mTextureCoords[0][mesh->mFaces[t].mIndices[k]];
      const SkinVertex& ours = m.skin_verts[m.tris[t].st[2 - k]];
      EXPECT_NEAR(uv.x * w - 0.5f, ours.s, 1e-3f * w) << "triangle " << t << " corner " << k;
      EXPECT_NEAR((1.0f - uv.y) * h - 0.5f, ours.t, 1e-3f * h) << "triangle " << t << " corner " << k;
    }
}

// A real model with skin vertices on the seam: assimp finds every corner of
// the export where the model has it.
TEST(AssimpReadsOurFiles, MDLOfARealModelWithItsSkinMapping) {
  BRV_TESTDATA_FILE(source, "mdl/free-models-project/steg.mdl");
  RecordingHost host;
  TCompleteModel model;
  ASSERT_EQ(model.LoadMDL(source), 1);
  std::string path = brv::test::MakeTempDir() + "/steg.mdl";
  ASSERT_EQ(model.SaveMDL(path, nullptr, nullptr), 1);
  float step[3];
  PackingStep(model, model.header.num_frames, step);
  ExpectSameTriangles(path, model, step);
  ExpectSameSkinMapping(path, model);
}

}  // namespace
