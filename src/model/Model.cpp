/*
 * Manages a model's arrays and runs the passes that walk them whole: blending frames into the
 * display, reading selection flags, adding up memory, and dropping unused skin vertices. Building,
 * copying, moving and clearing share one path: a local ArraySet takes the new arrays or starts
 * empty, swaps pointers with the model, and frees what it then holds as it goes out of scope.
 * Sizes come from the header counts, so a caller sets the header before it allocates. Clear leaves
 * those counts standing over null arrays, which is why the passes test pointers as well as counts.
 */
#include "Model.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <memory>
#include <type_traits>

namespace {

// Counts as arrays are sized from them: never negative, and the fixed tables
// never overrun, whatever a header holds.
size_t Count(int32_t n) { return n > 0 ? static_cast<size_t>(n) : 0; }
// A count of 5000 gives 2048 and -3 gives 0, so loops bounded by this stay inside the frames
// table.
int FrameCount(const ModelHeader& h) { return std::clamp<int32_t>(h.num_frames, 0, kMaxFrames); }
int SkinCount(const ModelHeader& h) { return std::clamp<int32_t>(h.num_skins, 0, kMaxSkins); }
// Each side is widened before the multiplication, so the product is not formed in 32-bit signed
// arithmetic. A side of 0 or less gives 0 bytes and so a null skin.
size_t SkinBytes(const ModelHeader& h) { return Count(h.skinwidth) * Count(h.skinheight); }

template <typename T>
T* NewArray(size_t n) {
  // ModelVertex has a private default constructor, so the general branch would not compile for it;
  // if constexpr discards that branch.
  if constexpr (std::is_same_v<T, ModelVertex>) {
    return ModelVertex::NewArray(n);
  } else {
    // The empty parentheses matter: they zero plain bytes such as skin pixels, which would
    // otherwise be left unset.
    return n ? new T[n]() : nullptr;
  }
}

template <typename T>
T* CopyArray(const T* src, size_t n) {
  // A source can have a count but no array, as after Clear. The copy then gets new elements, so
  // its array still matches its count.
  if (!n || !src) return NewArray<T>(n);
  T* a;
  if constexpr (std::is_same_v<T, ModelVertex>) {
    a = ModelVertex::UnsetArray(n);
  } else {
    a = new T[n];
  }
  // Copies whole records, padding and reserved floats included, and so sets every byte that
  // UnsetArray left unset.
  std::memcpy(static_cast<void*>(a), src, n * sizeof(T));
  return a;
}

// A full set of a model's arrays. It frees whatever it still holds when it goes,
// so a set half-built when memory runs out leaks nothing, and after SwapInto
// it frees the model's old arrays.
struct ArraySet {
  // The null initialisers let the destructor run on a half-filled set, since delete[] on null does
  // nothing.
  uint8_t* skins[kMaxSkins] = {};
  SkinVertex* skin_verts = nullptr;
  ModelTriangle* tris = nullptr;
  ModelVertex* display = nullptr;
  ModelVertex* frames[kMaxFrames] = {};
  ModelFrameName* frame_names = nullptr;

  ArraySet() = default;
  // A copy would hold the same pointers and free them a second time.
  ArraySet(const ArraySet&) = delete;
  ArraySet& operator=(const ArraySet&) = delete;
  ~ArraySet() {
    for (auto*& s : skins) delete[] s;
    for (auto*& f : frames) delete[] f;
    delete[] skin_verts;
    delete[] tris;
    delete[] display;
    delete[] frame_names;
  }

  // Exchanges every slot of both tables, not just those the counts cover. When a model goes from
  // 10 frames to 4, the header already says 4, yet the old arrays in slots 4 to 9 must still leave
  // the model and be freed.
  void SwapWith(TCompleteModel& m) {
    for (int i = 0; i < kMaxSkins; ++i) std::swap(skins[i], m.skins[i]);
    for (int i = 0; i < kMaxFrames; ++i) std::swap(frames[i], m.frames[i]);
    std::swap(skin_verts, m.skin_verts);
    std::swap(tris, m.tris);
    std::swap(display, m.display);
    std::swap(frame_names, m.frame_names);
  }
};

}  // namespace

ModelVertex* ModelVertex::NewArray(size_t n) {
  ModelVertex* made = UnsetArray(n);
  std::fill(made, made + n, New());
  return made;
}

ModelVertex* ModelVertex::UnsetArray(size_t n) { return n ? new ModelVertex[n] : nullptr; }

TCompleteModel::TCompleteModel()
    : header{},
      skins{},
      skin_names{},
      skin_verts(nullptr),
      tris(nullptr),
      display(nullptr),
      frames{},
      frame_names(nullptr),
      empty(1),
      glcmd_count(0),
      strip_count(0) {}

