// The PCX writer byte for byte, write/read round trips, the reader's messages
// and its behaviour on hostile data; the BMP writer's layout.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "model/ByteIO.h"
#include "model/Files.h"
#include "render/DIBitmap8.h"
#include "support/RecordingHost.h"
#include "support/TestData.h"

namespace {

using Bytes = std::vector<uint8_t>;

Bytes EncodeRow(const Bytes& px) {
  Bytes out;
  brv::EncodePcxRow(px.data(), static_cast<int>(px.size()), out);
  return out;
}

TEST(PcxCodec, RowEncoderCases) {
  EXPECT_EQ(EncodeRow({5, 5, 5}), (Bytes{0xC2, 0x05, 0x05}));
  EXPECT_EQ(EncodeRow({200, 7}), (Bytes{0xC1, 0xC8, 0x07}));
  EXPECT_EQ(EncodeRow({4, 4}), (Bytes{0xC1, 0x04, 0x04}));
  EXPECT_EQ(EncodeRow(Bytes(70, 9)), (Bytes{0xFF, 0x09, 0xC6, 0x09, 0x09}));
  EXPECT_EQ(EncodeRow(Bytes(64, 9)), (Bytes{0xFF, 0x09, 0x09}));
  EXPECT_EQ(EncodeRow({0xC0}), (Bytes{0xC1, 0xC0}));
  EXPECT_EQ(EncodeRow({1, 2, 2, 3}), (Bytes{0x01, 0xC2, 0x02, 0x03}));
  EXPECT_EQ(EncodeRow({0xE0, 0xE0, 0xE0, 1}), (Bytes{0xC3, 0xE0, 0x01}));
  EXPECT_EQ(EncodeRow({7}), (Bytes{0x07}));
  EXPECT_EQ(EncodeRow({}), Bytes{});
}

// A bitmap of w x h with a pattern of runs and high values, shown row y, column x.
void Pattern(TDIBitmap8& b, int w, int h, unsigned seed) {
  b.SetSize(w, h);
  b.Clear(0xEE);  // padding that must not reach the file
  std::mt19937 rng(seed);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      uint8_t v = (rng() % 3 == 0) ? static_cast<uint8_t>(rng()) : static_cast<uint8_t>(x / 5 + y);
      b.SetPixel(x, y, v);
    }
}

TEST(PcxCodec, HeaderAndPaletteAsWritten) {
  TDIBitmap8 b;
  uint8_t pal[768];
  for (int i = 0; i < 768; ++i) pal[i] = static_cast<uint8_t>(i * 3);
  b.SetPalette(pal, 0);
  Pattern(b, 5, 3, 1);
  Bytes f = b.EncodePCX();
  ASSERT_GE(f.size(), 128u + 769u);
  brv::ByteReader r(f);
  EXPECT_EQ(r.U8(), 10);
  EXPECT_EQ(r.U8(), 5);
  EXPECT_EQ(r.U8(), 1);
  EXPECT_EQ(r.U8(), 8);
  EXPECT_EQ(r.U16(), 0);
  EXPECT_EQ(r.U16(), 0);
  EXPECT_EQ(r.U16(), 4);
  EXPECT_EQ(r.U16(), 2);
  EXPECT_EQ(r.U16(), 5);
  EXPECT_EQ(r.U16(), 3);
  for (int i = 0; i < 48; ++i) EXPECT_EQ(r.U8(), 0);
  EXPECT_EQ(r.U8(), 0);
  EXPECT_EQ(r.U8(), 1);
  EXPECT_EQ(r.U16(), 6);  // bytes per line: the width rounded up to even
  for (int i = 0; i < 60; ++i) EXPECT_EQ(r.U8(), 0);
  // Exactly 5 encoded pixels a row, the shown top row first.
  Bytes rows;
  for (int y = 0; y < 3; ++y) brv::EncodePcxRow(b.PixelAddress(0, y), 5, rows);
  EXPECT_EQ(Bytes(f.begin() + 128, f.end() - 769), rows);
  EXPECT_EQ(f[f.size() - 769], 12);
  EXPECT_EQ(Bytes(f.end() - 768, f.end()), Bytes(pal, pal + 768));
}

