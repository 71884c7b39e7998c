/*
 * Builds, applies and inverts the undo steps for model edits. Init records a step under
 * RecordStep, Restore changes the target, and Capture turns the step into the one that reverses
 * that change, so a copy has to be captured before the original is restored. Move, rotate and
 * scale steps share a vertex mask and a frame range, which InitVertices fills once and
 * ForEachVertex later trims to what the target still has. Snapshot, selection and positions steps
 * hold state, so their Capture reads the target again instead of inverting numbers.
 */
#include "ModelUndo.h"

#include <algorithm>
#include <cmath>
#include <new>

namespace {

// Limits the header's count to 0..kMaxFrames, so that the loops here never index frames[] at
// kMaxFrames or beyond, whatever the header says.
int32_t FrameCount(const TCompleteModel& m) { return std::clamp<int32_t>(m.header.num_frames, 0, kMaxFrames); }

}  // namespace

// ---- CompleteUndoNode

bool CompleteUndoNode::Init(const std::string& caption_, TCompleteModel* model) {
  return brv::RecordStep([&] {
    caption = caption_;
    target = model;
    if (model) snapshot_.Assign(*model);
  });
}

void CompleteUndoNode::CopyFrom(const CompleteUndoNode& other) {
  BaseUndoNode::CopyFrom(other);
  snapshot_.Assign(other.snapshot_);
}

int CompleteUndoNode::Restore() {
  if (!target) return 0;
  target->Assign(snapshot_);
  return 1;
}

std::unique_ptr<BaseUndoNode> CompleteUndoNode::Clone() const { return brv::CloneStep(*this); }

bool CompleteUndoNode::Capture() {
  // A step without a target keeps the snapshot it has and still counts as captured.
  if (target) snapshot_.Assign(*target);
  return true;
}

int64_t CompleteUndoNode::Size() const { return snapshot_.MemorySize64() + 20; }

// ---- VertexUndoNode

void VertexUndoNode::InitVertices(const std::string& caption_, TCompleteModel* model, int32_t firstFrame,
                                  int32_t lastFrame, int selectionMode) {
  caption = caption_;
  target = model;
  firstFrame_ = firstFrame;
  lastFrame_ = lastFrame;
  count_ = 0;
  mask_.clear();
  if (!model) return;
  const TCompleteModel& m = *model;
  // Without a display the count is 0 and the mask stays empty, so later loops find no vertex to
  // act on.
  count_ = m.display ? std::max<int32_t>(m.header.num_xyz, 0) : 0;
  mask_.assign(size_t(count_), 0);
  if (selectionMode == smVertices) {
    // Each entry becomes 0 or 1; a selected but hidden vertex is left out of the edit.
    for (int32_t i = 0; i < count_; ++i) mask_[size_t(i)] = m.display[i].selected && m.display[i].visible;
  } else if (selectionMode == smFaces) {
    for (int32_t t = 0; m.tris && t < m.header.num_tris; ++t) {
      const ModelTriangle& tri = m.tris[t];
      if (!tri.visible || !tri.selected) continue;
      for (int c = 0; c < 3; ++c) {
        // A corner outside the model is skipped. A vertex shared by several selected faces is
        // marked once, so the edit is applied to it once per frame and not once per face.
        if (tri.v[c] >= 0 && tri.v[c] < count_) mask_[size_t(tri.v[c])] = 1;
      }
    }
  }
}

void VertexUndoNode::CopyVertices(const VertexUndoNode& other) {
  BaseUndoNode::CopyFrom(other);
  mask_ = other.mask_;
  count_ = other.count_;
  firstFrame_ = other.firstFrame_;
  lastFrame_ = other.lastFrame_;
}

template <typename Fn>
void VertexUndoNode::ForEachVertex(Fn fn) const {
  if (!target) return;
  // Both bounds are needed: count_ is the length of mask_, while num_xyz is the model's vertex
  // count now, which may have become smaller or larger since the step was made.
  const int32_t n = std::min(count_, target->header.num_xyz);
  const int32_t first = std::max(firstFrame_, 0);
  // A range of 3..9 on a model that now has 6 frames runs over 3..5; if no frame is left, last
  // falls below first and the loop does nothing.
  const int32_t last = std::min(lastFrame_, FrameCount(*target) - 1);
  for (int32_t f = first; f <= last; ++f) {
    ModelVertex* verts = target->frames[f];
    if (!verts) continue;
    for (int32_t i = 0; i < n; ++i) {
      if (mask_[size_t(i)]) fn(verts[i]);
    }
  }
}

