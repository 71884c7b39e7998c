/*
 * Checks the model's native file format by saving, loading and inspecting raw bytes. The tests
 * start mostly from one richly filled model, whose known sizes make the place of each record in
 * the file computable. With those offsets they read single fields back, or change a few bytes of a
 * good file and see how the loader answers. A load returns 1, or 0 with the model left as it was,
 * and a host object created before the call records the messages shown.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "formats/BrmFile.h"
#include "model/Files.h"
#include "model/Model.h"
#include "support/RecordingHost.h"
#include "support/TestData.h"

namespace {

using Bytes = std::vector<uint8_t>;

// A model in which every field that the file carries holds something of its
// own: two skins, odd padding bytes and reserved floats, flags set here and there.
std::unique_ptr<TCompleteModel> RichModel() {
  auto m = std::make_unique<TCompleteModel>();
  // The counts must be in the header before Allocate, which is given no sizes of its own.
  // framesize, num_glcmds and ofs_end fit nothing in this model; they show that the file carries
  // header fields as they stand.
  ModelHeader& h = m->header;
  h.ident = brv::kIdentIDP2;
  h.version = 8;
  h.skinwidth = 5;
  h.skinheight = 3;
  h.framesize = 123;
  h.num_skins = 2;
  h.num_xyz = 4;
  h.num_st = 5;
  h.num_tris = 2;
  h.num_glcmds = 77;
  h.num_frames = 3;
  h.ofs_end = 999;
  m->Allocate(true);
  for (int s = 0; s < 2; ++s) {
    for (int p = 0; p < 15; ++p) m->skins[s][p] = static_cast<uint8_t>(s * 100 + p * 7);
  }
  std::strcpy(m->skin_names[0], "models/x/skin.pcx");
  // 63 characters are filled and the 64th byte is left alone, so the name ends there only if
  // Allocate has zeroed it. The frame names below, copied without a terminator, rely on the same.
  std::memset(m->skin_names[1], 'n', kSkinNameLength - 1);  // the longest name
  for (int i = 0; i < 5; ++i) {
    m->skin_verts[i].s = i * 1.25f;
    m->skin_verts[i].t = -i * 0.5f;
    m->skin_verts[i].selected = static_cast<uint8_t>(i & 1);
    m->skin_verts[i].padding[1] = static_cast<uint8_t>(0xA0 + i);
  }
  // The indices must stay below 4 for vertices and below 5 for skin vertices, or the loader would
  // refuse the saved model.
  const int16_t v[2][3] = {{0, 1, 2}, {2, 3, 0}};
  const int16_t st[2][3] = {{4, 3, 2}, {1, 0, 4}};
  for (int t = 0; t < 2; ++t) {
    for (int c = 0; c < 3; ++c) {
      m->tris[t].v[c] = v[t][c];
      m->tris[t].st[c] = st[t][c];
    }
    m->tris[t].centre.Set(t + 0.1f, t + 0.2f, t + 0.3f);
    m->tris[t].normal.Set(0, 0.6f, -0.8f);
    m->tris[t].selected = static_cast<uint8_t>(t);
    m->tris[t].visible = static_cast<uint8_t>(1 - t);
    m->tris[t].skin_selected = 1;
    m->tris[t].padding = 0x5C;
  }
  for (int f = 0; f < 3; ++f) {
    std::string name = f == 2 ? "fifteen_chars_x" : "walk" + std::to_string(f);
    std::memcpy(m->frame_names[f].name, name.c_str(), name.size());
    for (int i = 0; i < 4; ++i) {
      ModelVertex& mv = m->frames[f][i];
      mv.x = f * 10.0f + i;
      mv.y = -1.5f * i;
      mv.z = 0.25f * f;
      mv.selected = static_cast<uint8_t>((f + i) & 1);
      mv.visible = static_cast<uint8_t>(i != 3);
      mv.padding[0] = static_cast<uint8_t>(f);
      mv.reserved[2] = 7.0f + i;
    }
  }
  return m;
}

// EXPECT is used because ASSERT needs a function returning void. A failed save is recorded and
// gives an empty vector, so callers should not index the result unchecked.
Bytes SaveToBytes(const TCompleteModel& m) {
  auto bytes = brv::BRMBytes(m);
  EXPECT_TRUE(bytes);
  return bytes ? *bytes : Bytes{};
}

// The stream is a temporary, closed at the end of the statement, so the file is complete when the
// caller goes on to load it.
void PutFile(const std::string& path, const Bytes& bytes) {
  std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                              static_cast<std::streamsize>(bytes.size()));
}

// Writes the low byte first. The cast to unsigned gives negative values a well-defined shift: -1
// becomes four bytes 0xFF. The four bytes from `at` must already exist.
void PutI32(Bytes& b, size_t at, int32_t v) {
  for (int i = 0; i < 4; ++i) b[at + i] = static_cast<uint8_t>(static_cast<uint32_t>(v) >> (8 * i));
}

// Offsets in the rich model's file.
constexpr size_t kHeader = 3;
// The index counts the 17 four-byte header fields from 0, after the three letters of the tag:
// field 5, the number of skins, starts at byte 23.
size_t HeaderField(int index) { return kHeader + 4 * static_cast<size_t>(index); }
// Each offset adds the size of the section before it: names start at 3 + 68 + 30 = 101, skin
// vertices at 229, triangles at 289, frame names at 369 and frames at 417. A change to RichModel's
// counts or to a record size has to be repeated here.
constexpr size_t kSkinNames = 3 + 68 + 2 * 15;
constexpr size_t kSkinVerts = kSkinNames + 2 * 64;
constexpr size_t kTris = kSkinVerts + 5 * 12;
constexpr size_t kFrameNames = kTris + 2 * 40;
constexpr size_t kFrames = kFrameNames + 3 * 16;

}  // namespace

TEST(BrmFile, SaveLoadSaveKeepsEveryByte) {
  brv::test::RecordingHost host;
  std::string dir = brv::test::MakeTempDir();
  auto original = RichModel();
  ASSERT_TRUE(original->SaveBRM(dir + "/a.brm"));
  auto first = brv::ReadFileBytes(dir + "/a.brm");
  ASSERT_TRUE(first);
  // Three frames of 4 vertices at 36 bytes add 432 to the 417 before them, 849 bytes in all.
  EXPECT_EQ(first->size(), kFrames + 3 * 4 * 36);
  EXPECT_EQ(std::string(first->begin(), first->begin() + 3), "BRM");

  auto loaded = std::make_unique<TCompleteModel>();
  // The file holds no bones, so a bone added before the load must still be the root after it, at
  // the same address.
  TBone* bone = loaded->bones.AddRoot(1, 2, 3);
  ASSERT_EQ(loaded->LoadBRM(dir + "/a.brm"), 1);
  EXPECT_TRUE(host.messages.empty());
  EXPECT_EQ(loaded->empty, 0);
  EXPECT_EQ(loaded->bones.root, bone);  // the model keeps its bones
  EXPECT_EQ(std::memcmp(&loaded->header, &original->header, sizeof(ModelHeader)), 0);
  for (int s = 0; s < 2; ++s) {
    EXPECT_EQ(std::memcmp(loaded->skins[s], original->skins[s], 15), 0);
    EXPECT_STREQ(loaded->skin_names[s], original->skin_names[s]);
  }
  EXPECT_EQ(std::memcmp(loaded->skin_verts, original->skin_verts, 5 * sizeof(SkinVertex)), 0);
  EXPECT_EQ(std::memcmp(loaded->tris, original->tris, 2 * sizeof(ModelTriangle)), 0);
  EXPECT_EQ(std::memcmp(loaded->frame_names, original->frame_names, 3 * sizeof(ModelFrameName)), 0);
  for (int f = 0; f < 3; ++f) EXPECT_EQ(std::memcmp(loaded->frames[f], original->frames[f], 4 * sizeof(ModelVertex)), 0);
  // No display array in the file: new vertices until the caller sets a frame.
  EXPECT_EQ(loaded->display[1].x, 0.0f);
  EXPECT_EQ(loaded->display[1].visible, 1);

  ASSERT_TRUE(loaded->SaveBRM(dir + "/b.brm"));
  auto second = brv::ReadFileBytes(dir + "/b.brm");
  ASSERT_TRUE(second);
  EXPECT_EQ(*first, *second);
}

TEST(BrmFile, RecordLayoutIsLittleEndianWithoutAlignment) {
  auto m = RichModel();
  // These values would point into the header itself, yet the records are found at the computed
  // places below. The offsets travel as plain numbers and do not steer the layout.
  m->header.ofs_skins = 11;
  m->header.ofs_st = 12;
  m->header.ofs_tris = 13;
  m->header.ofs_frames = 14;
  m->header.ofs_glcmds = 15;
  Bytes b = SaveToBytes(*m);
  // The tag of three bytes puts the four-byte values at odd offsets, so they are copied out with
  // memcpy instead of being read through a cast pointer.
  auto i32 = [&](size_t at) { int32_t v; std::memcpy(&v, &b[at], 4); return v; };
  auto i16 = [&](size_t at) { return static_cast<int16_t>(b[at] | (b[at + 1] << 8)); };
  auto f32 = [&](size_t at) { float v; std::memcpy(&v, &b[at], 4); return v; };
  // The header fields in the order of the MD2 header.
  const int32_t header[17] = {brv::kIdentIDP2, 8, 5, 3, 123, 2, 4, 5, 2, 77, 3, 11, 12, 13, 14, 15, 999};
  for (int i = 0; i < 17; ++i) EXPECT_EQ(i32(HeaderField(i)), header[i]) << "header field " << i;
  // Triangle 1, field by field.
  const size_t t = kTris + 40;
  const int16_t corners[6] = {2, 3, 0, 1, 0, 4};
  for (int i = 0; i < 6; ++i) EXPECT_EQ(i16(t + 2 * i), corners[i]) << "index " << i;
  const float floats[6] = {1.1f, 1.2f, 1.3f, 0.0f, 0.6f, -0.8f};
  for (int i = 0; i < 6; ++i) EXPECT_EQ(f32(t + 12 + 4 * i), floats[i]) << "float " << i;
  EXPECT_EQ(b[t + 36], 1);  // selected
  EXPECT_EQ(b[t + 38], 1);  // skin_selected
  EXPECT_EQ(b[kHeader + 68 + 15 + 1], 107);  // skin 1, pixel 1
  EXPECT_EQ(f32(kSkinVerts + 12 * 2), 2.5f);
  EXPECT_EQ(b[kSkinVerts + 12 * 3 + 8], 1);     // selected
  EXPECT_EQ(b[kSkinVerts + 12 * 3 + 10], 0xA3);  // padding travels
  EXPECT_EQ(b[kTris + 40 + 6], 1);               // triangle 1, st[0]
  EXPECT_EQ(f32(kTris + 40 + 16), 1.2f);         // centre.y
  EXPECT_EQ(b[kTris + 40 + 37], 0);              // visible
  EXPECT_EQ(b[kTris + 40 + 39], 0x5C);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(&b[kFrameNames + 32])), "fifteen_chars_x");
  // Two frames of 4 vertices and one more make 9 records, so this is 417 + 324 = 741. The flags
  // start at byte 12 and the reserved floats at 16. RichModel sets reserved[2], here 7 + 1 = 8,
  // but not reserved[0], whose 1.0 is there from the start.
  const size_t v = kFrames + 36 * (4 * 2 + 1);  // frame 2, vertex 1
  EXPECT_EQ(f32(v), 21.0f);
  EXPECT_EQ(b[v + 12], 1);
  EXPECT_EQ(b[v + 14], 2);
  EXPECT_EQ(f32(v + 16), 1.0f);
  EXPECT_EQ(f32(v + 24), 8.0f);
}

// With all counts at zero the file is the tag and the header alone, 3 + 17 * 4 = 71 bytes, and
// loading it leaves no display array.
TEST(BrmFile, EmptyModelRoundTrips) {
  auto m = std::make_unique<TCompleteModel>();
  Bytes b = SaveToBytes(*m);
  ASSERT_EQ(b.size(), 71u);
  auto loaded = std::make_unique<TCompleteModel>();
  brv::test::RecordingHost host;
  EXPECT_EQ(brv::LoadBRMBytes(*loaded, b.data(), b.size(), "e.brm"), 1);
  EXPECT_EQ(loaded->display, nullptr);
  EXPECT_EQ(SaveToBytes(*loaded), b);
}

// A wrong tag, a missing file, a folder and a file shorter than the tag return 0 without a
// message. Once the tag fits, a damaged file is reported, as the next test shows.
TEST(BrmFile, NotANativeFileIsRefusedSilently) {
  brv::test::RecordingHost host;
  std::string dir = brv::test::MakeTempDir();
  auto m = RichModel();
  Bytes before = SaveToBytes(*m);
  Bytes other = before;
  other[2] = 'X';
  PutFile(dir + "/x.brm", other);
  EXPECT_EQ(m->LoadBRM(dir + "/x.brm"), 0);
  EXPECT_EQ(m->LoadBRM(dir + "/missing.brm"), 0);
  EXPECT_EQ(m->LoadBRM(dir), 0);  // a folder
  PutFile(dir + "/short.brm", Bytes{'B', 'R'});
  EXPECT_EQ(m->LoadBRM(dir + "/short.brm"), 0);
  EXPECT_TRUE(host.messages.empty());
  EXPECT_EQ(SaveToBytes(*m), before);
}

TEST(BrmFile, DamagedFilesAreRefusedAndTheModelStays) {
  // The reason is searched for in the message, so a case passes only if the intended check refused
  // the file and not some other one.
  struct Case {
    const char* what;
    void (*damage)(Bytes&);
    const char* reason;  // part of the message
  };
  // Counts outside their limits are named as such, while 32767 vertices pass that check and fail
  // later for lack of bytes. In the huge case the pixel count must be worked out in more than 32
  // bits: 2147483647 squared would wrap to 1 there and seem to fit. Index cases change bytes
  // within a record: 0xFF 0xFF in v[2] of triangle 1 reads as -1, and st[2] = 5 is one past the
  // last of 5 skin vertices.
  const Case cases[] = {
      {"header cut short", [](Bytes& b) { b.resize(3 + 40); }, "ends inside its header"},
      {"33 skins", [](Bytes& b) { PutI32(b, HeaderField(5), 33); }, "33 skins"},
      {"negative skins", [](Bytes& b) { PutI32(b, HeaderField(5), -1); }, "-1 skins"},
      {"2049 frames", [](Bytes& b) { PutI32(b, HeaderField(10), 2049); }, "2049 frames"},
      {"negative frames", [](Bytes& b) { PutI32(b, HeaderField(10), INT32_MIN); }, "frames"},
      {"too many vertices", [](Bytes& b) { PutI32(b, HeaderField(6), 40000); }, "40000 vertices"},
      {"negative skin vertices", [](Bytes& b) { PutI32(b, HeaderField(7), -5); }, "-5 skin vertices"},
      {"negative triangles", [](Bytes& b) { PutI32(b, HeaderField(8), -2); }, "-2 triangles"},
      {"negative skin width", [](Bytes& b) { PutI32(b, HeaderField(2), -5); }, "skin size -5 x 3"},
      {"huge skins", [](Bytes& b) { PutI32(b, HeaderField(2), INT32_MAX); PutI32(b, HeaderField(3), INT32_MAX); },
       "ends inside its skin pixels"},
      {"triangles past the end", [](Bytes& b) { PutI32(b, HeaderField(8), 1000000); },
       "ends inside its triangles"},
      {"skin vertices past the end", [](Bytes& b) { PutI32(b, HeaderField(7), 30000); },
       "ends inside its skin vertices"},
      {"frames past the end", [](Bytes& b) { PutI32(b, HeaderField(6), 32767); }, "ends inside its frames"},
      {"last vertex cut", [](Bytes& b) { b.pop_back(); }, "ends inside its frames"},
      {"frame names cut", [](Bytes& b) { b.resize(kFrameNames + 20); }, "ends inside its frame names"},
      {"vertex index too large", [](Bytes& b) { b[kTris + 2] = 4; }, "triangle 0 names vertex 4 of 4"},
      {"vertex index negative", [](Bytes& b) { b[kTris + 40 + 4] = 0xFF; b[kTris + 40 + 5] = 0xFF; },
       "triangle 1 names vertex -1"},
      {"skin vertex index too large", [](Bytes& b) { b[kTris + 40 + 10] = 5; },
       "triangle 1 names skin vertex 5 of 5"},
  };
  std::string dir = brv::test::MakeTempDir();
  const Bytes good = SaveToBytes(*RichModel());
  // Each case has its own host, so its count of messages starts at zero.
  for (const Case& c : cases) [&] {
    SCOPED_TRACE(c.what);
    brv::test::RecordingHost host;
    Bytes bad = good;
    c.damage(bad);
    PutFile(dir + "/bad.brm", bad);
    auto m = RichModel();
    // The display is not part of the file, so comparing saved bytes would miss a change to it. It
    // is filled from a frame first and one vertex is kept for a separate comparison.
    m->SetDisplayFrame(1.0, -1);
    const ModelVertex shown = m->display[2];
    EXPECT_EQ(m->LoadBRM(dir + "/bad.brm"), 0);
    ASSERT_EQ(host.messages.size(), 1u);
    EXPECT_EQ(host.messages[0].caption, "Error");
    EXPECT_NE(host.messages[0].text.find(dir + "/bad.brm"), std::string::npos) << host.messages[0].text;
    EXPECT_NE(host.messages[0].text.find(c.reason), std::string::npos) << host.messages[0].text;
    EXPECT_EQ(SaveToBytes(*m), good);
    EXPECT_EQ(std::memcmp(&m->display[2], &shown, sizeof shown), 0);
  }();
}

TEST(BrmFile, FailedSaveKeepsTheOldFileAndSaysSo) {
  std::string dir = brv::test::MakeTempDir();
  auto m = RichModel();
  EXPECT_FALSE(m->SaveBRM(dir + "/no/such/folder/a.brm"));
  // A model outside the file's limits is never written: the old file stays.
  ASSERT_TRUE(m->SaveBRM(dir + "/a.brm"));
  auto before = brv::ReadFileBytes(dir + "/a.brm");
  // Only the frame count is wrong in this otherwise empty model. The refusal must come before the
  // existing file is touched, which the comparison of its bytes shows.
  auto broken = std::make_unique<TCompleteModel>();
  broken->header.num_frames = -1;
  EXPECT_FALSE(broken->SaveBRM(dir + "/a.brm"));
  EXPECT_EQ(brv::ReadFileBytes(dir + "/a.brm"), before);
}

TEST(BrmFile, NamesThatFillTheirFieldAreWrittenTerminated) {
  auto m = RichModel();
  // Both names fill their fields to the last byte, with no terminator. The writer gives up that
  // byte for a zero, at 101 + 64 + 63 = 228 for the skin name, so 63 and 15 characters come back.
  std::memset(m->skin_names[1], 'n', kSkinNameLength);
  std::memset(m->frame_names[0].name, 'w', kFrameNameLength);
  Bytes b = SaveToBytes(*m);
  EXPECT_EQ(b[kSkinNames + 64 + 63], 0);
  EXPECT_EQ(b[kFrameNames + 15], 0);
  brv::test::RecordingHost host;
  auto loaded = std::make_unique<TCompleteModel>();
  ASSERT_EQ(brv::LoadBRMBytes(*loaded, b.data(), b.size(), "n.brm"), 1);
  EXPECT_EQ(std::string(loaded->skin_names[1]), std::string(63, 'n'));
  EXPECT_EQ(std::string(loaded->frame_names[0].name), std::string(15, 'w'));
}

TEST(BrmFile, NamesThatFillTheirFieldAreReadTerminated) {
  // Older files may hold names that fill their field: the file opens, and such
  // a name loses its last character; a terminated name keeps every byte, also
  // those after its terminator.
  struct Case {
    const char* what;
    size_t at, length;
    std::string fill;
    const char* (*name)(const TCompleteModel&);
    std::string want;
  };
  // The last fill has a zero inside: \0 ends its escape at the letter c, giving 15 characters, and
  // the length 16 takes in the literal's own final zero. It reads as "ab", but the bytes behind
  // must survive as well.
  const Case cases[] = {
      {"skin 2 fills its field", kSkinNames + 64, 64, std::string(64, 'n'),
       [](const TCompleteModel& m) -> const char* { return m.skin_names[1]; }, std::string(63, 'n')},
      {"frame 2 fills its field", kFrameNames + 16, 16, std::string(16, 'z'),
       [](const TCompleteModel& m) -> const char* { return m.frame_names[1].name; }, std::string(15, 'z')},
      {"frame 1 has bytes after its terminator", kFrameNames, 16, std::string("ab\0cdefghijklmn", 16),
       [](const TCompleteModel& m) -> const char* { return m.frame_names[0].name; }, "ab"},
  };
  const Bytes good = SaveToBytes(*RichModel());
  for (const Case& c : cases) [&] {
    SCOPED_TRACE(c.what);
    brv::test::RecordingHost host;
    Bytes file = good;
    std::memcpy(&file[c.at], c.fill.data(), c.length);
    auto m = std::make_unique<TCompleteModel>();
    ASSERT_EQ(brv::LoadBRMBytes(*m, file.data(), file.size(), "names.brm"), 1);
    EXPECT_TRUE(host.messages.empty());
    EXPECT_EQ(std::string(c.name(*m)), c.want);
    EXPECT_EQ(c.name(*m)[c.length - 1], '\0');
    // Saved again, only a name that filled its field changed, in its last byte.
    Bytes again = SaveToBytes(*m);
    ASSERT_EQ(again.size(), file.size());
    // For the second skin name the one byte allowed to differ is 165 + 63 = 228. The fill with a
    // zero inside was terminated already, so there the whole file must match.
    for (size_t i = 0; i < file.size(); ++i) {
      if (i == c.at + c.length - 1 && c.fill.find('\0') == std::string::npos) {
        EXPECT_EQ(again[i], 0);
      } else {
        EXPECT_EQ(again[i], file[i]) << i;
      }
    }
  }();
}