TEST(PcxCodec, RoundTripsShowUpsideDownAtOddAndEvenWidths) {
  std::string dir = brv::test::MakeTempDir();
  for (int w : {1, 2, 3, 5, 8, 49, 64, 70, 129, 256}) {
    SCOPED_TRACE(w);
    for (int h : {1, 7}) {
      TDIBitmap8 out;
      Pattern(out, w, h, static_cast<unsigned>(w * 31 + h));
      std::string path = dir + "/round.pcx";
      ASSERT_EQ(out.SavePCX(path), 1);
      brv::test::RecordingHost host;
      TDIBitmap8 in;
      ASSERT_EQ(in.LoadPCX(path), 1);
      EXPECT_TRUE(host.messages.empty());
      ASSERT_EQ(in.width, w);
      ASSERT_EQ(in.rows, h);
      // The file's first row (the shown top row) lands in memory row 0.
      for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
          ASSERT_EQ(*in.PixelAddress(x, h - 1 - y), *out.PixelAddress(x, y)) << x << "," << y;
    }
  }
}

// A header with the given first bytes and extents, followed by data.
Bytes PcxFile(int minX, int minY, int maxX, int maxY, const Bytes& data, int bytesPerLine = 0,
              std::array<uint8_t, 4> head = {10, 5, 1, 8}) {
  brv::ByteWriter w;
  for (uint8_t v : head) w.U8(v);
  w.I16(static_cast<int16_t>(minX));
  w.I16(static_cast<int16_t>(minY));
  w.I16(static_cast<int16_t>(maxX));
  w.I16(static_cast<int16_t>(maxY));
  w.Zeros(66 - 12);
  w.U16(static_cast<uint16_t>(bytesPerLine ? bytesPerLine : maxX - minX + 1));
  w.Zeros(60);
  w.Bytes(data.data(), data.size());
  return w.Buffer();
}

TEST(PcxCodec, HeaderMessages) {
  struct Case {
    std::array<uint8_t, 4> head;
    const char* message;
  };
  const Case cases[] = {
      {{0, 5, 1, 8}, "Not a PCX file"},
      {{10, 3, 1, 8}, "Must be PCX version 3.0"},
      {{10, 5, 0, 8}, "Must be PCX run length encoding."},
      {{10, 5, 1, 4}, "Must be an 8-bit PCX file"},
      {{10, 4, 0, 1}, "Must be PCX version 3.0"},  // the first failing check speaks
  };
  for (const Case& c : cases) [&] {
    brv::test::RecordingHost host;
    TDIBitmap8 b;
    b.SetSize(3, 3);
    b.Clear(4);
    EXPECT_EQ(b.LoadPCXData(PcxFile(0, 0, 1, 1, Bytes(4, 1), 0, c.head).data(), 132), 0);
    ASSERT_EQ(host.messages.size(), 1u);
    EXPECT_EQ(host.messages[0].text, c.message);
    EXPECT_EQ(host.messages[0].caption, "Error");
    EXPECT_EQ(host.messages[0].buttons, brv::MB_OK);
    // A refused file leaves the bitmap as it was.
    EXPECT_EQ(b.width, 3);
    EXPECT_EQ(*b.PixelAddress(2, 2), 4);
  }();
}

TEST(PcxCodec, OddWidthsPaddedByOtherProgramsAndUnpaddedOwnFilesBothRead) {
  // 3 wide, 2 rows: rows 1 2 3 and 4 5 6. Padded to 4 bytes a line with a pad
  // byte 9, as other programs write, with and without the palette after it.
  Bytes pal(769, 0);
  pal[0] = 12;
  for (bool withPalette : {true, false}) {
    SCOPED_TRACE(withPalette);
    Bytes padded = {1, 2, 3, 9, 4, 5, 6, 9};
    Bytes unpadded = {1, 2, 3, 4, 5, 6};
    if (withPalette) {
      padded.insert(padded.end(), pal.begin(), pal.end());
      unpadded.insert(unpadded.end(), pal.begin(), pal.end());
    } else {
      // A bare palette without its marker.
      padded.insert(padded.end(), pal.begin() + 1, pal.end());
      unpadded.insert(unpadded.end(), pal.begin() + 1, pal.end());
    }
    for (const Bytes* data : {&padded, &unpadded}) {
      Bytes f = PcxFile(0, 0, 2, 1, *data, 4);
      TDIBitmap8 b;
      ASSERT_EQ(b.LoadPCXData(f.data(), f.size()), 1);
      EXPECT_EQ(Bytes(b.bits, b.bits + 3), (Bytes{1, 2, 3}));
      EXPECT_EQ(Bytes(b.bits + 4, b.bits + 7), (Bytes{4, 5, 6}));
    }
  }
}

