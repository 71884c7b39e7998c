#pragma once
// The undo steps of the main window's model edits: a whole-model snapshot for
// edits that change the counts, the move, rotate and scale of a set of vertices
// over a range of frames, and the vertex or face selection.
//
// The vertex steps act on the frame arrays, not on the display: the window's
// Undo and Redo store the display into the current frame before the step and
// set it from the frame afterwards. Every step bounds what it writes by the
// target's current counts, since the model may have changed since it was made.
//
// Each Init returns false, after telling the user, when there is no memory for
// the step; the edit then goes ahead and nothing is pushed.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "EditorTypes.h"
#include "Model.h"
#include "Undo.h"

// The whole model, for edits that change its counts (extrude, subdivide, weld).
class CompleteUndoNode : public BaseUndoNode {
 public:
  CompleteUndoNode() = default;

  // Caption and target, and a copy of the target as it is now.
  bool Init(const std::string& caption, TCompleteModel* model);
  // Throws std::bad_alloc without memory for the copy.
  void CopyFrom(const CompleteUndoNode& other);
  // Puts the snapshot into the target (everything but the bones). Throws
  // std::bad_alloc, leaving the target as it was, without memory.
  int Restore() override;
  std::unique_ptr<BaseUndoNode> Clone() const override;
  // Reads the target's current state into the snapshot.
  bool Capture() override;
  int64_t Size() const override;

  const TCompleteModel& Snapshot() const { return snapshot_; }

 private:
  TCompleteModel snapshot_;
};

// What the move, rotate and scale steps share: a mask of the vertices they act
// on and the frames they act on.
class VertexUndoNode : public BaseUndoNode {
 public:
  const std::vector<uint8_t>& Mask() const { return mask_; }
  int32_t Count() const { return count_; }
  int32_t FirstFrame() const { return firstFrame_; }
  int32_t LastFrame() const { return lastFrame_; }

 protected:
  // The mask from the model's display and triangles: smVertices the visible
  // selected vertices, smFaces the corners of the visible selected triangles,
  // any other mode none.
  void InitVertices(const std::string& caption, TCompleteModel* model, int32_t firstFrame, int32_t lastFrame,
                    int selectionMode);
  void CopyVertices(const VertexUndoNode& other);
  // Calls fn(vertex) for every masked vertex of every frame of the range that
  // the target still has.
  template <typename Fn>
  void ForEachVertex(Fn fn) const;

  std::vector<uint8_t> mask_;
  int32_t count_ = 0;
  int32_t firstFrame_ = 0;
  int32_t lastFrame_ = -1;
};

class MoveUndoNode : public VertexUndoNode {
 public:
  bool Init(const std::string& caption, TCompleteModel* model, int32_t firstFrame, int32_t lastFrame, double dx,
            double dy, double dz, int selectionMode);
  void CopyFrom(const MoveUndoNode& other);
  int Restore() override;
  std::unique_ptr<BaseUndoNode> Clone() const override;
  // Negates the move.
  bool Capture() override;
  int64_t Size() const override { return int64_t(count_) + 60; }

  double dx = 0, dy = 0, dz = 0;
};

// Turns in the x-y, x-z and z-y planes about a centre, applied one after the
// other in that order, or in the opposite order for the opposite step.
class RotateUndoNode : public VertexUndoNode {
 public:
  bool Init(const std::string& caption, TCompleteModel* model, int32_t firstFrame, int32_t lastFrame, double cx,
            double cy, double cz, double angleXY, double angleXZ, double angleZY, int selectionMode);
  void CopyFrom(const RotateUndoNode& other);
  int Restore() override;
  std::unique_ptr<BaseUndoNode> Clone() const override;
  // Negates the angles and reverses the order of the planes, so that a turn
  // about two or three planes is undone exactly.
  bool Capture() override;
  int64_t Size() const override { return int64_t(count_) + 84; }

  double angleXY = 0, angleXZ = 0, angleZY = 0;
  double cx = 0, cy = 0, cz = 0;
  bool reversed = false;  // z-y, then x-z, then x-y
};

// A scale about a centre, or, where a factor cannot be inverted, the positions
// of the masked vertices before the edit.
//
// A scale drag keeps a positions step made at the press; at the release it
// pushes Init with the reciprocal totals when Invertible(totals), else that
// positions step. The typed-in scale makes the forward step with Init and
// applies it with Restore; when Invertible it then Captures and pushes it, else
// it pushes a positions step made before the Restore.
class ScaleUndoNode : public VertexUndoNode {
 public:
  // True when every factor has a finite, non-zero reciprocal.
  static bool Invertible(double fx, double fy, double fz);

  bool Init(const std::string& caption, TCompleteModel* model, int32_t firstFrame, int32_t lastFrame, double cx,
            double cy, double cz, double fx, double fy, double fz, int selectionMode);
  // A positions step: the masked vertices' positions in the frames of the range,
  // frame currentFrame read from the display (its working copy).
  bool InitPositions(const std::string& caption, TCompleteModel* model, int32_t firstFrame, int32_t lastFrame,
                     int selectionMode, int32_t currentFrame);
  void CopyFrom(const ScaleUndoNode& other);
  int Restore() override;
  std::unique_ptr<BaseUndoNode> Clone() const override;
  // The reciprocal factors; false, changing nothing, when a factor has none.
  // A positions step reads the target's current positions.
  bool Capture() override;
  int64_t Size() const override;

  bool HoldsPositions() const { return holdsPositions_; }

  double fx = 1, fy = 1, fz = 1;
  double cx = 0, cy = 0, cz = 0;

 private:
  bool holdsPositions_ = false;
  std::vector<int32_t> vertices_;  // the masked vertices, in order
  std::vector<float> positions_;   // x, y, z per vertex per frame of the range
};

// The vertex (mode 0) or face (mode 1) selection to put back.
class SelectUndoNode : public BaseUndoNode {
 public:
  // Copies count bytes of `flags`: num_xyz for mode 0, num_tris for mode 1, none otherwise.
  bool Init(const std::string& caption, TCompleteModel* model, int mode, const uint8_t* flags);
  void CopyFrom(const SelectUndoNode& other);
  // 0 when it holds no flags or has no target.
  int Restore() override;
  std::unique_ptr<BaseUndoNode> Clone() const override;
  // Reads the target's current selection.
  bool Capture() override;
  // Twice the count, as the window's undo buffer has always counted it.
  int64_t Size() const override { return 2 * int64_t(count_) + 32; }

  const std::vector<uint8_t>& Flags() const { return flags_; }
  int Mode() const { return mode_; }

 private:
  std::vector<uint8_t> flags_;
  int mode_ = 0;
  int32_t count_ = 0;
};
