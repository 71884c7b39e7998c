/*
 * Tests the 3DS reader and writer of the model editor. A 3DS file is a tree of chunks, each headed
 * by a 16-bit id and a 32-bit length that counts the six bytes of the head too. The import tests
 * build such trees in memory, pass them through Import and look at counts, corner indices and the
 * message that comes back; where a file is refused, a Picture taken before must equal one taken
 * after. The export tests go through the bytes of Build3DS, or write to a temporary folder and
 * read the file back with Import3DS or with Assimp.
 */
#include <gtest/gtest.h>

#include <assimp/Importer.hpp>
#include <assimp/postprocess.h>
#include <assimp/scene.h>
#include <string>

#include "MeshFixtures.h"
#include "support/TestModels.h"
#include "formats/MeshImport.h"
#include "formats/ThreeDS.h"
#include "support/RecordingHost.h"
#include "support/TestData.h"

namespace {

using brv::test::Picture;
using brv::test::Cat;
using brv::test::Chunk3DS;
using brv::test::FaceList3DS;
using brv::test::File3DS;
using brv::test::MakeMeshModel;
using brv::test::MeshDescription;
using brv::test::Object3DS;
using brv::test::VertexList3DS;

// Append adds the file's vertices and triangles to those of the model. New frame takes the file as
// one more frame of the same mesh, so its counts must match the model's.
constexpr ImportMode kAppend{0}, kNewFrame{1};

// The x of a point is x0 plus its index, so a position tells which vertex landed where. Points(3,
// 10) gives (10, 0, 0), (11, 1, 1) and (12, 2, 2).
std::vector<std::array<float, 3>> Points(int n, float x0 = 0) {
  std::vector<std::array<float, 3>> v;
  for (int i = 0; i < n; ++i) v.push_back({x0 + float(i), float(i % 7), float(i % 3)});
  return v;
}

// Returns the reader's message, which is empty when the import succeeded.
std::string Import(TCompleteModel& m, const std::vector<uint8_t>& file, ImportMode mode = kAppend) {
  return brv::Import3DSData(m, file.data(), file.size(), mode, "name", 0);
}

// No vertices and no triangles, but one frame, which gives imported positions a place to go.
std::unique_ptr<TCompleteModel> EmptyModel() { return MakeMeshModel(MeshDescription{{}, {}, 1}); }

void ExpectCorners(const ModelTriangle& t, int a, int b, int c) {
  EXPECT_EQ(t.v[0], a);
  EXPECT_EQ(t.v[1], b);
  EXPECT_EQ(t.v[2], c);
}

}  // namespace

TEST(Import3DS, MeshesAreNumberedOnAndFacesReversed) {
  const auto file = File3DS(Cat({Object3DS("A", Cat({VertexList3DS(Points(4)), FaceList3DS({{0, 1, 2}, {0, 2, 3}})})),
                                 Object3DS("B", Cat({VertexList3DS(Points(3, 10)), FaceList3DS({{0, 1, 2}})}))}));
  auto m = EmptyModel();
  ASSERT_EQ(Import(*m, file), "");
  ASSERT_EQ(m->header.num_xyz, 7);
  ASSERT_EQ(m->header.num_tris, 3);
  // The file's corners 0, 1, 2 are stored in reverse order.
  ExpectCorners(m->tris[0], 2, 1, 0);
  // The only face of B: its corners 0, 1, 2 move up by A's four vertices to 4, 5, 6 and are then
  // reversed.
  ExpectCorners(m->tris[2], 6, 5, 4);
  // Vertex 4 is the first one of B, whose points start at x = 10.
  EXPECT_FLOAT_EQ(m->frames[0][4].x, 10.0f);
  EXPECT_EQ(m->display[4].visible, 1);
}

TEST(Import3DS, EachMeshIsOffsetByTheVerticesBeforeIt) {
  // A mesh with vertices but no faces, then a mesh whose face list comes
  // before its vertex list: each mesh's faces still index its own vertices.
  const auto file = File3DS(Cat({Object3DS("Points", VertexList3DS(Points(4))),
                                 Object3DS("Late", Cat({FaceList3DS({{0, 1, 2}}), VertexList3DS(Points(3, 10))}))}));
  auto m = EmptyModel();
  ASSERT_EQ(Import(*m, file), "");
  ASSERT_EQ(m->header.num_tris, 1);
  // The four loose points still count towards the offset, so 0, 1, 2 becomes 4, 5, 6 before the
  // reversal.
  ExpectCorners(m->tris[0], 6, 5, 4);
}