// The hostile cases: each is refused with a message or decoded within its
// bytes (ASan checks that nothing is read past them).
TEST(PcxCodec, HostileFiles) {
  struct Case {
    const char* name;
    Bytes file;
    int result;        // LoadPCX's answer
    int width, height; // the size on success
  };
  Bytes longRun = {0xFF, 7, 0xFF, 7, 0xFF, 7};
  Bytes cut = PcxFile(0, 0, 3, 3, {});
  cut.resize(60);
  const Case cases[] = {
      {"empty", {}, 0, 0, 0},
      {"four bytes", {10, 5, 1, 8}, 0, 0, 0},
      {"header cut short", cut, 0, 0, 0},
      {"zero width", PcxFile(5, 0, 4, 3, Bytes(100, 1)), 0, 0, 0},
      {"zero height", PcxFile(0, 5, 3, 4, Bytes(100, 1)), 0, 0, 0},
      {"negative size", PcxFile(100, 100, -100, -100, Bytes(100, 1)), 0, 0, 0},
      {"65,535 square, little data", PcxFile(0, 0, 65534, 65534, Bytes(64, 0xFF)), 0, 0, 0},
      {"full signed range", PcxFile(-32768, -32768, 32767, 32767, Bytes(64, 0xFF)), 0, 0, 0},
      {"no data at all", PcxFile(0, 0, 3, 3, {}), 0, 0, 0},
      {"ends in a run's count", PcxFile(0, 0, 3, 3, {1, 2, 3, 4, 0xC5}), 1, 4, 4},
      {"ends mid-row", PcxFile(0, 0, 3, 3, {1, 2, 3, 4, 5, 6}), 1, 4, 4},
      {"runs overflow rows", PcxFile(0, 0, 3, 2, longRun), 1, 4, 3},
      {"zero-length runs", PcxFile(0, 0, 1, 0, {0xC0, 5, 0xC0, 6, 1, 2}), 1, 2, 1},
      {"huge bytes per line", PcxFile(0, 0, 1, 1, {1, 2, 3, 4}, 65535), 1, 2, 2},
      {"negative extents, fine size", PcxFile(-2, -1, 0, 0, {1, 2, 3, 4, 5, 6}), 1, 3, 2},
  };
  for (const Case& c : cases) [&] {
    SCOPED_TRACE(c.name);
    brv::test::RecordingHost host;
    TDIBitmap8 b;
    // An exact-size copy, so that any read past the data is caught.
    std::unique_ptr<uint8_t[]> copy(new uint8_t[c.file.size() ? c.file.size() : 1]);
    std::copy(c.file.begin(), c.file.end(), copy.get());
    ASSERT_EQ(b.LoadPCXData(copy.get(), c.file.size()), c.result);
    if (c.result) {
      EXPECT_TRUE(host.messages.empty());
      EXPECT_EQ(b.width, c.width);
      EXPECT_EQ(b.rows, c.height);
    } else {
      EXPECT_EQ(host.messages.size(), 1u);
      EXPECT_EQ(b.bits, nullptr);
    }
  }();
}

TEST(PcxCodec, EarlyEndKeepsWhatWasDecoded) {
  TDIBitmap8 b;
  Bytes f = PcxFile(0, 0, 3, 3, {1, 2, 3, 4, 5, 0xC3, 6, 0xC2});
  ASSERT_EQ(b.LoadPCXData(f.data(), f.size()), 1);
  EXPECT_EQ(Bytes(b.bits, b.bits + 4), (Bytes{1, 2, 3, 4}));
  EXPECT_EQ(Bytes(b.bits + 4, b.bits + 8), (Bytes{5, 6, 6, 6}));
  EXPECT_EQ(Bytes(b.bits + 8, b.bits + 16), Bytes(8, 0));
}

TEST(PcxCodec, RunsAreCutAtTheirRowEnd) {
  TDIBitmap8 b;
  // A run of 63 in a 4-wide row: the surplus is dropped, the next row starts
  // with the next byte.
  Bytes f = PcxFile(0, 0, 3, 1, {0xFF, 7, 1, 2, 3, 4});
  ASSERT_EQ(b.LoadPCXData(f.data(), f.size()), 1);
  EXPECT_EQ(Bytes(b.bits, b.bits + 8), (Bytes{7, 7, 7, 7, 1, 2, 3, 4}));
}

