#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "FileFixtures.h"
#include "support/TestModels.h"
#include "formats/QuakeFiles.h"
#include "formats/VertexNormals.h"
#include "model/Geometry.h"
#include "model/Model.h"
#include "support/RecordingHost.h"
#include "support/TestData.h"

namespace {

using brv::test::GetF32;
using brv::test::CorpusModel;
using brv::test::GetI32;
using brv::test::MakeSheetModel;
using brv::test::Picture;
using brv::test::PutI32;
using brv::test::ReadAll;
using brv::test::RecordingHost;
using brv::test::WriteAll;

// Skin and frame counts after their groups are unfolded; st = vertices + on-seam vertices.
const CorpusModel kCorpus[] = {
    {"mdl/free-models-project/steg.mdl", 1, 197, 348, 305, 1, 12, 10, "base", "base"},
    {"mdl/free-models-project/tekmechbot.MDL", 1, 910, 1480, 1748, 22, 56, 36, "mech1", "mech22"},
    {"mdl/librequake/armor.mdl", 3, 141, 141, 148, 1, 200, 200, "frame1", "frame1"},
    {"mdl/librequake/b_g_key.mdl", 6, 92, 92, 78, 250, 96, 96, "frame1", "frame250"},
    {"mdl/librequake/dog.mdl", 1, 303, 303, 367, 86, 256, 256, "frame1", "frame86"},
    {"mdl/librequake/flame2.mdl", 1, 91, 91, 102, 14, 64, 128, "flame1", "flameb7"},
    {"mdl/librequake/laser.mdl", 1, 9, 9, 6, 5, 256, 256, "frame1", "frame5"},
    {"mdl/librequake/player.mdl", 1, 801, 801, 1060, 143, 296, 194, "frame1", "frame143"},
    {"mdl/librequake/s_light.mdl", 1, 82, 82, 40, 3, 16, 16, "1", "3"},
};

int Load(TCompleteModel& m, const std::string& path) { return m.LoadMDL(path); }

TEST(MDL, EveryCorpusFileLoadsWithItsCountsNamesAndSkins) {
  brv::test::ForEachCorpusModel(kCorpus, Load, [&](const auto& c, const auto& path, auto& m, auto& host) {
    EXPECT_TRUE(host.messages.empty());
    brv::test::ExpectCorpusCounts(m, c);
    // The first skin is the file's first image, right after the 84-byte header and its type.
    std::vector<uint8_t> b = ReadAll(path);
    if (GetI32(b, 84) == 0) {
      EXPECT_EQ(std::memcmp(m.skins[0], &b[88], static_cast<size_t>(c.width) * c.height), 0);
    }
    for (int t = 0; t < m.header.num_tris; ++t)
      for (int k = 0; k < 3; ++k) {
        ASSERT_LT(m.tris[t].st[k], m.header.num_st);
        EXPECT_TRUE(m.tris[t].st[k] == m.tris[t].v[k] || m.tris[t].st[k] >= m.header.num_xyz);
      }
  });
}

// The largest-dot rule, step by step: per vertex the normalised sum of the
// normalised (p1 - p0) x (p2 - p1) of its triangles, then the first entry whose
// dot product beats -1 and every earlier one.
std::vector<uint8_t> LargestDotNormals(const TCompleteModel& m, int frame) {
  const ModelVertex* p = m.frames[frame];
  std::vector<Vector3> sums(static_cast<size_t>(m.header.num_xyz), Vector3(0.0f, 0.0f, 0.0f));
  for (int t = 0; t < m.header.num_tris; ++t) {
    Vector3 c[3];
    for (int k = 0; k < 3; ++k) c[k] = Vector3(p[m.tris[t].v[k]].x, p[m.tris[t].v[k]].y, p[m.tris[t].v[k]].z);
    Vector3 a, b, n;
    c[1].Sub(c[0], a);
    c[2].Sub(c[1], b);
    a.Cross(b, n);
    n.Normalize();
    for (int k = 0; k < 3; ++k) sums[m.tris[t].v[k]].AddInPlace(n);
  }
  std::vector<uint8_t> result;
  for (Vector3 n : sums) {
    n.Normalize();
    int best = 0;
    float bestDot = -1.0f;
    for (int k = 0; k < kVertexNormalCount; ++k) {
      float d = n.Dot(Vector3(VertexNormalTable[k][0], VertexNormalTable[k][1], VertexNormalTable[k][2]));
      if (d > bestDot) bestDot = d, best = k;
    }
    result.push_back(static_cast<uint8_t>(best));
  }
  return result;
}

// Per vertex, the rule picks the table entry with the smallest (or largest) dot
// product with the normalised sum of (p1 - p0) x (p2 - p1) over its triangles.
// The files store the outward normal; the real files say which rule finds it.
TEST(MDL, TheSmallestDotRuleReproducesTheStoredNormalsOfRealFiles) {
  int64_t used = 0, smallest = 0, largest = 0;
  brv::test::ForEachCorpusModel(kCorpus, Load, [&](const auto& c, const auto& path, auto& m, auto&) {
    std::vector<uint8_t> b = ReadAll(path);
    // The stored normal bytes of the first frame when the file starts its frames
    // with a single frame: behind the skins, skin vertices and triangles.
    size_t at = 84;
    for (int s = 0; s < GetI32(b, 48); ++s) {
      int32_t type = GetI32(b, at);
      int32_t n = type == 0 ? 1 : GetI32(b, at + 4);
      at += type == 0 ? 4 : 8 + 4 * static_cast<size_t>(n);
      at += static_cast<size_t>(n) * c.width * c.height;
    }
    at += 12 * static_cast<size_t>(c.xyz) + 16 * static_cast<size_t>(c.tris);
    if (GetI32(b, at) != 0) return;
    at += 4 + 8 + 16;
    std::vector<uint8_t> ours = brv::ChooseNormalIndices(m.frames[0], c.xyz, m.tris, c.tris);
    std::vector<uint8_t> theirs = LargestDotNormals(m, 0);
    std::vector<bool> isUsed = brv::test::UsedVertices(m);
    for (int i = 0; i < c.xyz; ++i) {
      if (!isUsed[i]) continue;
      const uint8_t stored = b[at + 4 * i + 3];
      ++used;
      smallest += stored == ours[i];
      largest += stored == theirs[i];  // only where faces cancel out and both rules give entry 0
    }
  });
  ASSERT_GT(used, 0);
  const double smallShare = double(smallest) / double(used), largeShare = double(largest) / double(used);
  RecordProperty("smallest_dot_share", std::to_string(smallShare));
  RecordProperty("largest_dot_share", std::to_string(largeShare));
  std::printf("stored MDL normals reproduced: smallest dot %.1f %%, largest dot %.1f %% of %lld vertices\n",
              100 * smallShare, 100 * largeShare, static_cast<long long>(used));
  EXPECT_GT(smallShare, 0.4);
  EXPECT_LT(largeShare, 0.05);
}

// An MDL file written by hand, section by section.
struct MdlFile {
  int width = 4, height = 2;
  float scale[3] = {0.5f, 0.25f, 2.0f};
  float origin[3] = {-1.0f, 3.0f, 0.5f};
  int headerSkins = -1;   // -1: the number of skin entries
  int headerFrames = -1;  // -1: the number of frame entries
  std::vector<std::vector<int>> skins = {{0}};  // {0}: a single skin; {1, n}: a group of n
  std::vector<std::array<int32_t, 3>> verts = {{0, 0, 0}, {0, 2, 1}, {1, 1, 2}, {0, 3, 0}};
  std::vector<std::array<int32_t, 4>> tris = {{1, 0, 1, 2}, {0, 2, 1, 3}};
  std::vector<std::vector<std::string>> frames = {{"one"}};  // one name: single; more: a group
  int groupCount = -1;  // overrides the count of every group when set

