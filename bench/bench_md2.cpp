// Loading and saving an MD2 model of 200 frames and 2,000 triangles, against a
// plain read of the same file into memory with its frames decoded.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "model/ByteIO.h"
#include "model/Files.h"
#include "model/Model.h"

namespace {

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

void BM_LoadMD2(benchmark::State& state) {
  const std::string& path = ModelFile();
  auto m = std::make_unique<TCompleteModel>();
  for (auto _ : state) benchmark::DoNotOptimize(m->LoadMD2(path));
}
BENCHMARK(BM_LoadMD2)->Unit(benchmark::kMillisecond);

// The floor for a reader: the file into memory and every frame decoded to floats.
void BM_ReadAndDecodeFrames(benchmark::State& state) {
  const std::string& path = ModelFile();
  std::vector<float> positions;
  for (auto _ : state) {
    auto bytes = brv::ReadFileBytes(path);
    brv::ByteReader r(*bytes);
    r.Seek(16);
    const int32_t frameSize = r.I32();
    r.Seek(24);
    const int32_t numXyz = r.I32();
    r.Seek(40);
    const int32_t numFrames = r.I32();
    r.Seek(56);
    const int32_t ofsFrames = r.I32();
    positions.resize(static_cast<size_t>(numFrames) * numXyz * 3);
    float* out = positions.data();
    for (int f = 0; f < numFrames; ++f) {
      r.Seek(int64_t{ofsFrames} + int64_t{f} * frameSize);
      float scale[3], translate[3];
      for (float& s : scale) s = r.F32();
      for (float& t : translate) t = r.F32();
      r.Skip(16);
      for (int i = 0; i < numXyz; ++i) {
        for (int a = 0; a < 3; ++a) *out++ = r.U8() * scale[a] + translate[a];
        r.U8();
      }
    }
    benchmark::DoNotOptimize(positions.data());
  }
}
BENCHMARK(BM_ReadAndDecodeFrames)->Unit(benchmark::kMillisecond);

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
