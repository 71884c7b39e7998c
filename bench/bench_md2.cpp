// Loading and saving an MD2 model of 200 frames and 2,000 triangles, and
// loading the largest MD2 of the shared test files, each against a plain read
// of the same file into memory with its frames decoded.
#include <benchmark/benchmark.h>
#include <malloc.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Median.h"
#include "model/ByteIO.h"
#include "model/Files.h"
#include "model/Host.h"
#include "model/Model.h"

namespace {

// Every side of every comparison with the allocator in one steady state, set
// before main: freed memory stays in the heap and every block comes from it.
// With glibc's defaults, freed blocks at the top of the heap go back to the
// system and large ones are mapped afresh, and which side then pays the page
// faults of fresh memory depends only on the order of the turns.
const bool kSteadyHeap = [] {
  return mallopt(M_TRIM_THRESHOLD, 1 << 30) == 1 && mallopt(M_MMAP_THRESHOLD, 32 << 20) == 1;
}();

constexpr int kColumns = 41, kRows = 26, kFrames = 200;  // 1,066 vertices, 2,000 triangles

std::unique_ptr<TCompleteModel> MakeModel(int columns = kColumns, int rows = kRows, int frames = kFrames) {
  auto m = std::make_unique<TCompleteModel>();
  ModelHeader& h = m->header;
  h.skinwidth = 256;
  h.skinheight = 256;
  h.num_xyz = columns * rows;
  h.num_st = h.num_xyz;
  h.num_tris = 2 * (columns - 1) * (rows - 1);
  h.num_frames = frames;
  m->Allocate(false);
  for (int i = 0; i < h.num_xyz; ++i) {
    m->skin_verts[i].s = static_cast<float>(i % columns * 6);
    m->skin_verts[i].t = static_cast<float>(i / columns * 9);
  }
  int t = 0;
  for (int r = 0; r + 1 < rows; ++r)
    for (int c = 0; c + 1 < columns; ++c) {
      int a = r * columns + c, b = a + 1, d = a + columns, e = d + 1;
      const int quad[2][3] = {{a, d, b}, {b, d, e}};
      for (const auto& q : quad) {
        for (int k = 0; k < 3; ++k) m->tris[t].v[k] = m->tris[t].st[k] = static_cast<int16_t>(q[k]);
        ++t;
      }
    }
  for (int f = 0; f < frames; ++f) {
    std::snprintf(m->frame_names[f].name, sizeof(m->frame_names[f].name), "run%d", f);
    for (int i = 0; i < h.num_xyz; ++i) {
      ModelVertex& v = m->frames[f][i];
      v.x = (i % columns) * 1.5f;
      v.y = (i / columns) * 1.5f;
      v.z = std::sin(i * 0.1f + f * 0.05f) * 8.0f;
    }
  }
  return m;
}

// The file is written once per program run.
const std::string& ModelFile() {
  static const std::string path = [] {
    char tmpl[] = "/tmp/bravik-bench-XXXXXX";
    std::string dir = ::mkdtemp(tmpl) ? tmpl : "/tmp";
    std::string file = dir + "/bench.md2";
    if (!MakeModel()->SaveMD2(file, nullptr, nullptr)) std::abort();
    return file;
  }();
  return path;
}

// Says nothing, and looks for skins in an empty game folder alone, as a load
// on a machine without the game does: not beside the model, where the shared
// test files keep their skins, so that a load is timed for its model file
// alone, as the floor is.
class BenchHost : public brv::Host {
 public:
  int Message(const std::string&, const std::string&, int) override { return brv::IDOK; }
  std::optional<std::string> FileDialog(const brv::FileDialogRequest&) override { return std::nullopt; }
  std::string BasePath() override { return folder_ + "/"; }
  std::optional<std::string> FindSkin(const std::string&, const std::string& skinName) override {
    return brv::FindSkinFile(BasePath(), "", skinName);
  }

