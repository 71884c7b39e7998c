// The main window's own drawing, on the real window (offscreen): a play-back
// tick as the window runs it (the frame in between, its face normals, the
// three 2D views and the textured 3D view, each converted into the screen
// image), the four views alone, the conversion of the four views into the
// screen image against the floor of reading 1 byte and writing 4 a pixel,
// and the window's repaint of what the screen image holds.
#include <benchmark/benchmark.h>

#include <QAction>
#include <QApplication>
#include <QThreadPool>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "RenderScene.h"
#include "editor/Forms.h"
#include "model/Files.h"
#include "platform/Application.h"
#include "platform/MessageBox.h"
#include "render/DIBitmap8.h"

namespace {

// The views' sizes: four 960 x 540 views, or a 1920 x 1080 client area in all.
enum Layout { kFourViews = 0, kWindow = 1 };

// The shown palette (from the source tree) and its brightness table, in a
// fresh settings folder, so that the window starts without asking anything.
bool InstallSettings() {
  std::string root = (std::filesystem::temp_directory_path() / "bravik-bench-XXXXXX").string();
  if (!::mkdtemp(root.data())) return false;
  setenv("XDG_CONFIG_HOME", root.c_str(), 1);
  setenv("HOME", root.c_str(), 1);
  const std::string dir = root + "/bravik/";
  std::filesystem::create_directories(dir);
  auto palette = brv::ReadFileBytes(BRAVIK_SOURCE_DIR "/data/QUAKE2.PAL");
  if (!palette || palette->size() < 768) return false;
  std::vector<uint8_t> table(65536);
  brv::BuildShadeTable(palette->data(), table.data());
  return brv::WriteFileAtomic(dir + "QUAKE2.PAL", *palette) && brv::WriteFileAtomic(dir + "QUAKE2.LIG", table);
}

// Gives the views a client area of w x h.
void SetClientSize(int w, int h) {
  for (int i = 0; i < 3; ++i) {
    const int dw = w - MainForm->ClientWidth(), dh = h - MainForm->ClientHeight();
    if (!dw && !dh) break;
    MainForm->resize(MainForm->width() + dw, MainForm->height() + dh);
    QCoreApplication::processEvents();
  }
}

// The main window with a torus of `tris` triangles in two frames, the 3D
// view textured (back faces culled, the window's default) and seen as in
// bench_render, the 2D views with the window's switches (back faces drawn),
// all three 2D views ticked to play along; the model fills the 2D views as in
// bench_render's play-back frame.
bool SetUp(int tris, Layout layout) {
  const int bottom = MainForm->BottomPanel->height();
  if (layout == kFourViews)
    SetClientSize(PanelWidth + 2 * 960, bottom + 2 * 540);
  else
    SetClientSize(1920, 1080);
  MainModel.Clear();
  bench::MakeTorus(MainModel, tris, 2);
  CurrentFrame = 0;
  ViewBitmaps[3].SetTextureSize(MainModel.header.skinwidth, MainModel.header.skinheight);
  MainForm->TextureMapped3D->trigger();
  for (QAction* a : {MainForm->PlayCameraXY, MainForm->PlayCameraZY, MainForm->PlayCameraXZ}) a->setChecked(true);
  const QRect r3 = MainForm->ViewRect(3);
  const bench::SceneCamera c = bench::CameraFor(r3.width(), r3.height());
  ViewCentre[0] = ViewCentre[1] = ViewCentre[2] = 0;
  CameraYaw = static_cast<float>(c.yaw);
  CameraPitch = static_cast<float>(c.pitch);
  CameraDistance = static_cast<float>(c.distance);
  CameraFocal = static_cast<float>(c.focal);
  ViewZoom = static_cast<float>(r3.height()) / 2.0f / (bench::kMajorRadius + bench::kMinorRadius) / 1.5f;
  std::fill(std::begin(ViewDirty), std::end(ViewDirty), 1);
  MainForm->FormPaint(MainForm);
  QCoreApplication::processEvents();
  return layout == kWindow || (r3.width() == 960 && r3.height() == 540 && ViewBitmaps[0].width == 960);
}

void Counters(benchmark::State& state) {
  const QRect r = MainForm->ViewRect(3);
  state.counters["view_w"] = r.width();
  state.counters["view_h"] = r.height();
  state.counters["threads"] = MainForm->ParallelViews() ? QThreadPool::globalInstance()->maxThreadCount() : 1;
}

// One tick: the frame in between frames 0 and 1 at a phase that moves on.
void BM_Tick(benchmark::State& state) {
  if (!SetUp(static_cast<int>(state.range(0)), static_cast<Layout>(state.range(1)))) {
    state.SkipWithError("the window did not take the views' size");
    return;
  }
  MainForm->SetParallelViews(state.range(2) != 0);
  double phase = 0;
  for (auto _ : state) {
    phase += 0.37;
    if (phase >= 1) phase -= 1;
    MainForm->RenderPlayFrame(phase, 1);
    benchmark::DoNotOptimize(MainForm->Screen().constBits());
  }
  Counters(state);
  MainForm->SetParallelViews(true);
}
// triangles, layout, parallel views
BENCHMARK(BM_Tick)
    ->Args({2000, kFourViews, 1})
    ->Args({20000, kFourViews, 1})
    ->Args({2000, kWindow, 1})
    ->Args({20000, kWindow, 1})
    ->Args({2000, kFourViews, 0})
    ->Args({20000, kFourViews, 0})
    ->Unit(benchmark::kMicrosecond);

// The four views rendered and converted, as the paint handler does it.
void BM_FourViews(benchmark::State& state) {
  if (!SetUp(static_cast<int>(state.range(0)), kFourViews)) {
    state.SkipWithError("the window did not take the views' size");
    return;
  }
  for (auto _ : state) {
    MainForm->RenderAndShowViews({true, true, true, true});
    benchmark::DoNotOptimize(MainForm->Screen().constBits());
  }
  Counters(state);
}
BENCHMARK(BM_FourViews)->Arg(2000)->Arg(20000)->Unit(benchmark::kMicrosecond);

// The conversion of the four rendered views into the screen image.
void BM_ShowViews(benchmark::State& state) {
  if (!SetUp(2000, kFourViews)) {
    state.SkipWithError("the window did not take the views' size");
    return;
  }
  for (auto _ : state) {
    std::fill(std::begin(ViewDirty), std::end(ViewDirty), 1);
    MainForm->BlitViews();
    benchmark::DoNotOptimize(MainForm->Screen().constBits());
  }
  Counters(state);
}
BENCHMARK(BM_ShowViews)->Unit(benchmark::kMicrosecond);

// A row of n bytes widened to opaque grey pixels.
void Widen(const uint8_t* __restrict src, uint32_t* __restrict out, int n) {
  for (int x = 0; x < n; ++x) out[x] = 0xFF000000u | src[x] * 0x010101u;
}

// The floor of the same: every byte of the four bitmaps read and 4 bytes a
// pixel written into an image of the screen's size, without the colour table.
void BM_ShowFloor(benchmark::State& state) {
  if (!SetUp(2000, kFourViews)) {
    state.SkipWithError("the window did not take the views' size");
    return;
  }
  QImage screen(MainForm->Screen().size(), QImage::Format_RGB32);
  uint32_t* const dst = reinterpret_cast<uint32_t*>(screen.bits());
  const qsizetype rowPixels = screen.bytesPerLine() / 4;
  for (auto _ : state) {
    for (int i = 0; i < 4; ++i) {
      const TDIBitmap8& b = ViewBitmaps[i];
      const QRect r = MainForm->ViewRect(i);
      for (int y = 0; y < b.rows; ++y) Widen(b.PixelAddress(0, y), dst + (r.y() + y) * rowPixels + r.x(), b.width);
    }
    benchmark::DoNotOptimize(dst[0]);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_ShowFloor)->Unit(benchmark::kMicrosecond);

// The window's repaint of its client area from the screen image.
void BM_WindowRepaint(benchmark::State& state) {
  if (!SetUp(2000, kFourViews)) {
    state.SkipWithError("the window did not take the views' size");
    return;
  }
  for (auto _ : state) MainForm->centralWidget()->repaint();
  Counters(state);
}
BENCHMARK(BM_WindowRepaint)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  if (!InstallSettings()) return 1;
  // Any message box is answered at once.
  brv::SetMessageAnswerer([](const std::string&, const std::string&, int) { return int(brv::IDOK); });
  InitMainUnitGlobals();
  brv::Application app(argc, argv);
  QApplication::setQuitOnLastWindowClosed(false);
  brv::CreateForms();
  MainForm->show();
  for (int i = 0; i < 100 && !MainForm->Ready(); ++i) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
  if (!MainForm->Ready()) return 1;
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  brv::DestroyForms();
  return 0;
}
