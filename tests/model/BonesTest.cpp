#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "model/Bones.h"

namespace {

constexpr float kHalfPi = 1.57079632679f;

// Makes a bone at (x, y, z) under parent (or a root when null).
TBone* Add(TBoneList& list, TBone* parent, float x, float y, float z, const char* name) {
  TBone* b = list.AddRoot(x, y, z);
  b->name[0] = name[0];
  if (parent) b->Reparent(parent);
  list.RewindHead();
  return b;
}

std::string SelectedOrder(TBoneList& list) {
  std::string order;
  list.ForEachSelected([&](TBone* b) { order += b->name[0]; });
  return order;
}

void ExpectAt(const TBone* b, float x, float y, float z) {
  EXPECT_NEAR(b->position.x, x, 1e-5);
  EXPECT_NEAR(b->position.y, y, 1e-5);
  EXPECT_NEAR(b->position.z, z, 1e-5);
}

}  // namespace

TEST(Bones, NewBone) {
  auto b = std::make_unique<TBone>(1.0f, 2.0f, 3.0f);
  EXPECT_EQ(b->position.x, 1.0f);
  EXPECT_EQ(b->rest_position.z, 3.0f);
  EXPECT_EQ(b->angle_xy[2047], 0.0f);
  EXPECT_EQ(b->angle_yz[0], 0.0f);
  EXPECT_EQ(b->scale_z[100], 1.0f);
  EXPECT_EQ(b->parent, nullptr);
  EXPECT_EQ(b->first_child, nullptr);
  EXPECT_EQ(b->selected, 0);
  EXPECT_EQ(b->name[15], '\0');
}

TEST(Bones, AddRootPutsTheNewBoneFirst) {
  TBoneList list;
  TBone* first = list.AddRoot(0, 0, 0);
  TBone* second = list.AddRoot(1, 1, 1);
  EXPECT_EQ(list.root, second);
  EXPECT_EQ(second->next, first);
  EXPECT_EQ(first->previous, second);
  EXPECT_EQ(second->previous, nullptr);
}

TEST(Bones, EmptyForest) {
  TBoneList list;
  list.RewindHead();
  EXPECT_EQ(list.root, nullptr);
  EXPECT_EQ(list.FindNear(0, 0, 0, 0.1f, 1, 1, 1), nullptr);
  EXPECT_FALSE(list.AnySelected());
  list.PoseFrame(3);
  list.SelectAll(1);
  EXPECT_EQ(SelectedOrder(list), "");
}

TEST(Bones, SearchVisitsChildrenBeforeTheirParent) {
  TBoneList list;
  TBone* r2 = Add(list, nullptr, 0, 0, 0, "E");
  TBone* r1 = Add(list, nullptr, 0, 0, 0, "D");  // first root
  TBone* c2 = Add(list, r1, 0, 0, 0, "C");
  TBone* c1 = Add(list, r1, 0, 0, 0, "B");  // first child
  Add(list, c1, 0, 0, 0, "A");
  EXPECT_EQ(list.root, r1);
  EXPECT_EQ(r1->first_child, c1);
  EXPECT_EQ(c1->next, c2);
  EXPECT_EQ(r1->next, r2);
  list.SelectAll(1);
  EXPECT_TRUE(list.AnySelected());
  EXPECT_EQ(SelectedOrder(list), "ABCDE");
  c2->selected = 0;
  EXPECT_EQ(SelectedOrder(list), "ABDE");
  list.SelectAll(0);
  EXPECT_FALSE(list.AnySelected());
}

