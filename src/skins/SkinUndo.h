#pragma once
// The undo steps of skin editing: the move, rotate and scale of a set of skin
// vertices (each holding the operation that undoes the edit), the skin
// selection, the skin-vertex layout (Weld, Delete Sel. and Detach) and the
// pixels of one skin (the painter).
//
// A step keeps only a pointer to its model, which may have changed since the
// step was made: every step writes no further than both its own counts and the
// model's current ones. Each Init returns false, after telling the user, when
// there is no memory for the step; the edit then goes ahead and nothing is
// pushed.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "model/Model.h"
#include "model/Undo.h"

// What the move, rotate and scale steps share: the skin vertices they act on.
class SkinMaskUndoNode : public BaseUndoNode {
 public:
  const std::vector<uint8_t>& Mask() const { return mask_; }
  int32_t Count() const { return count_; }

 protected:
  // Caption, target and the mask: skin selection mode 0 the selected skin
  // vertices, mode 1 every skin vertex of a skin-selected triangle.
  void InitMask(const std::string& caption, TCompleteModel* model, int skinSelectionMode);
  void CopyMask(const SkinMaskUndoNode& other);
  // Calls fn(skin vertex) for each masked skin vertex the target still has.
  template <typename Fn>
  void ForEachMasked(Fn fn) const;

  std::vector<uint8_t> mask_;
  int32_t count_ = 0;
};

class SkinMoveUndoNode : public SkinMaskUndoNode {
 public:
  bool Init(const std::string& caption, TCompleteModel* model, double du, double dv, int skinSelectionMode);
  void CopyFrom(const SkinMoveUndoNode& other);
  int Restore() override;
  std::unique_ptr<BaseUndoNode> Clone() const override;
  // Negates the offsets.
  bool Capture() override;
  int64_t Size() const override { return int64_t(count_) + 44; }

  double du = 0, dv = 0;
};

class SkinRotateUndoNode : public SkinMaskUndoNode {
 public:
  bool Init(const std::string& caption, TCompleteModel* model, double cx, double cy, double angle,
            int skinSelectionMode);
  void CopyFrom(const SkinRotateUndoNode& other);
  int Restore() override;
  std::unique_ptr<BaseUndoNode> Clone() const override;
  // Negates the angle.
  bool Capture() override;
  int64_t Size() const override { return int64_t(count_) + 60; }

  double angle = 0;
  double cx = 0, cy = 0;
};

class SkinScaleUndoNode : public SkinMaskUndoNode {
 public:
  bool Init(const std::string& caption, TCompleteModel* model, double cx, double cy, double fx, double fy,
            int skinSelectionMode);
  void CopyFrom(const SkinScaleUndoNode& other);
  int Restore() override;
  std::unique_ptr<BaseUndoNode> Clone() const override;
  // The reciprocal factors; false, changing nothing, when a factor is 0.
  bool Capture() override;
  int64_t Size() const override { return int64_t(count_) + 60; }

  double fx = 1, fy = 1;
  double cx = 0, cy = 0;
};

// The skin selection to put back: mode 0 the skin vertices' selected flags,
// mode 1 the triangles' skin_selected flags.
class SkinSelectUndoNode : public BaseUndoNode {
 public:
  // Copies count bytes of each array: num_st (mode 0) or num_tris (mode 1).
  bool Init(const std::string& caption, TCompleteModel* model, int mode, const uint8_t* afterFlags,
            const uint8_t* restoreFlags);
  void CopyFrom(const SkinSelectUndoNode& other);
  // 0 when it holds no flags or has no target.
  int Restore() override;
  std::unique_ptr<BaseUndoNode> Clone() const override;
  // The after flags take the restore flags, the restore flags the target's
  // current selection.
  bool Capture() override;
  int64_t Size() const override { return 2 * int64_t(count_) + 36; }

  const std::vector<uint8_t>& RestoreFlags() const { return restore_; }
  const std::vector<uint8_t>& AfterFlags() const { return after_; }
  int Mode() const { return mode_; }

 private:
  std::vector<uint8_t> restore_;
  std::vector<uint8_t> after_;
  int mode_ = 0;
  int32_t count_ = 0;
};

// The skin-vertex layout before an edit that renumbers it (Weld, Delete Sel.,
// Detach): the skin vertices and the triangles' skin indices, so that the edit
// is undone whole. While the model still has the triangles the step was made
// with, Restore puts back the skin-vertex count, the array and the indices;
// otherwise it writes only the positions the model still has, so that no
// triangle comes to name a skin vertex the model lacks.
class SkinVertsUndoNode : public BaseUndoNode {
 public:
  SkinVertsUndoNode() { caption.clear(); }

  bool Init(const std::string& caption, TCompleteModel* model);
  void CopyFrom(const SkinVertsUndoNode& other);
  // 0 when it holds no skin vertices.
  int Restore() override;
  std::unique_ptr<BaseUndoNode> Clone() const override;
  // False when it holds no skin vertices; else reads the target's layout.
  bool Capture() override;
  int64_t Size() const override { return 12 * int64_t(count_) + 6 * int64_t(triCount_) + 28; }

  int32_t Count() const { return count_; }
  const std::vector<SkinVertex>& SkinVerts() const { return verts_; }

 private:
  void Read(const TCompleteModel& model);

  std::vector<SkinVertex> verts_;
  int32_t count_ = 0;
  std::vector<int16_t> st_;  // three per triangle
  int32_t triCount_ = 0;
};

// The pixels of one skin before a paint stroke or a colour replacement.
class SkinPaintUndoNode : public BaseUndoNode {
 public:
  bool Init(const std::string& caption, TCompleteModel* model, int32_t skinIndex);
  void CopyFrom(const SkinPaintUndoNode& other);
  // Puts the pixels back while the target has that skin at the step's size.
  int Restore() override;
  std::unique_ptr<BaseUndoNode> Clone() const override;
  // False when it holds no pixels; else reads that skin's pixels (while the
  // target has it at the step's size).
  bool Capture() override;
  int64_t Size() const override { return int64_t(width) * height + 36; }

  int32_t skinIndex = -1;
  int32_t width = 0, height = 0;
  const std::vector<uint8_t>& Pixels() const { return pixels_; }

 private:
  // The target's skin of the step's index and size, or null.
  uint8_t* MatchingSkin() const;

  std::vector<uint8_t> pixels_;
};
