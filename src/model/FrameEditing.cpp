/*
 * Inserts, deletes and moves frames by rearranging the pointers in model.frames, each of which
 * owns one frame's vertex array. Each edit first describes the new order as a map from new index
 * to old index and builds the name table from it with PickNames. Only then does it change the
 * pointers, the names and num_frames, so the three keep describing the same frames. Vertex records
 * are copied only for an inserted frame.
 */
#include "FrameEditing.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

namespace brv {
namespace {

size_t VertexCount(const TCompleteModel& m) { return m.header.num_xyz > 0 ? size_t(m.header.num_xyz) : 0; }

// The kMaxFrames test keeps the index inside the frame table even when the header claims more
// frames.
bool IsFrame(const TCompleteModel& m, int32_t f) { return f >= 0 && f < m.header.num_frames && f < kMaxFrames; }

// Frame names in a new array of `count` entries, entry i taken from old name
// map[i].
std::unique_ptr<ModelFrameName[]> PickNames(const TCompleteModel& m, const std::vector<int32_t>& map) {
  auto names = std::make_unique<ModelFrameName[]>(map.size());
  for (size_t i = 0; i < map.size(); ++i)
    if (m.frame_names && IsFrame(m, map[i])) names[i] = m.frame_names[map[i]];
  return names;
}

}  // namespace

bool InsertFrameCopy(TCompleteModel& model, int32_t at, int32_t source, const std::string& name) {
  const int32_t n = model.header.num_frames;
  // A full table is refused because the shift below writes slot n; at == n appends.
  if (n < 0 || n >= kMaxFrames || at < 0 || at > n || !IsFrame(model, source)) return false;
  const size_t nv = VertexCount(model);
  std::unique_ptr<ModelVertex[]> copy;
  if (nv) {
    copy.reset(ModelVertex::NewArray(nv));
    if (const ModelVertex* src = model.frames[source]) std::copy(src, src + nv, copy.get());
  }
  std::vector<int32_t> map;
  map.reserve(size_t(n) + 1);
  // With n = 3 and at = 1 the map is 0, -1, 1, 2. The -1 marks the new frame: IsFrame refuses it,
  // so PickNames copies no name there.
  for (int32_t i = 0; i <= n; ++i) map.push_back(i < at ? i : i == at ? -1 : i - 1);
  std::unique_ptr<ModelFrameName[]> names = PickNames(model, map);
  ModelFrameName& fresh = names[size_t(at)];
  std::memset(fresh.name, 0, sizeof fresh.name);
  // One byte is held back, so after the memset a zero byte ends even a cut name.
  std::memcpy(fresh.name, name.data(), std::min(name.size(), sizeof fresh.name - 1));
  // Nothing can fail from here on.
  for (int32_t i = n; i > at; --i) model.frames[i] = model.frames[i - 1];
  model.frames[at] = copy.release();
  delete[] model.frame_names;
  model.frame_names = names.release();
  model.header.num_frames = n + 1;
  return true;
}

bool DeleteFrameRange(TCompleteModel& model, int32_t first, int32_t last) {
  const int32_t n = model.header.num_frames;
  if (first < 0 || first > last || last >= n || n > kMaxFrames) return false;
  if (first == 0 && last == n - 1) return false;
  std::vector<int32_t> map;
  for (int32_t i = 0; i < n; ++i)
    if (i < first || i > last) map.push_back(i);
  std::unique_ptr<ModelFrameName[]> names = PickNames(model, map);
  for (int32_t i = first; i <= last; ++i) {
    delete[] model.frames[i];
    model.frames[i] = nullptr;
  }
  // map[i] is never below i, so going upwards reads each slot before it is overwritten. Deleting 1
  // ... 2 of five frames gives the map 0, 3, 4.
  for (size_t i = 0; i < map.size(); ++i) model.frames[i] = model.frames[map[i]];
  // The tail slots still hold pointers that have moved down; clearing them leaves each array one
  // owner.
  for (int32_t i = int32_t(map.size()); i < n; ++i) model.frames[i] = nullptr;
  delete[] model.frame_names;
  model.frame_names = names.release();
  model.header.num_frames = int32_t(map.size());
  return true;
}

bool FrameBlockFits(const TCompleteModel& model, int32_t first, int32_t last, int32_t target) {
  if (first > last) return true;
  const int64_t n = model.header.num_frames;
  // The sum is taken in 64 bits so that extreme arguments cannot overflow.
  return first >= 0 && last < n && target >= 0 && int64_t(target) + (int64_t(last) - first) <= n - 1;
}

bool MoveFrameBlock(TCompleteModel& model, int32_t first, int32_t last, int32_t target) {
  const int32_t n = model.header.num_frames;
  // The empty block is tested here as well, since FrameBlockFits accepts it.
  if (first > last || n > kMaxFrames || !FrameBlockFits(model, first, last, target)) return false;
  // map[new index] = old index: the block from `target` on, the others in
  // their order in the indices left free.
  std::vector<int32_t> map(size_t(n), -1);
  for (int32_t i = first; i <= last; ++i) map[size_t(target + i - first)] = i;
  int32_t d = 0;
  for (int32_t& old : map) {
    if (old != -1) continue;
    // Skips the block's old numbers. Five frames with block 1 ... 2 moved to target 2 give the map
    // 0, 3, 1, 2, 4.
    if (d == first) d = last + 1;
    old = d++;
  }
  bool changed = false;
  for (int32_t i = 0; i < n; ++i) changed = changed || map[size_t(i)] != i;
  if (!changed) return false;
  std::unique_ptr<ModelFrameName[]> names = PickNames(model, map);
  std::vector<ModelVertex*> arrays(static_cast<size_t>(n));
  // Gathered apart from the table, because permuting in place would overwrite pointers still to be
  // read.
  for (int32_t i = 0; i < n; ++i) arrays[size_t(i)] = model.frames[map[size_t(i)]];
  std::copy(arrays.begin(), arrays.end(), model.frames);
  delete[] model.frame_names;
  model.frame_names = names.release();
  return true;
}

}  // namespace brv