 private:
  std::string folder_ = [] {
    char tmpl[] = "/tmp/bravik-bench-game-XXXXXX";
    const char* made = ::mkdtemp(tmpl);
    return std::string(made ? made : "/nonexistent");
  }();
};

void InstallHost() {
  static BenchHost host;
  brv::SetHost(&host);
}

using DecodedFrames = std::vector<std::unique_ptr<float[]>>;

// The floor for a reader: the file into memory and every packed vertex of
// every frame decoded to floats in a plain loop, into fresh memory, an array
// per frame as a load makes them.
DecodedFrames ReadAndDecodeFrames(const std::string& path) {
  std::optional<std::vector<uint8_t>> bytes = brv::ReadFileBytes(path);
  if (!bytes || bytes->size() < 68) std::abort();
  brv::ByteReader r(*bytes);
  r.Seek(16);
  const int32_t frameSize = r.I32();
  r.Seek(24);
  const int32_t numXyz = r.I32();
  r.Seek(40);
  const int32_t numFrames = r.I32();
  r.Seek(56);
  const int32_t ofsFrames = r.I32();
  if (!r.FitsAt(ofsFrames, numFrames, frameSize) || frameSize < 40 + 4 * numXyz) std::abort();
  DecodedFrames frames(static_cast<size_t>(numFrames));
  for (int f = 0; f < numFrames; ++f) {
    const uint8_t* frame = bytes->data() + ofsFrames + static_cast<size_t>(f) * frameSize;
    float scale[3], translate[3];
    std::memcpy(scale, frame, sizeof scale);
    std::memcpy(translate, frame + 12, sizeof translate);
    frames[f].reset(new float[static_cast<size_t>(numXyz) * 3]);
    float* out = frames[f].get();
    const uint8_t* v = frame + 40;
    for (int i = 0; i < numXyz; ++i, v += 4)
      for (int a = 0; a < 3; ++a) *out++ = v[a] * scale[a] + translate[a];
    benchmark::DoNotOptimize(frames[f].get());
  }
  return frames;
}

void BM_LoadMD2(benchmark::State& state) {
  InstallHost();
  const std::string& path = ModelFile();
  auto m = std::make_unique<TCompleteModel>();
  for (auto _ : state) benchmark::DoNotOptimize(m->LoadMD2(path));
}
BENCHMARK(BM_LoadMD2)->Unit(benchmark::kMillisecond);

void BM_ReadAndDecodeFrames(benchmark::State& state) {
  const std::string& path = ModelFile();
  DecodedFrames previous;
  for (auto _ : state) {
    // As a load replaces a model: the old frames go once the new ones are made.
    DecodedFrames frames = ReadAndDecodeFrames(path);
    previous = std::move(frames);
  }
}
BENCHMARK(BM_ReadAndDecodeFrames)->Unit(benchmark::kMillisecond);

std::filesystem::path TestDataDir() {
  const char* env = std::getenv("BRAVIK_TESTDATA_DIR");
  return env && *env ? env : BRAVIK_TESTDATA_DIR;
}

// The largest MD2 file of the shared test files; empty without them.
std::string LargestTestMD2() {
  const std::filesystem::path dir = TestDataDir();
  std::error_code ec;
  std::string best;
  uintmax_t bestSize = 0;
  for (auto it = std::filesystem::recursive_directory_iterator(dir, ec);
       !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
    std::string ext = it->path().extension().string();
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return std::tolower(c); });
    if (ext != ".md2" || !it->is_regular_file(ec)) continue;
    const uintmax_t size = it->file_size(ec);
    if (!ec && size > bestSize) bestSize = size, best = it->path().string();
  }
  return best;
}

long MinorFaults() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_minflt;
}

