#pragma once
// The model's forest of named bones: each bone has a rest position and, for
// each of the 2048 possible frames, three rotation angles and three scales.
// Posing moves the bones' own positions only; vertices do not follow them.
#include <cstdint>
#include <functional>

#include "Geometry.h"

constexpr int kBoneFrames = 2048;

class TBone {
 public:
  TBone(float x, float y, float z);
  TBone(const TBone&) = delete;
  TBone& operator=(const TBone&) = delete;

  // Moves the bone (with its subtree) under newParent, or among the roots when
  // null. Re-parenting to itself or below one of its own descendants is refused.
  // The list's root pointer is not touched: run TBoneList::RewindHead after.
  void Reparent(TBone* newParent);
  // Every descendant (not the bone itself): position = m * (position - pivot) + pivot.
  void RotateDescendants(const Matrix3& m, const Vector3& pivot);

  TBone* parent = nullptr;
  TBone* first_child = nullptr;
  TBone* previous = nullptr;
  TBone* next = nullptr;
  uint8_t selected = 0;
  char name[16] = {};
  Vector3 position;
  Vector3 rest_position;
  float angle_xy[kBoneFrames];
  float angle_xz[kBoneFrames];
  float angle_yz[kBoneFrames];
  float scale_x[kBoneFrames];
  float scale_y[kBoneFrames];
  float scale_z[kBoneFrames];

 private:
  void Unlink();
  bool IsAncestorOf(const TBone* other) const;
};

class TBoneList {
 public:
  TBoneList() = default;
  ~TBoneList();
  TBoneList(const TBoneList&) = delete;
  TBoneList& operator=(const TBoneList&) = delete;

  // Deletes the bone's children's subtrees, then the bone; does not unlink it.
  static void DeleteSubtree(TBone* bone);
  // A new bone at (x, y, z) becomes the first root.
  TBone* AddRoot(float x, float y, float z);
  // root = the first root of the forest.
  void RewindHead();
  // Nearness: on every used axis, the difference truncated toward zero must not
  // exceed the tolerance in magnitude.
  void SelectNear(float x, float y, float z, float tolerance, uint8_t useX, uint8_t useY, uint8_t useZ,
                  uint8_t flag);
  TBone* FindNear(float x, float y, float z, float tolerance, uint8_t useX, uint8_t useY, uint8_t useZ) const;
  void SelectInBox(float x1, float y1, float z1, float x2, float y2, float z2, uint8_t useX, uint8_t useY,
                   uint8_t useZ, uint8_t flag);
  void SelectAll(uint8_t flag);
  bool AnySelected() const;
  // Calls back for every selected bone in search order (children's subtrees
  // before the bone); the callback may move the bone it is called for.
  void ForEachSelected(const std::function<void(TBone*)>& callback);
  void ResetPose();
  // Poses every bone for frame f (0 to 2047; another index only resets the pose).
  void PoseFrame(int frame);

  TBone* root = nullptr;
};

// The callbacks the bone tools hand to TBoneList::ForEachSelected; the editor
// binds its PickedBone, BoneDelta and CurrentFrame into them.
void LinkBoneToPicked(TBone* bone, TBone* picked);
void MoveBoneRest(TBone* bone, const Vector3& boneDelta);
void RotateBoneFrame(TBone* bone, int frame, const Vector3& boneDelta);
