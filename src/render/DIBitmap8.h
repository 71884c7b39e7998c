#pragma once
// The one drawing surface of the program: an 8-bit palettised bitmap whose rows
// are stored bottom-up (each padded to a multiple of 4 bytes) with a float depth
// buffer of the same size (top-down), the palette's colour table, the 256 x 256
// shade table and the row table of the texture the textured rasterisers read.
// No Qt here: showing a bitmap on a window is the platform layer's (DibDisplay).
#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// The Windows BITMAPINFOHEADER layout (40 bytes), as the BMP writer stores it.
struct BitmapInfoHeader {
  uint32_t biSize = 40;
  int32_t biWidth = 0;
  int32_t biHeight = 0;
  uint16_t biPlanes = 1;
  uint16_t biBitCount = 8;
  uint32_t biCompression = 0;
  uint32_t biSizeImage = 0;
  int32_t biXPelsPerMeter = 72;
  int32_t biYPelsPerMeter = 72;
  uint32_t biClrUsed = 256;
  uint32_t biClrImportant = 100;
};
static_assert(sizeof(BitmapInfoHeader) == 40);

// One colour-table entry: blue, green, red and a byte that stays 0.
struct RGBQuad {
  uint8_t rgbBlue = 0;
  uint8_t rgbGreen = 0;
  uint8_t rgbRed = 0;
  uint8_t rgbReserved = 0;
};
static_assert(sizeof(RGBQuad) == 4);

// The 1,064-byte information block: header and 256 colour-table entries.
struct BitmapInfo {
  BitmapInfoHeader header;
  RGBQuad colors[256];
};
static_assert(sizeof(BitmapInfo) == 1064);

// One projected vertex as the rasterisers read it.
struct ProjectedVertex {
  float s;        // texture column in texels
  float t;        // texture row in texels (0 = the texture's top row)
  float x;        // pixel column
  float y;        // pixel row, 0 = top
  float z;        // 1/depth: larger is nearer
  int32_t light;  // fixed point, 2^30 = full light
};

// The corner record of a triangle operation: three corners in any winding and
// the texture (tex_width x tex_height palette indices, top row first), which
// the flat and Gouraud operations do not read.
struct TriangleCorners {
  const ProjectedVertex* corner[3];
  const uint8_t* texture;
};

namespace brv {

// The same corners as the 3D view's model pass keeps them: a corner's
// position (x, y, z and light of a ProjectedVertex) in one table and its
// texture coordinates in another, so that a triangle is drawn from its
// vertices' and skin vertices' records without copying them together.
struct CornerPosition {
  float x, y, z;
  int32_t light;
};
struct SplitCorners {
  const CornerPosition* position[3];
  const float* st[3];  // s, then t
  const uint8_t* texture;
};

// What the triangle operations work out from the bitmap alone (its sizes,
// buffers and texture size) before they draw, so that a run of triangles on a
// bitmap that does not change in between works it out once
// (TDIBitmap8::TriangleSetup). An operation handed one made for another state
// of the bitmap works it out afresh.
struct RasterSetup {
  // The bitmap's state it was made from (see TDIBitmap8::Layout) and values.
  uint64_t layout = 0;
  uint8_t enabled = 0;
  int32_t width = 0, rows = 0, stride = 0, texWidth = 0, texHeight = 0;
  const int32_t* texRows = nullptr;
  float* zbuffer = nullptr;  // row r's depth at zbuffer + r * stride - depthAt
  size_t depthAt = 0;        // DepthTop() * stride (see TDIBitmap8::SetRowBand)
  // What follows from them.
  bool drawable = false;    // enabled, with pixel and depth memory
  bool texturable = false;  // a texture size and row table
  bool narrow = false;      // both texture sides below 32768
  float cornerMax[4] = {};  // x, z, s and t of a triangle that keeps within and inside
  uint32_t texBounds = 0, texScale = 0;
  int64_t sLimit = 0, tLimit = 0;  // the texture's sides in 16.16
  uint8_t* lastRow = nullptr;      // row 0 as drawn (the bottom-up rows' last)
  int32_t bandTop = 0, bandEnd = 0;  // the rows written: bandTop ... bandEnd - 1
};

// A polygon point for DrawPolygon and FillPolygon.
struct IntPoint {
  int32_t x;
  int32_t y;
};

// The most pixels a bitmap is sized to; a larger request leaves it without
// pixel memory (its depth buffer alone would be 4 bytes a pixel more).
constexpr int64_t kMaxBitmapPixels = int64_t{1} << 28;

// Builds the 65,536-byte shade table from a 768-byte palette: entry
// [c * 256 + l] is the palette entry nearest in RGB to colour c scaled by l/128,
// the lowest index among equally near ones.
void BuildShadeTable(const uint8_t* palette, uint8_t* table);

// Run-length encodes one PCX row of w pixels (runs never include the last pixel).
void EncodePcxRow(const uint8_t* pixels, int w, std::vector<uint8_t>& out);

// The 256-colour palette an 8-bit PCX file carries: the 768 bytes after the
// marker byte 12 that ends it. Nothing when the data is no 8-bit PCX or has
// no such marker. (Skins are read without theirs; the game's colour map is
// where its palette is found.)
std::optional<std::array<uint8_t, 768>> PcxPalette(const uint8_t* data, size_t size);

}  // namespace brv

