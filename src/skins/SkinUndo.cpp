/*
 * Fills, applies and reverses the steps that undo skin edits. Move, rotate and scale steps hold a
 * mask of skin vertices and an operation to run on their positions; the others hold copies of
 * flags, layout or pixels and write them back. Init fills a step, Restore applies it to the
 * target, and Capture turns it into the step for the opposite direction, by inverting the
 * operation or by reading the model's present state. A copying step loses its old contents in
 * Capture, so reversing one takes a Clone that is captured before the original is restored.
 */
#include "skins/SkinUndo.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

int32_t CountOf(int32_t n) { return std::max<int32_t>(n, 0); }

// The header's count holds only while the array exists; a null array counts as empty.
int32_t SkinVertCount(const TCompleteModel& m) { return m.skin_verts ? CountOf(m.header.num_st) : 0; }
int32_t TriangleCount(const TCompleteModel& m) { return m.tris ? CountOf(m.header.num_tris) : 0; }

}  // namespace

// ---- SkinMaskUndoNode

void SkinMaskUndoNode::InitMask(const std::string& caption_, TCompleteModel* model, int skinSelectionMode) {
  caption = caption_;
  target = model;
  count_ = 0;
  mask_.clear();
  if (!model) return;
  const TCompleteModel& m = *model;
  count_ = SkinVertCount(m);
  mask_.assign(size_t(count_), 0);
  if (skinSelectionMode == 0) {
    for (int32_t i = 0; i < count_; ++i) mask_[size_t(i)] = m.skin_verts[i].selected;
    return;
  }
  // A skin vertex shared by several selected triangles is marked once, so an operation reaches it
  // once: triangles (0, 1, 2) and (2, 1, 3) mark 0 to 3.
  for (int32_t t = 0; t < TriangleCount(m); ++t) {
    if (!m.tris[t].skin_selected) continue;
    for (int c = 0; c < 3; ++c) {
      const int st = m.tris[t].st[c];
      if (st >= 0 && st < count_) mask_[size_t(st)] = 1;
    }
  }
}

void SkinMaskUndoNode::CopyMask(const SkinMaskUndoNode& other) {
  BaseUndoNode::CopyFrom(other);
  mask_ = other.mask_;
  count_ = other.count_;
}

template <typename Fn>
void SkinMaskUndoNode::ForEachMasked(Fn fn) const {
  if (!target) return;
  // A step for 10 skin vertices on a model that now has 8 visits the first 8; vertices added
  // beyond the 10 are left alone.
  const int32_t n = std::min(count_, SkinVertCount(*target));
  for (int32_t i = 0; i < n; ++i)
    if (mask_[size_t(i)]) fn(target->skin_verts[i]);
}

// ---- SkinMoveUndoNode

bool SkinMoveUndoNode::Init(const std::string& caption_, TCompleteModel* model, double du_, double dv_,
                            int skinSelectionMode) {
  du = du_, dv = dv_;
  return brv::RecordStep([&] { InitMask(caption_, model, skinSelectionMode); });
}

void SkinMoveUndoNode::CopyFrom(const SkinMoveUndoNode& other) {
  CopyMask(other);
  du = other.du, dv = other.dv;
}

int SkinMoveUndoNode::Restore() {
  // The sum is made in double and rounded to float, so undoing a drag of many small steps may land
  // a rounding error away from the start.
  ForEachMasked([&](SkinVertex& v) {
    v.s = float(v.s + du);
    v.t = float(v.t + dv);
  });
  return 1;
}

std::unique_ptr<BaseUndoNode> SkinMoveUndoNode::Clone() const { return brv::CloneStep(*this); }

bool SkinMoveUndoNode::Capture() {
  // With the same mask, (-5, 2) turned into (5, -2) repeats the move that the step undoes;
  // capturing again turns it back.
  du = -du, dv = -dv;
  return true;
}

// ---- SkinRotateUndoNode

bool SkinRotateUndoNode::Init(const std::string& caption_, TCompleteModel* model, double cx_, double cy_,
                              double angle_, int skinSelectionMode) {
  cx = cx_, cy = cy_, angle = angle_;
  return brv::RecordStep([&] { InitMask(caption_, model, skinSelectionMode); });
}

void SkinRotateUndoNode::CopyFrom(const SkinRotateUndoNode& other) {
  CopyMask(other);
  angle = other.angle, cx = other.cx, cy = other.cy;
}

int SkinRotateUndoNode::Restore() {
  const double c = std::cos(angle), s = std::sin(angle);
  ForEachMasked([&](SkinVertex& v) {
    const double ds = double(v.s) - cx, dt = double(v.t) - cy;
    v.s = float(cx + ds * c + dt * s);
    v.t = float(cy + dt * c - ds * s);
  });
  return 1;
}

