// The editing operations and undo snapshots on generated grids: 2 n^2
// triangles, (n + 1)^2 vertices, 200 frames; n = 100 is 20,000 triangles. The
// cost should grow with the mesh, no faster (see the complexity lines).
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "support/TestModels.h"
#include "model/Editing.h"
#include "model/ModelUndo.h"

namespace {

constexpr int kFrames = 200;

// One grid per size, built once.
const TCompleteModel& Grid(int n) {
  static std::vector<std::pair<int, std::unique_ptr<TCompleteModel>>> built;
  for (auto& [size, model] : built) {
    if (size == n) return *model;
  }
  auto m = std::make_unique<TCompleteModel>();
  brv::test::BuildMesh(*m, brv::test::Grid(n, kFrames));
  RecomputeFaceNormals(*m, 0);
  built.emplace_back(n, std::move(m));
  return *built.back().second;
}

void SetTriangles(benchmark::State& state, int n) {
  state.SetComplexityN(2 * int64_t(n) * n);
  state.counters["triangles"] = 2.0 * n * n;
}

void BM_SelectConnected(benchmark::State& state) {
  const int n = int(state.range(0));
  TCompleteModel m;
  m.Assign(Grid(n));
  std::vector<uint8_t> flags(size_t(m.header.num_xyz));
  for (auto _ : state) {
    std::fill(flags.begin(), flags.end(), 0);
    flags[0] = 1;  // one corner: the fill reaches the whole grid
    benchmark::DoNotOptimize(m.SelectConnected(flags.data(), 0));
  }
  SetTriangles(state, n);
}
BENCHMARK(BM_SelectConnected)->Arg(25)->Arg(50)->Arg(100)->Complexity(benchmark::oN);

void BM_RecomputeFaceNormals(benchmark::State& state) {
  const int n = int(state.range(0));
  TCompleteModel m;
  m.Assign(Grid(n));
  for (auto _ : state) {
    RecomputeFaceNormals(m, 0);
    benchmark::ClobberMemory();
  }
  SetTriangles(state, n);
}
BENCHMARK(BM_RecomputeFaceNormals)->Arg(25)->Arg(50)->Arg(100)->Complexity(benchmark::oN);

// Extrudes a quarter of the triangles (a square patch) in all 200 frames.
void BM_Extrude(benchmark::State& state) {
  const int n = int(state.range(0));
  TCompleteModel m;
  EditorState st;
  st.SelectionMode = smFaces;
  for (auto _ : state) {
    state.PauseTiming();
    m.Assign(Grid(n));
    for (int y = 0; y < n / 2; ++y) {
      for (int x = 0; x < n / 2; ++x) {
        m.tris[2 * (y * n + x)].selected = 1;
        m.tris[2 * (y * n + x) + 1].selected = 1;
      }
    }
    state.ResumeTiming();
    if (!ExtrudeSelectedFaces(m, 1.0f, st)) state.SkipWithError("extrude refused");
  }
  SetTriangles(state, n);
}
BENCHMARK(BM_Extrude)->Arg(25)->Arg(50)->Arg(100)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);

// A whole-model step as Extrude, Subdivide and Weld record it: the snapshot,
// the push, and one undo (which also captures the redo step).
void BM_UndoSnapshotPushStep(benchmark::State& state) {
  const int n = int(state.range(0));
  TCompleteModel m;
  m.Assign(Grid(n));
  UndoList undo, redo;
  undo.partner = &redo;
  redo.partner = &undo;
  for (auto _ : state) {
    auto node = std::make_unique<CompleteUndoNode>();
    node->Init("Extrude", &m);
    undo.Push(std::move(node));
    undo.Step();
    redo.Clear();
  }
  SetTriangles(state, n);
  state.counters["snapshot_MB"] = double(m.MemorySize64()) / (1024.0 * 1024.0);
}
BENCHMARK(BM_UndoSnapshotPushStep)->Arg(25)->Arg(50)->Arg(100)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);

}  // namespace

namespace {

// A move drag in the top view of a grid with every vertex selected.
struct MoveDrag {
  explicit MoveDrag(int n) {
    m.Assign(Grid(n));
    mask.assign(size_t(m.header.num_xyz), 1);
    st.ToolState = tsMove;
    st.ViewHeight = 300;
    st.DragMatrix = GetAxisMatrix(amView, vwXY);
  }
  TCompleteModel m;
  std::vector<uint8_t> mask;
  EditorState st;
};

// One mouse event of a move drag over an effect range of all 200 frames: the
// range drag deselects hidden elements and recomputes the normals once per
// event.
void BM_EffectRangeMoveEvent(benchmark::State& state) {
  const int n = int(state.range(0));
  MoveDrag d(n);
  for (auto _ : state) {
    benchmark::DoNotOptimize(ApplyViewDragToFrames(d.m, d.mask.data(), d.st, true, 0, kFrames - 1, 0, 1, 0, 0));
    benchmark::ClobberMemory();
  }
  SetTriangles(state, n);
}
BENCHMARK(BM_EffectRangeMoveEvent)->Arg(100)->Unit(benchmark::kMillisecond);

// The same event as one ApplyViewDrag per frame (each with its own
// hidden-deselect and normals), for comparison.
void BM_EffectRangeMoveEventOneCallPerFrame(benchmark::State& state) {
  const int n = int(state.range(0));
  MoveDrag d(n);
  for (auto _ : state) {
    ApplyViewDrag(d.m, d.m.display, d.mask.data(), d.st, 0, 1, 0, 0);
    for (int f = 0; f < kFrames; ++f) ApplyViewDrag(d.m, d.m.frames[f], d.mask.data(), d.st, 0, 1, 0, 0);
    benchmark::ClobberMemory();
  }
  SetTriangles(state, n);
}
BENCHMARK(BM_EffectRangeMoveEventOneCallPerFrame)->Arg(100)->Unit(benchmark::kMillisecond);

}  // namespace