  std::vector<uint8_t> Bytes() const {
    brv::ByteWriter w;
    w.Bytes("IDPO", 4);
    w.I32(6);
    for (float s : scale) w.F32(s);
    for (float o : origin) w.F32(o);
    w.F32(10.0f);
    for (int i = 0; i < 3; ++i) w.F32(0.0f);
    w.I32(headerSkins >= 0 ? headerSkins : static_cast<int>(skins.size()));
    w.I32(width);
    w.I32(height);
    w.I32(static_cast<int32_t>(verts.size()));
    w.I32(static_cast<int32_t>(tris.size()));
    w.I32(headerFrames >= 0 ? headerFrames : static_cast<int>(frames.size()));
    w.I32(0);
    w.I32(0);
    w.F32(0.0f);
    int image = 0;
    for (const auto& s : skins) {
      w.I32(s[0]);
      int n = s[0] == 1 ? s[1] : 1;
      if (s[0] == 1) {
        w.I32(n);
        for (int k = 0; k < n; ++k) w.F32(0.1f);
      }
      if (s[0] != 0 && s[0] != 1) continue;
      for (int k = 0; k < n; ++k, ++image)
        for (int p = 0; p < width * height; ++p) w.U8(static_cast<uint8_t>(image * 16 + p));
    }
    for (const auto& v : verts)
      for (int32_t x : v) w.I32(x);
    for (const auto& t : tris)
      for (int32_t x : t) w.I32(x);
    int frame = 0;
    for (const auto& f : frames) {
      const bool group = f.size() > 1;
      w.I32(group ? 1 : 0);
      if (group) {
        w.I32(groupCount >= 0 ? groupCount : static_cast<int32_t>(f.size()));
        w.Zeros(8);
        for (size_t k = 0; k < f.size(); ++k) w.F32(0.1f);
      }
      for (const std::string& name : f) {
        w.Zeros(8);
        w.FixedString(name, 16);
        for (size_t i = 0; i < verts.size(); ++i) {
          for (int a = 0; a < 3; ++a) w.U8(static_cast<uint8_t>(frame * 10 + i * 3 + a));
          w.U8(static_cast<uint8_t>(i));
        }
        ++frame;
      }
    }
    return w.Buffer();
  }
};

std::string WriteMdl(const MdlFile& f, const std::string& name = "hand.mdl") {
  std::string path = brv::test::MakeTempDir() + "/" + name;
  WriteAll(path, f.Bytes());
  return path;
}

TEST(MDL, FrameGroupsUnfoldInFileOrderWithTheirNames) {
  MdlFile f;
  f.frames = {{"first"}, {"stand1", "stand2", "stand3"}, {"last"}};
  RecordingHost host;
  TCompleteModel m;
  ASSERT_EQ(m.LoadMDL(WriteMdl(f)), 1);
  ASSERT_EQ(m.header.num_frames, 5);
  const char* names[] = {"first", "stand1", "stand2", "stand3", "last"};
  for (int i = 0; i < 5; ++i) EXPECT_STREQ(m.frame_names[i].name, names[i]);
  // Positions: packed value x scale + origin.
  EXPECT_FLOAT_EQ(m.frames[3][2].x, (30 + 6) * 0.5f - 1.0f);
  EXPECT_FLOAT_EQ(m.frames[3][2].y, (30 + 7) * 0.25f + 3.0f);
  EXPECT_FLOAT_EQ(m.frames[3][2].z, (30 + 8) * 2.0f + 0.5f);
}

TEST(MDL, SeamVerticesGetASecondSkinVertexForTheBackHalf) {
  // Vertex 2 lies on the seam; triangle 0 faces front, triangle 1 does not.
  MdlFile f;
  RecordingHost host;
  TCompleteModel m;
  ASSERT_EQ(m.LoadMDL(WriteMdl(f)), 1);
  ASSERT_EQ(m.header.num_st, 5);
  EXPECT_EQ(m.skin_verts[2].s, 1.0f);
  EXPECT_EQ(m.skin_verts[2].t, 2.0f);
  EXPECT_EQ(m.skin_verts[4].s, 1.0f + 2.0f);  // half the skin width to the right
  EXPECT_EQ(m.skin_verts[4].t, 2.0f);
  EXPECT_EQ(m.skin_verts[3].s, 3.0f);
  EXPECT_EQ(m.tris[0].st[2], 2);
  EXPECT_EQ(m.tris[1].st[0], 4);
  EXPECT_EQ(m.tris[1].st[1], 1);
  EXPECT_EQ(m.tris[1].v[0], 2);
  EXPECT_EQ(m.tris[1].visible, 1);
}

TEST(MDL, SkinCoordinatesOutsideTheSkinBecomeZero) {
  MdlFile f;
  f.verts = {{0, 4, 2}, {0, 5, 1}, {0, -1, 3}, {0, 1, 1}};  // s 4 = width stays; 5 and t 3 do not
  RecordingHost host;
  TCompleteModel m;
  ASSERT_EQ(m.LoadMDL(WriteMdl(f)), 1);
  EXPECT_EQ(m.skin_verts[0].s, 4.0f);
  EXPECT_EQ(m.skin_verts[0].t, 2.0f);
  EXPECT_EQ(m.skin_verts[1].s, 0.0f);
  EXPECT_EQ(m.skin_verts[2].s, 0.0f);
  EXPECT_EQ(m.skin_verts[2].t, 0.0f);
}

TEST(MDL, ThirtyTwoSkinsLoadAndSkinGroupsUnfold) {
  MdlFile f;
  f.skins = {{1, 3}};
  for (int i = 0; i < 29; ++i) f.skins.push_back({0});
  RecordingHost host;
  TCompleteModel m;
  ASSERT_EQ(m.LoadMDL(WriteMdl(f)), 1);
  ASSERT_EQ(m.header.num_skins, 32);
  for (int s = 0; s < 32; ++s) EXPECT_EQ(m.skins[s][1], static_cast<uint8_t>(s * 16 + 1)) << s;
}

struct Hostile {
  const char* name;
  std::function<void(MdlFile&)> setup;              // or null
  std::function<void(std::vector<uint8_t>&)> spoil;  // or null
  const char* message;
};

TEST(MDL, HostileFilesAreRefusedWithAClearMessageAndTheModelUnchanged) {
  using Bytes = std::vector<uint8_t>;
  const Hostile cases[] = {
      {"empty file", nullptr, [](Bytes& b) { b.clear(); }, "Error, not an MDL File"},
      {"wrong identifier", nullptr, [](Bytes& b) { b[3] = '2'; }, "Error, not an MDL File"},
      {"wrong version", nullptr, [](Bytes& b) { PutI32(b, 4, 8); }, "Error, not an MDL File"},
      {"33 skins in the header", nullptr, [](Bytes& b) { PutI32(b, 48, 33); },
       "Too Many Skins to load. File Open aborted."},
      {"skin groups adding up to 33", [](MdlFile& f) { f.skins = {{1, 30}, {1, 3}}; }, nullptr,
       "Too Many Skins to load. File Open aborted."},
      {"2049 frames in the header", nullptr, [](Bytes& b) { PutI32(b, 68, 2049); },
       "Too Many Frames to load. File Open aborted."},
      {"frame groups beyond 2048",
       [](MdlFile& f) {
         f.verts.resize(1);
         f.tris.clear();
         f.frames = {std::vector<std::string>(2000, "a"), std::vector<std::string>(49, "b")};
       },
       nullptr, "Too Many Frames to load. File Open aborted."},
      {"negative skins", nullptr, [](Bytes& b) { PutI32(b, 48, -1); }, "Error, damaged MDL File (a negative count)"},
      {"negative vertices", nullptr, [](Bytes& b) { PutI32(b, 60, -1); }, "Error, damaged MDL File (a negative count)"},
      {"negative triangles", nullptr, [](Bytes& b) { PutI32(b, 64, -5); },
       "Error, damaged MDL File (a negative count)"},
      {"negative frames", nullptr, [](Bytes& b) { PutI32(b, 68, -1); }, "Error, damaged MDL File (a negative count)"},
      {"negative skin height", nullptr, [](Bytes& b) { PutI32(b, 56, -2); },
       "Error, damaged MDL File (a negative skin size)"},
      {"huge skins", nullptr,
       [](Bytes& b) {
         PutI32(b, 52, 1 << 16);
         PutI32(b, 56, 1 << 16);
       },
       "Error, damaged MDL File (skins too large)"},
      {"vertices beyond 16-bit indices", nullptr, [](Bytes& b) { PutI32(b, 60, 40000); },
       "Error, damaged MDL File (too many vertices)"},
      {"oversized vertex count", nullptr, [](Bytes& b) { PutI32(b, 60, 30000); },
       "Error, damaged MDL File (skin vertices outside the file)"},
      {"oversized triangle count", nullptr, [](Bytes& b) { PutI32(b, 64, INT32_MAX); },
       "Error, damaged MDL File (triangles outside the file)"},
      {"skin of unknown type", [](MdlFile& f) { f.skins = {{2}}; }, nullptr,
       "Error, damaged MDL File (a skin of unknown type 2)"},
      {"skin group of zero", [](MdlFile& f) { f.skins = {{1, 0}}; }, nullptr,
       "Error, damaged MDL File (a skin group of 0 skins)"},
      {"skin group beyond the file", [](MdlFile& f) { f.skins = {{1, 2}}; },
       [](Bytes& b) { b.erase(b.begin() + 84 + 16 + 8 + 3, b.end()); },  // cut in its second image
       "Error, damaged MDL File (skins outside the file)"},
      {"frame group of zero",
       [](MdlFile& f) {
         f.frames = {{"a", "b"}};
         f.groupCount = 0;
       },
       nullptr, "Error, damaged MDL File (a frame group of 0 frames)"},
      {"frame group beyond the file",
       [](MdlFile& f) {
         f.frames = {{"a", "b"}};
         f.groupCount = 1000;
       },
       nullptr, "Error, damaged MDL File (frames outside the file)"},
      {"file cut in the last frame", nullptr, [](Bytes& b) { b.erase(b.end() - 3, b.end()); },
       "Error, damaged MDL File (frames outside the file)"},
      {"more frame entries than the file holds", [](MdlFile& f) { f.headerFrames = 2; }, nullptr,
       "Error, damaged MDL File (frames outside the file)"},
      {"vertex index past the vertices", [](MdlFile& f) { f.tris[1][3] = 4; }, nullptr,
       "Error, damaged MDL File (triangle 1 names a vertex outside the model)"},
      {"negative vertex index", [](MdlFile& f) { f.tris[0][1] = -1; }, nullptr,
       "Error, damaged MDL File (triangle 0 names a vertex outside the model)"},
  };
  BRV_TESTDATA_FILE(before, "mdl/librequake/s_light.mdl");
  std::string dir = brv::test::MakeTempDir();
  for (const Hostile& c : cases) [&] {
    SCOPED_TRACE(c.name);
    RecordingHost host;
    TCompleteModel m;
    ASSERT_EQ(m.LoadMDL(before), 1);
    const std::vector<uint8_t> picture = Picture(m);
    MdlFile f;
    if (c.setup) c.setup(f);
    std::vector<uint8_t> bytes = f.Bytes();
    if (c.spoil) c.spoil(bytes);
    WriteAll(dir + "/hostile.mdl", bytes);
    EXPECT_EQ(m.LoadMDL(dir + "/hostile.mdl"), 0);
    ASSERT_EQ(host.messages.size(), 1u);
    EXPECT_EQ(host.messages[0].text.rfind(c.message, 0), 0u) << host.messages[0].text;
    EXPECT_EQ(host.messages[0].caption, "Error");
    EXPECT_TRUE(Picture(m) == picture) << "the model changed";
  }();
}

TEST(MDL, SaveThenLoadGivesPositionsWithinHalfAStepOfTheCommonScale) {
  auto model = MakeSheetModel(7, 5, 4, 2, 16, 8);
  std::string path = brv::test::MakeTempDir() + "/sheet.mdl";
  RecordingHost host;
  brv::test::RecordingProgress progress;
  ASSERT_EQ(model->SaveMDL(path, &progress, &progress), 1);
  EXPECT_TRUE(host.messages.empty());
  EXPECT_EQ(progress.positions, (std::vector<int>{0, 0, 25, 50, 75}));
  EXPECT_EQ(progress.captions, (std::vector<std::string>{"move1", "move2", "move3", "move4"}));

  float lo[3] = {1e30f, 1e30f, 1e30f}, hi[3] = {-1e30f, -1e30f, -1e30f};
  for (int f = 0; f < 4; ++f)
    for (int i = 0; i < model->header.num_xyz; ++i) {
      const float c[3] = {model->frames[f][i].x, model->frames[f][i].y, model->frames[f][i].z};
      for (int a = 0; a < 3; ++a) lo[a] = std::min(lo[a], c[a]), hi[a] = std::max(hi[a], c[a]);
    }
  std::vector<uint8_t> b = ReadAll(path);
  for (int a = 0; a < 3; ++a) {
    EXPECT_FLOAT_EQ(GetF32(b, 8 + 4 * a), (hi[a] - lo[a]) / 255.0f);
    EXPECT_FLOAT_EQ(GetF32(b, 20 + 4 * a), lo[a]);
  }

  TCompleteModel loaded;
  ASSERT_EQ(loaded.LoadMDL(path), 1);
  ASSERT_EQ(loaded.header.num_frames, 4);
  ASSERT_EQ(loaded.header.num_skins, 2);
  EXPECT_EQ(std::memcmp(loaded.skins[1], model->skins[1], 16 * 8), 0);
  ASSERT_EQ(loaded.header.num_tris, model->header.num_tris);
  ASSERT_EQ(loaded.header.num_st, model->header.num_xyz);  // no seams
  for (int t = 0; t < model->header.num_tris; ++t)
    for (int k = 0; k < 3; ++k) {
      EXPECT_EQ(loaded.tris[t].v[k], model->tris[t].v[k]);
      EXPECT_EQ(loaded.tris[t].st[k], model->tris[t].st[k]);
    }
  for (int i = 0; i < loaded.header.num_st; ++i) {  // whole texels, as the sheet has them
    EXPECT_EQ(loaded.skin_verts[i].s, model->skin_verts[i].s);
    EXPECT_EQ(loaded.skin_verts[i].t, model->skin_verts[i].t);
  }
  for (int f = 0; f < 4; ++f) {
    EXPECT_STREQ(loaded.frame_names[f].name, model->frame_names[f].name);
    for (int i = 0; i < model->header.num_xyz; ++i) {
      EXPECT_LE(std::fabs(loaded.frames[f][i].x - model->frames[f][i].x), (hi[0] - lo[0]) / 255 * 0.5f + 1e-4f);
      EXPECT_LE(std::fabs(loaded.frames[f][i].y - model->frames[f][i].y), (hi[1] - lo[1]) / 255 * 0.5f + 1e-4f);
      EXPECT_LE(std::fabs(loaded.frames[f][i].z - model->frames[f][i].z), (hi[2] - lo[2]) / 255 * 0.5f + 1e-4f);
    }
  }
}

TEST(MDL, AFileWithSeamsAndGroupsComesBackAsSingleSkinsAndFramesWithItsMapping) {
  MdlFile f;
  f.skins = {{0}, {1, 2}};
  f.frames = {{"first"}, {"walk1", "walk2", "walk3"}};
  RecordingHost host;
  TCompleteModel m;
  ASSERT_EQ(m.LoadMDL(WriteMdl(f, "groups.mdl")), 1);
  std::string path = brv::test::MakeTempDir() + "/again.mdl";
  ASSERT_EQ(m.SaveMDL(path, nullptr, nullptr), 1);
  TCompleteModel again;
  ASSERT_EQ(again.LoadMDL(path), 1);
  ASSERT_EQ(again.header.num_skins, 3);
  for (int s = 0; s < 3; ++s) EXPECT_EQ(std::memcmp(again.skins[s], m.skins[s], 4 * 2), 0);
  ASSERT_EQ(again.header.num_frames, 4);
  ASSERT_EQ(again.header.num_tris, 2);
  ASSERT_EQ(again.header.num_st, 5);  // the seam vertex and its back half
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(again.skin_verts[i].s, m.skin_verts[i].s) << i;
    EXPECT_EQ(again.skin_verts[i].t, m.skin_verts[i].t) << i;
  }
  for (int fr = 0; fr < 4; ++fr) {
    EXPECT_STREQ(again.frame_names[fr].name, m.frame_names[fr].name);
    for (int i = 0; i < 4; ++i) {
      // Common packing steps of this file: x 0.5 x 39 / 255, y 0.25 x 39 / 255, z 2 x 39 / 255.
      EXPECT_NEAR(again.frames[fr][i].x, m.frames[fr][i].x, 0.5f * 39 / 255 * 0.5f + 1e-4f);
      EXPECT_NEAR(again.frames[fr][i].y, m.frames[fr][i].y, 0.25f * 39 / 255 * 0.5f + 1e-4f);
      EXPECT_NEAR(again.frames[fr][i].z, m.frames[fr][i].z, 2.0f * 39 / 255 * 0.5f + 1e-4f);
    }
  }
  for (int t = 0; t < 2; ++t)
    for (int k = 0; k < 3; ++k) {
      EXPECT_EQ(again.tris[t].v[k], m.tris[t].v[k]);
      EXPECT_EQ(again.tris[t].st[k], m.tris[t].st[k]);
    }
}

