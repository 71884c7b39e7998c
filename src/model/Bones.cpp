/*
 * Keeps a forest of bones linked by parent, first-child and sibling pointers, and poses it for a
 * frame. Searches and selection edits share one recursive walk, whose callback returns true to
 * stop it or false to go on. Posing first puts each bone back at its rest position, then works
 * from the roots down, so a pose does not build on the one before it. Relinking a bone leaves the
 * list's root pointer alone, so the root has to be rewound afterwards.
 */
#include "Bones.h"

#include <cmath>

TBone::TBone(float x, float y, float z) : position(x, y, z), rest_position(x, y, z) {
  for (int f = 0; f < kBoneFrames; ++f) {
    angle_xy[f] = angle_xz[f] = angle_yz[f] = 0.0f;
    scale_x[f] = scale_y[f] = scale_z[f] = 1.0f;
  }
}

bool TBone::IsAncestorOf(const TBone* other) const {
  // The climb starts at the parent, so a bone does not count as its own ancestor, and null gives
  // false.
  for (const TBone* p = other ? other->parent : nullptr; p; p = p->parent) {
    if (p == this) return true;
  }
  return false;
}

// Closes the gap in the sibling chain. The parent pointer stays set and the children stay
// attached, so the caller must assign parent itself.
void TBone::Unlink() {
  if (previous) previous->next = next;
  if (next) next->previous = previous;
  if (parent && parent->first_child == this) parent->first_child = next;
  previous = next = nullptr;
}

void TBone::Reparent(TBone* newParent) {
  if (newParent == this) return;
  if (newParent) {
    // Below its own descendant the subtree would become a cycle.
    if (IsAncestorOf(newParent)) return;
    Unlink();
    parent = newParent;
    previous = nullptr;
    next = newParent->first_child;
    if (next) next->previous = this;
    newParent->first_child = this;
    return;
  }
  TBone* first = this;
  while (first->parent) first = first->parent;
  while (first->previous) first = first->previous;
  // The first root is already in place; linking it after itself would make a loop.
  if (first == this) return;
  Unlink();
  parent = nullptr;
  // Goes in as the second root, so the head of the chain stays the same.
  previous = first;
  next = first->next;
  if (next) next->previous = this;
  first->next = this;
}

namespace {

template <typename Fn>
void ForSubtreeDescendants(TBone* bone, Fn&& fn) {
  for (TBone* c = bone->first_child; c; c = c->next) {
    fn(c);
    ForSubtreeDescendants(c, fn);
  }
}

// Search order: children in chain order, each with its subtree, before the bone.
template <typename Fn>
TBone* SearchChain(TBone* first, Fn&& fn) {
  for (TBone* b = first; b;) {
    // Read before fn runs, because fn may relink b and so change b->next.
    TBone* following = b->next;
    if (TBone* hit = SearchChain(b->first_child, fn)) return hit;
    if (fn(b)) return b;
    b = following;
  }
  return nullptr;
}

bool Near(const TBone* b, float x, float y, float z, float tol, uint8_t ux, uint8_t uy, uint8_t uz) {
  auto fails = [tol](float pos, float p) {
    // The difference as model geometry holds it (single precision), then truncated.
    const float diff = pos - p;
    // Truncation widens the reach: with tolerance 1 a difference of 1.9 becomes 1 and still counts
    // as near.
    return std::fabs(std::trunc(static_cast<double>(diff))) > tol;
  };
  if (ux && fails(b->position.x, x)) return false;
  if (uy && fails(b->position.y, y)) return false;
  if (uz && fails(b->position.z, z)) return false;
  return true;
}

void PoseChain(TBone* first, int frame) {
  for (TBone* b = first; b; b = b->next) {
    Matrix3 m;
    BuildRotationMatrix(b->angle_xy[frame], b->angle_xz[frame], b->angle_yz[frame], m);
    m.m[0] *= b->scale_x[frame];
    m.m[4] *= b->scale_y[frame];
    m.m[8] *= b->scale_z[frame];
    // Ancestors have already moved this bone, so its current position is the pivot. Its children
    // are posed afterwards, around the places this turn gives them.
    b->RotateDescendants(m, b->position);
    PoseChain(b->first_child, frame);
  }
}

}  // namespace

