/*
 * Tests reading and writing of Quake 2 MD2 models, with corpus files and with small files built
 * byte by byte. The reading tests compare the loaded model with values decoded separately from the
 * same bytes, or damage a good file and expect one message and an unchanged model. The writing
 * tests save a generated sheet, then inspect the bytes or load them again. A RecordingHost stands
 * for the program around the model: it gives the game folder, answers the skin dialogs in the
 * order queued and collects the messages, so its basePath and answers must be set before the load
 * or save that uses them.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "FileFixtures.h"
#include "support/TestModels.h"
#include "formats/QuakeFiles.h"
#include "formats/VertexNormals.h"
#include "model/Model.h"
#include "render/DIBitmap8.h"
#include "support/RecordingHost.h"
#include "support/TestData.h"

namespace {

using brv::test::CorpusModel;
using brv::test::GetI32;
using brv::test::MakeSheetModel;
using brv::test::Picture;
using brv::test::PutI16;
using brv::test::PutI32;
using brv::test::ReadAll;
using brv::test::RecordingHost;
using brv::test::WriteAll;

// After the file name come skins, vertices, skin vertices, triangles, frames, skin width and
// height, then the first and last frame name, in the order of CorpusModel.
const CorpusModel kCorpus[] = {
    {"md2/irrlicht/faerie.md2", 0, 366, 487, 654, 198, 220, 193, "stand01", "death308"},
    {"md2/irrlicht/sydney.md2", 0, 342, 456, 679, 198, 308, 193, "stand1", "death20"},
    {"md2/q2-karrot/tris.md2", 1, 89, 878, 150, 198, 256, 256, "stand01", "NewName"},
    {"md2/q2-karrot/weapon.md2", 1, 4, 878, 2, 198, 256, 256, "stand01", "NewName"},
    {"md2/q2-protoman/tris.md2", 1, 588, 836, 1116, 198, 400, 300, "stand1", "death20"},
    {"md2/q2-protoman/weapon.md2", 1, 8, 14, 12, 262, 106, 52, "skin", "skin131"},
    {"md2/telias/dolphin.md2", 1, 324, 293, 500, 59, 256, 256, "glide1", "jump45"},
    {"md2/telias/flag.md2", 0, 106, 612, 204, 10, 212, 243, "stand01", "stand10"},
    {"md2/telias/horse.md2", 0, 346, 2070, 690, 12, 468, 151, "stand01", "stand12"},
};

// Wraps the member function so that it can be passed to ForEachCorpusModel.
int Load(TCompleteModel& m, const std::string& path) { return m.LoadMD2(path); }

TEST(MD2, EveryCorpusFileLoadsWithItsCountsNamesAndSkinSize) {
  // The host's game folder does not exist: only skins beside the model are found.
  brv::test::ForEachCorpusModel(kCorpus, Load, [&](const auto& c, const auto&, auto& m, auto& host) {
    brv::test::ExpectCorpusCounts(m, c);
    // Found by file name beside the model; karrot's weapon.pcx is found too,
    // but is smaller than its model says and stays blank without a word.
    const std::string file = c.file;
    // These are the models whose picture lies beside them in the right size. For the other files
    // with skins the skin must be all zero, whether the picture is missing or too small.
    const bool drawn = file == "md2/q2-karrot/tris.md2" || file == "md2/q2-protoman/weapon.md2";
    const bool missing = file == "md2/q2-protoman/tris.md2" || file == "md2/telias/dolphin.md2";
    // A missing picture gives a message but does not fail the load, which has already returned 1
    // here.
    ASSERT_EQ(host.messages.size(), missing ? 1u : 0u);
    if (missing) {
      EXPECT_EQ(host.messages[0].caption, "Message");
    }
    for (int s = 0; s < c.skins; ++s)
      EXPECT_EQ(!brv::test::AllZero(m.skins[s], static_cast<size_t>(c.width) * c.height), drawn);
  });
}

TEST(MD2, FramePositionsArePackedTimesScalePlusTranslate) {
  BRV_TESTDATA_FILE(path, "md2/q2-karrot/weapon.md2");
  RecordingHost host;
  TCompleteModel m;
  ASSERT_EQ(m.LoadMD2(path), 1);
  std::vector<uint8_t> b = ReadAll(path);
  // Header byte 56 holds the offset of the frames and byte 16 the size of one, so this is where
  // frame 5 starts.
  const size_t frame = static_cast<size_t>(GetI32(b, 56)) + 5 * static_cast<size_t>(GetI32(b, 16));
  for (int i = 0; i < m.header.num_xyz; ++i)
    for (int a = 0; a < 3; ++a) {
      // A frame opens with 40 bytes: three scales, three translates from byte 12 and a 16-byte
      // name. Each vertex then takes four bytes, x, y, z and a normal index.
      float expected = b[frame + 40 + 4 * i + a] * brv::test::GetF32(b, frame + 4 * a) +
                       brv::test::GetF32(b, frame + 12 + 4 * a);
      float got = a == 0 ? m.frames[5][i].x : a == 1 ? m.frames[5][i].y : m.frames[5][i].z;
      // Compared exactly, so the loader has to do the same float arithmetic, not just come close.
      EXPECT_EQ(got, expected);
    }
}

// Every record of every frame: the position its packed bytes give, with the
// frame's scale and translate, and the other bytes those of a new vertex.
void ExpectFramesDecodedFrom(const TCompleteModel& m, const std::vector<uint8_t>& b, const std::string& what) {
  const size_t ofsFrames = static_cast<size_t>(GetI32(b, 56)), frameSize = static_cast<size_t>(GetI32(b, 16));
  // The file gives only positions; everything else in a loaded vertex must equal a record fresh
  // from New.
  const ModelVertex fresh = ModelVertex::New();
  int wrong = 0;
  for (int f = 0; f < m.header.num_frames; ++f) {
    const size_t frame = ofsFrames + static_cast<size_t>(f) * frameSize;
    // The count of wrong vertices runs over all frames, so a broken decoder reports five at most
    // and not thousands.
    for (int i = 0; i < m.header.num_xyz && wrong < 5; ++i) {
      ModelVertex expected = fresh;
      float* position[3] = {&expected.x, &expected.y, &expected.z};
      for (int a = 0; a < 3; ++a)
        *position[a] = static_cast<float>(b[frame + 40 + 4 * static_cast<size_t>(i) + a]) *
                           brv::test::GetF32(b, frame + 4 * a) +
                       brv::test::GetF32(b, frame + 12 + 4 * a);
      // The whole record is compared, so a stray write to a field other than the position is
      // caught as well.
      if (std::memcmp(&m.frames[f][i], &expected, sizeof expected) != 0) {
        ++wrong;
        ADD_FAILURE() << what << ": frame " << f << ", vertex " << i << " is (" << m.frames[f][i].x << ", "
                      << m.frames[f][i].y << ", " << m.frames[f][i].z << "), expected (" << expected.x << ", "
                      << expected.y << ", " << expected.z << ")";
      }
    }
  }
}

// An MD2 file of `count` vertices in three frames, whose packed bytes run
// through every value, with scales and translates of every sign.
std::vector<uint8_t> Md2WithVertices(int count) {
  brv::ByteWriter w;
  const int numFrames = 3, frameSize = 40 + 4 * count;
  // No skins, one skin vertex of 4 bytes and one triangle of 12 put the frames at 84. With one
  // vertex a frame has 44 bytes and the file ends at 216.
  const int ofsSt = 68, ofsTris = ofsSt + 4, ofsFrames = ofsTris + 12, ofsEnd = ofsFrames + frameSize * numFrames;
  // The 17 header words, 68 bytes in all. Skin names and GL commands have a count of 0, so their
  // offsets point at places that hold no record of theirs.
  for (int32_t v : {brv::kIdentIDP2, 8, 8, 8, frameSize, 0, count, 1, 1, 0, numFrames, 68, ofsSt, ofsTris, ofsFrames,
                    ofsEnd, ofsEnd})
    w.I32(v);
  w.I16(0);
  w.I16(0);
  // All six indices are 0, which is valid even for the file with a single vertex.
  for (int16_t v : {0, 0, 0, 0, 0, 0}) w.I16(v);
  for (int f = 0; f < numFrames; ++f) {
    for (float s : {0.37f, -1.25f, 3.1f + static_cast<float>(f)}) w.F32(s);
    for (float t : {-91.5f, 0.0f, 17.3f * static_cast<float>(f)}) w.F32(t);
    w.FixedString("f" + std::to_string(f), 16);
    for (int i = 0; i < count; ++i) {
      // The cast wraps at 256. As 7 is odd, 256 vertices in a row give every byte value once on
      // each axis; vertex 40, axis 0, frame 0 gives 280, stored as 24.
      for (int a = 0; a < 3; ++a) w.U8(static_cast<uint8_t>(7 * i + 85 * a + 31 * f));
      w.U8(static_cast<uint8_t>(i));
    }
  }
  return w.Buffer();
}

TEST(MD2, EveryVertexOfEveryFrameIsItsPackedPositionInANewRecord) {
  // Counts on both sides of whole blocks of vertices, and the real files.
  for (int count : {1, 2, 15, 16, 17, 31, 32, 33, 100, 256, 1000}) {
    const std::vector<uint8_t> bytes = Md2WithVertices(count);
    RecordingHost host;
    TCompleteModel m;
    // The folder in the path does not exist, which does no harm because the file names no skins.
    ASSERT_EQ(brv::LoadMD2Bytes(m, bytes.data(), bytes.size(), "/nonexistent-base/v.md2"), 1) << count;
    ASSERT_EQ(m.header.num_xyz, count);
    ExpectFramesDecodedFrom(m, bytes, std::to_string(count) + " vertices");
  }
  brv::test::ForEachCorpusModel(kCorpus, Load, [&](const auto& c, const auto& path, auto& m, auto&) {
    ExpectFramesDecodedFrom(m, ReadAll(path), c.file);
  });
}

// The writer's normals are those other tools store: the table in its published
// order and the smallest-dot rule reproduce most of the indices of real files.
TEST(MD2, OurNormalsMatchThoseStoredInRealFiles) {
  int64_t used = 0, same = 0;
  brv::test::ForEachCorpusModel(kCorpus, Load, [&](const auto& c, const auto& path, auto& m, auto&) {
    // The loaded model keeps no stored normal index to compare, so the bytes are read from the
    // file again.
    std::vector<uint8_t> b = ReadAll(path);
    const size_t frame = static_cast<size_t>(GetI32(b, 56));
    std::vector<uint8_t> ours = brv::ChooseNormalIndices(m.frames[0], c.xyz, m.tris, c.tris);
    // A vertex that no triangle names has no surface to take a normal from, so it is kept out of
    // the rate.
    std::vector<bool> isUsed = brv::test::UsedVertices(m);
    for (int i = 0; i < c.xyz; ++i)
      if (isUsed[i]) ++used, same += b[frame + 40 + 4 * i + 3] == ours[i];
  });
  std::printf("stored MD2 normals reproduced: %.1f %% of %lld vertices\n", 100.0 * same / used,
              static_cast<long long>(used));
  // A share and not equality is asked for, since other tools may round or choose differently for
  // some vertices.
  EXPECT_GT(double(same) / double(used), 0.8);
}

// Copies a corpus file into a game folder under the name a model gives it.
void Place(const std::string& folder, const std::string& corpusFile, const std::string& name) {
  BRV_TESTDATA_FILE(src, corpusFile);
  std::filesystem::path dest = std::filesystem::path(folder) / name;
  // copy_file does not create folders, so those in the name have to exist first.
  std::filesystem::create_directories(dest.parent_path());
  std::filesystem::copy_file(src, dest);
}

TEST(MD2, KarrotSkinsLoadFromAGameFolderLaidOutAsTheirNamesSay) {
  BRV_TESTDATA_FILE(tris, "md2/q2-karrot/tris.md2");
  BRV_TESTDATA_FILE(weapon, "md2/q2-karrot/weapon.md2");
  BRV_TESTDATA_FILE(pcx, "md2/q2-karrot/carrot.pcx");
  std::string game = brv::test::MakeTempDir();
  // Names from the files match without regard to case, as on the game's own platform.
  Place(game, "md2/q2-karrot/carrot.pcx", "Carrot/CARROT.pcx");
  Place(game, "md2/q2-karrot/weapon.pcx", "Carrot/Weapon.PCX");
  RecordingHost host;
  // basePath ends in a slash, because skin names are appended to it directly.
  host.basePath = game + "/";

  TCompleteModel m;
  ASSERT_EQ(m.LoadMD2(tris), 1);
  EXPECT_TRUE(host.messages.empty());
  EXPECT_STREQ(m.skin_names[0], "carrot/carrot.pcx");
  TDIBitmap8 image;
  ASSERT_EQ(image.LoadPCX(pcx), 1);
  ASSERT_EQ(image.width, 256);
  ASSERT_EQ(image.rows, 256);
  // Rows are compared one at a time: the skin packs them 256 bytes apart, while the bitmap's are a
  // stride apart.
  for (int r = 0; r < 256; ++r)
    ASSERT_EQ(std::memcmp(m.skins[0] + r * 256, image.bits + static_cast<size_t>(r) * image.stride, 256), 0)
        << "row " << r;
  EXPECT_FALSE(brv::test::AllZero(m.skins[0], 256 * 256));

  // weapon.pcx is 32 x 32 while weapon.md2 announces 256 x 256: a blank skin, no message.
  ASSERT_EQ(m.LoadMD2(weapon), 1);
  EXPECT_TRUE(host.messages.empty());
  EXPECT_TRUE(brv::test::AllZero(m.skins[0], 256 * 256));
}

TEST(MD2, AMissingSkinGivesTheBlankSkinAndTheMessage) {
  BRV_TESTDATA_FILE(path, "md2/q2-protoman/tris.md2");
  std::string game = brv::test::MakeTempDir();
  // The folder named by the model exists and holds a picture, but under another file name, so the
  // skin itself must be what is missing.
  Place(game, "md2/q2-protoman/proto.pcx", "players/Protoman/proto.pcx");
  RecordingHost host;
  host.basePath = game + "/";
  TCompleteModel m;
  ASSERT_EQ(m.LoadMD2(path), 1);
  ASSERT_EQ(host.messages.size(), 1u);
  EXPECT_EQ(host.messages[0].text,
            "Could not load the PCX file: " + game + "/players/Protoman/new skin.pcx.  Using blank skin.");
  EXPECT_EQ(host.messages[0].caption, "Message");
  EXPECT_EQ(host.messages[0].buttons, brv::MB_OK);
  EXPECT_TRUE(brv::test::AllZero(m.skins[0], 400 * 300));
}

// A model kept in the game's layout outside the game folder finds the skins
// its names give; the skins still missing are named in one message.
TEST(MD2, SkinsBesideTheModelAreFoundAndTheMissingOnesNamedTogether) {
  const std::string root = brv::test::MakeTempDir();
  const std::string folder = root + "/mymod/baseq2/models/x/";
  // The file is stored as Skin.pcx while the model will ask for skin.pcx, so the search beside the
  // model has to ignore case too.
  Place(root, "md2/q2-karrot/carrot_i.pcx", "mymod/baseq2/models/x/Skin.pcx");  // 32 x 32
  auto model = MakeSheetModel(2, 2, 1, 3, 32, 32);
  const std::string path = folder + "tris.md2";
  {
    // This host serves only the save. Its base is the mod folder, so the chosen paths are cut down
    // to names such as models/x/skin.pcx.
    RecordingHost writer;
    writer.basePath = root + "/mymod/baseq2/";
    // One answer for each of the three skins: the first exists beside the model, the other two
    // exist nowhere.
    for (const char* name : {"models/x/skin.pcx", "players/gone/a.pcx", "models/x/b.pcx"})
      writer.dialogAnswers.push_back(writer.basePath + name);
    ASSERT_EQ(model->SaveMD2(path, nullptr, nullptr), 1);
  }
  RecordingHost host;
  host.basePath = root + "/game/";  // the installed game, which has none of them
  TCompleteModel m;
  ASSERT_EQ(m.LoadMD2(path), 1);
  EXPECT_FALSE(brv::test::AllZero(m.skins[0], 32 * 32));
  EXPECT_TRUE(brv::test::AllZero(m.skins[1], 32 * 32));
  EXPECT_TRUE(brv::test::AllZero(m.skins[2], 32 * 32));
  ASSERT_EQ(host.messages.size(), 1u);
  // Two missing skins share one message, a line for each, in the order of the skins. The paths
  // shown are those in the game folder, although other places were searched as well.
  EXPECT_EQ(host.messages[0].text, "Could not load the PCX file: " + host.basePath +
                                       "players/gone/a.pcx.  Using blank skin.\n"
                                       "Could not load the PCX file: " +
                                       host.basePath + "models/x/b.pcx.  Using blank skin.");
  EXPECT_EQ(host.messages[0].caption, "Message");
  EXPECT_EQ(host.messages[0].buttons, brv::MB_OK);

  // The in-memory form looks the skins up from the model path it is given.
  const std::vector<uint8_t> bytes = ReadAll(path);
  // Messages pile up in the host, so they are cleared before each load whose messages are counted.
  host.messages.clear();
  TCompleteModel fromBytes;
  ASSERT_EQ(brv::LoadMD2Bytes(fromBytes, bytes.data(), bytes.size(), path), 1);
  EXPECT_EQ(std::memcmp(fromBytes.skins[0], m.skins[0], 32 * 32), 0);
  EXPECT_EQ(host.messages.size(), 1u);

  // The merge reads the file the same way.
  host.messages.clear();
  TCompleteModel target;
  ASSERT_EQ(target.LoadMD2(path), 1);
  // The load of the target reported the missing skins too; only what the merge says is to be
  // counted.
  host.messages.clear();
  ASSERT_EQ(target.MergeFile(path, 2), 1);
  ASSERT_EQ(host.messages.size(), 1u);
  EXPECT_NE(host.messages[0].text.find("players/gone/a.pcx"), std::string::npos);
}

// A small valid MD2 file written by hand: 1 skin named `skinName`, 4 vertices,
// 4 skin vertices, 2 triangles, 2 frames; sections in the usual order.
std::vector<uint8_t> HandMadeMd2(const std::string& skinName = "skins/a.pcx", int skinSize = 4) {
  brv::ByteWriter w;
  const int numSkins = 1, numXyz = 4, numSt = 4, numTris = 2, numFrames = 2;
  const int frameSize = 40 + 4 * numXyz;
  // With these counts the skin vertices start at 132, the triangles at 148 and the frames at 172.
  // Other tests patch the file at these fixed offsets, so a change of layout here must be followed
  // there.
  const int ofsSt = 68 + 64 * numSkins, ofsTris = ofsSt + 4 * numSt, ofsFrames = ofsTris + 12 * numTris;
  // Two frames of 56 bytes put the GL commands at 284, and their single word ends the file at 288.
  const int ofsGl = ofsFrames + frameSize * numFrames, ofsEnd = ofsGl + 4;
  for (int32_t v : {brv::kIdentIDP2, 8, skinSize, skinSize, frameSize, numSkins, numXyz, numSt, numTris, 1,
                    numFrames, 68, ofsSt, ofsTris, ofsFrames, ofsGl, ofsEnd})
    w.I32(v);
  w.FixedString(skinName, 64);
  for (int i = 0; i < numSt; ++i) {
    w.I16(static_cast<int16_t>(i));
    w.I16(static_cast<int16_t>(3 - i));
  }
  // Each triangle is three vertex indices followed by three skin-vertex indices; here the two sets
  // are the same.
  for (int16_t v : {0, 1, 2, 0, 1, 2, 2, 1, 3, 2, 1, 3}) w.I16(v);
  for (int f = 0; f < numFrames; ++f) {
    for (float s : {0.5f, 0.25f, 1.0f}) w.F32(s);
    for (float t : {-1.0f, 2.0f, static_cast<float>(f)}) w.F32(t);
    w.FixedString("frame" + std::to_string(f), 16);
    for (int i = 0; i < numXyz; ++i) {
      // For example vertex 3, axis 2 in frame 1 is packed as 30 + 2 + 1 = 33.
      for (int a = 0; a < 3; ++a) w.U8(static_cast<uint8_t>(10 * i + a + f));
      w.U8(static_cast<uint8_t>(i));
    }
  }
  // The closing 0 is the whole command list, which is why the header counts one word.
  w.I32(0);
  return w.Buffer();
}

// One way to damage the hand-made file, and the refusal that it must bring.
struct Hostile {
  const char* name;
  std::function<void(std::vector<uint8_t>&)> spoil;
  const char* message;  // the start of the one message shown
};

TEST(MD2, HostileFilesAreRefusedWithAClearMessageAndTheModelUnchanged) {
  // Offsets in HandMadeMd2: header fields at 4 x index; skin vertices at 132,
  // triangles at 148, frames at 172 (56 bytes each).
  const Hostile cases[] = {
      {"empty file", [](auto& b) { b.clear(); }, "Error, not an MD2 File"},
      {"wrong identifier", [](auto& b) { b[3] = 'O'; }, "Error, not an MD2 File"},
      {"wrong version", [](auto& b) { PutI32(b, 4, 7); }, "Error, not an MD2 File"},
      {"33 skins", [](auto& b) { PutI32(b, 20, 33); }, "Too Many Skins to load. File Open aborted."},
      {"2049 frames", [](auto& b) { PutI32(b, 40, 2049); }, "Too Many Frames to load. File Open aborted."},
      {"negative skins", [](auto& b) { PutI32(b, 20, -1); }, "Error, damaged MD2 File (a negative count)"},
      {"negative vertices", [](auto& b) { PutI32(b, 24, -4); }, "Error, damaged MD2 File (a negative count)"},
      {"negative skin vertices", [](auto& b) { PutI32(b, 28, -1); }, "Error, damaged MD2 File (a negative count)"},
      {"negative triangles", [](auto& b) { PutI32(b, 32, INT32_MIN); }, "Error, damaged MD2 File (a negative count)"},
      {"negative frames", [](auto& b) { PutI32(b, 40, -2); }, "Error, damaged MD2 File (a negative count)"},
      {"negative skin width", [](auto& b) { PutI32(b, 8, -4); }, "Error, damaged MD2 File (a negative skin size)"},
      {"huge skins", [](auto& b) {
         // 2^20 x 2^20 is 2^40 bytes a skin, far more than a 32-bit product can hold.
         PutI32(b, 8, 1 << 20);
         PutI32(b, 12, 1 << 20);
       },
       "Error, damaged MD2 File (skins too large)"},
      {"a huge skin size without skins", [](auto& b) {
         // 2^16 x 2^16 is 2^32, which comes out as 0 in 32 bits. The size must be refused even
         // though there is no skin to allocate.
         PutI32(b, 20, 0);
         PutI32(b, 8, 1 << 16);
         PutI32(b, 12, 1 << 16);
       },
       "Error, damaged MD2 File (skins too large)"},
      {"32 skins of 4096 x 4096 made from nothing", [](auto& b) {
         // 32 skins of 16 MiB would be 512 MiB from a file of 288 bytes. The file cannot hold 32
         // names either, so the message expected here shows that the size is judged before the
         // sections.
         PutI32(b, 20, 32);
         PutI32(b, 8, 4096);
         PutI32(b, 12, 4096);
       },
       "Error, damaged MD2 File (skins too large)"},
      {"vertices beyond 16-bit indices", [](auto& b) { PutI32(b, 24, 40000); },
       "Error, damaged MD2 File (too many vertices)"},
      {"oversized triangle count", [](auto& b) { PutI32(b, 32, INT32_MAX); },
       "Error, damaged MD2 File (triangles outside the file)"},
      {"oversized skin-vertex count", [](auto& b) { PutI32(b, 28, 30000); },
       "Error, damaged MD2 File (skin vertices outside the file)"},
      {"skin names beyond the end", [](auto& b) { PutI32(b, 44, static_cast<int32_t>(b.size()) - 10); },
       "Error, damaged MD2 File (skin names outside the file)"},
      {"negative frame offset", [](auto& b) { PutI32(b, 56, -100); },
       "Error, damaged MD2 File (frames outside the file)"},
      {"frame size below the vertices", [](auto& b) { PutI32(b, 16, 40); },
       "Error, damaged MD2 File (frames smaller than their vertices)"},
      {"file cut in the last frame", [](auto& b) { b.erase(b.end() - 20, b.end()); },
       "Error, damaged MD2 File (frames outside the file)"},
      {"file cut in the triangles", [](auto& b) { b.erase(b.begin() + 150, b.end()); },
       "Error, damaged MD2 File (triangles outside the file)"},
      {"vertex index past the vertices", [](auto& b) { PutI16(b, 148 + 12 + 4, 4); },
       "Error, damaged MD2 File (triangle 1 names a vertex outside the model)"},
      {"negative vertex index", [](auto& b) { PutI16(b, 148, -1); },
       "Error, damaged MD2 File (triangle 0 names a vertex outside the model)"},
      {"skin-vertex index past the skin vertices", [](auto& b) { PutI16(b, 148 + 6, 4); },
       "Error, damaged MD2 File (triangle 0 names a skin vertex outside the model)"},
  };
  std::string dir = brv::test::MakeTempDir();
  // A real model is loaded first, so that there is something a refused load could spoil.
  BRV_TESTDATA_FILE(before, "md2/q2-karrot/weapon.md2");
  // The lambda makes each case its own function, so a failed assertion ends that case and the rest
  // still run.
  for (const Hostile& c : cases) [&] {
    SCOPED_TRACE(c.name);
    RecordingHost host;
    TCompleteModel m;
    ASSERT_EQ(m.LoadMD2(before), 1);
    host.messages.clear();
    // Taken after the good load and before the bad one; comparing it at the end shows any change
    // to the model.
    const std::vector<uint8_t> picture = Picture(m);
    std::vector<uint8_t> bytes = HandMadeMd2();
    c.spoil(bytes);
    std::string path = dir + "/hostile.md2";
    WriteAll(path, bytes);
    EXPECT_EQ(m.LoadMD2(path), 0);
    ASSERT_EQ(host.messages.size(), 1u);
    // rfind from position 0 only matches at the start, so the text may go on after the expected
    // beginning.
    EXPECT_EQ(host.messages[0].text.rfind(c.message, 0), 0u) << host.messages[0].text;
    EXPECT_EQ(host.messages[0].caption, "Error");
    EXPECT_TRUE(Picture(m) == picture) << "the model changed";
  }();
}

// The file cut short anywhere, within each header field and within every
// section: refused with one message, the model as it was. Only the GL
// commands at the end, which the reader does not use, may be missing.
TEST(MD2, AFileCutShortAnywhereIsRefusedAndTheModelUnchanged) {
  const std::vector<uint8_t> whole = HandMadeMd2();
  const std::string path = brv::test::MakeTempDir() + "/cut.md2";
  BRV_TESTDATA_FILE(before, "md2/q2-karrot/weapon.md2");
  RecordingHost host;
  TCompleteModel m;
  ASSERT_EQ(m.LoadMD2(before), 1);
  // One picture serves all lengths, because no refused load may change the model. The first length
  // that does stops the test.
  const std::vector<uint8_t> picture = Picture(m);
  const size_t glCommands = whole.size() - 4;
  for (size_t n = 0; n < glCommands; ++n) {
    host.messages.clear();
    const std::vector<uint8_t> cut(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(n));
    // Read from exactly n bytes, so that nothing beyond them can be read unseen.
    auto bytes = std::make_unique<uint8_t[]>(n + 1);
    std::copy(cut.begin(), cut.end(), bytes.get());
    // The empty file is passed as a null pointer with length 0, which must be refused like any
    // other short file.
    ASSERT_EQ(brv::LoadMD2Bytes(m, n ? bytes.get() : nullptr, n, path), 0) << n << " bytes";
    ASSERT_EQ(host.messages.size(), 1u) << n << " bytes";
    // Below the 68 bytes of the header the file is not taken for an MD2 at all; from there on it
    // is a damaged one.
    const char* want = n < 68 ? "Error, not an MD2 File" : "Error, damaged MD2 File (";
    EXPECT_EQ(host.messages[0].text.rfind(want, 0), 0u) << n << " bytes: " << host.messages[0].text;
    ASSERT_TRUE(Picture(m) == picture) << n << " bytes: the model changed";
  }
  host.messages.clear();
  // All 284 bytes before the command list are enough, although the header still announces 288.
  EXPECT_EQ(brv::LoadMD2Bytes(m, whole.data(), glCommands, path), 1);
}

TEST(MD2, TheHandMadeFileItselfLoads) {
  std::string dir = brv::test::MakeTempDir();
  WriteAll(dir + "/ok.md2", HandMadeMd2());
  RecordingHost host;
  TCompleteModel m;
  ASSERT_EQ(m.LoadMD2(dir + "/ok.md2"), 1);
  EXPECT_EQ(m.header.num_tris, 2);
  EXPECT_EQ(m.tris[1].v[2], 3);
  // Packed 33, scale 1 and translate 1 for frame 1 give 34.
  EXPECT_FLOAT_EQ(m.frames[1][3].z, 33.0f * 1.0f + 1.0f);
  EXPECT_STREQ(m.frame_names[1].name, "frame1");
  EXPECT_EQ(m.skin_verts[3].s, 3.0f);  // s 3 <= width 4 stays
}

TEST(MD2, NormalIndicesBeyondTheTableLoadAndSavingWritesNormalsOfTheTable) {
  std::vector<uint8_t> bytes = HandMadeMd2();
  // 172 is frame 0, 40 its head and 3 the normal byte of the vertex. The table ends at 161, so 162
  // is the first index past it.
  bytes[172 + 40 + 3] = 162;           // frame 0, vertex 0
  // One frame of 56 bytes and one vertex of 4 further on, with the largest value a byte can hold.
  bytes[172 + 56 + 40 + 4 + 3] = 255;  // frame 1, vertex 1
  RecordingHost host;
  TCompleteModel m;
  ASSERT_EQ(brv::LoadMD2Bytes(m, bytes.data(), bytes.size(), "/nonexistent-base/normals.md2"), 1);
  ASSERT_EQ(host.messages.size(), 1u);  // only the skin, which is nowhere
  EXPECT_EQ(host.messages[0].caption, "Message");
  // Vertex 1 packs x as 10 + 0 + 1 = 11, and 11 x 0.5 - 1 is 4.5.
  EXPECT_FLOAT_EQ(m.frames[1][1].x, 11 * 0.5f - 1.0f);  // read as any other vertex
  std::vector<uint8_t> saved;
  // Saving asks for a file for each skin, so the one skin needs an answer or the save would be
  // cancelled.
  host.dialogAnswers.push_back(std::string("/nonexistent-base/skins/a.pcx"));
  // The writer hands over the finished bytes, which are kept here in place of a file; returning
  // true reports the write as done.
  ASSERT_EQ(brv::SaveMD2To(m, [&](const std::vector<uint8_t>& b) { saved = b; return true; }, nullptr, nullptr), 1);
  const size_t frames = static_cast<size_t>(GetI32(saved, 56)), frameSize = static_cast<size_t>(GetI32(saved, 16));
  for (int f = 0; f < 2; ++f) {
    const std::vector<uint8_t> expected = brv::ChooseNormalIndices(m.frames[f], 4, m.tris, 2);
    // The normals are chosen anew from the shape of each frame, so the odd indices read from the
    // file do not survive.
    for (int i = 0; i < 4; ++i) EXPECT_EQ(saved[frames + f * frameSize + 40 + 4 * i + 3], expected[i]) << f << " " << i;
  }
}

TEST(MD2, SectionsAreReadAtTheirHeaderOffsets) {
  // The same file with its triangles moved behind the GL commands.
  std::vector<uint8_t> b = HandMadeMd2();
  std::vector<uint8_t> triangles(b.begin() + 148, b.begin() + 172);
  // The old place is overwritten, so a reader that expects the triangles there would find 0xEEEE,
  // a negative index, and refuse the file.
  std::fill(b.begin() + 148, b.begin() + 172, 0xEE);
  // The size is taken before the insertion, so it is the offset at which the triangles are about
  // to be put: 288.
  PutI32(b, 52, static_cast<int32_t>(b.size()));
  b.insert(b.end(), triangles.begin(), triangles.end());
  // The file has grown by the 24 bytes of two triangles, so the end offset becomes 312.
  PutI32(b, 64, static_cast<int32_t>(b.size()));
  std::string dir = brv::test::MakeTempDir();
  WriteAll(dir + "/moved.md2", b);
  RecordingHost host;
  TCompleteModel m;
  ASSERT_EQ(m.LoadMD2(dir + "/moved.md2"), 1);
  EXPECT_EQ(m.tris[1].v[0], 2);
  EXPECT_EQ(m.tris[1].v[2], 3);
}

TEST(MD2, SectionsWithoutRecordsNeedNoValidOffset) {
  auto model = MakeSheetModel(2, 2, 0);  // no frames, no skins
  std::string path = brv::test::MakeTempDir() + "/bare.md2";
  RecordingHost host;
  ASSERT_EQ(model->SaveMD2(path, nullptr, nullptr), 1);
  std::vector<uint8_t> b = ReadAll(path);
  // Both offsets would be refused for a section with records. With a count of 0 nothing is read
  // there and the file must load.
  PutI32(b, 44, -1);          // skins
  PutI32(b, 56, 0x7fffffff);  // frames
  WriteAll(path, b);
  TCompleteModel m;
  ASSERT_EQ(m.LoadMD2(path), 1);
  EXPECT_TRUE(host.messages.empty());
  EXPECT_EQ(m.header.num_tris, 2);
}

TEST(MD2, SkinNamesNeverLeaveTheGameFolder) {
  std::string root = brv::test::MakeTempDir();
  std::string game = root + "/game";
  // A folder with the name of a picture: it exists and lies inside the game folder, but cannot be
  // read as a skin.
  std::filesystem::create_directories(game + "/skins/folder.pcx");
  BRV_TESTDATA_FILE(pcx, "md2/q2-karrot/carrot_i.pcx");  // 32 x 32
  // This picture would load if a name could reach it, so a blank skin shows that the name was
  // refused.
  std::filesystem::copy_file(pcx, root + "/outside.pcx");
  std::filesystem::copy_file(pcx, game + "/skins/inside.pcx");
  struct Case {
    std::string name;
    bool loads;
  };
  const Case cases[] = {
      {"skins/inside.pcx", true},       {"skins\\INSIDE.PCX", true}, {"../outside.pcx", false},
      {"skins/../../outside.pcx", false}, {root + "/outside.pcx", false}, {"skins/folder.pcx", false},
  };
  for (const Case& c : cases) [&] {
    SCOPED_TRACE(c.name);
    // The model stands right beside outside.pcx, so the names that point out of the game folder
    // must not find it by the search near the model either.
    std::string path = root + "/named.md2";
    // Skin size 32 matches the pictures; with another size the skin would stay blank for the wrong
    // reason.
    WriteAll(path, HandMadeMd2(c.name, 32));
    RecordingHost host;
    host.basePath = game + "/";
    TCompleteModel m;
    // A refused skin name does not refuse the model: it loads with a blank skin and one message.
    ASSERT_EQ(m.LoadMD2(path), 1);
    EXPECT_EQ(!brv::test::AllZero(m.skins[0], 32 * 32), c.loads);
    ASSERT_EQ(host.messages.size(), c.loads ? 0u : 1u);
    if (!c.loads) {
      EXPECT_EQ(host.messages[0].text, "Could not load the PCX file: " + game + "/" + c.name + ".  Using blank skin.");
    }
  }();
}

TEST(MD2, TheMalformedAssimpFileIsRefusedCleanly) {
  BRV_TESTDATA_FILE(path, "md2/assimp-malformed/malformed_zero_numvertices.md2");
  RecordingHost host;
  TCompleteModel m;
  EXPECT_EQ(m.LoadMD2(path), 0);
  ASSERT_EQ(host.messages.size(), 1u);
  EXPECT_EQ(host.messages[0].text, "Error, damaged MD2 File (triangle 0 names a vertex outside the model). File Open aborted.");
  // The model was new and must still be empty after the refusal.
  EXPECT_EQ(m.header.num_tris, 0);
}

// Loads a file written by SaveMD2 and checks it against the model it came from.
void ExpectSameWithinPacking(const TCompleteModel& saved, const TCompleteModel& loaded) {
  // The counts end the check when they differ, as the loops below index both models with the
  // counts of the saved one.
  ASSERT_EQ(loaded.header.num_xyz, saved.header.num_xyz);
  ASSERT_EQ(loaded.header.num_st, saved.header.num_st);
  ASSERT_EQ(loaded.header.num_tris, saved.header.num_tris);
  ASSERT_EQ(loaded.header.num_frames, saved.header.num_frames);
  for (int t = 0; t < saved.header.num_tris; ++t)
    for (int c = 0; c < 3; ++c) {
      EXPECT_EQ(loaded.tris[t].v[c], saved.tris[t].v[c]);
      EXPECT_EQ(loaded.tris[t].st[c], saved.tris[t].st[c]);
    }
  for (int i = 0; i < saved.header.num_st; ++i) {
    // The file holds whole numbers for skin coordinates, and the fraction is dropped, not rounded:
    // 12.75 comes back as 12.
    EXPECT_EQ(loaded.skin_verts[i].s, std::trunc(saved.skin_verts[i].s));
    EXPECT_EQ(loaded.skin_verts[i].t, std::trunc(saved.skin_verts[i].t));
  }
  for (int f = 0; f < saved.header.num_frames; ++f) {
    EXPECT_STREQ(loaded.frame_names[f].name, saved.frame_names[f].name);
    // Start values beyond any coordinate of the sheet, so the first vertex sets both ends of every
    // axis.
    float lo[3] = {1e30f, 1e30f, 1e30f}, hi[3] = {-1e30f, -1e30f, -1e30f};
    for (int i = 0; i < saved.header.num_xyz; ++i) {
      const float c[3] = {saved.frames[f][i].x, saved.frames[f][i].y, saved.frames[f][i].z};
      for (int a = 0; a < 3; ++a) lo[a] = std::min(lo[a], c[a]), hi[a] = std::max(hi[a], c[a]);
    }
    for (int i = 0; i < saved.header.num_xyz; ++i) {
      const ModelVertex &a = saved.frames[f][i], &b = loaded.frames[f][i];
      // A byte divides the range of an axis into 255 steps and rounding misses by half a step at
      // most. A range of 2.55 has steps of 0.01 and may be off by 0.005; the small extra is for
      // float rounding.
      EXPECT_LE(std::fabs(a.x - b.x), (hi[0] - lo[0]) / 255 * 0.5f + 1e-4f);
      EXPECT_LE(std::fabs(a.y - b.y), (hi[1] - lo[1]) / 255 * 0.5f + 1e-4f);
      EXPECT_LE(std::fabs(a.z - b.z), (hi[2] - lo[2]) / 255 * 0.5f + 1e-4f);
    }
  }
}

TEST(MD2, SaveThenLoadGivesTheModelBackWithinHalfAPackingStep) {
  auto model = MakeSheetModel(9, 7, 6);
  model->skin_verts[5].s = 12.75f;  // written as 12
  std::string path = brv::test::MakeTempDir() + "/sheet.md2";
  RecordingHost host;
  brv::test::RecordingProgress progress;
  ASSERT_EQ(model->SaveMD2(path, &progress, &progress), 1);
  EXPECT_TRUE(host.messages.empty());
  // One position a frame as a whole percentage: frame 2 of 6 gives 200 / 6 = 33. The last frame
  // starts at 83, so 100 is not reported.
  EXPECT_EQ(progress.positions, (std::vector<int>{0, 16, 33, 50, 66, 83}));
  EXPECT_EQ(progress.captions, (std::vector<std::string>{"move1", "move2", "move3", "move4", "move5", "move6"}));
  // The model's header now holds what the file holds.
  std::vector<uint8_t> b = ReadAll(path);
  ASSERT_EQ(static_cast<int32_t>(b.size()), model->header.ofs_end);
  EXPECT_EQ(model->header.ident, brv::kIdentIDP2);
  EXPECT_EQ(model->header.version, 8);
  // 40 bytes of frame head and 4 for each of the 9 x 7 vertices, 292 in all.
  EXPECT_EQ(model->header.framesize, 40 + 4 * 63);
  EXPECT_EQ(model->header.num_glcmds, model->glcmd_count);
  // The header in memory has the layout of the file's first 68 bytes, so the two can be compared
  // as they are.
  EXPECT_EQ(std::memcmp(b.data(), &model->header, 68), 0);

  TCompleteModel loaded;
  ASSERT_EQ(loaded.LoadMD2(path), 1);
  ExpectSameWithinPacking(*model, loaded);
}

TEST(MD2, PackingLimitsAndNormalsOfOneFrame) {
  auto model = MakeSheetModel(3, 2, 1);
  // Every x equal: scale 1, packed 0. y runs from -4 to -1.5: its extremes pack to 0 and 255.
  for (int i = 0; i < model->header.num_xyz; ++i) model->frames[0][i].x = 7.0f;
  model->frames[0][2].z = NAN;  // limited like every other value: packs to 0
  std::string path = brv::test::MakeTempDir() + "/limits.md2";
  RecordingHost host;
  ASSERT_EQ(model->SaveMD2(path, nullptr, nullptr), 1);
  std::vector<uint8_t> b = ReadAll(path);
  const size_t frame = static_cast<size_t>(GetI32(b, 56));
  // An axis without extent would give a scale of 0; 1 is written instead and the translate alone
  // carries the value 7.
  EXPECT_EQ(brv::test::GetF32(b, frame), 1.0f);
  EXPECT_EQ(brv::test::GetF32(b, frame + 12), 7.0f);
  for (int i = 0; i < 6; ++i) EXPECT_EQ(b[frame + 40 + 4 * i], 0);
  // Byte 1 of a vertex is its packed y. The sheet has three vertices to a row, so vertex 3 is the
  // first of the second row.
  EXPECT_EQ(b[frame + 40 + 4 * 0 + 1], 0);    // a vertex of the first row
  EXPECT_EQ(b[frame + 40 + 4 * 3 + 1], 255);  // a vertex of the last row
  EXPECT_EQ(b[frame + 40 + 4 * 2 + 2], 0);    // the NaN
  // The normal table has 162 entries, so 161 is the highest index that may be written.
  for (int i = 0; i < 6; ++i) EXPECT_LE(b[frame + 40 + 4 * i + 3], 161);
}

TEST(MD2, UnusedVerticesGetNormalZeroAndAFlatSheetFacesOneWay) {
  auto model = MakeSheetModel(4, 4, 1);
  // With z at 0 everywhere all triangles lie in one plane and share one normal, so a single index
  // is expected.
  for (int i = 0; i < model->header.num_xyz; ++i) model->frames[0][i].z = 0.0f;
  model->header.num_tris = 2;  // only the first quad is used
  std::string path = brv::test::MakeTempDir() + "/flat.md2";
  RecordingHost host;
  ASSERT_EQ(model->SaveMD2(path, nullptr, nullptr), 1);
  std::vector<uint8_t> b = ReadAll(path);
  const size_t frame = static_cast<size_t>(GetI32(b, 56));
  // (p1 - p0) x (p2 - p1) of these triangles points to -z: the stored normal is
  // the opposite entry, (0, 0, 1).
  for (int i : {0, 1, 4, 5}) EXPECT_EQ(b[frame + 40 + 4 * i + 3], 5) << i;
  // These vertices belong only to the triangles cut off by the lower count, so nothing decides
  // their normal and it stays 0.
  for (int i : {2, 3, 6, 15}) EXPECT_EQ(b[frame + 40 + 4 * i + 3], 0) << i;
}

TEST(MD2, SkinCoordinatesOutsideTheSkinBecomeZeroInFileAndModel) {
  auto model = MakeSheetModel(2, 2, 1, 0, 64, 32);
  // The limits are inclusive: 0 and the width or height are kept, and only values beyond them are
  // replaced.
  model->skin_verts[0].s = 64.0f;   // the width itself stays
  model->skin_verts[1].s = 65.0f;   // beyond: 0
  model->skin_verts[2].t = -1.0f;   // below: 0
  model->skin_verts[3].t = NAN;     // not a number: 0
  std::string path = brv::test::MakeTempDir() + "/st.md2";
  RecordingHost host;
  ASSERT_EQ(model->SaveMD2(path, nullptr, nullptr), 1);
  // Saving corrects the model in memory as well, so that it agrees with the file just written.
  EXPECT_EQ(model->skin_verts[0].s, 64.0f);
  EXPECT_EQ(model->skin_verts[1].s, 0.0f);
  EXPECT_EQ(model->skin_verts[2].t, 0.0f);
  EXPECT_EQ(model->skin_verts[3].t, 0.0f);
  TCompleteModel loaded;
  ASSERT_EQ(loaded.LoadMD2(path), 1);
  EXPECT_EQ(loaded.skin_verts[0].s, 64.0f);
  EXPECT_EQ(loaded.skin_verts[1].s, 0.0f);
}

// Saving asks for one file per skin and derives the stored name from the path chosen: the game
// folder is cut off, separators become slashes and letters lower case.
TEST(MD2, SkinNamesComeFromTheChosenFiles) {
  struct Case {
    std::string chosen;
    std::string name;
    std::string base = "/games/q2play/baseq2/";
  };
  const std::string base = "/games/q2play/baseq2/";
  // 7 + 70 + 4 makes 81 characters. The name field has 64 bytes and the last must stay zero, so 63
  // are kept.
  const std::string longName = "models/" + std::string(70, 'x') + ".pcx";
  const Case cases[] = {
      {base + "models\\ogre\\Skin.PCX", "models/ogre/skin.pcx"},
      {"/elsewhere/Skins/Red.pcx", "/elsewhere/skins/red.pcx"},  // outside the game folder: kept whole
      {base + longName, longName.substr(0, 63)},
      // The game folder written with other separators or in another case is the same folder.
      {"c:\\q2play\\baseq2\\models\\ogre\\Skin.PCX", "models/ogre/skin.pcx", "c:/q2play/baseq2/"},
      {"/Games/Q2Play/BaseQ2/models/Ogre.pcx", "models/ogre.pcx"},
  };
  for (const Case& c : cases) [&] {
    SCOPED_TRACE(c.chosen);
    // One skin, so exactly one dialog is expected.
    auto model = MakeSheetModel(2, 2, 1, 1, 8, 8);
    std::string path = brv::test::MakeTempDir() + "/named.md2";
    RecordingHost host;
    host.basePath = c.base;
    host.dialogAnswers.push_back(c.chosen);
    ASSERT_EQ(model->SaveMD2(path, nullptr, nullptr), 1);
    ASSERT_EQ(host.dialogs.size(), 1u);
    EXPECT_EQ(host.dialogs[0].filter, "PCX Files (*.PCX)|*.PCX");
    EXPECT_EQ(host.dialogs[0].defaultExt, "PCX");
    // The dialog opens in the game folder as the host spells it, not in the normalised form used
    // for comparing.
    EXPECT_EQ(host.dialogs[0].initialDir, c.base);
    EXPECT_FALSE(host.dialogs[0].save);
    EXPECT_EQ(std::string(model->skin_names[0]), c.name);
    std::vector<uint8_t> b = ReadAll(path);
    // The first skin name follows the 68-byte header directly. It is read up to its zero byte,
    // which the next check confirms along with the rest of the field.
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(&b[68])), c.name);
    EXPECT_TRUE(brv::test::AllZero(&b[68 + c.name.size()], 64 - c.name.size()));
  }();
}

TEST(MD2, ACancelledSkinDialogWritesNothingAndKeepsEarlierNames) {
  auto model = MakeSheetModel(2, 2, 1, 2, 8, 8);
  std::string path = brv::test::MakeTempDir() + "/cancel.md2";
  RecordingHost host;
  host.basePath = "/g/";
  host.dialogAnswers.push_back(std::string("/g/first.pcx"));
  // An empty answer is a cancelled dialog, here for the second of two skins.
  host.dialogAnswers.push_back(std::nullopt);
  EXPECT_EQ(model->SaveMD2(path, nullptr, nullptr), 0);
  EXPECT_FALSE(std::filesystem::exists(path));
  // The name from the first dialog is already in the model when the second is cancelled, and it is
  // not taken back.
  EXPECT_STREQ(model->skin_names[0], "first.pcx");
  EXPECT_EQ(host.dialogs.size(), 2u);
}

TEST(MD2, SaveLimitsOnSkinsAndFrames) {
  RecordingHost host;
  std::string dir = brv::test::MakeTempDir();
  {
    auto model = MakeSheetModel(2, 2, 1);
    model->header.num_skins = 33;  // refused before any skin is touched
    EXPECT_EQ(model->SaveMD2(dir + "/a.md2", nullptr, nullptr), 0);
    EXPECT_EQ(host.messages.back().text, "Warning: Too Many Skins to Save. File Save aborted.");
    // The true count goes back before the model goes out of scope, since it was made without any
    // skins.
    model->header.num_skins = 0;
  }
  {
    auto model = MakeSheetModel(2, 2, 1);
    // One more than the 2048 frames that may be saved. Only the header says so; the model holds a
    // single frame and the refusal has to come before the others are read.
    model->header.num_frames = 2049;
    EXPECT_EQ(model->SaveMD2(dir + "/b.md2", nullptr, nullptr), 0);
    EXPECT_EQ(host.messages.back().text, "Warning: Too Many Frames to Save. File Save aborted.");
    model->header.num_frames = 1;
  }
  EXPECT_FALSE(std::filesystem::exists(dir + "/a.md2"));
  EXPECT_FALSE(std::filesystem::exists(dir + "/b.md2"));
  host.messages.clear();
  // 513 is one more than the 512 frames Quake 2 allows. This only brings a warning, and the file
  // is still written.
  auto many = MakeSheetModel(2, 2, 513);
  EXPECT_EQ(many->SaveMD2(dir + "/c.md2", nullptr, nullptr), 1);
  ASSERT_EQ(host.messages.size(), 1u);
  EXPECT_EQ(host.messages[0].text, "Warning: Too Many Frames for Quake 2 to Handle.");
}

TEST(MD2, ThirtyTwoSkinsAndTwoThousandFortyEightFramesAreWrittenAndRead) {
  // Both limits at once, to show that the largest allowed counts are accepted and not only that
  // larger ones are refused.
  auto model = MakeSheetModel(2, 2, kMaxFrames, kMaxSkins, 8, 8);
  std::string path = brv::test::MakeTempDir() + "/limits.md2";
  RecordingHost host;
  host.basePath = "/g/";
  // Each skin gets a different name, so the names read back show that they were kept apart and in
  // order.
  for (int i = 0; i < kMaxSkins; ++i) host.dialogAnswers.push_back("/g/s" + std::to_string(i) + ".pcx");
  ASSERT_EQ(model->SaveMD2(path, nullptr, nullptr), 1);
  ASSERT_EQ(host.messages.size(), 1u);
  EXPECT_EQ(host.messages[0].text, "Warning: Too Many Frames for Quake 2 to Handle.");
  // The warning from saving is dropped, so that the count below covers the load alone.
  host.messages.clear();
  TCompleteModel loaded;
  ASSERT_EQ(loaded.LoadMD2(path), 1);
  EXPECT_EQ(loaded.header.num_skins, kMaxSkins);
  EXPECT_EQ(loaded.header.num_frames, kMaxFrames);
  EXPECT_STREQ(loaded.skin_names[kMaxSkins - 1], "s31.pcx");
  // No such skin files: one message, a line for each.
  ASSERT_EQ(host.messages.size(), 1u);
  std::string lines;
  // A line break stands before every line but the first, so the message does not end in one.
  for (int i = 0; i < kMaxSkins; ++i)
    lines += (i ? "\n" : "") + ("Could not load the PCX file: /g/s" + std::to_string(i) + ".pcx.  Using blank skin.");
  EXPECT_EQ(host.messages[0].text, lines);
  EXPECT_EQ(host.messages[0].caption, "Message");
}

TEST(MD2, AFailedWriteIsReportedAndKeepsTheOldFileAndTheModel) {
  auto model = MakeSheetModel(3, 3, 2);
  // A successful save sets coordinates beyond the skin to 0 in the model. This large value would
  // give away such a correction made before the write has succeeded.
  model->skin_verts[0].s = 1000.0f;
  const std::vector<uint8_t> picture = Picture(*model);
  RecordingHost host;
  // The folder does not exist, so the write must fail after the file contents have been prepared.
  EXPECT_EQ(model->SaveMD2("/nonexistent-folder/x.md2", nullptr, nullptr), 0);
  ASSERT_EQ(host.messages.size(), 1u);
  EXPECT_EQ(host.messages[0].caption, "Error");
  // Put back to 0 so that the comparison covers everything else in the model.
  model->header.num_glcmds = 0;  // the one value that is set in any case
  EXPECT_TRUE(Picture(*model) == picture);
}

}  // namespace