TEST(MDL, AFlatModelWritesScaleOneAndComesBackFlat) {
  auto model = MakeSheetModel(3, 3, 2);
  for (int f = 0; f < 2; ++f)
    for (int i = 0; i < model->header.num_xyz; ++i) model->frames[f][i].z = 0.0f;
  std::string path = brv::test::MakeTempDir() + "/flat.mdl";
  RecordingHost host;
  host.messageAnswers = {brv::IDYES};  // no skins: go on
  ASSERT_EQ(model->SaveMDL(path, nullptr, nullptr), 1);
  std::vector<uint8_t> b = ReadAll(path);
  EXPECT_EQ(GetF32(b, 16), 1.0f);
  EXPECT_EQ(GetF32(b, 28), 0.0f);
  TCompleteModel loaded;
  ASSERT_EQ(loaded.LoadMDL(path), 1);
  for (int i = 0; i < loaded.header.num_xyz; ++i) EXPECT_EQ(loaded.frames[1][i].z, 0.0f);
}

TEST(MDL, QuestionsAboutAnIncompleteModelCanStopTheSave) {
  struct Case {
    int32_t ModelHeader::*count;
    const char* text;
    const char* caption;
  };
  const Case cases[] = {
      {&ModelHeader::num_frames, "The Current Model has no Frames. Continue saving?", "No Frames"},
      {&ModelHeader::num_skins, "The Current Model has no Skins. Continue saving?", "No Skins"},
      {&ModelHeader::num_xyz, "The Current Model has no Vertices. Continue saving?", "No Vertices"},
      {&ModelHeader::num_tris, "The Current Model has no Faces defined. Continue saving?", "No Faces"},
  };
  for (const Case& c : cases) [&] {
    SCOPED_TRACE(c.caption);
    auto model = MakeSheetModel(3, 3, 1, 1, 8, 8);
    const int32_t kept = model->header.*c.count;
    model->header.*c.count = 0;
    std::string path = brv::test::MakeTempDir() + "/no.mdl";
    RecordingHost host;
    host.messageAnswers = {brv::IDNO};
    EXPECT_EQ(model->SaveMDL(path, nullptr, nullptr), 0);
    EXPECT_FALSE(std::filesystem::exists(path));
    ASSERT_EQ(host.messages.size(), 1u);
    EXPECT_EQ(host.messages[0].text, c.text);
    EXPECT_EQ(host.messages[0].caption, c.caption);
    EXPECT_EQ(host.messages[0].buttons, brv::MB_YESNO);
    model->header.*c.count = kept;  // so the model frees what it holds
  }();
  // An empty model asks all four, in order.
  TCompleteModel empty;
  RecordingHost host;
  host.messageAnswers = {brv::IDYES, brv::IDYES, brv::IDYES, brv::IDYES};
  std::string path = brv::test::MakeTempDir() + "/empty.mdl";
  EXPECT_EQ(empty.SaveMDL(path, nullptr, nullptr), 1);
  ASSERT_EQ(host.messages.size(), 4u);
  EXPECT_EQ(host.messages[0].caption, "No Frames");
  EXPECT_EQ(host.messages[1].caption, "No Skins");
  EXPECT_EQ(host.messages[2].caption, "No Vertices");
  EXPECT_EQ(host.messages[3].caption, "No Faces");
  EXPECT_EQ(ReadAll(path).size(), 84u);
}

