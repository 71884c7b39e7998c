// Reading a large record array through the bounded reader.
#include <benchmark/benchmark.h>

#include <vector>

#include "model/ByteIO.h"

static void BM_ReadFloats(benchmark::State& state) {
  std::vector<uint8_t> bytes(4 * 1000000, 1);
  for (auto _ : state) {
    brv::ByteReader r(bytes);
    float sum = 0;
    while (r.Remaining() >= 4) sum += r.F32();
    benchmark::DoNotOptimize(sum);
  }
}
BENCHMARK(BM_ReadFloats);