// ---- MoveUndoNode

bool MoveUndoNode::Init(const std::string& caption_, TCompleteModel* model, int32_t firstFrame, int32_t lastFrame,
                        double dx_, double dy_, double dz_, int selectionMode) {
  dx = dx_, dy = dy_, dz = dz_;
  return brv::RecordStep([&] { InitVertices(caption_, model, firstFrame, lastFrame, selectionMode); });
}

void MoveUndoNode::CopyFrom(const MoveUndoNode& other) {
  CopyVertices(other);
  dx = other.dx, dy = other.dy, dz = other.dz;
}

int MoveUndoNode::Restore() {
  ForEachVertex([&](ModelVertex& v) {
    // The sum is formed in double and rounded once to float, so a move and its opposite can differ
    // from the start by float rounding.
    v.x = float(v.x + dx);
    v.y = float(v.y + dy);
    v.z = float(v.z + dz);
  });
  return 1;
}

std::unique_ptr<BaseUndoNode> MoveUndoNode::Clone() const { return brv::CloneStep(*this); }

bool MoveUndoNode::Capture() {
  // A move of (2, 0, -1) becomes (-2, 0, 1); a second Capture gives the first move back.
  dx = -dx, dy = -dy, dz = -dz;
  return true;
}

// ---- RotateUndoNode

bool RotateUndoNode::Init(const std::string& caption_, TCompleteModel* model, int32_t firstFrame, int32_t lastFrame,
                          double cx_, double cy_, double cz_, double angleXY_, double angleXZ_, double angleZY_,
                          int selectionMode) {
  cx = cx_, cy = cy_, cz = cz_;
  angleXY = angleXY_, angleXZ = angleXZ_, angleZY = angleZY_;
  reversed = false;
  return brv::RecordStep([&] { InitVertices(caption_, model, firstFrame, lastFrame, selectionMode); });
}

void RotateUndoNode::CopyFrom(const RotateUndoNode& other) {
  CopyVertices(other);
  angleXY = other.angleXY, angleXZ = other.angleXZ, angleZY = other.angleZY;
  cx = other.cx, cy = other.cy, cz = other.cz;
  reversed = other.reversed;
}

int RotateUndoNode::Restore() {
  const double cXY = std::cos(angleXY), sXY = std::sin(angleXY);
  const double cXZ = std::cos(angleXZ), sXZ = std::sin(angleXZ);
  const double cZY = std::cos(angleZY), sZY = std::sin(angleZY);
  // One planar turn of (a, b) about (ca, cb); each result is stored as a float
  // before the next turn reads it.
  auto turn = [](float& a, float& b, double ca, double cb, double co, double si) {
    // Both offsets are taken before a or b is written, since each result needs both old values.
    // About (0, 0) with a quarter turn (co 0, si 1), the point (1, 0) goes to (0, -1).
    const double u = double(a) - ca, w = double(b) - cb;
    const float na = float(ca + u * co + w * si);
    const float nb = float(cb + w * co - u * si);
    a = na;
    b = nb;
  };
  ForEachVertex([&](ModelVertex& v) {
    // Turns in different planes do not commute, so the opposite step has to take the last plane
    // first; negated angles in the same order would not lead back.
    if (!reversed) {
      turn(v.x, v.y, cx, cy, cXY, sXY);
      turn(v.x, v.z, cx, cz, cXZ, sXZ);
      turn(v.z, v.y, cz, cy, cZY, sZY);
    } else {
      turn(v.z, v.y, cz, cy, cZY, sZY);
      turn(v.x, v.z, cx, cz, cXZ, sXZ);
      turn(v.x, v.y, cx, cy, cXY, sXY);
    }
  });
  return 1;
}

std::unique_ptr<BaseUndoNode> RotateUndoNode::Clone() const { return brv::CloneStep(*this); }

bool RotateUndoNode::Capture() {
  angleXY = -angleXY, angleXZ = -angleXZ, angleZY = -angleZY;
  // Goes together with the negated angles: either change alone would not give the inverse when
  // more than one angle is non-zero.
  reversed = !reversed;
  return true;
}