TEST(MDL, AFailedWriteIsReportedAndKeepsWhatWasThere) {
  auto model = MakeSheetModel(3, 3, 1, 1, 8, 8);
  std::string dir = brv::test::MakeTempDir();
  std::filesystem::create_directory(dir + "/taken.mdl");  // a folder is never replaced
  RecordingHost host;
  EXPECT_EQ(model->SaveMDL(dir + "/taken.mdl", nullptr, nullptr), 0);
  ASSERT_EQ(host.messages.size(), 1u);
  EXPECT_EQ(host.messages[0].caption, "Error");
  EXPECT_TRUE(std::filesystem::is_directory(dir + "/taken.mdl"));
}


TEST(MDL, NormalIndicesBeyondTheTableLoadAndSavingWritesNormalsOfTheTable) {
  MdlFile f;
  std::vector<uint8_t> bytes = f.Bytes();
  // The normal bytes of vertices 0 and 1 of the one frame, the file's last 16 bytes.
  bytes[bytes.size() - 16 + 3] = 162;
  bytes[bytes.size() - 12 + 3] = 255;
  RecordingHost host;
  TCompleteModel m;
  ASSERT_EQ(brv::LoadMDLBytes(m, bytes.data(), bytes.size()), 1);
  EXPECT_TRUE(host.messages.empty());
  EXPECT_FLOAT_EQ(m.frames[0][1].x, 3 * 0.5f - 1.0f);  // the vertex with normal 255 is read as any other
  std::vector<uint8_t> saved;
  ASSERT_EQ(brv::SaveMDLTo(m, [&](const std::vector<uint8_t>& b) { saved = b; return true; }, nullptr, nullptr), 1);
  const std::vector<uint8_t> expected = brv::ChooseNormalIndices(m.frames[0], 4, m.tris, 2);
  ASSERT_EQ(GetI32(saved, 60), 4);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(saved[saved.size() - 16 + 4 * i + 3], expected[i]) << i;
}

