/*
 * Checks the undo nodes alone and through a pair of linked lists. A node's Restore applies the
 * step it holds, and Capture turns the node into the opposite step or takes up the model's present
 * state. A list's Step applies its newest node and leaves the opposite on the partner list, which
 * makes redo work. Complete nodes hold a whole model, vertex nodes a mask with a transformation or
 * recorded positions, and select nodes a row of flags. The vertex nodes change frames and not the
 * display, so the order of storing, stepping and showing matters.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <vector>

#include "support/TestModels.h"
#include "model/Editing.h"
#include "model/ModelUndo.h"
#include "support/RecordingHost.h"

using brv::test::BuildMesh;
using brv::test::MeshDescription;
using brv::test::Same;
using brv::test::Snapshot;

namespace {

// An undo and a redo list wired as the main window wires them, with its Undo
// and Redo: the display is stored into the current frame before the step and
// set from it afterwards.
struct Lists {
  UndoList undo, redo;
  Lists() {
    // The link goes both ways: a step on either list puts its opposite on the other, so undo and
    // redo can alternate without end.
    undo.partner = &redo;
    redo.partner = &undo;
    undo.prefix = "Undo ";
    redo.prefix = "Redo ";
  }
  static void StepOn(UndoList& list, TCompleteModel& m, int32_t frame) {
    // Storing first keeps changes that are so far only in the display; storing after the step
    // would overwrite the restored frame with the old working copy.
    m.StoreDisplayToCurrentFrame(frame);
    list.Step();
    // Only now does the step become visible, since the vertex nodes write to the frames alone. The
    // normals follow from the new positions, so they come last.
    m.SetDisplayFrame(frame, -1);
    RecomputeFaceNormals(m, frame);
  }
  void Undo(TCompleteModel& m, int32_t frame = 0) { StepOn(undo, m, frame); }
  void Redo(TCompleteModel& m, int32_t frame = 0) { StepOn(redo, m, frame); }
};

// Six frames of a 4 x 4 grid (25 vertices), frame f moved by 100 f in x.
void GridModel(TCompleteModel& m) { BuildMesh(m, brv::test::Grid(4, 6)); }

// Returns the largest difference along a single axis over all frames, not the length of a vector.
// The display and the flags are not compared. The second snapshot needs at least the frames and
// vertices of the first.
float MaxDistance(const brv::test::ModelBytes& a, const brv::test::ModelBytes& b) {
  float d = 0;
  for (size_t f = 0; f < a.frames.size(); ++f) {
    for (size_t i = 0; i < a.frames[f].size(); ++i) {
      d = std::max({d, std::fabs(a.frames[f][i].x - b.frames[f][i].x), std::fabs(a.frames[f][i].y - b.frames[f][i].y),
                    std::fabs(a.frames[f][i].z - b.frames[f][i].z)});
    }
  }
  return d;
}

}  // namespace

TEST(CompleteUndoNode, UndoRedoUndoRoundTrips) {
  brv::test::RecordingHost host;
  TCompleteModel m;
  BuildMesh(m, brv::test::Square(3));
  m.tris[0].selected = 1;
  // The steps below recompute the normals too, so they must be up to date before the snapshot for
  // the byte comparison to hold.
  RecomputeFaceNormals(m, 0);
  TBone* bone = m.bones.AddRoot(1, 2, 3);
  const auto before = Snapshot(m);
  Lists lists;
  std::string undoCaption;
  lists.undo.menuItem = [&](const std::string& c, bool) { undoCaption = c; };
  auto node = std::make_unique<CompleteUndoNode>();
  // Init copies the model as it is now, so it has to run before the edit; the node is pushed only
  // once the edit has succeeded.
  ASSERT_TRUE(node->Init("Extrude", &m));
  EditorState st;
  st.SelectionMode = smFaces;
  ASSERT_TRUE(ExtrudeSelectedFaces(m, 1.0f, st));
  lists.undo.Push(std::move(node));
  EXPECT_EQ(undoCaption, "Undo Extrude");
  const auto after = Snapshot(m);
  EXPECT_FALSE(Same(before, after));
  const auto* head = static_cast<const CompleteUndoNode*>(lists.undo.Head());
  EXPECT_EQ(head->Size(), head->Snapshot().MemorySize64() + 20);
  // The node holds the square from before the extrusion, with its two triangles.
  EXPECT_EQ(head->Snapshot().header.num_tris, 2);

  lists.Undo(m);
  EXPECT_TRUE(Same(before, Snapshot(m)));
  EXPECT_EQ(lists.undo.Count(), 0);
  EXPECT_EQ(lists.redo.Count(), 1);
  // With the list empty only the prefix is left in the caption.
  EXPECT_EQ(undoCaption, "Undo ");
  lists.Redo(m);
  EXPECT_TRUE(Same(after, Snapshot(m)));
  EXPECT_EQ(lists.undo.Count(), 1);
  EXPECT_EQ(lists.redo.Count(), 0);
  // The second undo runs the node that the redo left behind, not the one pushed above.
  lists.Undo(m);
  EXPECT_TRUE(Same(before, Snapshot(m)));
  EXPECT_EQ(m.bones.root, bone);  // the bones stay the model's own
}

TEST(MoveUndoNode, ActsOnItsFramesOnly) {
  TCompleteModel m;
  GridModel(m);
  m.display[1].selected = 1;
  MoveUndoNode node;
  // The range 2 to 4 includes both ends. The mask is taken from the display's selection at this
  // moment.
  ASSERT_TRUE(node.Init("Move ", &m, 2, 4, 1.0, 0.0, 0.0, smVertices));
  const auto before = Snapshot(m);
  EXPECT_EQ(node.Restore(), 1);
  const auto after = Snapshot(m);
  for (int f = 0; f < 6; ++f) {
    for (int i = 0; i < 25; ++i) {
      const float moved = (i == 1 && f >= 2 && f <= 4) ? 1.0f : 0.0f;
      EXPECT_EQ(after.frames[size_t(f)][size_t(i)].x, before.frames[size_t(f)][size_t(i)].x + moved) << f << " " << i;
    }
  }
  // Restore leaves the display alone; showing the result is the caller's task.
  EXPECT_TRUE(std::equal(before.display.begin(), before.display.end(), after.display.begin(),
                         [](const ModelVertex& a, const ModelVertex& b) { return a.x == b.x; }));
  // For a move the opposite is the negated offset, so a second Capture gives back the first step.
  node.Capture();
  EXPECT_EQ(node.dx, -1.0);
  node.Capture();
  EXPECT_EQ(node.dx, 1.0);
  // One mask byte for each of the 25 vertices and a fixed 60.
  EXPECT_EQ(node.Size(), 25 + 60);
  // A range past the model's frames acts on the frames it has.
  MoveUndoNode wide;
  ASSERT_TRUE(wide.Init("Move ", &m, 4, 99, 0.0, 2.0, 0.0, smVertices));
  wide.Restore();
  // The first node stopped at frame 4, so frame 5 has only this node's move of 2 in y.
  EXPECT_EQ(m.frames[5][1].y, before.frames[5][1].y + 2);
}

TEST(VertexUndoNodes, MaskBySelectionMode) {
  TCompleteModel m;
  GridModel(m);
  m.display[0].selected = 1;
  m.display[1].selected = 1;
  m.display[1].visible = 0;  // hidden: not moved
  m.tris[3].selected = 1;    // corners 6, 2, 7
  m.tris[4].selected = 1;
  // Triangle 4 has the corners 2, 3 and 7. Vertices 2 and 7 also belong to triangle 3, so vertex 3
  // in the mask would show that a hidden triangle was counted.
  m.tris[4].visible = 0;
  struct Case {
    int mode;
    std::vector<int> moved;
  };
  // Each mode looks at its own selection: vertex 0 is selected but does not count in face mode,
  // and bone mode masks nothing.
  const Case cases[] = {{smVertices, {0}}, {smFaces, {2, 6, 7}}, {smBones, {}}};
  for (const Case& c : cases) {
    MoveUndoNode node;
    ASSERT_TRUE(node.Init("Move ", &m, 0, 5, 0.0, 0.0, 1.0, c.mode));
    std::vector<int> masked;
    for (int i = 0; i < 25; ++i) {
      if (node.Mask()[size_t(i)]) masked.push_back(i);
    }
    EXPECT_EQ(masked, c.moved) << c.mode;
    const auto before = Snapshot(m);
    node.Restore();
    if (c.moved.empty()) {
      EXPECT_TRUE(Same(before, Snapshot(m)));
    }
    // Moves the vertices back, so the next mode starts from the same positions.
    node.Capture();
    node.Restore();
  }
}

TEST(VertexUndoNodes, EachUndoesItsEditAndTheInverseOfTheInverseIsTheStep) {
  struct Case {
    const char* name;
    std::function<std::unique_ptr<VertexUndoNode>(TCompleteModel&)> make;
    float tolerance;
  };
  auto move = [](TCompleteModel& m) {
    auto n = std::make_unique<MoveUndoNode>();
    n->Init("Move ", &m, 1, 3, 2.5, -1.0, 7.0, smFaces);
    return n;
  };
  auto rotate = [](double a, double b, double c) {
    // The angles are captured by value because the returned function outlives this call.
    return [=](TCompleteModel& m) {
      auto n = std::make_unique<RotateUndoNode>();
      n->Init("Rotate ", &m, 1, 3, 1.0, 2.0, 0.5, a, b, c, smFaces);
      return n;
    };
  };
  auto scale = [](TCompleteModel& m) {
    auto n = std::make_unique<ScaleUndoNode>();
    // The negative factor mirrors as well as stretches. The opposite factors are 0.5, 2 and -0.25.
    n->Init("Scale", &m, 1, 3, 1.0, 2.0, 0.5, 2.0, 0.5, -4.0, smFaces);
    return n;
  };
  const Case cases[] = {
      {"move", move, 1e-4f},
      {"rotate in one plane", rotate(1.2, 0, 0), 1e-4f},
      // Turns about two and three planes only come back when the opposite
      // turns in the reverse order.
      {"rotate in two planes", rotate(0.9, 0, -1.3), 1e-4f},
      {"rotate in three planes", rotate(0.7, -1.1, 0.4), 1e-4f},
      {"scale", scale, 1e-4f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TCompleteModel m;
    GridModel(m);
    // Selects triangles 0, 3 and so on up to 30. Vertex 24 is a corner of triangle 31 alone, so it
    // stays out of the mask, and the check on it below depends on that.
    for (int t = 0; t < 32; t += 3) m.tris[t].selected = 1;
    const auto before = Snapshot(m);
    auto forward = c.make(m);
    forward->Restore();
    const auto after = Snapshot(m);
    // A step that moved nothing would pass the round trip below without proving anything.
    EXPECT_GT(MaxDistance(before, after), 0.1f);
    // Frames outside the range 1 to 3, the display and the unmasked vertices stay.
    for (size_t f : {size_t(0), size_t(4), size_t(5)}) {
      EXPECT_EQ(std::memcmp(before.frames[f].data(), after.frames[f].data(), 25 * sizeof(ModelVertex)), 0) << f;
    }
    EXPECT_EQ(std::memcmp(before.display.data(), after.display.data(), 25 * sizeof(ModelVertex)), 0);
    EXPECT_EQ(std::memcmp(&before.frames[2][24], &after.frames[2][24], sizeof(ModelVertex)), 0);
    // The opposite undoes it; its opposite does it again.
    auto back = forward->Clone();
    // Capture changes the node in place, so it runs on a clone and the forward step stays as it
    // was.
    ASSERT_TRUE(back->Capture());
    back->Restore();
    EXPECT_LT(MaxDistance(before, Snapshot(m)), c.tolerance);
    auto again = back->Clone();
    ASSERT_TRUE(again->Capture());
    again->Restore();
    EXPECT_LT(MaxDistance(after, Snapshot(m)), c.tolerance);
  }
}

TEST(RotateUndoNode, QuarterTurnInTheXYPlane) {
  TCompleteModel m;
  BuildMesh(m, MeshDescription{{{1, 0, 0}}, {}, 1});
  m.display[0].selected = 1;
  RotateUndoNode node;
  // The first angle turns in the xy plane, and a positive one takes +x toward -y: (1, 0, 0) ends
  // at (0, -1, 0).
  ASSERT_TRUE(node.Init("Rotate ", &m, 0, 0, 0, 0, 0, M_PI / 2, 0, 0, smVertices));
  node.Restore();
  // The cosine of the rounded M_PI / 2 is not exactly 0, hence the tolerance.
  EXPECT_NEAR(m.frames[0][0].x, 0, 1e-6);
  EXPECT_NEAR(m.frames[0][0].y, -1, 1e-6);
  EXPECT_EQ(node.Size(), 1 + 84);
}

TEST(ScaleUndoNode, AFactorWithoutReciprocalHasNoOpposite) {
  TCompleteModel m;
  GridModel(m);
  ScaleUndoNode node;
  ASSERT_TRUE(node.Init("Scale ", &m, 0, 0, 0, 0, 0, 2.0, 0.0, 0.5, smVertices));
  // A failed Capture must leave all three factors alone; inverting one by one would already have
  // made fx 0.5 before meeting the 0.
  EXPECT_FALSE(node.Capture());
  EXPECT_EQ(node.fx, 2.0);
  EXPECT_EQ(node.fy, 0.0);
  EXPECT_EQ(node.fz, 0.5);
  EXPECT_TRUE(ScaleUndoNode::Invertible(2, 0.5, -3));
  EXPECT_FALSE(ScaleUndoNode::Invertible(2, 0, 1));
  // The reciprocal of infinity is 0, a finite number that still could not bring the positions
  // back.
  EXPECT_FALSE(ScaleUndoNode::Invertible(1, 1, INFINITY));
  EXPECT_FALSE(ScaleUndoNode::Invertible(NAN, 1, 1));
}

// A scale drag squashed to 0 on an axis: the press keeps the positions, the
// release finds the totals cannot be inverted and records the positions, and
// Undo puts back exactly what was there; Redo squashes again.
TEST(ScaleUndoNode, ScaleDragToZeroIsUndoneExactly) {
  TCompleteModel m;
  GridModel(m);
  for (int i = 0; i < 25; i += 2) m.display[i].selected = 1;
  const int32_t frame = 2, first = 1, last = 3;
  m.SetDisplayFrame(frame, -1);
  // Frame 2 has this vertex at x 204, so 200.25 after the undo can only have come from the
  // display.
  m.display[4].x = 200.25f;  // a working change not yet stored into the frame
  auto before = Snapshot(m);
  before.frames[frame][4].x = 200.25f;  // Undo stores the working copy first

  EditorState st;
  st.ToolState = tsScale;
  st.ViewHeight = 300;
  st.CurrentFrame = frame;
  st.DownPoint = GetSelectionCentre(m, smVertices);
  st.DragTotal.Set(1, 1, 1);
  auto atPress = std::make_unique<ScaleUndoNode>();
  // Recorded before the drag. The last argument names the current frame, whose positions are taken
  // from the display, as it may be ahead of the stored frame.
  ASSERT_TRUE(atPress->InitPositions("Scale ", &m, first, last, smVertices, frame));
  std::vector<uint8_t> mask(25);
  for (int i = 0; i < 25; ++i) mask[size_t(i)] = m.display[i].selected;
  // The drag, as the window runs it over the effect range: the working copy
  // and every frame of the range, one step down 60 of 300 pixels (factor 0).
  EXPECT_EQ(ApplyViewDrag(m, m.display, mask.data(), st, 0, 0, 0, 60), 1);
  const Vector3 total = st.DragTotal;
  for (int f = first; f <= last; ++f) ApplyViewDrag(m, m.frames[f], mask.data(), st, 0, 0, 0, 60);
  // The calls for the frames use the same state, so the total of the one drag is put back after
  // them.
  st.DragTotal = total;
  EXPECT_EQ(total.x, 0.0f);
  EXPECT_EQ(m.display[0].x, st.DownPoint.x);
  const auto squashed = Snapshot(m);

  Lists lists;
  // The undo of a drag would scale by the reciprocal of its total; 1 / 0.0 is infinity here, so
  // recorded positions have to serve instead.
  ASSERT_FALSE(ScaleUndoNode::Invertible(1 / double(total.x), 1 / double(total.y), 1 / double(total.z)));
  lists.undo.Push(std::move(atPress));
  lists.Undo(m, frame);
  const auto undone = Snapshot(m);
  for (size_t f = 0; f < undone.frames.size(); ++f) {
    for (size_t i = 0; i < 25; ++i) {
      EXPECT_EQ(undone.frames[f][i].x, before.frames[f][i].x) << f << " " << i;
      EXPECT_EQ(undone.frames[f][i].y, before.frames[f][i].y) << f << " " << i;
      EXPECT_TRUE(std::isfinite(undone.frames[f][i].z));
    }
  }
  EXPECT_EQ(m.display[4].x, 200.25f);
  lists.Redo(m, frame);
  // Recorded positions are copied and not calculated, so the difference must be exactly 0, with no
  // tolerance.
  EXPECT_EQ(MaxDistance(squashed, Snapshot(m)), 0.0f);
  lists.Undo(m, frame);
  EXPECT_EQ(MaxDistance(before, Snapshot(m)), 0.0f);
  EXPECT_GT(lists.undo.Count() + lists.redo.Count(), 0);
}

TEST(ScaleUndoNode, TypedScaleOfZeroRecordsPositions) {
  TCompleteModel m;
  GridModel(m);
  for (int i = 0; i < 25; ++i) m.display[i].selected = 1;
  RecomputeFaceNormals(m, 0);
  const auto before = Snapshot(m);
  // The typed-in flow: the forward step, and the positions because 0 % has no inverse.
  ScaleUndoNode forward;
  ASSERT_TRUE(forward.Init("Scale", &m, 0, 5, 1, 1, 1, 0.0, 1.0, 1.0, smVertices));
  ASSERT_FALSE(ScaleUndoNode::Invertible(forward.fx, forward.fy, forward.fz));
  auto positions = std::make_unique<ScaleUndoNode>();
  // Must come before forward.Restore below, which flattens x and leaves nothing to rebuild it
  // from.
  ASSERT_TRUE(positions->InitPositions("Scale", &m, 0, 5, smVertices, 0));
  EXPECT_TRUE(positions->HoldsPositions());
  // The 25 mask bytes and the fixed 84 are joined by 4 bytes for each of the 25 vertices and three
  // floats for each vertex in each of 6 frames: 2009 bytes.
  EXPECT_EQ(positions->Size(), 25 + 84 + 25 * 4 + 6 * 25 * 12);
  forward.Restore();
  // Vertex 7 of frame 4 starts at x 402; scaled by 0 about 1 it lands on 1 + 0 * 401 = 1.
  EXPECT_EQ(m.frames[4][7].x, 1.0f);
  Lists lists;
  lists.undo.Push(std::move(positions));
  lists.Undo(m);
  EXPECT_TRUE(Same(before, Snapshot(m)));
}

TEST(SelectUndoNode, BoundsByTheCountsOfThenAndNow) {
  TCompleteModel m;
  MeshDescription ten = brv::test::Grid(1);
  while (ten.tris.size() < 10) ten.tris.push_back({0, 1, 2});
  BuildMesh(m, ten);
  std::vector<uint8_t> flags(10, 1);
  SelectUndoNode node;
  ASSERT_TRUE(node.Init("Select", &m, 1, flags.data()));
  // Two bytes for each flag and a fixed 32.
  EXPECT_EQ(node.Size(), 2 * 10 + 32);
  // The model grows to 12 triangles: the first 10 are written.
  MeshDescription twelve = ten;
  twelve.tris.push_back({0, 1, 2});
  twelve.tris.push_back({0, 1, 2});
  BuildMesh(m, twelve);
  EXPECT_EQ(node.Restore(), 1);
  for (int t = 0; t < 12; ++t) EXPECT_EQ(m.tris[t].selected, t < 10 ? 1 : 0) << t;
  // ... shrinks to 8: 8 are written, and Capture reads no further.
  MeshDescription eight = ten;
  eight.tris.resize(8);
  BuildMesh(m, eight);
  EXPECT_EQ(node.Restore(), 1);
  for (int t = 0; t < 8; ++t) EXPECT_EQ(m.tris[t].selected, 1);
  m.tris[0].selected = 0;
  node.Capture();
  EXPECT_EQ(node.Flags()[0], 0);
  // Only the first 8 flags were read anew; the last two keep their old values because the model
  // has no triangles for them.
  EXPECT_EQ(node.Flags()[9], 1);

  // Vertex mode, through the lists.
  TCompleteModel v;
  BuildMesh(v, brv::test::Square());
  std::vector<uint8_t> was(4, 0);
  // The flags are read before the selection changes, since the node has to hold the state to
  // return to.
  v.GetSelectionFlags(was.data(), 0);
  v.display[2].selected = 1;
  Lists lists;
  auto sel = std::make_unique<SelectUndoNode>();
  ASSERT_TRUE(sel->Init("Select", &v, smVertices, was.data()));
  lists.undo.Push(std::move(sel));
  // A plain Step is enough: the selection flags lie in the display itself, so nothing has to pass
  // through a frame.
  lists.undo.Step();
  EXPECT_EQ(v.display[2].selected, 0);
  lists.redo.Step();
  EXPECT_EQ(v.display[2].selected, 1);

  // Bone mode holds nothing and restores nothing.
  SelectUndoNode bones;
  ASSERT_TRUE(bones.Init("Select", &v, smBones, was.data()));
  EXPECT_EQ(bones.Restore(), 0);
  EXPECT_EQ(bones.Size(), 32);
  SelectUndoNode hundred;
  TCompleteModel h;
  BuildMesh(h, MeshDescription{std::vector<std::array<float, 3>>(100, {0, 0, 0}), {}, 1});
  std::vector<uint8_t> hflags(100, 0);
  ASSERT_TRUE(hundred.Init("Select", &h, smVertices, hflags.data()));
  EXPECT_EQ(hundred.Size(), 232);
}

TEST(VertexUndoNodes, MoveDragUndoneThroughTheLists) {
  TCompleteModel m;
  GridModel(m);
  m.display[6].selected = 1;
  const auto before = Snapshot(m);
  EditorState st;
  st.ToolState = tsMove;
  st.ViewHeight = 300;
  st.DragMatrix = GetAxisMatrix(amView, vwXY);
  std::vector<uint8_t> mask(25, 0);
  mask[6] = 1;
  ApplyViewDrag(m, m.display, mask.data(), st, 0, 10, 0, 0);
  // The mouse arguments are old and new x, then old and new y. The two steps add up to 14 across
  // and 3 up.
  ApplyViewDrag(m, m.display, mask.data(), st, 10, 14, 0, -3);
  Lists lists;
  auto node = std::make_unique<MoveUndoNode>();
  // The node holds the step that undoes the drag, hence the negated total. The drag changed only
  // the display; Undo stores that into frame 0 first, and the node then moves the frame back.
  ASSERT_TRUE(node->Init("Move ", &m, 0, 0, -st.DragTotal.x, -st.DragTotal.y, -st.DragTotal.z, smVertices));
  lists.undo.Push(std::move(node));
  lists.Undo(m);
  EXPECT_LT(MaxDistance(before, Snapshot(m)), 1e-5f);
  EXPECT_NEAR(m.display[6].y, before.display[6].y, 1e-5f);
  lists.Redo(m);
  EXPECT_NEAR(m.display[6].y, before.display[6].y + 14, 1e-5f);
  EXPECT_NEAR(m.display[6].x, before.display[6].x - 3, 1e-5f);  // mouse up is -x
}