TEST(Import3DS, EditorChunkFirstIsReadTheSame) {
  const auto objects = Object3DS("A", Cat({VertexList3DS(Points(3)), FaceList3DS({{0, 1, 2}})}));
  auto a = EmptyModel(), b = EmptyModel();
  ASSERT_EQ(Import(*a, File3DS(objects)), "");
  // Here the editor chunk 0x3D3D is the root, without the main chunk 0x4D4D around it that File3DS
  // writes.
  ASSERT_EQ(Import(*b, Chunk3DS(0x3D3D, objects)), "");
  EXPECT_EQ(Picture(*a), Picture(*b));
}

TEST(Import3DS, VertexAndTriangleLimitsOverAllMeshes) {
  // Neither mesh comes near the limit of 2048 by itself, so the reader has to check the sum: 2000
  // + 48 just fits, 2000 + 49 does not.
  auto withVerts = [](int first, int second) {
    return File3DS(Cat({Object3DS("A", VertexList3DS(Points(first))), Object3DS("B", VertexList3DS(Points(second)))}));
  };
  auto m = EmptyModel();
  ASSERT_EQ(Import(*m, withVerts(2000, 48)), "");
  EXPECT_EQ(m->header.num_xyz, 2048);
  auto n = EmptyModel();
  const auto before = Picture(*n);
  EXPECT_EQ(Import(*n, withVerts(2000, 49)), "file exceed maximum number of vertices");
  EXPECT_EQ(Picture(*n), before);

  // The same face 4096 times over: repeated faces are kept and counted, and this number is the
  // most a file may bring.
  std::vector<std::array<uint16_t, 3>> faces(4096, {0, 1, 2});
  auto t = EmptyModel();
  EXPECT_EQ(Import(*t, File3DS(Object3DS("A", Cat({VertexList3DS(Points(3)), FaceList3DS(faces)})))), "");
  EXPECT_EQ(t->header.num_tris, 4096);
  faces.push_back({0, 1, 2});
  auto u = EmptyModel();
  EXPECT_EQ(Import(*u, File3DS(Object3DS("A", Cat({VertexList3DS(Points(3)), FaceList3DS(faces)})))),
            "file exceeds maximum number of triangles");
  EXPECT_EQ(u->header.num_tris, 0);
}