// The sections of an MDL file this program wrote: single skins and frames.
struct WrittenMdl {
  std::vector<int32_t> onSeam, s, t;
  std::vector<int32_t> facesFront;
  std::vector<std::array<int32_t, 3>> tris;
  std::vector<std::vector<std::array<uint8_t, 3>>> frames;  // packed positions per frame

  explicit WrittenMdl(const std::vector<uint8_t>& b) {
    const int32_t skins = GetI32(b, 48), w = GetI32(b, 52), h = GetI32(b, 56);
    const int32_t verts = GetI32(b, 60), ntris = GetI32(b, 64), nframes = GetI32(b, 68);
    size_t at = 84 + static_cast<size_t>(skins) * (4 + static_cast<size_t>(w) * h);
    for (int32_t i = 0; i < verts; ++i, at += 12) {
      onSeam.push_back(GetI32(b, at));
      s.push_back(GetI32(b, at + 4));
      t.push_back(GetI32(b, at + 8));
    }
    for (int32_t i = 0; i < ntris; ++i, at += 16) {
      facesFront.push_back(GetI32(b, at));
      tris.push_back({GetI32(b, at + 4), GetI32(b, at + 8), GetI32(b, at + 12)});
    }
    for (int32_t f = 0; f < nframes; ++f) {
      at += 4 + 8 + 16;
      frames.emplace_back();
      for (int32_t i = 0; i < verts; ++i, at += 4) frames.back().push_back({b[at], b[at + 1], b[at + 2]});
    }
  }
};

std::vector<uint8_t> SaveToMemory(const TCompleteModel& m) {
  std::vector<uint8_t> saved;
  EXPECT_EQ(brv::SaveMDLTo(m, [&](const std::vector<uint8_t>& b) { saved = b; return true; }, nullptr, nullptr), 1);
  return saved;
}

// The skin coordinate of every triangle corner, as the skin editor sees it.
std::vector<std::array<float, 2>> CornerCoordinates(const TCompleteModel& m) {
  std::vector<std::array<float, 2>> c;
  for (int t = 0; t < m.header.num_tris; ++t)
    for (int k = 0; k < 3; ++k) c.push_back({m.skin_verts[m.tris[t].st[k]].s, m.skin_verts[m.tris[t].st[k]].t});
  return c;
}

// A model of four vertices and two frames on a skin of 8 x 4 (half a width: 4),
// with the given skin vertices and triangles (three vertices, three skin vertices).
std::unique_ptr<TCompleteModel> Mapped(const std::vector<std::array<float, 2>>& skinVerts,
                                       const std::vector<std::array<int16_t, 6>>& tris) {
  brv::test::MeshDescription mesh{{{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1, 1, 1}}, {}, 2};
  for (const auto& t : tris) mesh.tris.push_back({t[0], t[1], t[2]});
  ModelHeader h{};
  h.skinwidth = 8;
  h.skinheight = 4;
  h.num_st = static_cast<int32_t>(skinVerts.size());
  auto m = std::make_unique<TCompleteModel>();
  brv::test::BuildMesh(*m, mesh, h);
  m->header.num_st = static_cast<int32_t>(skinVerts.size());  // none at all is a case too
  for (size_t i = 0; i < skinVerts.size(); ++i) {
    m->skin_verts[i].s = skinVerts[i][0];
    m->skin_verts[i].t = skinVerts[i][1];
  }
  for (size_t t = 0; t < tris.size(); ++t)
    for (int k = 0; k < 3; ++k) m->tris[t].st[k] = tris[t][3 + k];
  return m;
}

