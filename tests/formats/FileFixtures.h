#pragma once
// Raw file access and the corpus checks of the format tests.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "model/ByteIO.h"
#include "model/Files.h"
#include "model/Model.h"
#include "support/RecordingHost.h"
#include "support/TestData.h"

namespace brv::test {

inline std::vector<uint8_t> ReadAll(const std::string& path) {
  auto bytes = brv::ReadFileBytes(path);
  EXPECT_TRUE(bytes.has_value()) << path;
  return bytes ? *bytes : std::vector<uint8_t>{};
}

inline void WriteAll(const std::string& path, const std::vector<uint8_t>& bytes) {
  ASSERT_TRUE(brv::WriteFileAtomic(path, bytes)) << path;
}

inline int32_t GetI32(const std::vector<uint8_t>& b, size_t at) {
  brv::ByteReader r(b.data(), b.size());
  r.Seek(static_cast<int64_t>(at));
  return r.I32();
}

inline float GetF32(const std::vector<uint8_t>& b, size_t at) {
  brv::ByteReader r(b.data(), b.size());
  r.Seek(static_cast<int64_t>(at));
  return r.F32();
}

inline void PutI32(std::vector<uint8_t>& b, size_t at, int32_t v) {
  for (int i = 0; i < 4; ++i) b[at + i] = static_cast<uint8_t>(static_cast<uint32_t>(v) >> (8 * i));
}

inline void PutI16(std::vector<uint8_t>& b, size_t at, int16_t v) {
  b[at] = static_cast<uint8_t>(v);
  b[at + 1] = static_cast<uint8_t>(static_cast<uint16_t>(v) >> 8);
}

inline bool AllZero(const uint8_t* p, size_t n) {
  for (size_t i = 0; i < n; ++i)
    if (p[i]) return false;
  return true;
}

// A real file of the corpus with what its header and its sections hold.
struct CorpusModel {
  const char* file;
  int skins, xyz, st, tris, frames, width, height;
  const char* firstFrame;
  const char* lastFrame;
};

inline void ExpectCorpusCounts(const TCompleteModel& m, const CorpusModel& c) {
  EXPECT_EQ(m.header.num_skins, c.skins);
  EXPECT_EQ(m.header.num_xyz, c.xyz);
  EXPECT_EQ(m.header.num_st, c.st);
  EXPECT_EQ(m.header.num_tris, c.tris);
  EXPECT_EQ(m.header.num_frames, c.frames);
  EXPECT_EQ(m.header.skinwidth, c.width);
  EXPECT_EQ(m.header.skinheight, c.height);
  ASSERT_GT(m.header.num_frames, 0);
  EXPECT_STREQ(m.frame_names[0].name, c.firstFrame);
  EXPECT_STREQ(m.frame_names[m.header.num_frames - 1].name, c.lastFrame);
  for (int t = 0; t < m.header.num_tris; ++t) {
    EXPECT_EQ(m.tris[t].visible, 1);
    EXPECT_EQ(m.tris[t].selected, 0);
  }
}

// Loads every file of a corpus table with load (the model, the path; 1 when
// read) and runs check (the row, the path, the model, the host that recorded
// the load's messages) on it. Each row reports on its own: a failed assertion
// ends only that row.
template <size_t N, typename Load, typename Check>
void ForEachCorpusModel(const CorpusModel (&corpus)[N], Load load, Check check) {
  for (const CorpusModel& c : corpus) [&] {
    SCOPED_TRACE(c.file);
    BRV_TESTDATA_FILE(path, c.file);
    RecordingHost host;
    TCompleteModel m;
    ASSERT_EQ(load(m, path), 1);
    check(c, path, m, host);
  }();
}

// Per vertex, whether some triangle names it.
inline std::vector<bool> UsedVertices(const TCompleteModel& m) {
  std::vector<bool> used(static_cast<size_t>(std::max(m.header.num_xyz, 0)));
  for (int t = 0; t < m.header.num_tris; ++t)
    for (int k = 0; k < 3; ++k) used[m.tris[t].v[k]] = true;
  return used;
}

}  // namespace brv::test
