// Building the 256 x 256 shade table from a palette (done at start-up when the
// brightness table file is missing): it should take well under a second.
#include <benchmark/benchmark.h>

#include <cstdint>

#include "render/DIBitmap8.h"

static void BM_BuildShadeTable(benchmark::State& state) {
  uint8_t palette[768];
  // A spread of colours, so that the nearest-entry search sees varied distances.
  for (int i = 0; i < 256; ++i) {
    palette[i * 3] = static_cast<uint8_t>(i);
    palette[i * 3 + 1] = static_cast<uint8_t>((i * 37) % 256);
    palette[i * 3 + 2] = static_cast<uint8_t>(255 - (i * 11) % 256);
  }
  static TDIBitmap8 bitmap;
  for (auto _ : state) {
    bitmap.SetPalette(palette, 1);
    benchmark::DoNotOptimize(bitmap.ShadeTable[12345]);
  }
}
BENCHMARK(BM_BuildShadeTable)->Unit(benchmark::kMillisecond);
