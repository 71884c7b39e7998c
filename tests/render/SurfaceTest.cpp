// Sizing, clearing and pixel addressing of the drawing surface.
#include <gtest/gtest.h>

#include "render/DIBitmap8.h"

namespace {

// Rows are padded to a multiple of four bytes, so width 250 gives stride 252 and 252 * 100 = 25200
// bytes; the header's biWidth holds the stride, not the visible width.
TEST(Surface, SizeRoundsStrideAndClearFillsPadding) {
  TDIBitmap8 b;
  EXPECT_EQ(b.bits, nullptr);
  EXPECT_EQ(b.bitmap_header->biSize, 40u);
  b.SetSize(250, 100);
  EXPECT_EQ(b.width, 250);
  EXPECT_EQ(b.height, 100);
  EXPECT_EQ(b.stride, 252);
  EXPECT_EQ(b.rows, 100);
  EXPECT_EQ(b.bitmap_header->biWidth, 252);
  EXPECT_EQ(b.bitmap_header->biHeight, 100);
  EXPECT_EQ(b.bitmap_header->biSizeImage, 25200u);
  ASSERT_NE(b.bits, nullptr);
  ASSERT_NE(b.zbuffer, nullptr);
  // Marks the last depth value to show that Clear fills the pixels, padding included, but leaves
  // the depth buffer alone.
  b.zbuffer[25199] = 3.0f;
  b.Clear(7);
  for (int i = 0; i < 25200; ++i) ASSERT_EQ(b.bits[i], 7) << i;
  EXPECT_EQ(b.zbuffer[25199], 3.0f);
  b.SetSize(8, 8);
  EXPECT_EQ(b.stride, 8);
}

TEST(Surface, NonPositiveOrHugeSizeLeavesNoPixelMemory) {
  for (auto [w, h] : {std::pair{0, 5}, {5, 0}, {-3, 4}, {4, -3}, {65535, 65535}, {INT32_MAX, 2}}) {
    TDIBitmap8 b;
    // A valid size first, so the bad one has to drop existing buffers rather than merely fail to
    // create them.
    b.SetSize(4, 4);
    b.SetSize(w, h);
    EXPECT_EQ(b.bits, nullptr) << w << "x" << h;
    EXPECT_EQ(b.zbuffer, nullptr);
    EXPECT_EQ(b.width, 0);
    EXPECT_EQ(b.rows, 0);
    // Drawing into it does nothing.
    b.Clear(1);
    b.SetPixel(0, 0, 1);
    b.DrawLine(0, 0, 3, 3, 1);
    brv::IntPoint tri[3] = {{0, 0}, {4, 0}, {0, 4}};
    b.FillPolygon(tri, 3, 1);
  }
}

// Rows are stored bottom-up: (x, y) lies at (rows - 1 - y) * stride + x. With stride 8, (0, 0) is
// byte 16 and (4, 2) is byte 4.
TEST(Surface, PixelZeroZeroIsFirstByteOfLastMemoryRow) {
  TDIBitmap8 b;
  b.SetSize(5, 3);
  b.Clear(0);
  b.SetPixel(0, 0, 9);
  EXPECT_EQ(b.bits[2 * 8], 9);
  b.SetPixel(4, 2, 8);
  EXPECT_EQ(b.bits[4], 8);
  // Outside: nothing, padding columns included.
  b.SetPixel(5, 0, 1);
  // Without a check on x this would land in byte 15, the padding of the row before it in memory.
  b.SetPixel(-1, 0, 1);
  b.SetPixel(0, 3, 1);
  b.SetPixel(0, -1, 1);
  int set = 0;
  for (int i = 0; i < 24; ++i) set += b.bits[i] != 0;
  EXPECT_EQ(set, 2);
}

TEST(Surface, DisabledBitmapDrawsNothing) {
  TDIBitmap8 b;
  b.SetSize(4, 4);
  b.enabled = 0;
  b.Clear(3);
  b.SetPixel(1, 1, 3);
  b.DrawLine(0, 1, 4, 1, 3);
  // Nothing has cleared the bitmap while enabled, so this also relies on SetSize handing out
  // zeroed pixels.
  for (int i = 0; i < 16; ++i) EXPECT_EQ(b.bits[i], 0);
}

TEST(Surface, TextureRowTable) {
  TDIBitmap8 b;
  b.SetTextureSize(256, 200);
  ASSERT_NE(b.tex_row_offsets, nullptr);
  EXPECT_EQ(b.tex_width, 256);
  EXPECT_EQ(b.tex_height, 200);
  EXPECT_EQ(b.tex_row_offsets[0], 0);
  EXPECT_EQ(b.tex_row_offsets[1], 256);
  // Entry v is v * width: 199 * 256 = 50944.
  EXPECT_EQ(b.tex_row_offsets[199], 50944);
  // A resize keeps the table.
  b.SetSize(10, 10);
  EXPECT_EQ(b.tex_row_offsets[199], 50944);
  b.SetTextureSize(4, 0);
  EXPECT_EQ(b.tex_row_offsets, nullptr);
}

}  // namespace