class TDIBitmap8 {
 public:
  TDIBitmap8();
  ~TDIBitmap8() = default;
  TDIBitmap8(const TDIBitmap8&) = delete;
  TDIBitmap8& operator=(const TDIBitmap8&) = delete;

  // Sizes pixel memory (stride x rows bytes, zeroed) and depth buffer (stride x
  // rows floats); a non-positive or oversized request leaves all sizes 0 and no
  // pixel memory. Keeps the colour table, shade table and texture row table.
  void SetSize(int32_t w, int32_t h);
  // Fills all stride x rows bytes of pixel memory; the depth buffer is untouched.
  void Clear(uint8_t colour);
  void SetPixel(int32_t x, int32_t y, uint8_t colour);
  // Clipped line; the end point is left out.
  void DrawLine(int32_t x1, int32_t y1, int32_t x2, int32_t y2, uint8_t colour);
  void DrawRect(int32_t x1, int32_t y1, int32_t x2, int32_t y2, uint8_t colour);
  void DrawPolygon(const brv::IntPoint* points, int n, uint8_t colour);
  void FillPolygon(const brv::IntPoint* points, int n, uint8_t colour);
  void SetTextureSize(int32_t w, int32_t h);
  // The rows that the drawing operations write: top ... end - 1 (y = 0 the
  // top row), every row while no band is set. A band leaves every shape as it
  // is over the whole bitmap (its clipping, its walk), so that drawing a scene
  // band after band gives the pixels of drawing it whole; Clear and the
  // bitmap's files ignore it. Changes the layout as a resize does.
  void SetRowBand(int32_t top, int32_t end);
  // The same with a depth buffer of the band's own: bandDepth holds stride
  // floats for each row top ... end - 1 (0 <= top < end <= rows), and while
  // the band is set zbuffer points at it (the depth of row DepthTop()) and
  // the bitmap's own depth buffer is left as it is. A depth buffer of a band's
  // size stays in the processor's cache where the whole one would not.
  void SetRowBand(int32_t top, int32_t end, float* bandDepth);
  // No band, and zbuffer the bitmap's own depth buffer again.
  void ClearRowBand();
  // The row whose depth zbuffer points at: 0 but while a band has its own.
  int32_t DepthTop() const { return depth_top_; }
  // The depth of row y (y = 0 the top row; within the band's own rows while
  // it has them); no bounds check.
  float* DepthRow(int32_t y) { return zbuffer + static_cast<size_t>(y - depth_top_) * static_cast<size_t>(stride); }
  // The band as it applies: within 0 ... rows.
  int32_t BandTop() const { return band_top_ < 0 ? 0 : (band_top_ > rows ? rows : band_top_); }
  int32_t BandEnd() const { return band_end_ > rows ? rows : (band_end_ < BandTop() ? BandTop() : band_end_); }

  // Sets the colour table from a 768-byte palette (red, green, blue per entry);
  // with build non-zero also rebuilds ShadeTable.
  void SetPalette(const uint8_t* palette, uint8_t build);