TEST(MDL, ASeamVertexOfAFrontAndABackTriangleComesBackAsTwoSkinVerticesHalfASkinApart) {
  // Vertex 2 is at (1, 2) in triangle 0 and half a skin to the right, (5, 2),
  // in triangle 1; the skin vertices are laid out per corner, as an MD2 keeps them.
  auto m = Mapped({{0, 0}, {3, 1}, {1, 2}, {3, 1}, {5, 2}, {7, 3}}, {{0, 1, 2, 0, 1, 2}, {1, 3, 2, 3, 5, 4}});
  RecordingHost host;
  host.messageAnswers = {brv::IDYES};  // no skins
  const std::vector<uint8_t> saved = SaveToMemory(*m);
  WrittenMdl file(saved);
  EXPECT_EQ(file.onSeam, (std::vector<int32_t>{0, 0, 0x20, 0}));
  EXPECT_EQ(file.s, (std::vector<int32_t>{0, 3, 1, 7}));
  EXPECT_EQ(file.facesFront, (std::vector<int32_t>{1, 0}));

  TCompleteModel again;
  ASSERT_EQ(brv::LoadMDLBytes(again, saved.data(), saved.size()), 1);
  ASSERT_EQ(again.header.num_st, 5);
  EXPECT_EQ(again.tris[0].st[2], 2);  // the front triangle: the vertex's own skin vertex
  const int back = again.tris[1].st[2];
  EXPECT_EQ(back, 4);
  EXPECT_EQ(again.skin_verts[back].s - again.skin_verts[2].s, 4.0f);
  EXPECT_EQ(again.skin_verts[back].t, again.skin_verts[2].t);
  EXPECT_EQ(CornerCoordinates(again), CornerCoordinates(*m));
}

TEST(MDL, EachVertexIsWrittenOncePerSkinCoordinateItNeeds) {
  struct Case {
    const char* name;
    std::vector<std::array<float, 2>> skinVerts;
    std::vector<std::array<int16_t, 6>> tris;
    std::vector<int32_t> onSeam, s, t;  // the records written
    std::vector<int32_t> facesFront;
    std::vector<std::array<int32_t, 3>> corners;
  };
  const Case cases[] = {
      {"corners of one vertex at one coordinate share its record",
       {{0, 0}, {1, 1}, {2, 2}, {1.75f, 1.5f}, {2, 2}, {3, 3}},
       {{0, 1, 2, 0, 1, 2}, {1, 3, 2, 3, 5, 4}},
       {0, 0, 0, 0}, {0, 1, 2, 3}, {0, 1, 2, 3}, {1, 1}, {{0, 1, 2}, {1, 3, 2}}},
      {"a vertex at two places is written twice, its copy after all vertices",
       {{0, 0}, {1, 1}, {2, 2}, {1, 1}, {6, 0}, {3, 3}},
       {{0, 1, 2, 0, 1, 2}, {1, 3, 2, 3, 5, 4}},
       {0, 0, 0, 0, 0}, {0, 1, 2, 3, 6}, {0, 1, 2, 3, 0}, {1, 1}, {{0, 1, 2}, {1, 3, 4}}},
      {"the seam form only where the faces-front flags allow it",
       // Vertices 1 and 2 each have a pair c, c + 4. Triangle 1 is written
       // back-facing for the right member at vertex 1, yet uses the left one
       // at vertex 2: vertex 2 is written twice instead.
       {{0, 0}, {1, 1}, {2, 2}, {5, 1}, {6, 2}, {3, 3}, {2, 2}},
       {{0, 1, 2, 0, 1, 2}, {1, 3, 2, 3, 5, 6}, {2, 1, 3, 4, 3, 5}},
       {0, 0x20, 0, 0, 0}, {0, 1, 2, 3, 6}, {0, 1, 2, 3, 2}, {1, 0, 0}, {{0, 1, 2}, {1, 3, 2}, {4, 1, 3}}},
      {"a coordinate beyond the skin is written as it is",
       {{0, 0}, {9, 1}, {2, 5}, {-1, 0}},
       {{0, 1, 2, 0, 1, 2}, {1, 3, 2, 1, 3, 2}},
       {0, 0, 0, 0}, {0, 9, 2, -1}, {0, 1, 5, 0}, {1, 1}, {{0, 1, 2}, {1, 3, 2}}},
      {"without skin vertices every record is at (0, 0)",
       {},
       {{0, 1, 2, 0, 0, 0}, {1, 3, 2, 0, 0, 0}},
       {0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}, {1, 1}, {{0, 1, 2}, {1, 3, 2}}},
  };
  for (const Case& c : cases) [&] {
    SCOPED_TRACE(c.name);
    auto m = Mapped(c.skinVerts, c.tris);
    RecordingHost host;
    host.messageAnswers = {brv::IDYES};  // no skins
    const std::vector<uint8_t> saved = SaveToMemory(*m);
    ASSERT_FALSE(saved.empty());
    WrittenMdl file(saved);
    EXPECT_EQ(file.onSeam, c.onSeam);
    EXPECT_EQ(file.s, c.s);
    EXPECT_EQ(file.t, c.t);
    EXPECT_EQ(file.facesFront, c.facesFront);
    EXPECT_EQ(file.tris, c.corners);
    // A copy repeats its vertex in every frame.
    ASSERT_EQ(file.frames.size(), 2u);
    for (const auto& frame : file.frames)
      for (size_t r = 4; r < frame.size(); ++r) EXPECT_EQ(frame[r], frame[2]) << "record " << r;
    // Loading the file gives every corner its coordinate, where the skin holds it.
    TCompleteModel again;
    ASSERT_EQ(brv::LoadMDLBytes(again, saved.data(), saved.size()), 1);
    const auto before = CornerCoordinates(*m), after = CornerCoordinates(again);
    ASSERT_EQ(after.size(), before.size());
    for (size_t k = 0; k < before.size(); ++k) {
      const bool inSkin = c.skinVerts.empty() || (before[k][0] >= 0 && before[k][0] <= 8 && before[k][1] >= 0 &&
                                                  before[k][1] <= 4);
      if (!inSkin) continue;  // the reader turns it into 0, as it does for any file
      EXPECT_EQ(after[k][0], std::trunc(before[k][0])) << "corner " << k;
      EXPECT_EQ(after[k][1], std::trunc(before[k][1])) << "corner " << k;
    }
    for (int f = 0; f < 2; ++f)
      for (int t = 0; t < m->header.num_tris; ++t)
        for (int k = 0; k < 3; ++k) {
          const ModelVertex &a = m->frames[f][m->tris[t].v[k]], &b = again.frames[f][again.tris[t].v[k]];
          EXPECT_NEAR(a.x, b.x, 0.5f * 101 / 255 + 1e-4f);
          EXPECT_NEAR(a.y, b.y, 0.5f / 255 + 1e-4f);
          EXPECT_NEAR(a.z, b.z, 0.5f / 255 + 1e-4f);
        }
  }();
}