TCompleteModel::~TCompleteModel() { Clear(); }

void TCompleteModel::Clear() {
  empty = 1;
  ArraySet old;
  old.SwapWith(*this);
}

void TCompleteModel::Allocate(bool clearFirst) {
  (void)clearFirst;  // the old arrays are replaced, and freed, either way
  AllocateArrays(true);
}

void TCompleteModel::AllocateAllButFrames() { AllocateArrays(false); }

// Accepts any slot of the table, even one past num_frames. The new array is made before the old is
// deleted, so a failed allocation keeps the old frame. Null means a bad index or a vertex count of
// 0; the model owns the array returned.
ModelVertex* TCompleteModel::MakeFrame(int f) {
  if (f < 0 || f >= kMaxFrames) return nullptr;
  ModelVertex* made = ModelVertex::UnsetArray(Count(header.num_xyz));
  delete[] frames[f];
  frames[f] = made;
  return made;
}

void TCompleteModel::AllocateArrays(bool withFrames) {
  ArraySet fresh;
  const size_t nxyz = Count(header.num_xyz);
  fresh.tris = NewArray<ModelTriangle>(Count(header.num_tris));
  for (int f = 0; withFrames && f < FrameCount(header); ++f) fresh.frames[f] = NewArray<ModelVertex>(nxyz);
  fresh.display = NewArray<ModelVertex>(nxyz);
  for (int s = 0; s < SkinCount(header); ++s) fresh.skins[s] = NewArray<uint8_t>(SkinBytes(header));
  fresh.skin_verts = NewArray<SkinVertex>(Count(header.num_st));
  fresh.frame_names = NewArray<ModelFrameName>(static_cast<size_t>(FrameCount(header)));
  // From here `fresh` holds the model's former arrays and frees them on return. Without withFrames
  // the model is left with null in every frame slot.
  fresh.SwapWith(*this);
  empty = 0;
}

TCompleteModel& TCompleteModel::Assign(const TCompleteModel& source) {
  if (&source == this) return *this;
  const ModelHeader& h = source.header;
  const size_t nxyz = Count(h.num_xyz);
  ArraySet fresh;
  fresh.tris = CopyArray(source.tris, Count(h.num_tris));
  for (int f = 0; f < FrameCount(h); ++f) fresh.frames[f] = CopyArray(source.frames[f], nxyz);
  fresh.display = CopyArray(source.display, nxyz);
  for (int s = 0; s < SkinCount(h); ++s) fresh.skins[s] = CopyArray(source.skins[s], SkinBytes(h));
  fresh.skin_verts = CopyArray(source.skin_verts, Count(h.num_st));
  fresh.frame_names = CopyArray(source.frame_names, static_cast<size_t>(FrameCount(h)));
  // Nothing can fail from here on.
  fresh.SwapWith(*this);
  header = h;
  for (int s = 0; s < SkinCount(h); ++s) std::memcpy(skin_names[s], source.skin_names[s], kSkinNameLength);
  empty = source.empty;
  return *this;
}

void TCompleteModel::MoveFrom(TCompleteModel& source) {
  if (&source == this) return;
  ArraySet old;
  // The order matters: after both swaps the source has null arrays, this model has the source's,
  // and `old` has this model's.
  old.SwapWith(source);  // the source's arrays, for a moment
  old.SwapWith(*this);   // now this model's old arrays, freed at the end
  std::swap(header, source.header);
  for (int s = 0; s < SkinCount(header); ++s) std::memcpy(skin_names[s], source.skin_names[s], kSkinNameLength);
  empty = source.empty;
  source.empty = 1;  // it keeps the old counts and no arrays, as after Clear
}

void TCompleteModel::SetDisplayFrame(double position, int32_t next) {
  const int nf = FrameCount(header);
  // Written as a negation so that NaN, which fails every comparison, also becomes 0.
  if (!(position >= 0.0)) position = 0.0;
  // With no frames this yields -1, which the next line turns into an early return. With 10 frames,
  // 9.5 passes unchanged, so the last frame can blend into `next`, for example frame 0 of a loop.
  if (!(position < nf)) position = nf - 1;
  if (position < 0.0) return;
  const int base = static_cast<int>(position);
  const double fraction = position - base;
  // Here base % nf is base itself, so both ends of the blend are the same frame and the fraction
  // has no effect.
  if (next == -1) next = base % nf;
  if (next < 0 || next >= nf || !frames[next]) next = base;
  const ModelVertex* a = frames[base];
  const ModelVertex* b = frames[next];
  if (!a || !b || !display) return;
  const size_t n = Count(header.num_xyz);
  for (size_t i = 0; i < n; ++i) {
    // At position 2.25 with next 3, x values of 4 and 8 give 4 + 4 * 0.25 = 5. Only positions are
    // written, so selection and visibility survive a frame change.
    display[i].x = static_cast<float>(a[i].x + (b[i].x - a[i].x) * fraction);
    display[i].y = static_cast<float>(a[i].y + (b[i].y - a[i].y) * fraction);
    display[i].z = static_cast<float>(a[i].z + (b[i].z - a[i].z) * fraction);
  }
}

