// Every PCX file of the shared corpus is read with its size and pixels.
#include <gtest/gtest.h>

#include "model/Files.h"
#include "render/DIBitmap8.h"
#include "support/RecordingHost.h"
#include "support/TestData.h"

namespace {

struct CorpusPcx {
  const char* path;
  int width;
  int height;
};

// Decodes a PCX independently of the reader: rows of bytes-per-line pixels,
// the first width of each kept, top row first.
std::vector<uint8_t> ReferenceDecode(const std::vector<uint8_t>& f, int w, int h, int bpl) {
  std::vector<uint8_t> img(static_cast<size_t>(w) * h, 0);
  size_t pos = 128;
  for (int y = 0; y < h; ++y) {
    int x = 0;
    while (x < bpl && pos < f.size()) {
      int count = 1, v = f[pos++];
      if (v >= 0xC0) {
        count = v - 0xC0;
        v = pos < f.size() ? f[pos++] : 0;
      }
      for (int i = 0; i < count && x < bpl; ++i, ++x)
        if (x < w) img[static_cast<size_t>(y) * w + x] = static_cast<uint8_t>(v);
    }
  }
  return img;
}

TEST(PcxFiles, CorpusImagesReadWithSizeAndPixels) {
  const CorpusPcx files[] = {
      {"md2/q2-karrot/carrot.pcx", 256, 256},   {"md2/q2-karrot/ctf_b.pcx", 256, 256},
      {"md2/q2-karrot/ctf_r.pcx", 256, 256},    {"md2/q2-karrot/carrot_i.pcx", 32, 32},
      {"md2/q2-karrot/weapon.pcx", 32, 32},     {"md2/q2-protoman/proto.pcx", 400, 300},
      {"md2/q2-protoman/proto_i.pcx", 32, 32},  {"md2/q2-protoman/weapon.pcx", 106, 52},
      {"pcx/allegro/allegro.pcx", 320, 200},    {"pcx/allegro/mysha.pcx", 320, 200},
      {"pcx/allegro/planet.pcx", 49, 49},
  };
  for (const CorpusPcx& c : files) {
    SCOPED_TRACE(c.path);
    BRV_TESTDATA_FILE(path, c.path);
    brv::test::RecordingHost host;
    TDIBitmap8 b;
    ASSERT_EQ(b.LoadPCX(path), 1);
    EXPECT_TRUE(host.messages.empty());
    EXPECT_EQ(b.width, c.width);
    EXPECT_EQ(b.rows, c.height);
    auto bytes = brv::ReadFileBytes(path);
    ASSERT_TRUE(bytes);
    int bpl = (*bytes)[66] | ((*bytes)[67] << 8);
    auto want = ReferenceDecode(*bytes, c.width, c.height, bpl);
    // File row r lies in memory row r.
    for (int y = 0; y < c.height; ++y)
      for (int x = 0; x < c.width; ++x)
        ASSERT_EQ(b.bits[static_cast<size_t>(y) * b.stride + x], want[static_cast<size_t>(y) * c.width + x])
            << x << "," << y;
  }
}

TEST(PcxFiles, PlanetIsReadByItsPaddedRows) {
  // 49 wide with 50 bytes a line: read by the width alone, every row after
  // the first would start with the previous row's pad byte.
  BRV_TESTDATA_FILE(path, "pcx/allegro/planet.pcx");
  auto bytes = brv::ReadFileBytes(path);
  ASSERT_TRUE(bytes);
  ASSERT_EQ((*bytes)[66], 50);
  TDIBitmap8 b;
  ASSERT_EQ(b.LoadPCX(path), 1);
  std::vector<uint8_t> got;
  for (int y = 0; y < 49; ++y) got.insert(got.end(), b.bits + y * b.stride, b.bits + y * b.stride + 49);
  EXPECT_EQ(got, ReferenceDecode(*bytes, 49, 49, 50));
  EXPECT_NE(got, ReferenceDecode(*bytes, 49, 49, 49));
}

TEST(PcxFiles, MissingFileFailsWithoutMessage) {
  brv::test::RecordingHost host;
  TDIBitmap8 b;
  EXPECT_EQ(b.LoadPCX("/nonexistent/skin.pcx"), 0);
  EXPECT_EQ(b.LoadPCX(brv::test::MakeTempDir()), 0);  // a folder is not a file
  EXPECT_TRUE(host.messages.empty());
  EXPECT_EQ(b.bits, nullptr);
}

}  // namespace
