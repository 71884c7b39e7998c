// PCX (read and write) and BMP (write) images of a TDIBitmap8.
#include <algorithm>
#include <cstring>
#include <optional>

#include "model/ByteIO.h"
#include "model/Files.h"
#include "model/Host.h"
#include "render/DIBitmap8.h"

namespace {

constexpr size_t kPcxHeaderSize = 128;
constexpr size_t kPcxPaletteSize = 769;  // marker 12 and 256 RGB entries
constexpr uint32_t kBmpPixelOffset = 14 + 40 + 1024;

void ShowError(const char* text) { brv::Message(text, "Error", brv::MB_OK); }

// Decodes height rows of rowLen pixels each from data, keeping the first keep
// pixels of row r at out + r * outStride (nothing is stored when out is null).
// A run that reaches past its row is cut there. Stops where the data ends.
// Returns the bytes used when every row was complete, else nothing.
std::optional<size_t> DecodePcxRows(const uint8_t* data, size_t n, int64_t rowLen, int64_t keep, int64_t height,
                                    uint8_t* out, size_t outStride) {
  size_t pos = 0;
  for (int64_t row = 0; row < height; ++row) {
    uint8_t* dst = out ? out + static_cast<size_t>(row) * outStride : nullptr;
    int64_t x = 0;
    while (x < rowLen) {
      if (pos >= n) return std::nullopt;
      uint8_t b = data[pos++];
      int64_t count = 1;
      uint8_t value = b;
      if (b >= 0xC0) {
        if (pos >= n) return std::nullopt;
        count = b - 0xC0;
        value = data[pos++];
      }
      int64_t take = std::min(count, rowLen - x);
      if (dst && x < keep) std::memset(dst + x, value, static_cast<size_t>(std::min(take, keep - x)));
      x += take;
    }
  }
  return pos;
}

}  // namespace

namespace brv {

void EncodePcxRow(const uint8_t* p, int w, std::vector<uint8_t>& out) {
  bool run = false;
  uint8_t v = 0;
  int k = 0;
  int i = 0;
  while (i < w) {
    if (!run) {
      if (i < w - 1 && p[i] == p[i + 1]) {
        run = true;
        v = p[i];
        k = 1;
        ++i;
      } else {
        if (p[i] >= 0xC0) out.push_back(0xC1);
        out.push_back(p[i]);
        ++i;
      }
    } else if (i == w - 1 || p[i] != v || k == 63) {
      // The run ends; position i is examined again with the run off.
      out.push_back(static_cast<uint8_t>(0xC0 + k));
      out.push_back(v);
      run = false;
    } else {
      ++k;
      ++i;
    }
  }
}

std::optional<std::array<uint8_t, 768>> PcxPalette(const uint8_t* data, size_t size) {
  if (size < kPcxHeaderSize + kPcxPaletteSize || data[0] != 10 || data[3] != 8) return std::nullopt;
  const uint8_t* marker = data + size - kPcxPaletteSize;
  if (*marker != 12) return std::nullopt;
  std::array<uint8_t, 768> palette;
  std::memcpy(palette.data(), marker + 1, palette.size());
  return palette;
}

}  // namespace brv

int TDIBitmap8::LoadPCX(const std::string& fileName) {
  auto bytes = brv::ReadFileBytes(fileName);
  if (!bytes) return 0;
  return LoadPCXData(bytes->data(), bytes->size());
}

