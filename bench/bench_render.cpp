// The software renderer's speed: the textured 3D view of a torus covering a
// quarter of the view (back faces culled, as the main window draws it by
// default), alone and with its conversion for display, clearing the colour
// and depth buffers against the memset floor, and the renders of one
// play-back frame of the four views. bench/run prints the ratios
// against the peers (bench_render_osmesa draws the same scene with llvmpipe).
#include <benchmark/benchmark.h>

#include <cstring>
#include <memory>

#include "RenderScene.h"
#include "render/DIBitmap8.h"
#include "render/DrawColors.h"
#include "render/Render2D.h"
#include "render/Render3D.h"
#if BRAVIK_BENCH_DISPLAY
#include "platform/DibDisplay.h"
#endif

namespace {


void BM_Textured(benchmark::State& state) {
  bench::Scene s(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)), static_cast<int>(state.range(2)));
  Render3DView(s.bm, *s.model, s.opt, s.ctx, s.storage);
  // The share of the view the torus covers (inside the border).
  size_t covered = 0;
  for (int y = 1; y < s.bm.rows - 1; ++y)
    for (int x = 1; x < s.bm.width - 1; ++x) covered += *s.bm.PixelAddress(x, y) != DrawColors.Background3D;
  state.counters["coverage"] = static_cast<double>(covered) / (s.bm.width * s.bm.rows);
  for (auto _ : state) {
    Render3DView(s.bm, *s.model, s.opt, s.ctx, s.storage);
    benchmark::DoNotOptimize(s.bm.bits[0]);
  }
}
BENCHMARK(BM_Textured)
    ->Args({800, 600, 2000})
    ->Args({800, 600, 20000})
    ->Args({1920, 1080, 2000})
    ->Args({1920, 1080, 20000})
    ->Unit(benchmark::kMicrosecond);

#if BRAVIK_BENCH_DISPLAY
// The same with the conversion for display, into an image of the view's size
// (the peer's figure includes its copy into the caller's buffer).
void BM_TexturedShown(benchmark::State& state) {
  bench::Scene s(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)), static_cast<int>(state.range(2)));
  QImage image(s.bm.width, s.bm.rows, QImage::Format_RGB32);
  const brv::ImageTarget target = brv::TargetOf(image);
  // As the main window shows its 3D view: each band of the render converted
  // as it is done, the depth a band's own.
  const brv::RowsDone convert = [&](int32_t first, int32_t end) {
    brv::DibRowsToTarget(s.bm, target, 0, 0, first, end);
  };
  for (auto _ : state) {
    Render3DView(s.bm, *s.model, s.opt, s.ctx, s.storage, convert, 0, brv::BandDepth::BandOnly);
    benchmark::DoNotOptimize(target.pixels[0]);
  }
}
BENCHMARK(BM_TexturedShown)
    ->Args({800, 600, 2000})
    ->Args({800, 600, 20000})
    ->Args({1920, 1080, 2000})
    ->Args({1920, 1080, 20000})
    ->Unit(benchmark::kMicrosecond);
#endif

void BM_ShadedTextured(benchmark::State& state) {
  bench::Scene s(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)), static_cast<int>(state.range(2)));
  s.opt.shading = shGouraud;
  for (auto _ : state) {
    Render3DView(s.bm, *s.model, s.opt, s.ctx, s.storage);
    benchmark::DoNotOptimize(s.bm.bits[0]);
  }
}
BENCHMARK(BM_ShadedTextured)->Args({800, 600, 20000})->Unit(benchmark::kMicrosecond);

// The render's own clearing of colour and depth.
void BM_Clear(benchmark::State& state) {
  bench::Scene s(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)), 0);
  for (auto _ : state) {
    ClearView3D(s.bm);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_Clear)->Args({800, 600})->Args({1920, 1080})->Unit(benchmark::kMicrosecond);

// The floor: memset of the same colour and depth bytes.
void BM_MemsetFloor(benchmark::State& state) {
  bench::Scene s(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)), 0);
  const size_t n = static_cast<size_t>(s.bm.stride) * static_cast<size_t>(s.bm.rows);
  for (auto _ : state) {
    std::memset(s.bm.zbuffer, 0, n * sizeof(float));
    std::memset(s.bm.bits, 8, n);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_MemsetFloor)->Args({800, 600})->Args({1920, 1080})->Unit(benchmark::kMicrosecond);

// The renders of one play-back frame: the three 2D views and the 3D view at
// 960 x 540 each (bench_tick times the whole tick on the main window).
void BM_PlaybackFrame(benchmark::State& state) {
  bench::Scene s3(960, 540, static_cast<int>(state.range(0)));
  TDIBitmap8 views[3];
  for (auto& v : views) v.SetSize(960, 540);
  brv::RenderContext ctx2 = s3.ctx;
  ctx2.ViewZoom = 540.0f / 2.0f / (bench::kMajorRadius + bench::kMinorRadius) / 1.5f;
  ctx2.Draw2DBackfaces = false;
  const uint8_t order[3] = {vwXY, vwZY, vwXZ};
  for (auto _ : state) {
    for (int i = 0; i < 3; ++i) Render2DView(views[i], order[i], *s3.model, ctx2);
    Render3DView(s3.bm, *s3.model, s3.opt, s3.ctx, s3.storage);
    benchmark::DoNotOptimize(s3.bm.bits[0]);
  }
}
BENCHMARK(BM_PlaybackFrame)->Arg(2000)->Arg(20000)->Unit(benchmark::kMicrosecond);

}  // namespace
