/*
 * Writes values with ByteWriter and reads them back with ByteReader, checking byte order, the
 * failure that sticks after a short read, the bounds checks and the fixed-width text fields.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "model/ByteIO.h"

using brv::ByteReader;
using brv::ByteWriter;

TEST(ByteIO, WriterAndReaderAgreeLittleEndian) {
  ByteWriter w;
  w.U8(0xAB);
  w.I16(-2);
  w.I32(0x12345678);
  w.F32(1.5f);
  w.FixedString("abc", 6);
  w.U32BE(0x01020304);
  const auto& b = w.Buffer();
  ASSERT_EQ(b.size(), 1u + 2 + 4 + 4 + 6 + 4);
  // The fields start at offsets 0, 1, 3, 7, 11 and 17, so b[1] is the low byte of -2 (0xFFFE) and
  // b[17] the high byte of the big-endian number.
  EXPECT_EQ(b[1], 0xFE);
  EXPECT_EQ(b[3], 0x78);
  EXPECT_EQ(b[6], 0x12);
  EXPECT_EQ(b[17], 0x01);
  ByteReader r(b);
  EXPECT_EQ(r.U8(), 0xAB);
  EXPECT_EQ(r.I16(), -2);
  EXPECT_EQ(r.I32(), 0x12345678);
  EXPECT_EQ(r.F32(), 1.5f);
  EXPECT_EQ(r.FixedString(6), "abc");
  EXPECT_EQ(r.U32BE(), 0x01020304u);
  EXPECT_TRUE(r.Ok());
  EXPECT_EQ(r.Remaining(), 0u);
}

TEST(ByteIO, ReadPastEndFailsAndZeroes) {
  std::vector<uint8_t> b = {1, 2, 3};
  ByteReader r(b);
  EXPECT_EQ(r.I32(), 0);
  EXPECT_TRUE(r.Failed());
  // The failure is sticky: later reads give zero too.
  EXPECT_EQ(r.U8(), 0);
  EXPECT_TRUE(r.Failed());
}

TEST(ByteIO, FitsChecksCountsIn64Bits) {
  std::vector<uint8_t> b(100);
  ByteReader r(b);
  EXPECT_TRUE(r.Fits(25, 4));
  EXPECT_FALSE(r.Fits(26, 4));
  EXPECT_FALSE(r.Fits(-1, 4));
  EXPECT_FALSE(r.Fits(INT64_MAX, INT64_MAX));
  EXPECT_FALSE(r.Fits(0x40000001, 4));  // would wrap in 32 bits
  EXPECT_TRUE(r.FitsAt(96, 1, 4));
  EXPECT_FALSE(r.FitsAt(97, 1, 4));
  // Position 100, the end, is the last one that exists; 101 fails even for zero items.
  EXPECT_FALSE(r.FitsAt(101, 0, 1));
  EXPECT_FALSE(r.Seek(101));
}

TEST(ByteIO, FixedNamesAreAlwaysTerminated) {
  std::vector<uint8_t> b(16, 'x');
  ByteReader r(b);
  char name[16];
  EXPECT_TRUE(r.FixedName(name, 16));
  EXPECT_EQ(std::string(name), std::string(15, 'x'));
  ByteWriter w;
  w.FixedString(std::string(40, 'y'), 16);
  ASSERT_EQ(w.Size(), 16u);
  EXPECT_EQ(w.Buffer()[15], 0);
}