TEST(Import3DS, ModelLimits) {
  const auto tri = File3DS(Object3DS("A", Cat({VertexList3DS(Points(3)), FaceList3DS({{0, 1, 2}})})));
  MeshDescription big;
  // The file's three vertices are far below the limit for a file, but 32765 + 3 = 32768 is one
  // more than an int16_t can hold, so the limit met here is that of the whole model.
  big.verts.resize(32765);
  auto m = MakeMeshModel(big);
  const auto before = Picture(*m);
  EXPECT_EQ(Import(*m, tri), "file exceed maximum number of vertices");
  EXPECT_EQ(Picture(*m), before);

  // The model has the same three vertices and one triangle as the file, so the counts match and
  // the full frame table is what stands in the way.
  auto full = MakeMeshModel(MeshDescription{{{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, {{0, 1, 2}}, kMaxFrames});
  EXPECT_NE(Import(*full, tri, kNewFrame), "");
  EXPECT_EQ(full->header.num_frames, kMaxFrames);

  // The mesh differs in size from the file's single triangle, and a new frame has to share the
  // model's existing triangles.
  auto other = MakeMeshModel(brv::test::Square());
  EXPECT_EQ(Import(*other, tri, kNewFrame), "Incorrect Number of vertices or Triangles");
  EXPECT_EQ(other->header.num_frames, 1);
}

TEST(Import3DS, HostileFilesAreRefusedAndChangeNothing) {
  const auto verts = VertexList3DS(Points(3));
  const auto faces = FaceList3DS({{0, 1, 2}});
  const auto good = File3DS(Object3DS("A", Cat({verts, faces})));
  auto truncated = good;
  truncated.resize(good.size() - 5);
  // Overwrites a 32-bit length, low byte first. A length sits two bytes after the start of its
  // chunk, so 2 is that of the main chunk, 8 the editor's, 22 the tri-mesh's and 28 the vertex
  // list's.
  auto patched = [&](size_t at, uint32_t length) {
    auto f = good;
    for (int i = 0; i < 4; ++i) f[at + size_t(i)] = uint8_t(length >> (8 * i));
    return f;
  };
  // Offsets in `good`: main 0, editor 6, object 12 (name "A\0" at 18), tri-mesh 20, vertex list 26.
  auto countPast = verts;
  // Byte 6 is the low byte of the 16-bit count, right after the chunk's head.
  countPast[6] = 200;  // 200 vertices announced, 3 present
  // In the case of an index into another mesh, corner 4 would be in range for the six vertices of
  // the file but not for the three of B: the range check is made per mesh, before the offset is
  // added.
  struct Case {
    const char* what;
    std::vector<uint8_t> file;
    std::string result;
  } cases[] = {
      {"empty", {}, "Unexpected End of file."},
      {"one byte", {0x4D}, "Unexpected End of file."},
      {"only the first id", {0x4D, 0x4D}, "Unexpected End of file."},
      {"not 3DS", {0x42, 0x4D, 0, 0, 0, 0}, "Not a 3DS file."},
      {"truncated", truncated, "Unexpected End of file."},
      {"main longer than the file", patched(2, uint32_t(good.size() + 1)), "Unexpected End of file."},
      {"chunk longer than its parent", patched(22, 1000), "Unexpected End of file."},
      {"zero-length chunk", patched(22, 0), "Unexpected End of file."},
      {"chunk shorter than its head", patched(28, 5), "Unexpected End of file."},
      {"huge length", patched(8, 0xFFFFFFFFu), "Unexpected End of file."},
      {"vertex count past its chunk", File3DS(Object3DS("A", Cat({countPast, faces}))), "Unexpected End of file."},
      {"object name without its end", File3DS(Chunk3DS(0x4000, {'A', 'B'})), "Unexpected End of file."},
      {"index past the mesh", File3DS(Object3DS("A", Cat({verts, FaceList3DS({{0, 1, 3}})}))),
       "A face uses a vertex that is not in the file."},
      {"index into another mesh",
       File3DS(Cat({Object3DS("A", verts), Object3DS("B", Cat({verts, FaceList3DS({{0, 4, 1}})}))})),
       "A face uses a vertex that is not in the file."},
      {"not a number", File3DS(Object3DS("A", Cat({VertexList3DS({{0, 0, std::numeric_limits<float>::quiet_NaN()}}),
                                                  faces}))),
       "The file holds a vertex position that is not a number."},
  };
  // The target holds a mesh of its own, so a reader that changed the model before it had checked
  // the whole file would show up in the Picture.
  for (const auto& c : cases) {
    auto m = MakeMeshModel(brv::test::Square(2));
    const auto before = Picture(*m);
    EXPECT_EQ(Import(*m, c.file), c.result) << c.what;
    EXPECT_EQ(Picture(*m), before) << c.what;
  }
}

TEST(Import3DS, NestingBeyondAnyRealFileIsPassedOver) {
  std::vector<uint8_t> deep = Object3DS("A", Cat({VertexList3DS(Points(3)), FaceList3DS({{0, 1, 2}})}));
  // Wraps the object from the inside out, so the mesh ends up below 2000 nested editor chunks. A
  // reader that followed them all by recursion would need a stack frame for each.
  for (int i = 0; i < 2000; ++i) deep = Chunk3DS(0x3D3D, deep);
  auto m = EmptyModel();
  EXPECT_EQ(Import(*m, Chunk3DS(0x4D4D, deep)), "");
  // Too deep a nesting is not an error: the mesh inside is just not found, and the import succeeds
  // with nothing added.
  EXPECT_EQ(m->header.num_xyz, 0);
}

TEST(Import3DS, FileThatCannotBeReadIsAFailure) {
  auto m = EmptyModel();
  const auto before = Picture(*m);
  std::string result;
  Import3DS(result, *m, "/nonexistent/a.3ds", kAppend, 0);
  EXPECT_EQ(result, "Could not open file /nonexistent/a.3ds");
  EXPECT_EQ(Picture(*m), before);
}

// Walks an exported tree: every container's sub-chunks fill it exactly.
static void CheckTree(brv::ByteReader& r, size_t end, std::vector<uint16_t>& ids, std::string& problems) {
  while (r.Pos() < end) {
    const size_t start = r.Pos();
    const uint16_t id = r.U16();
    const uint32_t length = r.U32();
    ids.push_back(id);
    // Six bytes is the head alone. A smaller length would end the chunk inside its own head, and a
    // zero would send the walk back to the same place for ever.
    if (length < 6 || start + length > end) {
      problems += "bad length of " + std::to_string(id) + "\n";
      return;
    }
    // Size of the container's own data, which stands between its head and its first sub-chunk and
    // must be skipped before the walk goes down.
    size_t data = 0;
    if (id == 0x4000 || id == 0xB010) {
      while (r.Data()[r.Pos() + data] != 0) ++data;
      // The closing zero belongs to the name: "run-3" takes six bytes.
      ++data;
    }
    // A face list starts with a 16-bit count and eight bytes for each face, three corners and a
    // flags word. One face gives 2 + 8 = 10 bytes, and the sub-chunks follow after them.
    if (id == 0x4120) data = 2 + 8 * size_t(r.Data()[r.Pos()] | (r.Data()[r.Pos() + 1] << 8));
    const bool container = id == 0x4D4D || id == 0x3D3D || id == 0x4000 || id == 0x4100 || id == 0x4120 ||
                           id == 0xB000 || id == 0xB002;
    r.Skip(int64_t(data));
    if (container) CheckTree(r, start + length, ids, problems);
    // Steps over the contents of a chunk that is no container, and puts the reader back in place
    // if the walk below stopped early at a bad length.
    r.Seek(int64_t(start + length));
  }
  // The loop ends exactly at the end of the parent, as no child may pass it. What is caught here
  // is a container whose own data already ran beyond its end.
  if (r.Pos() != end) problems += "children do not fill their parent\n";
}

TEST(Export3DS, WritesTheTreeWithExactLengths) {
  auto m = MakeMeshModel(brv::test::Grid(2, 4));
  std::strcpy(m->frame_names[3].name, "run-3");
  const auto file = brv::Build3DS(*m, 3);
  brv::ByteReader r(file);
  std::vector<uint16_t> ids;
  std::string problems;
  CheckTree(r, file.size(), ids, problems);
  EXPECT_EQ(problems, "");
  // The order is that of the file, with a parent before its children.
  const std::vector<uint16_t> expected = {0x4D4D, 0x0002, 0x3D3D, 0x3D3E, 0x0100, 0x4000, 0x4100, 0x4110,
                                          0x4160, 0x4120, 0x4150, 0xB000, 0xB00A, 0xB008, 0xB009, 0xB002,
                                          0xB030, 0xB010, 0xB013, 0xB020, 0xB021, 0xB022};
  EXPECT_EQ(ids, expected);
  // The frame's name names both the object and the keyframer node.
  const std::string bytes(file.begin(), file.end());
  // After the heads of main, editor and object and the 10-byte version, mesh version and scale chunks.
  EXPECT_EQ(bytes.find(std::string("run-3\0", 6)), 6u * 3 + 10 * 3);
  // The length is given by hand because the text holds zero bytes, and a string made from the bare
  // literal would stop at the first one. Here it is six bytes of name, two zero words and 0xFFFF,
  // 12 in all.
  EXPECT_NE(bytes.find(std::string("run-3\0\0\0\0\0\xFF\xFF", 12)), std::string::npos);
  EXPECT_NE(bytes.find(std::string("VADAROZU\0\x0A\0\0\0", 13)), std::string::npos);
}

TEST(Export3DS, ReadBackAsANewFrameEqualsTheFrame) {
  auto m = MakeMeshModel(brv::test::Grid(3, 4));
  // Sevenths have no exact float value, so the exact comparisons below hold only if the positions
  // pass through the file bit for bit, without scaling or rounding.
  for (int i = 0; i < m->header.num_xyz; ++i) m->frames[3][i].y = float(i) / 7.0f;
  std::strcpy(m->frame_names[3].name, "run3");
  const std::string path = brv::test::MakeTempDir() + "/Jump.3ds";
  ASSERT_EQ(Export3DS(*m, path, 3), 0);
  std::string result;
  Import3DS(result, *m, path, kNewFrame, 0);
  ASSERT_EQ(result, "");
  ASSERT_EQ(m->header.num_frames, 5);
  // The new frame is named after the file, without folder and extension, and not after the object
  // "run3" inside it.
  EXPECT_STREQ(m->frame_names[4].name, "Jump");
  for (int i = 0; i < m->header.num_xyz; ++i) {
    EXPECT_EQ(m->frames[4][i].x, m->frames[3][i].x);
    EXPECT_EQ(m->frames[4][i].y, m->frames[3][i].y);
    EXPECT_EQ(m->frames[4][i].z, m->frames[3][i].z);
  }
}

TEST(Export3DS, AppendedCopyKeepsTheCornerOrder) {
  auto m = MakeMeshModel(brv::test::Grid(2, 2));
  const int n = m->header.num_xyz, t = m->header.num_tris;
  const std::string path = brv::test::MakeTempDir() + "/a.3ds";
  ASSERT_EQ(Export3DS(*m, path, 1), 0);
  std::string result;
  Import3DS(result, *m, path, kAppend, 1);
  ASSERT_EQ(result, "");
  ASSERT_EQ(m->header.num_tris, 2 * t);
  // The writer reverses the corners and the reader reverses them again, so the copy equals the
  // original triangle moved up by n.
  for (int j = 0; j < t; ++j)
    for (int c = 0; c < 3; ++c) EXPECT_EQ(m->tris[t + j].v[c], m->tris[j].v[c] + n);
  EXPECT_EQ(m->frames[0][n + 2].x, m->frames[1][2].x);  // frame 1's positions in every frame
  // Covers the old and the new vertices, flags as well as positions: the display must be a full
  // copy of frame 1, the frame passed to the import.
  EXPECT_EQ(std::memcmp(m->display, m->frames[1], sizeof(ModelVertex) * size_t(2 * n)), 0);
}

TEST(Export3DS, FailuresAreReported) {
  brv::test::RecordingHost host;
  auto m = MakeMeshModel(brv::test::Grid(2, 1));
  EXPECT_EQ(Export3DS(*m, brv::test::MakeTempDir() + "/no/such/folder.3ds", 0), -1);
  ASSERT_EQ(host.messages.size(), 1u);
  EXPECT_EQ(host.messages[0].caption, "Error");
  // The model has one frame, so index 1 is out of range. This failure adds no message, which is
  // why the next one is number 1 in the list below.
  EXPECT_EQ(Export3DS(*m, brv::test::MakeTempDir() + "/x.3ds", 1), -1);  // no such frame

  // More triangles than the 16-bit count of a face list: refused, not cut short.
  auto many = MakeMeshModel(MeshDescription{{{0, 0, 0}, {1, 0, 0}, {0, 1, 0}},
                                     std::vector<std::array<int16_t, 3>>(65536, {0, 1, 2}), 1});
  const std::string path = brv::test::MakeTempDir() + "/many.3ds";
  EXPECT_EQ(Export3DS(*many, path, 0), -1);
  // The refusal leaves no file behind, not even an empty or partial one.
  EXPECT_FALSE(brv::IsRegularFile(path));
  ASSERT_EQ(host.messages.size(), 2u);
  EXPECT_EQ(host.messages[1].text, "The model has too many vertices or triangles for a 3DS file.");
}

TEST(Export3DS, AssimpReadsTheSameCounts) {
  auto m = MakeMeshModel(brv::test::Grid(5, 2));
  // Written to frame 1 because that is the frame exported below. The heights run 0, 4, 8, 1 and so
  // on.
  for (int i = 0; i < m->header.num_xyz; ++i) m->frames[1][i].z = float((i * 37) % 11);
  const std::string path = brv::test::MakeTempDir() + "/grid.3ds";
  ASSERT_EQ(Export3DS(*m, path, 1), 0);
  Assimp::Importer importer;
  // Assimp gives every face of a 3DS mesh its own three vertices; without the joining step the
  // vertex count would be three times the triangle count. The scene belongs to the importer and
  // lives as long as it does.
  const aiScene* scene = importer.ReadFile(path, aiProcess_JoinIdenticalVertices);
  ASSERT_NE(scene, nullptr) << importer.GetErrorString();
  unsigned verts = 0, faces = 0;
  for (unsigned i = 0; i < scene->mNumMeshes; ++i) {
    verts += scene->mMeshes[i]->mNumVertices;
    faces += scene->mMeshes[i]->mNumFaces;
  }
  EXPECT_EQ(verts, unsigned(m->header.num_xyz));
  EXPECT_EQ(faces, unsigned(m->header.num_tris));
}

TEST(Import3DS, RealFilesGiveTheirTotals) {
  struct Case {
    const char* file;
    int verts, tris;
  } cases[] = {
      {"3ds/assimp/test1.3ds", 288, 108},
      {"3ds/assimp/fels.3ds", 386, 768},
      {"3ds/assimp/cubes_with_alpha.3DS", 130, 60},
      {"3ds/assimp/CameraRollAnimWithChildObject.3ds", 52, 24},
      {"3ds/assimp/TargetCameraAnim.3ds", 26, 12},
      {"3ds/psionic/jeep1.3ds", 1948, 2032},
  };
  // The body is a lambda so that a failed ASSERT leaves just this file's check and the loop goes
  // on with the next.
  for (const auto& c : cases) [&] {
    BRV_TESTDATA_FILE(path, c.file);
    auto m = EmptyModel();
    std::string result;
    Import3DS(result, *m, path, kAppend, 0);
    EXPECT_EQ(result, "") << c.file;
    EXPECT_EQ(m->header.num_xyz, c.verts) << c.file;
    EXPECT_EQ(m->header.num_tris, c.tris) << c.file;
    // Faces are offset for each mesh, so a wrong offset in a file of several meshes could point
    // past the last vertex.
    for (int j = 0; j < m->header.num_tris; ++j)
      for (int k = 0; k < 3; ++k) ASSERT_LT(m->tris[j].v[k], m->header.num_xyz) << c.file;
  }();
}

TEST(Export3DS, EveryByteOfASmallFile) {
  auto m = MakeMeshModel(MeshDescription{{{1, 2, 3}, {4, 5, 6}, {7, 8, 9}}, {{0, 1, 2}}, 2});
  std::strcpy(m->frame_names[1].name, "ab");
  // Turns a few writer calls into a byte vector, so that chunk contents can be written in place
  // within the nested tree below.
  auto data = [](auto&& fill) {
    brv::ByteWriter w;
    fill(w);
    return w.Buffer();
  };
  auto u32 = [&](std::initializer_list<uint32_t> values) {
    return data([&](brv::ByteWriter& w) {
      for (uint32_t v : values) w.U32(v);
    });
  };
  auto f32 = [&](std::initializer_list<float> values) {
    return data([&](brv::ByteWriter& w) {
      for (float v : values) w.F32(v);
    });
  };
  const std::vector<uint8_t> name = {'a', 'b', 0};
  // The 16-bit count and three floats a vertex, 2 + 36 = 38 bytes, taken from frame 1 as that is
  // the frame exported.
  const auto vertices = data([&](brv::ByteWriter& w) {
    w.U16(3);
    for (int i = 0; i < 3; ++i) {
      w.F32(m->frames[1][i].x);
      w.F32(m->frames[1][i].y);
      w.F32(m->frames[1][i].z);
    }
  });
  const auto faces = data([](brv::ByteWriter& w) {
    w.U16(1);
    for (uint16_t v : {2, 1, 0, 7}) w.U16(v);  // corners reversed, flags 7
  });
  // Flags 0, two words 0, one key at frame 0 with flags 0.
  const auto track = data([](brv::ByteWriter& w) {
    w.U16(0);
    for (uint32_t v : {0u, 0u, 1u, 0u}) w.U32(v);
    w.U16(0);
  });
  // The lengths come from the test's own Chunk3DS, which measures the contents it is given, so the
  // writer's lengths are checked against an independent count.
  const auto expected = Chunk3DS(
      0x4D4D,
      Cat({Chunk3DS(0x0002, u32({3})),
           Chunk3DS(0x3D3D,
                    Cat({Chunk3DS(0x3D3E, u32({3})), Chunk3DS(0x0100, f32({0.0625f})),
                         Chunk3DS(0x4000,
                                  Cat({name, Chunk3DS(0x4100, Cat({Chunk3DS(0x4110, vertices),
                                                                   Chunk3DS(0x4160, f32({0.0625f, 0, 0, 0, 0.0625f, 0,
                                                                                         0, 0, 0.0625f, 0, 0, 0})),
                                                                   Chunk3DS(0x4120, Cat({faces, Chunk3DS(0x4150, u32({1}))}))}))}))})),
           Chunk3DS(0xB000,
                    Cat({Chunk3DS(0xB00A, Cat({data([](brv::ByteWriter& w) { w.U16(5); }),
                                               {'V', 'A', 'D', 'A', 'R', 'O', 'Z', 'U', 0}, u32({10})})),
                         Chunk3DS(0xB008, u32({0, 10})), Chunk3DS(0xB009, u32({0})),
                         Chunk3DS(0xB002,
                                  Cat({Chunk3DS(0xB030, {0, 0}),
                                       Chunk3DS(0xB010, Cat({name, {0, 0, 0, 0, 0xFF, 0xFF}})),
                                       Chunk3DS(0xB013, f32({0, 0, 0})), Chunk3DS(0xB020, Cat({track, f32({0, 0, 0})})),
                                       Chunk3DS(0xB021, Cat({track, f32({0, 0, 0, 0})})),
                                       Chunk3DS(0xB022, Cat({track, f32({1, 1, 1})}))}))}))}));
  EXPECT_EQ(brv::Build3DS(*m, 1), expected);
}