TEST(Bones, Nearness) {
  TBoneList list;
  Add(list, nullptr, 11, 5, 0, "c");
  Add(list, nullptr, 9.1f, 5.5f, 7, "b");
  Add(list, nullptr, 10.9f, 5, 0, "a");
  // The point (10, 5) in the XY view: x and y are used, z is not.
  list.SelectNear(10, 5, 0, 0.1f, 1, 1, 0, 1);
  EXPECT_EQ(SelectedOrder(list), "ab");
  TBone* found = list.FindNear(10, 5, 0, 0.1f, 1, 1, 0);
  ASSERT_NE(found, nullptr);
  EXPECT_EQ(found->name[0], 'a');
  // With z used, the bone at z 7 is far.
  list.SelectNear(10, 5, 0, 0.1f, 1, 1, 1, 0);
  EXPECT_EQ(SelectedOrder(list), "b");
  EXPECT_EQ(list.FindNear(20, 5, 0, 0.1f, 1, 1, 0), nullptr);
  // The difference is taken in single precision before it is truncated: just
  // below one unit in exact arithmetic, it rounds to a whole unit and is far.
  {
    TBoneList one;
    Add(one, nullptr, 0.99999994f, 0, 0, "e");
    EXPECT_EQ(one.FindNear(-4e-8f, 0, 0, 0.1f, 1, 0, 0), nullptr);
    EXPECT_NE(one.FindNear(0, 0, 0, 0.1f, 1, 0, 0), nullptr);
  }
  // Box selection: bounds in either order, edges included, unused axes ignored.
  list.SelectAll(0);
  list.SelectInBox(11, 6, 100, 9.1f, 5, -100, 1, 1, 0, 1);
  EXPECT_EQ(SelectedOrder(list), "abc");
  list.SelectInBox(0, 0, 0, 100, 100, 1, 0, 0, 1, 0);
  EXPECT_EQ(SelectedOrder(list), "b");
}

TEST(Bones, Reparenting) {
  TBoneList list;
  TBone* q = Add(list, nullptr, 0, 0, 0, "Q");
  TBone* p = Add(list, nullptr, 0, 0, 0, "P");
  TBone* second = Add(list, p, 0, 0, 0, "s");
  TBone* first = Add(list, p, 0, 0, 0, "f");
  ASSERT_EQ(p->first_child, first);
  // The first child of P moves under Q: P keeps its other child.
  first->Reparent(q);
  list.RewindHead();
  EXPECT_EQ(p->first_child, second);
  EXPECT_EQ(second->previous, nullptr);
  EXPECT_EQ(q->first_child, first);
  EXPECT_EQ(first->parent, q);
  EXPECT_EQ(first->next, nullptr);
  // To itself, to one of its descendants, or to null as the first root: nothing.
  first->Reparent(first);
  EXPECT_EQ(first->parent, q);
  q->Reparent(first);
  EXPECT_EQ(q->parent, nullptr);
  EXPECT_EQ(q->first_child, first);
  ASSERT_EQ(list.root, p);
  p->Reparent(nullptr);
  EXPECT_EQ(list.root, p);
  EXPECT_EQ(p->next, q);
  // A child to null: it becomes the root right after the first root.
  second->Reparent(nullptr);
  list.RewindHead();
  EXPECT_EQ(second->parent, nullptr);
  EXPECT_EQ(p->first_child, nullptr);
  EXPECT_EQ(p->next, second);
  EXPECT_EQ(second->next, q);
  EXPECT_EQ(q->previous, second);
  list.SelectAll(1);
  EXPECT_EQ(SelectedOrder(list), "PsfQ");
}

TEST(Bones, BoneToolCallbacks) {
  TBoneList list;
  TBone* target = Add(list, nullptr, 0, 0, 0, "T");
  TBone* a = Add(list, nullptr, 1, 0, 0, "a");
  TBone* b = Add(list, nullptr, 2, 0, 0, "b");
  a->selected = b->selected = 1;
  list.ForEachSelected([&](TBone* bone) { LinkBoneToPicked(bone, target); });
  list.RewindHead();
  EXPECT_EQ(list.root, target);
  EXPECT_EQ(a->parent, target);
  EXPECT_EQ(b->parent, target);
  EXPECT_FALSE(list.AnySelected());
  list.SelectAll(1);
  EXPECT_EQ(SelectedOrder(list), "abT");
  // Without a picked bone the selected bones go among the roots and stay selected.
  list.SelectAll(0);
  a->selected = 1;
  list.ForEachSelected([&](TBone* bone) { LinkBoneToPicked(bone, nullptr); });
  list.RewindHead();
  EXPECT_EQ(a->parent, nullptr);
  EXPECT_EQ(a->selected, 1);

  list.ForEachSelected([](TBone* bone) { MoveBoneRest(bone, Vector3(0.5f, 1, -1)); });
  EXPECT_EQ(a->rest_position.x, 1.5f);
  EXPECT_EQ(a->rest_position.z, -1.0f);
  EXPECT_EQ(a->position.x, 1.0f);  // until the next pose
  list.ForEachSelected([](TBone* bone) { RotateBoneFrame(bone, 7, Vector3(0.1f, 0.2f, 0.3f)); });
  EXPECT_EQ(a->angle_xy[7], 0.1f);
  EXPECT_EQ(a->angle_xz[7], 0.2f);
  EXPECT_EQ(a->angle_yz[7], 0.3f);
  EXPECT_EQ(a->angle_xy[6], 0.0f);
}