// The caller provides room for one byte per element of the chosen kind. A null array or an unknown
// kind leaves dest unwritten.
void TCompleteModel::GetSelectionFlags(uint8_t* dest, uint8_t kind) const {
  switch (kind) {
    case 0:
      for (size_t i = 0; display && i < Count(header.num_xyz); ++i) dest[i] = display[i].selected;
      break;
    case 1:
      for (size_t i = 0; tris && i < Count(header.num_tris); ++i) dest[i] = tris[i].selected;
      break;
    case 2:
      for (size_t i = 0; skin_verts && i < Count(header.num_st); ++i) dest[i] = skin_verts[i].selected;
      break;
    case 3:
      for (size_t i = 0; tris && i < Count(header.num_tris); ++i) dest[i] = tris[i].skin_selected;
      break;
    default:
      break;
  }
}

int32_t TCompleteModel::MemorySize() const {
  return static_cast<int32_t>(std::min<int64_t>(MemorySize64(), std::numeric_limits<int32_t>::max()));
}

int64_t TCompleteModel::MemorySize64() const {
  // In 64 bits, so that no count can overflow the sum.
  const int64_t frames64 = Count(header.num_frames);
  // The factors 12, 36, 40 and 16 are the record sizes asserted in Model.h and must change with
  // them. The extra frame is the display array: 100 vertices in 10 frames count 36 * 100 * 11 =
  // 39600 bytes.
  const int64_t size = static_cast<int64_t>(sizeof(TCompleteModel)) +
                       static_cast<int64_t>(Count(header.num_skins)) * static_cast<int64_t>(SkinBytes(header)) +
                       12 * static_cast<int64_t>(Count(header.num_st)) +
                       36 * static_cast<int64_t>(Count(header.num_xyz)) * (frames64 + 1) +
                       40 * static_cast<int64_t>(Count(header.num_tris)) + 16 * frames64;
  return size;
}

// The table first marks used entries 0 and unused ones -1, then turns the marks into new indices.
// With five skin vertices of which 1, 3 and 4 are used, it ends as -1, 0, -1, 1, 2. Without
// triangles every skin vertex goes.
void TCompleteModel::RemoveUnusedSkinVerts() {
  const size_t nst = skin_verts ? Count(header.num_st) : 0;
  const size_t ntris = tris ? Count(header.num_tris) : 0;
  auto renumber = std::make_unique<int32_t[]>(nst + 1);
  for (size_t i = 0; i < nst; ++i) renumber[i] = -1;
  for (size_t t = 0; t < ntris; ++t) {
    for (int c = 0; c < 3; ++c) {
      const int st = tris[t].st[c];
      if (st >= 0 && static_cast<size_t>(st) < nst) renumber[st] = 0;
    }
  }
  size_t used = 0;
  for (size_t i = 0; i < nst; ++i) {
    // Each entry is tested once, before it is overwritten, so the new index 0 is never mistaken
    // for a mark.
    if (renumber[i] == 0) renumber[i] = static_cast<int32_t>(used++);
  }
  // The last allocation, made before any triangle changes, so running out of memory leaves the
  // model intact.
  SkinVertex* kept = NewArray<SkinVertex>(used);
  for (size_t i = 0; i < nst; ++i) {
    if (renumber[i] >= 0) kept[renumber[i]] = skin_verts[i];
  }
  for (size_t t = 0; t < ntris; ++t) {
    for (int c = 0; c < 3; ++c) {
      const int st = tris[t].st[c];
      // A new index is never above the old one, so it still fits 16 bits. Corners outside the
      // array keep their value.
      if (st >= 0 && static_cast<size_t>(st) < nst) tris[t].st[c] = static_cast<int16_t>(renumber[st]);
    }
  }
  delete[] skin_verts;
  skin_verts = kept;
  header.num_st = static_cast<int32_t>(used);
}

// SetDisplayFrame overwrites the display positions, so an edit not stored before it is lost. An
// index outside the frames does nothing.
void TCompleteModel::StoreDisplayToCurrentFrame(int32_t currentFrame) {
  if (currentFrame < 0 || currentFrame >= FrameCount(header)) return;
  ModelVertex* f = frames[currentFrame];
  if (!f || !display) return;
  for (size_t i = 0; i < Count(header.num_xyz); ++i) {
    f[i].x = display[i].x;
    f[i].y = display[i].y;
    f[i].z = display[i].z;
  }
}