// LoadMD2 of every frame of the largest test MD2 and the floor on the same
// file, taking turns so that a busy machine slows both alike. The time is
// ours; the counters give each median, their ratio, and each side's page
// faults per turn (none for either once the heap holds both).
void BM_LoadLargestMD2AgainstFloor(benchmark::State& state) {
  static const std::string path = LargestTestMD2();
  if (path.empty()) {
    state.SkipWithError("no MD2 file in the shared test files (BRAVIK_TESTDATA_DIR)");
    return;
  }
  if (!kSteadyHeap) {
    state.SkipWithError("the allocator's settings were refused");
    return;
  }
  InstallHost();
  auto m = std::make_unique<TCompleteModel>();
  DecodedFrames previous;
  std::vector<double> ours, floor;
  long ourFaults = 0, floorFaults = 0;
  using Clock = std::chrono::steady_clock;
  for (auto _ : state) {
    const long before = MinorFaults();
    const auto a = Clock::now();
    if (m->LoadMD2(path) != 1) std::abort();
    const auto b = Clock::now();
    const long between = MinorFaults();
    // As the load replaces the model's frames, the floor's replace its own.
    DecodedFrames frames = ReadAndDecodeFrames(path);
    previous = std::move(frames);
    const auto c = Clock::now();
    ourFaults += between - before;
    floorFaults += MinorFaults() - between;
    ours.push_back(std::chrono::duration<double>(b - a).count());
    floor.push_back(std::chrono::duration<double>(c - b).count());
    state.SetIterationTime(ours.back());
  }
  const double o = bench::Median(ours), f = bench::Median(floor);
  state.counters["ours_ms"] = o * 1e3;
  state.counters["floor_ms"] = f * 1e3;
  state.counters["ratio"] = o / f;
  state.counters["ours_faults"] = static_cast<double>(ourFaults) / static_cast<double>(ours.size());
  state.counters["floor_faults"] = static_cast<double>(floorFaults) / static_cast<double>(ours.size());
  state.counters["frames"] = m->header.num_frames;
  state.counters["vertices"] = m->header.num_xyz;
  state.SetLabel(std::filesystem::path(path).lexically_relative(TestDataDir()).string());
}
BENCHMARK(BM_LoadLargestMD2AgainstFloor)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_SaveMD2(benchmark::State& state) {
  auto m = MakeModel();
  const std::string path = ModelFile() + ".out";
  for (auto _ : state) benchmark::DoNotOptimize(m->SaveMD2(path, nullptr, nullptr));
  ::unlink(path.c_str());
}
BENCHMARK(BM_SaveMD2)->Unit(benchmark::kMillisecond);

void BM_BuildGLCommands(benchmark::State& state) {
  auto m = MakeModel();
  for (auto _ : state) {
    m->BuildGLCommands();
    benchmark::DoNotOptimize(m->glcmd_count);
  }
}
BENCHMARK(BM_BuildGLCommands)->Unit(benchmark::kMillisecond);

// A model far beyond the game's 4,096 triangles: 32,000 of them.
void BM_BuildGLCommandsLarge(benchmark::State& state) {
  auto m = MakeModel(201, 81, 1);
  for (auto _ : state) {
    m->BuildGLCommands();
    benchmark::DoNotOptimize(m->glcmd_count);
  }
}
BENCHMARK(BM_BuildGLCommandsLarge)->Unit(benchmark::kMillisecond);

// The search's worst case: triangles that share no edge, so every run is
// measured against all triangles after it.
void BM_BuildGLCommandsSoup(benchmark::State& state) {
  auto m = MakeModel(2, 2, 1);
  const int count = static_cast<int>(state.range(0));
  delete[] m->tris;
  m->tris = new ModelTriangle[count];
  m->header.num_tris = count;
  for (int t = 0; t < count; ++t)
    for (int k = 0; k < 3; ++k) {
      m->tris[t].v[k] = static_cast<int16_t>(k);
      m->tris[t].st[k] = static_cast<int16_t>(k == 0 ? 0 : 1 + (t + k) % 3);
    }
  for (auto _ : state) {
    m->BuildGLCommands();
    benchmark::DoNotOptimize(m->glcmd_count);
  }
}
BENCHMARK(BM_BuildGLCommandsSoup)->Arg(4096)->Arg(16384)->Unit(benchmark::kMillisecond);

}  // namespace
