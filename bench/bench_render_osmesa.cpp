// The peer of the renderer benchmarks: Mesa's llvmpipe through OSMesa on one
// thread (or on BRAVIK_PEER_THREADS threads), drawing the same torus,
// texture, camera and depth test as bench_render's BM_Textured, back faces
// culled as the 3D view does by default; and the four views of the main
// window as bench_tick's BM_FourViews draws them.
#include <benchmark/benchmark.h>
#include <GL/gl.h>
#include <GL/osmesa.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "Median.h"
#include "RenderScene.h"
#if BRAVIK_BENCH_DISPLAY
#include "platform/DibDisplay.h"
#endif

namespace {

// llvmpipe reads its thread count when the first context is made: none of
// its own (one thread) unless BRAVIK_PEER_THREADS asks for some.
const bool kThreadsSet = [] {
  const char* threads = std::getenv("BRAVIK_PEER_THREADS");
  setenv("LP_NUM_THREADS", threads && *threads ? threads : "0", 1);
  setenv("GALLIUM_DRIVER", "llvmpipe", 1);
  return true;
}();

struct GLScene {
  int w, h;
  OSMesaContext context = nullptr;
  std::vector<uint8_t> colour;
  std::vector<float> pos, uv;
  std::vector<GLuint> index;
  std::vector<GLuint> edges;  // each triangle's outline as three lines
  GLuint texture = 0;
  std::unique_ptr<TCompleteModel> model = std::make_unique<TCompleteModel>();