std::unique_ptr<BaseUndoNode> SkinRotateUndoNode::Clone() const { return brv::CloneStep(*this); }

bool SkinRotateUndoNode::Capture() {
  angle = -angle;
  return true;
}

// ---- SkinScaleUndoNode

bool SkinScaleUndoNode::Init(const std::string& caption_, TCompleteModel* model, double cx_, double cy_, double fx_,
                             double fy_, int skinSelectionMode) {
  cx = cx_, cy = cy_, fx = fx_, fy = fy_;
  return brv::RecordStep([&] { InitMask(caption_, model, skinSelectionMode); });
}

void SkinScaleUndoNode::CopyFrom(const SkinScaleUndoNode& other) {
  CopyMask(other);
  fx = other.fx, fy = other.fy, cx = other.cx, cy = other.cy;
}

int SkinScaleUndoNode::Restore() {
  // Distances from the centre are scaled: with centre 10 and factor 0.5, 30 becomes 20, and the
  // captured factor 2 brings 20 back to 30.
  ForEachMasked([&](SkinVertex& v) {
    v.s = float(cx + (double(v.s) - cx) * fx);
    v.t = float(cy + (double(v.t) - cy) * fy);
  });
  return 1;
}

std::unique_ptr<BaseUndoNode> SkinScaleUndoNode::Clone() const { return brv::CloneStep(*this); }

bool SkinScaleUndoNode::Capture() {
  if (fx == 0 || fy == 0) return false;
  fx = 1.0 / fx, fy = 1.0 / fy;
  return true;
}

// ---- SkinSelectUndoNode

bool SkinSelectUndoNode::Init(const std::string& caption_, TCompleteModel* model, int mode,
                              const uint8_t* afterFlags, const uint8_t* restoreFlags) {
  return brv::RecordStep([&] {
    caption = caption_;
    target = model;
    mode_ = mode;
    // Flag arrays passed in must hold at least this many bytes, as the copies below rely on it. A
    // mode other than 0 or 1 leaves the count at 0 and the step empty.
    count_ = 0;
    if (model && mode == 0) count_ = CountOf(model->header.num_st);
    if (model && mode == 1) count_ = CountOf(model->header.num_tris);
    after_.clear();
    restore_.clear();
    if (afterFlags) after_.assign(afterFlags, afterFlags + count_);
    if (restoreFlags) restore_.assign(restoreFlags, restoreFlags + count_);
  });
}

void SkinSelectUndoNode::CopyFrom(const SkinSelectUndoNode& other) {
  BaseUndoNode::CopyFrom(other);
  restore_ = other.restore_;
  after_ = other.after_;
  mode_ = other.mode_;
  count_ = other.count_;
}

int SkinSelectUndoNode::Restore() {
  if (!target || restore_.empty() || after_.empty()) return 0;
  if (mode_ == 0) {
    const int32_t n = std::min(count_, SkinVertCount(*target));
    for (int32_t i = 0; i < n; ++i) target->skin_verts[i].selected = restore_[size_t(i)];
  } else if (mode_ == 1) {
    const int32_t n = std::min(count_, TriangleCount(*target));
    for (int32_t i = 0; i < n; ++i) target->tris[i].skin_selected = restore_[size_t(i)];
  }
  return 1;
}

std::unique_ptr<BaseUndoNode> SkinSelectUndoNode::Clone() const { return brv::CloneStep(*this); }

bool SkinSelectUndoNode::Capture() {
  // Copied first because the loops below overwrite restore_. For a flag that was 0 before the edit
  // and 1 after it, after_ becomes 0 and restore_ 1, which redoes the selection. Flags past the
  // model's current count keep their old value.
  after_ = restore_;
  if (!target) return true;
  if (mode_ == 0) {
    const int32_t n = std::min<int32_t>(SkinVertCount(*target), int32_t(restore_.size()));
    for (int32_t i = 0; i < n; ++i) restore_[size_t(i)] = target->skin_verts[i].selected;
  } else if (mode_ == 1) {
    const int32_t n = std::min<int32_t>(TriangleCount(*target), int32_t(restore_.size()));
    for (int32_t i = 0; i < n; ++i) restore_[size_t(i)] = target->tris[i].skin_selected;
  }
  return true;
}

// ---- SkinVertsUndoNode

void SkinVertsUndoNode::Read(const TCompleteModel& m) {
  const int32_t n = SkinVertCount(m), nt = TriangleCount(m);
  // Both arrays are built aside and moved in at the end: should an allocation throw, the step
  // keeps its old arrays and counts together.
  std::vector<SkinVertex> verts(m.skin_verts, m.skin_verts + n);
  std::vector<int16_t> st(size_t(nt) * 3);
  // Corner c of triangle t goes to entry t * 3 + c, so corner 1 of triangle 2 is entry 7; Restore
  // reads it back the same way.
  for (int32_t t = 0; t < nt; ++t)
    for (int c = 0; c < 3; ++c) st[size_t(t) * 3 + size_t(c)] = m.tris[t].st[c];
  verts_ = std::move(verts);
  st_ = std::move(st);
  count_ = n;
  triCount_ = nt;
}