TEST(PcxCodec, WritersFailWithoutPixelsOrFolder) {
  TDIBitmap8 empty;
  std::string dir = brv::test::MakeTempDir();
  EXPECT_EQ(empty.SavePCX(dir + "/a.pcx"), 0);
  EXPECT_EQ(empty.SaveBMP(dir + "/a.bmp"), 0);
  TDIBitmap8 b;
  b.SetSize(4, 4);
  EXPECT_EQ(b.SavePCX(dir + "/missing/a.pcx"), 0);
  EXPECT_EQ(b.SaveBMP(dir + "/missing/a.bmp"), 0);
  EXPECT_EQ(b.SavePCX(dir + "/a.pcx"), 1);
  EXPECT_EQ(b.SaveBMP(dir + "/a.bmp"), 1);
  // A size the header's signed 16-bit extents cannot hold is refused, not
  // written as a file that reads back with another size or not at all; the
  // old file stays.
  for (auto [w, h] : {std::pair{65536, 1}, {65535, 1}, {1, 65536}, {32769, 1}, {1, 32769}, {1, 34806}}) {
    TDIBitmap8 wide;
    wide.SetSize(w, h);
    EXPECT_EQ(wide.SavePCX(dir + "/a.pcx"), 0) << w << "x" << h;
  }
  TDIBitmap8 back;
  EXPECT_EQ(back.LoadPCX(dir + "/a.pcx"), 1);
  EXPECT_EQ(back.width, 4);
  // The largest sides the extents hold come back as they were written.
  for (auto [w, h] : {std::pair{32768, 1}, {1, 32768}}) {
    TDIBitmap8 large;
    large.SetSize(w, h);
    large.Clear(9);
    ASSERT_EQ(large.SavePCX(dir + "/large.pcx"), 1) << w << "x" << h;
    TDIBitmap8 read;
    ASSERT_EQ(read.LoadPCX(dir + "/large.pcx"), 1) << w << "x" << h;
    EXPECT_EQ(read.width, w);
    EXPECT_EQ(read.rows, h);
  }
}

TEST(BmpCodec, LayoutOf256Square) {
  TDIBitmap8 b;
  uint8_t pal[768];
  for (int i = 0; i < 768; ++i) pal[i] = static_cast<uint8_t>(255 - i % 256);
  b.SetPalette(pal, 0);
  b.SetSize(256, 256);
  b.Clear(3);
  b.SetPixel(0, 0, 9);
  Bytes f = b.EncodeBMP();
  ASSERT_EQ(f.size(), 66614u);
  brv::ByteReader r(f);
  EXPECT_EQ(r.U8(), 'B');
  EXPECT_EQ(r.U8(), 'M');
  EXPECT_EQ(r.U32(), 66614u);
  EXPECT_EQ(r.U32(), 0u);
  EXPECT_EQ(r.U32(), 1078u);
  const uint32_t header[] = {40, 256, 256};
  for (uint32_t v : header) EXPECT_EQ(r.U32(), v);
  EXPECT_EQ(r.U16(), 1);
  EXPECT_EQ(r.U16(), 8);
  const uint32_t rest[] = {0, 65536, 72, 72, 256, 100};
  for (uint32_t v : rest) EXPECT_EQ(r.U32(), v);
  for (int i = 0; i < 256; ++i) {
    EXPECT_EQ(r.U8(), pal[i * 3 + 2]);
    EXPECT_EQ(r.U8(), pal[i * 3 + 1]);
    EXPECT_EQ(r.U8(), pal[i * 3]);
    EXPECT_EQ(r.U8(), 0);
  }
  // The bottom row first: the shown top-left pixel is the first of the last row.
  EXPECT_EQ(f[1078 + 255 * 256], 9);
  EXPECT_EQ(f[1078], 3);
}

TEST(BmpCodec, StoredStrideWide) {
  TDIBitmap8 b;
  b.SetSize(250, 2);
  b.Clear(1);
  Bytes f = b.EncodeBMP();
  EXPECT_EQ(f.size(), 252u * 2 + 1078);
  EXPECT_EQ(f[18], 252);  // width field low byte
}

}  // namespace