// More vertex records than a file holds, or records and seams together more
// skin vertices than the reader gives a model: refused, nothing written.
TEST(MDL, AnExportWhoseCopiesOrSeamsPassTheIndexLimitIsRefused) {
  struct Case {
    const char* name;
    int verts, step;  // triangles over vertices i ... i + 2, i in steps of `step`, each twice
    float rightS;     // where the second triangle of each pair has its corners
    int needed;
  };
  const Case cases[] = {
      // each vertex at (0, 0) and (7, 0): written twice
      {"copies", 16386, 3, 7.0f, 32772},
      // each vertex at (0, 0) and its partner (32, 0): once, on the seam
      {"seams", 16401, 2, 32.0f, 32802},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    brv::test::MeshDescription mesh;
    for (int i = 0; i < c.verts; ++i) mesh.verts.push_back({float(i), 0, 0});
    for (int i = 0; i + 2 < c.verts; i += c.step) {
      mesh.tris.push_back({int16_t(i), int16_t(i + 1), int16_t(i + 2)});
      mesh.tris.push_back({int16_t(i + 2), int16_t(i + 1), int16_t(i)});
    }
    ModelHeader h{};
    h.skinwidth = 64;
    h.skinheight = 64;
    h.num_st = 2;
    auto m = std::make_unique<TCompleteModel>();
    brv::test::BuildMesh(*m, mesh, h);
    m->skin_verts[1].s = c.rightS;
    for (int t = 1; t < m->header.num_tris; t += 2)
      for (int k = 0; k < 3; ++k) m->tris[t].st[k] = 1;
    std::string path = brv::test::MakeTempDir() + "/many.mdl";
    RecordingHost host;
    host.messageAnswers = {brv::IDYES};  // no skins
    EXPECT_EQ(m->SaveMDL(path, nullptr, nullptr), 0);
    ASSERT_EQ(host.messages.size(), 2u);
    EXPECT_EQ(host.messages[1].text, "Warning: The Skin Mapping needs " + std::to_string(c.needed) +
                                         " Vertices, more than an MDL File holds (32767). File Save aborted.");
    EXPECT_EQ(host.messages[1].caption, "Error");
    EXPECT_FALSE(std::filesystem::exists(path));
  }
}

// An export cut short anywhere: refused with one message, the model as it was.
TEST(MDL, AFileCutShortAnywhereIsRefusedAndTheModelUnchanged) {
  auto mapped = Mapped({{0, 0}, {3, 1}, {1, 2}, {3, 1}, {5, 2}, {7, 3}}, {{0, 1, 2, 0, 1, 2}, {1, 3, 2, 3, 5, 4}});
  mapped->header.num_skins = 1;
  delete[] mapped->skins[0];
  mapped->skins[0] = new uint8_t[8 * 4]();
  RecordingHost host;
  const std::vector<uint8_t> whole = SaveToMemory(*mapped);
  TCompleteModel m;
  BRV_TESTDATA_FILE(before, "mdl/librequake/armor.mdl");
  ASSERT_EQ(m.LoadMDL(before), 1);
  const std::vector<uint8_t> picture = Picture(m);
  for (size_t n = 0; n < whole.size(); ++n) {
    host.messages.clear();
    auto bytes = std::make_unique<uint8_t[]>(n + 1);
    std::copy(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(n), bytes.get());
    ASSERT_EQ(brv::LoadMDLBytes(m, n ? bytes.get() : nullptr, n), 0) << n << " bytes";
    ASSERT_EQ(host.messages.size(), 1u) << n << " bytes";
    const char* want = n < 84 ? "Error, not an MDL File" : "Error, damaged MDL File (";
    EXPECT_EQ(host.messages[0].text.rfind(want, 0), 0u) << n << " bytes: " << host.messages[0].text;
    ASSERT_TRUE(Picture(m) == picture) << n << " bytes: the model changed";
  }
  host.messages.clear();
  EXPECT_EQ(brv::LoadMDLBytes(m, whole.data(), whole.size()), 1);
  EXPECT_EQ(CornerCoordinates(m), CornerCoordinates(*mapped));
}