bool SkinVertsUndoNode::Init(const std::string& caption_, TCompleteModel* model) {
  return brv::RecordStep([&] {
    caption = caption_;
    target = model;
    verts_.clear();
    st_.clear();
    count_ = triCount_ = 0;
    if (model) Read(*model);
  });
}

void SkinVertsUndoNode::CopyFrom(const SkinVertsUndoNode& other) {
  BaseUndoNode::CopyFrom(other);
  verts_ = other.verts_;
  count_ = other.count_;
  st_ = other.st_;
  triCount_ = other.triCount_;
}

int SkinVertsUndoNode::Restore() {
  if (!target || verts_.empty()) return 0;
  TCompleteModel& m = *target;
  // The second test matters when the triangle array is null: TriangleCount then says 0 even if the
  // header says 5, and a step made without triangles would pass the first test alone.
  if (TriangleCount(m) != triCount_ || CountOf(m.header.num_tris) != triCount_) {
    // Other triangles than the step knows: their indices stay, so only the
    // positions of the skin vertices both have are put back.
    const int32_t n = std::min(count_, SkinVertCount(m));
    std::copy(verts_.begin(), verts_.begin() + n, m.skin_verts);
    return 1;
  }
  // The new array is made before anything changes, so a lack of memory
  // leaves the model as it was.
  auto* verts = new SkinVertex[size_t(count_)];
  std::copy(verts_.begin(), verts_.end(), verts);
  // The old array is released only once its replacement is filled. Pointers into it are invalid
  // from here, and the count and the indices must follow to match the new array.
  delete[] m.skin_verts;
  m.skin_verts = verts;
  m.header.num_st = count_;
  for (int32_t t = 0; t < triCount_; ++t)
    for (int c = 0; c < 3; ++c) m.tris[t].st[c] = st_[size_t(t) * 3 + size_t(c)];
  return 1;
}

std::unique_ptr<BaseUndoNode> SkinVertsUndoNode::Clone() const { return brv::CloneStep(*this); }

bool SkinVertsUndoNode::Capture() {
  if (verts_.empty()) return false;
  if (target) Read(*target);
  return true;
}

// ---- SkinPaintUndoNode

uint8_t* SkinPaintUndoNode::MatchingSkin() const {
  // Restore and Capture copy pixels_.size() bytes, so the skin must have exactly the step's
  // dimensions; callers test the result for null.
  if (!target || skinIndex < 0 || skinIndex >= std::min(target->header.num_skins, kMaxSkins)) return nullptr;
  if (target->header.skinwidth != width || target->header.skinheight != height) return nullptr;
  return target->skins[skinIndex];
}

bool SkinPaintUndoNode::Init(const std::string& caption_, TCompleteModel* model, int32_t skinIndex_) {
  return brv::RecordStep([&] {
    caption = caption_;
    target = model;
    skinIndex = skinIndex_;
    pixels_.clear();
    width = height = 0;
    if (!model) return;
    // Set before MatchingSkin is called, because it compares the model's size with these. A
    // negative size becomes 0 here, fails that comparison and leaves the step empty.
    width = CountOf(model->header.skinwidth);
    height = CountOf(model->header.skinheight);
    if (const uint8_t* skin = MatchingSkin()) {
      pixels_.assign(skin, skin + size_t(width) * size_t(height));
    } else {
      width = height = 0;
    }
  });
}

void SkinPaintUndoNode::CopyFrom(const SkinPaintUndoNode& other) {
  BaseUndoNode::CopyFrom(other);
  skinIndex = other.skinIndex;
  width = other.width;
  height = other.height;
  pixels_ = other.pixels_;
}

int SkinPaintUndoNode::Restore() {
  uint8_t* skin = MatchingSkin();
  if (!skin || pixels_.empty()) return 0;
  std::memcpy(skin, pixels_.data(), pixels_.size());
  return 1;
}

std::unique_ptr<BaseUndoNode> SkinPaintUndoNode::Clone() const { return brv::CloneStep(*this); }

bool SkinPaintUndoNode::Capture() {
  if (pixels_.empty()) return false;
  // The buffer already has the right length and is overwritten in place, so nothing is allocated.
  // When no skin matches, the old pixels stay.
  if (const uint8_t* skin = MatchingSkin()) std::memcpy(pixels_.data(), skin, pixels_.size());
  return true;
}
