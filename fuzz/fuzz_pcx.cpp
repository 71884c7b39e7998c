// Feeds arbitrary bytes to the PCX reader and to the palette reader of the
// game's colour map; an image it accepts is encoded and must be read back to
// the same pixels (upside down in memory: the reader puts the file's top row
// into memory row 0, the writer starts with the shown top).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "FuzzHost.h"
#include "model/Host.h"
#include "render/DIBitmap8.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static brv::fuzz::SilentHost host;
  brv::SetHost(&host);
  if (auto palette = brv::PcxPalette(data, size)) {
    // It is the file's last 768 bytes.
    if (size < palette->size() || std::memcmp(palette->data(), data + size - palette->size(), palette->size()) != 0)
      std::abort();
  }
  static TDIBitmap8 bitmap;  // kept between inputs, as a skin window's bitmap is
  if (!bitmap.LoadPCXData(data, size)) return 0;
  const std::vector<uint8_t> encoded = bitmap.EncodePCX();
  if (encoded.empty()) return 0;
  static TDIBitmap8 again;
  if (!again.LoadPCXData(encoded.data(), encoded.size())) std::abort();
  if (again.width != bitmap.width || again.rows != bitmap.rows || again.stride != bitmap.stride) std::abort();
  for (int32_t r = 0; r < bitmap.rows; ++r)
    if (std::memcmp(again.PixelAddress(0, r), bitmap.bits + static_cast<size_t>(r) * bitmap.stride,
                    static_cast<size_t>(bitmap.width)) != 0)
      std::abort();
  return 0;
}