TEST(Bones, PosingPerFrame) {
  TBoneList list;
  TBone* root = Add(list, nullptr, 0, 0, 0, "r");
  TBone* child = Add(list, root, 1, 0, 0, "c");
  root->angle_xy[5] = kHalfPi;
  list.PoseFrame(5);
  ExpectAt(child, 0, -1, 0);
  ExpectAt(root, 0, 0, 0);
  // Another frame poses from the rest positions again.
  root->scale_x[6] = 2;
  list.PoseFrame(6);
  ExpectAt(child, 2, 0, 0);
  list.ResetPose();
  ExpectAt(child, 1, 0, 0);

  // A grandchild is turned by its grandparent, then by its parent about the
  // parent's new position.
  TBone* grandchild = Add(list, child, 2, 0, 0, "g");
  child->angle_xy[5] = kHalfPi;
  list.PoseFrame(5);
  ExpectAt(child, 0, -1, 0);
  ExpectAt(grandchild, -1, -1, 0);
  EXPECT_EQ(grandchild->rest_position.x, 2.0f);

  // RotateDescendants leaves the bone itself where it is.
  list.ResetPose();
  Matrix3 half;
  half.Set(0.5f, 0, 0, 0, 0.5f, 0, 0, 0, 0.5f);
  root->position.Set(9, 9, 9);
  child->RotateDescendants(half, child->position);
  ExpectAt(child, 1, 0, 0);
  ExpectAt(grandchild, 1.5f, 0, 0);
  ExpectAt(root, 9, 9, 9);
}

TEST(Bones, EachAngleAndScaleOfTheFrameTurnsItsOwnPlane) {
  // angle xy, xz and yz are the a, b and c of the rotation; the scales sit on
  // the diagonal. A root at (1, 1, 1) turns a child one unit along an axis.
  struct Case {
    const char* what;
    int field;  // 0 xy, 1 xz, 2 yz, 3 scale x, 4 scale y, 5 scale z
    float value;
    Vector3 child, want;
  };
  const Case cases[] = {
      {"angle xy", 0, kHalfPi, {2, 1, 1}, {1, 0, 1}},
      {"angle xz", 1, kHalfPi, {2, 1, 1}, {1, 1, 0}},
      {"angle yz", 2, kHalfPi, {1, 2, 1}, {1, 1, 0}},
      {"angle xz leaves y", 1, kHalfPi, {1, 2, 1}, {1, 2, 1}},
      {"angle yz leaves x", 2, kHalfPi, {2, 1, 1}, {2, 1, 1}},
      {"scale x", 3, 3, {2, 2, 2}, {4, 2, 2}},
      {"scale y", 4, 3, {2, 2, 2}, {2, 4, 2}},
      {"scale z", 5, 3, {2, 2, 2}, {2, 2, 4}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TBoneList list;
    TBone* root = Add(list, nullptr, 1, 1, 1, "r");
    TBone* child = Add(list, root, c.child.x, c.child.y, c.child.z, "c");
    float* arrays[] = {root->angle_xy, root->angle_xz, root->angle_yz, root->scale_x, root->scale_y, root->scale_z};
    arrays[c.field][9] = c.value;
    list.PoseFrame(8);  // another frame: the rest positions
    ExpectAt(child, c.child.x, c.child.y, c.child.z);
    list.PoseFrame(9);
    ExpectAt(child, c.want.x, c.want.y, c.want.z);
    ExpectAt(root, 1, 1, 1);
  }
}