void TBone::RotateDescendants(const Matrix3& m, const Vector3& pivot) {
  const Vector3 p = pivot;  // the pivot may be a descendant's own position
  ForSubtreeDescendants(this, [&](TBone* d) {
    Vector3 rel, turned;
    d->position.Sub(p, rel);
    m.Transform(rel, turned);
    turned.Add(p, d->position);
  });
}

TBoneList::~TBoneList() {
  for (TBone* b = root; b;) {
    TBone* following = b->next;
    DeleteSubtree(b);
    b = following;
  }
  root = nullptr;
}

void TBoneList::DeleteSubtree(TBone* bone) {
  if (!bone) return;
  for (TBone* c = bone->first_child; c;) {
    // The sibling link must be read before the child is freed.
    TBone* following = c->next;
    DeleteSubtree(c);
    c = following;
  }
  delete bone;
}

// Expects root to be the head of the root chain, since its previous link is overwritten.
TBone* TBoneList::AddRoot(float x, float y, float z) {
  TBone* b = new TBone(x, y, z);
  b->next = root;
  if (root) root->previous = b;
  root = b;
  return b;
}

void TBoneList::RewindHead() {
  if (!root) return;
  // After a relink, root may have gained a parent or a previous sibling, so both directions are
  // followed.
  TBone* b = root;
  while (b->parent) b = b->parent;
  while (b->previous) b = b->previous;
  root = b;
}

void TBoneList::SelectNear(float x, float y, float z, float tolerance, uint8_t useX, uint8_t useY, uint8_t useZ,
                           uint8_t flag) {
  SearchChain(root, [&](TBone* b) {
    if (Near(b, x, y, z, tolerance, useX, useY, useZ)) b->selected = flag;
    return false;
  });
}

// Returns the first match in search order, not the closest bone; a child within tolerance wins
// over its parent.
TBone* TBoneList::FindNear(float x, float y, float z, float tolerance, uint8_t useX, uint8_t useY,
                           uint8_t useZ) const {
  return SearchChain(root, [&](TBone* b) { return Near(b, x, y, z, tolerance, useX, useY, useZ); });
}

void TBoneList::SelectInBox(float x1, float y1, float z1, float x2, float y2, float z2, uint8_t useX, uint8_t useY,
                            uint8_t useZ, uint8_t flag) {
  SearchChain(root, [&](TBone* b) {
    // An axis that is not used passes for any position.
    if ((!useX || ValueBetween(b->position.x, x1, x2)) && (!useY || ValueBetween(b->position.y, y1, y2)) &&
        (!useZ || ValueBetween(b->position.z, z1, z2)))
      b->selected = flag;
    return false;
  });
}

void TBoneList::SelectAll(uint8_t flag) {
  SearchChain(root, [&](TBone* b) {
    b->selected = flag;
    return false;
  });
}

bool TBoneList::AnySelected() const {
  return SearchChain(root, [](TBone* b) { return b->selected != 0; }) != nullptr;
}

void TBoneList::ForEachSelected(const std::function<void(TBone*)>& callback) {
  SearchChain(root, [&](TBone* b) {
    if (b->selected) callback(b);
    return false;
  });
}

void TBoneList::ResetPose() {
  SearchChain(root, [](TBone* b) {
    b->position = b->rest_position;
    return false;
  });
}

void TBoneList::PoseFrame(int frame) {
  ResetPose();
  if (frame < 0 || frame >= kBoneFrames) return;
  PoseChain(root, frame);
}

void LinkBoneToPicked(TBone* bone, TBone* picked) {
  bone->Reparent(picked);
  if (picked) bone->selected = 0;
}

// The posed position follows only when the pose is next reset.
void MoveBoneRest(TBone* bone, const Vector3& boneDelta) { bone->rest_position.AddInPlace(boneDelta); }

void RotateBoneFrame(TBone* bone, int frame, const Vector3& boneDelta) {
  if (frame < 0 || frame >= kBoneFrames) return;
  bone->angle_xy[frame] += boneDelta.x;
  bone->angle_xz[frame] += boneDelta.y;
  bone->angle_yz[frame] += boneDelta.z;
}