  // Triangle rasterisers with the depth test (defined with the renderer). The
  // flat operation writes colour itself; the Gouraud operation reads the shade
  // table's row of colour at the interpolated light.
  void DrawFlatTriangle(const TriangleCorners& corners, uint8_t colour);
  void DrawGouraudTriangle(const TriangleCorners& corners, uint8_t colour);
  void DrawTexturedTriangle(const TriangleCorners& corners);
  void DrawShadedTexturedTriangle(const TriangleCorners& corners);
  void DrawTintedTexturedTriangle(const TriangleCorners& corners, uint8_t base);
  void DrawTexturedTriangleUV(const TriangleCorners& corners, int16_t* columnMap, int16_t* rowMap);
  // The same operations on split corners (the same pixels as the records
  // joined into ProjectedVertex corners), with the setup of a run of them.
  brv::RasterSetup TriangleSetup() const;
  // A number that no other bitmap and no other state of this one has: a new
  // one with every change of size, texture size or row band.
  uint64_t Layout() const { return layout_; }
  void DrawFlatTriangle(const brv::SplitCorners& corners, const brv::RasterSetup& setup, uint8_t colour);
  void DrawGouraudTriangle(const brv::SplitCorners& corners, const brv::RasterSetup& setup, uint8_t colour);
  void DrawTexturedTriangle(const brv::SplitCorners& corners, const brv::RasterSetup& setup);
  void DrawShadedTexturedTriangle(const brv::SplitCorners& corners, const brv::RasterSetup& setup);
  void DrawTintedTexturedTriangle(const brv::SplitCorners& corners, const brv::RasterSetup& setup, uint8_t base);
  void DrawDepthLine(int32_t x1, int32_t y1, float z1, int32_t x2, int32_t y2, float z2, uint8_t colour);

  // PCX and BMP files: 1 on success, 0 on failure. LoadPCX shows its own
  // messages (caption "Error") for a file it refuses; the writers are silent.
  int LoadPCX(const std::string& fileName);
  int SavePCX(const std::string& fileName) const;
  int SaveBMP(const std::string& fileName) const;
  // The same on bytes in memory.
  int LoadPCXData(const uint8_t* data, size_t size);
  std::vector<uint8_t> EncodePCX() const;  // empty when the bitmap cannot be written
  std::vector<uint8_t> EncodeBMP() const;

  // Address of pixel (x, y), y = 0 the top row as shown; no bounds check.
  uint8_t* PixelAddress(int32_t x, int32_t y) { return bits + static_cast<size_t>(rows - 1 - y) * stride + x; }
  const uint8_t* PixelAddress(int32_t x, int32_t y) const {
    return bits + static_cast<size_t>(rows - 1 - y) * stride + x;
  }

  int32_t width = 0;   // clipping width of every operation
  int32_t height = 0;  // = rows
  int32_t stride = 0;  // bytes per row: width rounded up to a multiple of 4
  int32_t rows = 0;
  std::vector<uint8_t> dib_section;             // owns the pixel memory
  std::unique_ptr<BitmapInfo> bitmap_info;      // header + colour table
  BitmapInfoHeader* bitmap_header = nullptr;    // = &bitmap_info->header
  RGBQuad* colors = nullptr;                    // = bitmap_info->colors
  uint8_t ShadeTable[65536] = {};               // [colour * 256 + level]
  int32_t tex_width = 0;
  int32_t tex_height = 0;
  int32_t* tex_row_offsets = nullptr;           // tex_height entries: r * tex_width
  uint8_t* bits = nullptr;                      // stride * rows bytes, bottom row first
  float* zbuffer = nullptr;                     // stride * rows floats, top row first
  uint8_t enabled = 1;                          // while 0 every drawing operation returns at once

 private:
  // DrawLine for a line whose ends both lie in the bitmap, x1 <= x2.
  void DrawLineInside(int32_t x1, int32_t y1, int32_t x2, int32_t y2, uint8_t colour);

  uint64_t layout_;
  int32_t band_top_ = 0, band_end_ = INT32_MAX;
  int32_t depth_top_ = 0;
  std::vector<int32_t> tex_row_store_;
  std::vector<float> zbuffer_store_;
};
