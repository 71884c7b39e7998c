// Mesh imports of 20,000 triangles: 3DS (one file holds at most 4096
// triangles, so five files of 4000 appended), LightWave and ASC.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "formats/Asc.h"
#include "formats/Lwo.h"
#include "formats/ThreeDS.h"
#include "model/ByteIO.h"
#include "model/Files.h"
#include "model/Model.h"

namespace {

// The folder is made on the first call and reused for the rest of the run. If mkdtemp fails, the
// files go straight into /tmp.
std::string TempFolder() {
  static std::string dir = [] {
    // mkdtemp writes the chosen name over the X's, so this must be a writable array; the result is
    // copied into a string before the array goes out of scope.
    char tmpl[] = "/tmp/bravik-bench-XXXXXX";
    const char* made = ::mkdtemp(tmpl);
    return std::string(made ? made : "/tmp");
  }();
  return dir;
}

// One frame of a side x side grid of vertices and `tris` triangles over it.
std::unique_ptr<TCompleteModel> GridModel(int side, int tris) {
  auto m = std::make_unique<TCompleteModel>();
  m->header.num_xyz = side * side;
  m->header.num_tris = tris;
  m->header.num_frames = 1;
  // The header counts must be set first, as the arrays filled below are sized from them.
  m->Allocate(false);
  for (int i = 0; i < side * side; ++i) {
    m->frames[0][i].x = float(i % side);
    m->frames[0][i].y = float(i / side);
    m->frames[0][i].z = float((i * 7) % 13) * 0.1f;
  }
  const int cells = (side - 1) * (side - 1);
  for (int t = 0; t < tris; ++t) {
    // Two successive triangles split one cell, and the modulo starts over once the cells run out.
    // Side 45 has 44 x 44 = 1936 cells, enough for 3872 triangles, so the last 128 of 4000 repeat
    // the first 64 cells.
    const int cell = (t / 2) % cells, x = cell % (side - 1), y = cell / (side - 1);
    const int a = y * side + x, b = a + 1, c = a + side, d = c + 1;
    const int corners[2][3] = {{a, b, c}, {c, b, d}};
    for (int k = 0; k < 3; ++k) m->tris[t].v[k] = int16_t(corners[t % 2][k]);
  }
  std::memcpy(m->frame_names[0].name, "grid", 5);
  return m;
}

// An empty one-frame model, made anew in each iteration so that the triangle count after an import
// is that import's alone.
std::unique_ptr<TCompleteModel> Target() {
  auto m = std::make_unique<TCompleteModel>();
  m->header.num_frames = 1;
  m->Allocate(false);
  return m;
}

void BM_Import3DS_20000Triangles(benchmark::State& state) {
  const std::string path = TempFolder() + "/part.3ds";
  Export3DS(*GridModel(45, 4000), path, 0);  // 2025 vertices, 4000 triangles
  for (auto _ : state) {
    auto m = Target();
    std::string result;
    for (int i = 0; i < 5; ++i) Import3DS(result, *m, path, ImportMode{0}, 0);
    if (m->header.num_tris != 20000) state.SkipWithError("3DS import failed");
    benchmark::DoNotOptimize(m->tris);
  }
}
BENCHMARK(BM_Import3DS_20000Triangles)->Unit(benchmark::kMillisecond);

void BM_ImportLWO_20000Triangles(benchmark::State& state) {
  // 101 x 101 points and 100 x 100 quadrangles.
  const int side = 101;
  // Both payloads are built first because each chunk's size is written ahead of its data.
  brv::ByteWriter pnts, pols;
  for (int i = 0; i < side * side; ++i) {
    pnts.F32BE(float(i % side));
    pnts.F32BE(float(i / side));
    pnts.F32BE(0.5f);
  }
  for (int y = 0; y + 1 < side; ++y)
    for (int x = 0; x + 1 < side; ++x) {
      const int a = y * side + x;
      pols.U16BE(4);
      // The corners go round the cell's edge, 0, 1, 102, 101 for the first one; row order would
      // make the quadrangle cross itself.
      for (int p : {a, a + 1, a + side + 1, a + side}) pols.U16BE(uint16_t(p));
      pols.U16BE(1);
    }
  brv::ByteWriter w;
  w.Bytes("FORM", 4);
  // The size covers what follows it: 4 bytes of form type, two 8-byte chunk headers and the
  // payloads, here 20 + 122412 + 120000 = 242432.
  w.U32BE(uint32_t(4 + 16 + pnts.Size() + pols.Size()));
  w.Bytes("LWOBPNTS", 8);
  w.U32BE(uint32_t(pnts.Size()));
  w.Bytes(pnts.Buffer().data(), pnts.Size());
  w.Bytes("POLS", 4);
  w.U32BE(uint32_t(pols.Size()));
  w.Bytes(pols.Buffer().data(), pols.Size());
  const std::string path = TempFolder() + "/grid.lwo";
  brv::WriteFileAtomic(path, w.Buffer());
  for (auto _ : state) {
    auto m = Target();
    std::string result;
    ImportLWO(result, *m, path, ImportMode{0});
    // Each of the 10,000 quadrangles has to arrive as two triangles.
    if (m->header.num_tris != 20000) state.SkipWithError("LWO import failed");
    benchmark::DoNotOptimize(m->tris);
  }
}
BENCHMARK(BM_ImportLWO_20000Triangles)->Unit(benchmark::kMillisecond);

void BM_ImportASC_20000Triangles(benchmark::State& state) {
  const std::string path = TempFolder() + "/grid.asc";
  auto grid = GridModel(101, 20000);
  grid->ExportFrameASC(path, 0);
  for (auto _ : state) {
    auto m = Target();
    if (m->ImportASC(path, ImportMode{0}, 0) != 0 || m->header.num_tris != 20000)
      state.SkipWithError("ASC import failed");
    benchmark::DoNotOptimize(m->tris);
  }
}
BENCHMARK(BM_ImportASC_20000Triangles)->Unit(benchmark::kMillisecond);

}  // namespace