// ---- ScaleUndoNode

bool ScaleUndoNode::Invertible(double fx, double fy, double fz) {
  // The reciprocal is tested too, because a tiny factor such as 1e-310 is finite and non-zero, yet
  // 1 / f overflows to infinity.
  for (double f : {fx, fy, fz}) {
    if (f == 0.0 || !std::isfinite(f) || !std::isfinite(1.0 / f)) return false;
  }
  return true;
}

bool ScaleUndoNode::Init(const std::string& caption_, TCompleteModel* model, int32_t firstFrame, int32_t lastFrame,
                         double cx_, double cy_, double cz_, double fx_, double fy_, double fz_, int selectionMode) {
  cx = cx_, cy = cy_, cz = cz_;
  fx = fx_, fy = fy_, fz = fz_;
  // Init may be called on a node that held positions before; clearing both arrays also keeps them
  // out of Size.
  holdsPositions_ = false;
  vertices_.clear();
  positions_.clear();
  return brv::RecordStep([&] { InitVertices(caption_, model, firstFrame, lastFrame, selectionMode); });
}

bool ScaleUndoNode::InitPositions(const std::string& caption_, TCompleteModel* model, int32_t firstFrame,
                                  int32_t lastFrame, int selectionMode, int32_t currentFrame) {
  // Neutral factors: Restore and Capture do not use them while holdsPositions_ is set.
  fx = fy = fz = 1;
  cx = cy = cz = 0;
  holdsPositions_ = true;
  return brv::RecordStep([&] {
    InitVertices(caption_, model, firstFrame, lastFrame, selectionMode);
    vertices_.clear();
    positions_.clear();
    if (!model) return;
    // Only the frames the model has: the positions are laid out over them.
    firstFrame_ = std::max(firstFrame_, 0);
    // The trimmed range is stored, not just used here, because Restore and Capture walk the same
    // range to find their place in positions_.
    lastFrame_ = std::min(lastFrame_, FrameCount(*model) - 1);
    vertices_.clear();
    for (int32_t i = 0; i < count_; ++i) {
      if (mask_[size_t(i)]) vertices_.push_back(i);
    }
    const int32_t frames = std::max(lastFrame_ - firstFrame_ + 1, 0);
    // Three floats per masked vertex per frame. For frames 2..3 and vertices 5 and 9 that is 2 * 2
    // * 3 = 12 floats, and vertex 5 of frame 3 starts at index 6.
    positions_.assign(size_t(frames) * vertices_.size() * 3, 0.0f);
    size_t k = 0;
    for (int32_t f = firstFrame_; f <= lastFrame_; ++f) {
      // At the time of the edit the display can be ahead of the current frame's array, so that
      // frame is read from the display if there is one.
      const ModelVertex* verts = f == currentFrame && model->display ? model->display : model->frames[f];
      for (int32_t i : vertices_) {
        if (verts) {
          positions_[k] = verts[i].x;
          positions_[k + 1] = verts[i].y;
          positions_[k + 2] = verts[i].z;
        }
        // Advances for a missing frame as well, so that each vertex keeps its fixed place in the
        // layout.
        k += 3;
      }
    }
  });
}

void ScaleUndoNode::CopyFrom(const ScaleUndoNode& other) {
  CopyVertices(other);
  fx = other.fx, fy = other.fy, fz = other.fz;
  cx = other.cx, cy = other.cy, cz = other.cz;
  holdsPositions_ = other.holdsPositions_;
  vertices_ = other.vertices_;
  positions_ = other.positions_;
}

int ScaleUndoNode::Restore() {
  if (!holdsPositions_) {
    ForEachVertex([&](ModelVertex& v) {
      // Scales the distance from the centre: with cx 10 and fx 0.5, x 14 becomes 12, and the
      // captured factor 2 takes 12 back to 14.
      v.x = float(cx + (v.x - cx) * fx);
      v.y = float(cy + (v.y - cy) * fy);
      v.z = float(cz + (v.z - cz) * fz);
    });
    return 1;
  }
  if (!target) return 0;
  // The positions are laid out frame by frame over the range as it was made.
  const int32_t n = std::min(count_, target->header.num_xyz);
  size_t k = 0;
  for (int32_t f = firstFrame_; f <= lastFrame_; ++f) {
    // The model may have lost frames since the step was made; such a frame is passed over without
    // writing.
    ModelVertex* verts = f < FrameCount(*target) ? target->frames[f] : nullptr;
    for (int32_t i : vertices_) {
      if (verts && i < n) {
        verts[i].x = positions_[k];
        verts[i].y = positions_[k + 1];
        verts[i].z = positions_[k + 2];
      }
      // Must run for skipped vertices and frames too, or the later ones would receive their
      // neighbours' positions.
      k += 3;
    }
  }
  return 1;
}