  GLScene(int width, int height, int tris) : w(width), h(height), colour(static_cast<size_t>(width) * height * 4) {
    (void)kThreadsSet;
    context = OSMesaCreateContextExt(OSMESA_RGBA, 24, 0, 0, nullptr);
    if (!context || !OSMesaMakeCurrent(context, colour.data(), GL_UNSIGNED_BYTE, w, h)) return;
    bench::MakeTorus(*model, tris);
    // One GL vertex per distinct pair of model vertex and skin vertex.
    std::map<std::pair<int, int>, GLuint> ids;
    for (int t = 0; t < model->header.num_tris; ++t)
      for (int k = 0; k < 3; ++k) {
        const int v = model->tris[t].v[k], st = model->tris[t].st[k];
        auto [it, added] = ids.emplace(std::make_pair(v, st), static_cast<GLuint>(ids.size()));
        if (added) {
          const ModelVertex& p = model->display[v];
          pos.insert(pos.end(), {p.x, p.y, p.z});
          uv.insert(uv.end(), {model->skin_verts[st].s / bench::kSkinSize, model->skin_verts[st].t / bench::kSkinSize});
        }
        index.push_back(it->second);
      }
    for (size_t t = 0; t + 2 < index.size(); t += 3)
      edges.insert(edges.end(), {index[t], index[t + 1], index[t + 1], index[t + 2], index[t + 2], index[t]});
    const std::vector<uint8_t> pal = bench::Palette();
    std::vector<uint8_t> rgba(static_cast<size_t>(bench::kSkinSize) * bench::kSkinSize * 4);
    for (size_t i = 0; i < rgba.size() / 4; ++i) {
      const uint8_t c = model->skins[0][i];
      rgba[i * 4 + 0] = pal[c * 3u + 0];
      rgba[i * 4 + 1] = pal[c * 3u + 1];
      rgba[i * 4 + 2] = pal[c * 3u + 2];
      rgba[i * 4 + 3] = 255;
    }
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, bench::kSkinSize, bench::kSkinSize, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 rgba.data());
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_REPLACE);
    glDepthFunc(GL_LESS);
    glClearColor(0.1f, 0.1f, 0.1f, 1.0f);
    glEnableClientState(GL_VERTEX_ARRAY);
    glEnableClientState(GL_TEXTURE_COORD_ARRAY);
    glVertexPointer(3, GL_FLOAT, 0, pos.data());
    glTexCoordPointer(2, GL_FLOAT, 0, uv.data());
    View3D(0, 0, w, h);
  }
  ~GLScene() {
    if (context) OSMesaDestroyContext(context);
  }
  bool Ok() const { return context != nullptr; }

  // The 3D view into the viewport: textured, depth-tested, back faces culled
  // as the 3D view culls them.
  void View3D(int x, int y, int vw, int vh) {
    glEnable(GL_TEXTURE_2D);
    glEnable(GL_DEPTH_TEST);
    TViewOptions opt;
    brv::RenderContext ctx;
    bench::SetUpView(opt, ctx, vw, vh);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glFrontFace(bench::FrontFacesWindCounterClockwise(*model, opt, ctx) ? GL_CCW : GL_CW);
    glViewport(x, y, vw, vh);
    // The 3D view's camera: eye x = sx, eye y = -sy, eye z = -depth of its
    // projection of the point (-x, -y, z).
    const bench::SceneCamera c = bench::CameraFor(vw, vh);
    const double cy = std::cos(c.yaw), sy = std::sin(c.yaw), cp = std::cos(c.pitch), sp = std::sin(c.pitch);
    const GLdouble view[16] = {-cy,      -sy * cp, -sy * sp, 0,  //
                               -sy,      cy * cp,  cy * sp,  0,  //
                               0,        sp,       -cp,      0,  //
                               0,        0,        -c.distance, 1};
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    const double n = 1.0;
    glFrustum(-0.5 * vw * n / c.focal, 0.5 * vw * n / c.focal, -0.5 * vh * n / c.focal, 0.5 * vh * n / c.focal, n,
              2000.0);
    glMatrixMode(GL_MODELVIEW);
    glLoadMatrixd(view);
  }
  // An orthographic view into the viewport as the 2D views draw it: the
  // outline of every triangle in one colour (as lines, GL's quick way to a
  // wireframe), no depth test, the model as large as the 2D views show it.
  // right, up: the model axes (1 x, 2 y, 3 z, negative for the opposite way)
  // along the window's right and up.
  void View2D(int x, int y, int vw, int vh, int right, int up) {
    glDisable(GL_TEXTURE_2D);
    glDisable(GL_DEPTH_TEST);
    glColor3f(0.8f, 0.8f, 0.8f);
    glViewport(x, y, vw, vh);
    const double zoom = vh / 2.0 / (bench::kMajorRadius + bench::kMinorRadius) / 1.5;
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(-0.5 * vw / zoom, 0.5 * vw / zoom, -0.5 * vh / zoom, 0.5 * vh / zoom, -1000, 1000);
    GLdouble m[16] = {};
    auto put = [&](int row, int axis) { m[(std::abs(axis) - 1) * 4 + row] = axis > 0 ? 1 : -1; };
    put(0, right);
    put(1, up);
    m[(6 - std::abs(right) - std::abs(up) - 1) * 4 + 2] = 1;
    m[15] = 1;
    glMatrixMode(GL_MODELVIEW);
    glLoadMatrixd(m);
  }
  void Elements() { glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(index.size()), GL_UNSIGNED_INT, index.data()); }
  void Outlines() { glDrawElements(GL_LINES, static_cast<GLsizei>(edges.size()), GL_UNSIGNED_INT, edges.data()); }
  void Draw() {
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    Elements();
    glFinish();
  }
  // The four views of the main window, each a quarter of the buffer: XY (right
  // +y, down +x) top left, 3D top right, ZY (right +y, up +z) bottom left,
  // XZ (right -x, up +z) bottom right.
  void DrawFourViews() {
    const int vw = w / 2, vh = h / 2;
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    View2D(0, vh, vw, vh, 2, -1);
    Outlines();
    View2D(0, 0, vw, vh, 2, 3);
    Outlines();
    View2D(vw, 0, vw, vh, -1, 3);
    Outlines();
    View3D(vw, vh, vw, vh);
    Elements();
    glFinish();
  }
};

