// Feeds arbitrary bytes to the PCX reader.
#include <cstddef>
#include <cstdint>

#include "FuzzHost.h"
#include "model/Host.h"
#include "render/DIBitmap8.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static brv::fuzz::SilentHost host;
  brv::SetHost(&host);
  static TDIBitmap8 bitmap;  // kept between inputs, as a skin window's bitmap is
  if (bitmap.LoadPCXData(data, size)) {
    // What was read must be whole: touch every pixel and write it back.
    unsigned sum = 0;
    for (size_t i = 0; i < static_cast<size_t>(bitmap.stride) * bitmap.rows; ++i) sum += bitmap.bits[i];
    (void)sum;
    (void)bitmap.EncodePCX();
  }
  return 0;
}