std::unique_ptr<BaseUndoNode> ScaleUndoNode::Clone() const { return brv::CloneStep(*this); }

bool ScaleUndoNode::Capture() {
  if (!holdsPositions_) {
    // All three factors are tested before the first is replaced, so a refusal leaves the step
    // unchanged.
    if (!Invertible(fx, fy, fz)) return false;
    fx = 1.0 / fx, fy = 1.0 / fy, fz = 1.0 / fz;
    return true;
  }
  if (!target) return true;
  const int32_t n = std::min(count_, target->header.num_xyz);
  size_t k = 0;
  for (int32_t f = firstFrame_; f <= lastFrame_; ++f) {
    // Reads the frame array even for the current frame, unlike InitPositions: the display has to
    // be stored into its frame before this runs.
    const ModelVertex* verts = f < FrameCount(*target) ? target->frames[f] : nullptr;
    for (int32_t i : vertices_) {
      // A vertex or frame the target no longer has keeps the position recorded earlier.
      if (verts && i < n) {
        positions_[k] = verts[i].x;
        positions_[k + 1] = verts[i].y;
        positions_[k + 2] = verts[i].z;
      }
      k += 3;
    }
  }
  return true;
}

int64_t ScaleUndoNode::Size() const {
  // One byte per mask entry, a fixed 84, and the two arrays. With 100 vertices, 10 of them masked,
  // over 2 frames: 100 + 84 + 40 + 240 = 464.
  return int64_t(count_) + 84 + int64_t(sizeof(int32_t) * vertices_.size() + sizeof(float) * positions_.size());
}

// ---- SelectUndoNode

bool SelectUndoNode::Init(const std::string& caption_, TCompleteModel* model, int mode, const uint8_t* flags) {
  return brv::RecordStep([&] {
    caption = caption_;
    target = model;
    mode_ = mode;
    count_ = 0;
    if (model && mode == 0) count_ = std::max<int32_t>(model->header.num_xyz, 0);
    if (model && mode == 1) count_ = std::max<int32_t>(model->header.num_tris, 0);
    // Has to come before the assign, which would otherwise read count_ bytes from a null pointer.
    if (!flags) count_ = 0;
    flags_.assign(flags, flags + count_);
  });
}

void SelectUndoNode::CopyFrom(const SelectUndoNode& other) {
  BaseUndoNode::CopyFrom(other);
  flags_ = other.flags_;
  mode_ = other.mode_;
  count_ = other.count_;
}

int SelectUndoNode::Restore() {
  if (!target || flags_.empty()) return 0;
  if (mode_ == 0 && target->display) {
    // The smaller of the recorded and current counts keeps both flags_ and the model's array in
    // bounds; elements added since then keep their selection.
    const int32_t n = std::min(count_, target->header.num_xyz);
    for (int32_t i = 0; i < n; ++i) target->display[i].selected = flags_[size_t(i)];
  } else if (mode_ == 1 && target->tris) {
    const int32_t n = std::min(count_, target->header.num_tris);
    for (int32_t i = 0; i < n; ++i) target->tris[i].selected = flags_[size_t(i)];
  }
  return 1;
}

std::unique_ptr<BaseUndoNode> SelectUndoNode::Clone() const { return brv::CloneStep(*this); }

bool SelectUndoNode::Capture() {
  if (!target) return true;
  if (mode_ == 0 && target->display) {
    // flags_ keeps its length here, so entries past the model's current count stay as recorded.
    const int32_t n = std::min(count_, target->header.num_xyz);
    for (int32_t i = 0; i < n; ++i) flags_[size_t(i)] = target->display[i].selected;
  } else if (mode_ == 1 && target->tris) {
    const int32_t n = std::min(count_, target->header.num_tris);
    for (int32_t i = 0; i < n; ++i) flags_[size_t(i)] = target->tris[i].selected;
  }
  return true;
}