int TDIBitmap8::LoadPCXData(const uint8_t* data, size_t size) {
  brv::ByteReader r(data, size);
  const uint8_t id = r.U8(), version = r.U8(), encoding = r.U8(), bitsPerPixel = r.U8();
  if (id != 10) return ShowError("Not a PCX file"), 0;
  if (version != 5) return ShowError("Must be PCX version 3.0"), 0;
  if (encoding != 1) return ShowError("Must be PCX run length encoding."), 0;
  if (bitsPerPixel != 8) return ShowError("Must be an 8-bit PCX file"), 0;
  if (size < kPcxHeaderSize) return ShowError("The PCX file is too short for its image"), 0;
  const int32_t minX = r.I16(), minY = r.I16(), maxX = r.I16(), maxY = r.I16();
  r.Seek(66);
  const int64_t bytesPerLine = r.U16();
  const int64_t w = int64_t{maxX} - minX + 1, h = int64_t{maxY} - minY + 1;
  if (w <= 0 || h <= 0) return ShowError("The PCX image size is not valid"), 0;
  const uint8_t* pix = data + kPcxHeaderSize;
  const size_t n = size - kPcxHeaderSize;
  // A two-byte run gives at most 63 pixels: a larger image cannot be in the
  // data, and nothing is allocated for it.
  const uint64_t mostPixels = uint64_t{63} * (n / 2) + n % 2;
  if (static_cast<uint64_t>(w * h) > mostPixels) return ShowError("The PCX file is too short for its image"), 0;
  if ((w + 3) / 4 * 4 * h > brv::kMaxBitmapPixels) return ShowError("The PCX image is too large"), 0;

  SetSize(static_cast<int32_t>(w), static_cast<int32_t>(h));
  if (!bits) return 0;
  // Other programs pad each row of an odd width to bytes-per-line; this
  // program's own files do not. The padded reading is taken when the pixel
  // data before the palette marker holds every row at that length, which an
  // unpadded file never does. Without a marker the palette may still follow,
  // so a file whose unpadded reading ends exactly at the end or just before a
  // bare 768-byte palette is taken as unpadded.
  int64_t rowLen = w;
  if (bytesPerLine > w) {
    const bool marker = n >= kPcxPaletteSize && pix[n - kPcxPaletteSize] == 12;
    const size_t dataEnd = marker ? n - kPcxPaletteSize : n;
    bool padded = DecodePcxRows(pix, dataEnd, bytesPerLine, w, h, nullptr, 0).has_value();
    if (padded && !marker) {
      auto end = DecodePcxRows(pix, n, w, w, h, nullptr, 0);
      if (end && (*end == n || *end + (kPcxPaletteSize - 1) == n)) padded = false;
    }
    if (padded) rowLen = bytesPerLine;
  }
  // Data that ends early leaves the remaining pixels as they are (0).
  DecodePcxRows(pix, n, rowLen, w, h, bits, static_cast<size_t>(stride));
  return 1;
}

std::vector<uint8_t> TDIBitmap8::EncodePCX() const {
  // The header's extents are signed 16-bit numbers (as the reader takes
  // them): a maximum x or y above 32,767 would read back as a negative size,
  // so a larger image is refused rather than written unreadable.
  if (!bits || width > 32768 || rows > 32768) return {};
  brv::ByteWriter out;
  out.U8(10);
  out.U8(5);
  out.U8(1);
  out.U8(8);
  out.U16(0);
  out.U16(0);
  out.U16(static_cast<uint16_t>(width - 1));
  out.U16(static_cast<uint16_t>(rows - 1));
  out.U16(static_cast<uint16_t>(width));
  out.U16(static_cast<uint16_t>(rows));
  out.Zeros(48);
  out.U8(0);
  out.U8(1);
  out.U16(static_cast<uint16_t>((width + 1) / 2 * 2));
  out.Zeros(60);
  std::vector<uint8_t>& buf = out.Buffer();
  // The shown top row (memory row rows - 1) first.
  for (int32_t y = 0; y < rows; ++y) brv::EncodePcxRow(PixelAddress(0, y), width, buf);
  out.U8(12);
  for (int i = 0; i < 256; ++i) {
    out.U8(colors[i].rgbRed);
    out.U8(colors[i].rgbGreen);
    out.U8(colors[i].rgbBlue);
  }
  return std::move(buf);
}

std::vector<uint8_t> TDIBitmap8::EncodeBMP() const {
  if (!bits) return {};
  const uint32_t imageSize = static_cast<uint32_t>(stride) * static_cast<uint32_t>(rows);
  brv::ByteWriter out;
  out.U8('B');
  out.U8('M');
  out.U32(imageSize + kBmpPixelOffset);
  out.U16(0);
  out.U16(0);
  out.U32(kBmpPixelOffset);
  const BitmapInfoHeader& hd = *bitmap_header;
  out.U32(hd.biSize);
  out.I32(hd.biWidth);
  out.I32(hd.biHeight);
  out.U16(hd.biPlanes);
  out.U16(hd.biBitCount);
  out.U32(hd.biCompression);
  out.U32(hd.biSizeImage);
  out.I32(hd.biXPelsPerMeter);
  out.I32(hd.biYPelsPerMeter);
  out.U32(hd.biClrUsed);
  out.U32(hd.biClrImportant);
  for (int i = 0; i < 256; ++i) {
    out.U8(colors[i].rgbBlue);
    out.U8(colors[i].rgbGreen);
    out.U8(colors[i].rgbRed);
    out.U8(colors[i].rgbReserved);
  }
  // Rows as stored: the bottom row first.
  out.Bytes(bits, imageSize);
  return std::move(out.Buffer());
}

int TDIBitmap8::SavePCX(const std::string& fileName) const {
  std::vector<uint8_t> bytes = EncodePCX();
  return !bytes.empty() && brv::WriteFileAtomic(fileName, bytes) ? 1 : 0;
}

int TDIBitmap8::SaveBMP(const std::string& fileName) const {
  std::vector<uint8_t> bytes = EncodeBMP();
  return !bytes.empty() && brv::WriteFileAtomic(fileName, bytes) ? 1 : 0;
}