// Random mappings on skins of even and odd widths: coordinates shared, pairs
// half a skin apart used by front and back triangles in any mix, vertices
// used by back triangles alone, coordinates on and beyond the skin's edges.
// Loading the export gives every corner the integer coordinate it had, save
// where the reader turns a coordinate beyond the skin into 0; saving that
// model and loading it again changes nothing, and a skin vertex of it moved
// comes back moved.
TEST(MDL, RandomSkinMappingsComeBackCornerForCorner) {
  std::mt19937 rng(1717);
  auto below = [&](int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); };
  int seams = 0, copies = 0;  // over all rounds: both forms were written
  for (int round = 0; round < 2000; ++round) {
    const int32_t width = 6 + below(5), height = 4;  // 6 ... 10: odd and even
    const int32_t half = width / 2;
    const int nv = 2 + below(6), ntris = 1 + below(8);
    brv::test::MeshDescription mesh;
    for (int v = 0; v < nv; ++v) mesh.verts.push_back({float(v), float(v * v % 7), float(v % 3)});
    for (int t = 0; t < ntris; ++t)
      mesh.tris.push_back({int16_t(below(nv)), int16_t(below(nv)), int16_t(below(nv))});
    // Each vertex has a place of its own; a corner takes it, its partner half
    // a skin to the right, or somewhere else (also fractional, or off the skin).
    std::vector<std::array<float, 2>> place(static_cast<size_t>(nv));
    for (auto& p : place) p = {float(below(width + 3) - 1), float(below(height + 2) - 1)};
    std::vector<std::array<float, 2>> skinVerts;
    std::vector<std::array<int16_t, 3>> st;
    for (int t = 0; t < ntris; ++t) {
      std::array<int16_t, 3> corner{};
      for (int k = 0; k < 3; ++k) {
        const auto& p = place[static_cast<size_t>(mesh.tris[t][k])];
        const int pick = below(8);
        std::array<float, 2> c = p;
        if (pick < 3) c = {p[0] + float(half), p[1]};
        if (pick == 3) c = {p[0] + 0.75f, p[1] + 0.5f};
        if (pick == 4) c = {float(below(2 * width + 2) - 1), float(below(height + 2) - 1)};
        corner[k] = static_cast<int16_t>(skinVerts.size());
        skinVerts.push_back(c);
      }
      st.push_back(corner);
    }
    ModelHeader h{};
    h.skinwidth = width;
    h.skinheight = height;
    h.num_st = static_cast<int32_t>(skinVerts.size());
    mesh.frames = 2;
    TCompleteModel m;
    brv::test::BuildMesh(m, mesh, h);
    for (size_t i = 0; i < skinVerts.size(); ++i) {
      m.skin_verts[i].s = skinVerts[i][0];
      m.skin_verts[i].t = skinVerts[i][1];
    }
    for (int t = 0; t < ntris; ++t)
      for (int k = 0; k < 3; ++k) m.tris[t].st[k] = st[static_cast<size_t>(t)][k];

    RecordingHost host;
    host.messageAnswers = {brv::IDYES, brv::IDYES, brv::IDYES};  // no skins
    const std::vector<uint8_t> saved = SaveToMemory(m);
    const WrittenMdl file(saved);
    seams += std::count(file.onSeam.begin(), file.onSeam.end(), 0x20);
    copies += static_cast<int>(file.s.size()) - nv;
    TCompleteModel again;
    ASSERT_EQ(brv::LoadMDLBytes(again, saved.data(), saved.size()), 1) << "round " << round;
    ASSERT_EQ(again.header.num_tris, ntris);
    // Each corner at its integer coordinate, or at 0 where that lies off the skin.
    auto cameBack = [&](const TCompleteModel& from, const TCompleteModel& to, const char* what) {
      const auto before = CornerCoordinates(from), after = CornerCoordinates(to);
      for (size_t k = 0; k < before.size(); ++k) {
        const float want[2] = {std::trunc(before[k][0]), std::trunc(before[k][1])};
        const int32_t limit[2] = {width, height};
        for (int a = 0; a < 2; ++a) {
          const bool offSkin = want[a] < 0 || want[a] > float(limit[a]);
          if (after[k][a] == want[a] || (offSkin && after[k][a] == 0.0f)) continue;
          ADD_FAILURE() << what << ", round " << round << ", " << width << " wide, corner " << k << " axis " << a
                        << ": " << before[k][a] << " came back as " << after[k][a];
          return false;
        }
      }
      return true;
    };
    if (!cameBack(m, again, "export")) return;
    const auto after = CornerCoordinates(again);
    // Every corner's vertex (or its copy) where it was, in every frame.
    float step[3];
    for (int a = 0; a < 3; ++a) step[a] = GetF32(saved, 8 + 4 * a) * 0.5f + 1e-4f;
    for (int f = 0; f < 2; ++f)
      for (int t = 0; t < ntris; ++t)
        for (int k = 0; k < 3; ++k) {
          const ModelVertex &a = m.frames[f][m.tris[t].v[k]], &b = again.frames[f][again.tris[t].v[k]];
          ASSERT_NEAR(a.x, b.x, step[0]) << "round " << round;
          ASSERT_NEAR(a.y, b.y, step[1]) << "round " << round;
          ASSERT_NEAR(a.z, b.z, step[2]) << "round " << round;
        }
    // As the fuzz round trip: the loaded model saved and loaded again keeps
    // its skin vertices and triangles.
    host.messageAnswers = {brv::IDYES, brv::IDYES, brv::IDYES};
    const std::vector<uint8_t> resaved = SaveToMemory(again);
    TCompleteModel third;
    ASSERT_EQ(brv::LoadMDLBytes(third, resaved.data(), resaved.size()), 1) << "round " << round;
    ASSERT_EQ(third.header.num_st, again.header.num_st) << "round " << round;
    ASSERT_EQ(std::memcmp(third.tris, again.tris, sizeof(ModelTriangle) * static_cast<size_t>(ntris)), 0)
        << "round " << round;
    EXPECT_EQ(CornerCoordinates(third), after) << "round " << round;
    // The loaded model with a skin vertex moved, as the skin editor moves
    // one (onto another's place, half a skin over, or anywhere).
    const int moved = below(again.header.num_st);
    const SkinVertex& other = again.skin_verts[below(again.header.num_st)];
    const int how = below(3);
    again.skin_verts[moved].s = how == 0 ? other.s : how == 1 ? other.s + float(half) : float(below(width + 2));
    again.skin_verts[moved].t = how == 2 ? float(below(height + 1)) : other.t;
    host.messageAnswers = {brv::IDYES, brv::IDYES, brv::IDYES};
    const std::vector<uint8_t> edited = SaveToMemory(again);
    TCompleteModel fourth;
    ASSERT_EQ(brv::LoadMDLBytes(fourth, edited.data(), edited.size()), 1) << "round " << round;
    if (!cameBack(again, fourth, "edited")) return;
  }
  EXPECT_GT(seams, 100);
  EXPECT_GT(copies, 100);
}

// Loads a corpus file and saves it: once as it was read, once with a skin
// vertex per corner as an MD2 keeps them, so that the mapping is found from
// the coordinates alone. Both give every corner its coordinate back.
TEST(MDL, EveryCorpusFileExportedAndLoadedAgainKeepsItsMappingAndItsShape) {
  brv::test::ForEachCorpusModel(kCorpus, Load, [&](const auto&, const auto&, auto& m, auto&) {
    for (bool perCorner : {false, true}) {
      SCOPED_TRACE(perCorner ? "a skin vertex per corner" : "as read");
      if (perCorner) {
        std::vector<SkinVertex> corners;
        for (int t = 0; t < m.header.num_tris; ++t)
          for (int k = 0; k < 3; ++k) {
            corners.push_back(m.skin_verts[m.tris[t].st[k]]);
            m.tris[t].st[k] = static_cast<int16_t>(corners.size() - 1);
          }
        delete[] m.skin_verts;
        m.skin_verts = new SkinVertex[corners.size()];
        std::copy(corners.begin(), corners.end(), m.skin_verts);
        m.header.num_st = static_cast<int32_t>(corners.size());
      }
      const std::vector<uint8_t> saved = SaveToMemory(m);
      // Each vertex of these files needs one coordinate or a pair on the seam.
      EXPECT_EQ(GetI32(saved, 60), m.header.num_xyz);
      TCompleteModel again;
      ASSERT_EQ(brv::LoadMDLBytes(again, saved.data(), saved.size()), 1);
      ASSERT_EQ(again.header.num_tris, m.header.num_tris);
      if (!perCorner) {  // the same skin vertices and triangles
        ASSERT_EQ(again.header.num_xyz, m.header.num_xyz);
        ASSERT_EQ(again.header.num_st, m.header.num_st);
        EXPECT_EQ(std::memcmp(again.tris, m.tris, sizeof(ModelTriangle) * m.header.num_tris), 0);
        for (int i = 0; i < m.header.num_st; ++i) {
          EXPECT_EQ(again.skin_verts[i].s, m.skin_verts[i].s) << i;
          EXPECT_EQ(again.skin_verts[i].t, m.skin_verts[i].t) << i;
        }
      }
      EXPECT_EQ(CornerCoordinates(again), CornerCoordinates(m));
      float step[3];
      for (int a = 0; a < 3; ++a) step[a] = GetF32(saved, 8 + 4 * a) * 0.5f + 1e-4f;
      for (int f = 0; f < m.header.num_frames; ++f)
        for (int t = 0; t < m.header.num_tris; ++t)
          for (int k = 0; k < 3; ++k) {
            const ModelVertex &a = m.frames[f][m.tris[t].v[k]], &b = again.frames[f][again.tris[t].v[k]];
            ASSERT_NEAR(a.x, b.x, step[0]) << "frame " << f << " triangle " << t;
            ASSERT_NEAR(a.y, b.y, step[1]) << "frame " << f << " triangle " << t;
            ASSERT_NEAR(a.z, b.z, step[2]) << "frame " << f << " triangle " << t;
          }
    }
  });
}

}  // namespace