void BM_Llvmpipe(benchmark::State& state) {
  GLScene s(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)), static_cast<int>(state.range(2)));
  if (!s.Ok()) {
    state.SkipWithError("no OSMesa context");
    return;
  }
  s.Draw();  // the first frame compiles the shaders
  // The share of the view the torus covers (compare with bench_render's).
  size_t covered = 0;
  for (size_t i = 0; i < s.colour.size(); i += 4) covered += s.colour[i + 1] != s.colour[1] || s.colour[i] != s.colour[0];
  state.counters["coverage"] = static_cast<double>(covered) / (s.w * s.h);
  for (auto _ : state) {
    s.Draw();
    benchmark::DoNotOptimize(s.colour[0]);
  }
}
BENCHMARK(BM_Llvmpipe)
    ->Args({800, 600, 2000})
    ->Args({800, 600, 20000})
    ->Args({1920, 1080, 2000})
    ->Args({1920, 1080, 20000})
    ->Unit(benchmark::kMicrosecond);

// The four views at 960 x 540 each in one 1920 x 1080 buffer.
void BM_LlvmpipeFourViews(benchmark::State& state) {
  GLScene s(1920, 1080, static_cast<int>(state.range(0)));
  if (!s.Ok()) {
    state.SkipWithError("no OSMesa context");
    return;
  }
  s.DrawFourViews();  // the first frame compiles the shaders
  for (auto _ : state) {
    s.DrawFourViews();
    benchmark::DoNotOptimize(s.colour[0]);
  }
}
BENCHMARK(BM_LlvmpipeFourViews)->Arg(2000)->Arg(20000)->Unit(benchmark::kMicrosecond);

#if BRAVIK_BENCH_DISPLAY
// Our 3D view with its conversion for display (as bench_render's
// BM_TexturedShown) and llvmpipe's same frame, taking turns in one process a
// few frames at a time, so that whatever else the machine runs falls on both
// alike; each turn's side goes first in every other round. The time is ours;
// the counters give each side's median frame and their ratio.
void BM_ShownAgainstLlvmpipe(benchmark::State& state) {
  const int w = static_cast<int>(state.range(0)), h = static_cast<int>(state.range(1));
  const int tris = static_cast<int>(state.range(2));
  GLScene peer(w, h, tris);
  if (!peer.Ok()) {
    state.SkipWithError("no OSMesa context");
    return;
  }
  bench::Scene s(w, h, tris);
  QImage image(s.bm.width, s.bm.rows, QImage::Format_RGB32);
  const brv::ImageTarget target = brv::TargetOf(image);
  const brv::RowsDone convert = [&](int32_t first, int32_t end) {
    brv::DibRowsToTarget(s.bm, target, 0, 0, first, end);
  };
  using Clock = std::chrono::steady_clock;
  constexpr int kFramesATurn = 4;
  std::vector<double> ours, theirs;
  auto oursTurn = [&] {
    for (int k = 0; k < kFramesATurn; ++k) {
      const auto a = Clock::now();
      Render3DView(s.bm, *s.model, s.opt, s.ctx, s.storage, convert, 0, brv::BandDepth::BandOnly);
      benchmark::DoNotOptimize(target.pixels[0]);
      ours.push_back(std::chrono::duration<double>(Clock::now() - a).count());
    }
  };
  auto peerTurn = [&] {
    for (int k = 0; k < kFramesATurn; ++k) {
      const auto a = Clock::now();
      peer.Draw();
      benchmark::DoNotOptimize(peer.colour[0]);
      theirs.push_back(std::chrono::duration<double>(Clock::now() - a).count());
    }
  };
  peer.Draw();  // the first frame compiles the shaders
  bool oursFirst = true;
  for (auto _ : state) {
    const size_t from = ours.size();
    if (oursFirst) {
      oursTurn();
      peerTurn();
    } else {
      peerTurn();
      oursTurn();
    }
    oursFirst = !oursFirst;
    double sum = 0;
    for (size_t i = from; i < ours.size(); ++i) sum += ours[i];
    state.SetIterationTime(sum / kFramesATurn);
  }
  const double o = bench::Median(ours), p = bench::Median(theirs);
  state.counters["ours_us"] = o * 1e6;
  state.counters["peer_us"] = p * 1e6;
  state.counters["ratio"] = o / p;
}
BENCHMARK(BM_ShownAgainstLlvmpipe)->Args({1920, 1080, 20000})->UseManualTime()->Unit(benchmark::kMicrosecond);
#endif

}  // namespace
