/*
 * Runs the mesh editing functions on small models and compares the results with values worked out
 * by hand or with slower reference routines kept here. A test builds a TCompleteModel from a
 * MeshDescription, sets selection flags and an EditorState, makes the call, then looks at the
 * display, the frames, the faces and the drag totals. DragFramesOneByOne, SelectConnectedByPasses
 * and SideFacesByPairs are the references: they get a copy of the input, or run before the tested
 * call changes it. The extrusion tests also create a RecordingHost before the call, because
 * refusals are checked through the messages it collects.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <random>
#include <vector>

#include "support/TestModels.h"
#include "model/Editing.h"
#include "support/RecordingHost.h"

using brv::test::BuildMesh;
using brv::test::Same;
using brv::test::Snapshot;
using brv::test::MeshDescription;

namespace {

void ExpectVec(const Vector3& v, float x, float y, float z, float tol = 1e-5f) {
  EXPECT_NEAR(v.x, x, tol);
  EXPECT_NEAR(v.y, y, tol);
  EXPECT_NEAR(v.z, z, tol);
}

void ExpectVertex(const ModelVertex& v, float x, float y, float z, float tol = 1e-5f) {
  EXPECT_NEAR(v.x, x, tol);
  EXPECT_NEAR(v.y, y, tol);
  EXPECT_NEAR(v.z, z, tol);
}

}  // namespace

// The second triangle of the square has corners 2, 1 and 3, so raising vertex 3 to z 3 in the
// display alone lifts its centre to z 3 / 3 = 1. The triangle 4, 4, 4 has no area: its normal must
// come out as zero, not as the NaN that dividing by a zero length would give.
TEST(FaceNormals, NormalsAndCentresFromTheDisplay) {
  TCompleteModel m;
  MeshDescription mesh = brv::test::Square();
  mesh.verts.push_back({5, 5, 5});
  mesh.tris.push_back({4, 4, 4});  // degenerate
  BuildMesh(m, mesh);
  m.display[3].z = 3;  // the display differs from the frame
  RecomputeFaceNormals(m, 0);
  ExpectVec(m.tris[0].normal, 0, 0, 1);
  ExpectVec(m.tris[0].centre, 1.0f / 3, 1.0f / 3, 0);
  ExpectVec(m.tris[1].centre, 2.0f / 3, 2.0f / 3, 1);
  EXPECT_NEAR(m.tris[1].normal.Length(), 1.0f, 1e-6f);
  ExpectVec(m.tris[2].normal, 0, 0, 0);
  ExpectVec(m.tris[2].centre, 5, 5, 5);

  // From one frame instead: frame 1 is the square moved by 100 in x.
  MeshDescription two = brv::test::Square(2);
  TCompleteModel n;
  BuildMesh(n, two);
  RecomputeFrameFaceNormals(n, 1);
  ExpectVec(n.tris[0].centre, 100 + 1.0f / 3, 1.0f / 3, 0);
  RecomputeFrameFaceNormals(n, 7);  // no such frame: nothing changes
  ExpectVec(n.tris[0].centre, 100 + 1.0f / 3, 1.0f / 3, 0);
}

TEST(FaceNormals, PosesBonesAndTreatsTheReferenceToo) {
  TCompleteModel m, ref;
  BuildMesh(m, brv::test::Square(3));
  BuildMesh(ref, brv::test::Tetrahedron());
  TBone* root = m.bones.AddRoot(0, 0, 0);
  root->angle_xy[2] = float(M_PI / 2);
  TBone* child = new TBone(1, 0, 0);
  m.bones.root = root;
  child->Reparent(root);
  m.bones.RewindHead();
  // The frame number chooses the pose of the bones: frame 2 holds the quarter turn and swings the
  // child from (1, 0, 0) to (0, -1, 0). Frame 0 has no angle, so the later call must bring the
  // child back to its rest position.
  RecomputeFaceNormals(m, 2, &ref);
  ExpectVec(child->position, 0, -1, 0);
  ExpectVec(root->position, 0, 0, 0);
  ExpectVec(ref.tris[0].normal, 0, 0, -1);
  RecomputeFaceNormals(m, 0);
  ExpectVec(child->position, 1, 0, 0);

  // Every face of a closed tetrahedron points away from its middle.
  for (int t = 0; t < 4; ++t) {
    // The vector from the middle of the solid to the centre of the face has a positive dot product
    // with the normal only when the normal points outward, so a reversed winding is caught for any
    // slant of the face.
    Vector3 out(ref.tris[t].centre.x - 0.25f, ref.tris[t].centre.y - 0.25f, ref.tris[t].centre.z - 0.25f);
    EXPECT_GT(out.Dot(ref.tris[t].normal), 0) << t;
  }
  // Only the selected ones, from the display.
  ref.display[3].z = 2;
  // Three of the four faces meet in vertex 3, so the centre of face 2 is out of date as well. It
  // must stay that way, since only face 1 is selected; the centre of face 1 goes to z 2 / 3.
  ref.tris[1].selected = 1;
  const Vector3 before = ref.tris[2].centre;
  RecomputeSelectedFaceNormals(ref);
  ExpectVec(ref.tris[1].centre, 1.0f / 3, 0, 2.0f / 3);
  ExpectVec(ref.tris[2].centre, before.x, before.y, before.z);
}

TEST(FaceFacing, CameraFrameTable) {
  struct Case {
    Vector3 normal, centre, viewCentre;
    float ca, sa, cb, sb, distance, expected;
  };
  // Worked rows: the third gives -1 * (10 - 2) = -8, the fifth, with quarter turns, 1 * (80 - 10)
  // = 70, and the last 1 * (3 - 1) = 2, where the distance plays no part.
  const Case cases[] = {
      // Yaw and pitch 0: -n.x (V0 - c.x) - n.y (V1 - c.y) + n.z (c.z + V2 + D).
      {{0, 0, 1}, {0, 0, 0}, {0, 0, 0}, 1, 0, 1, 0, 80, 80},
      {{0, 0, -1}, {0, 0, 0}, {0, 0, 0}, 1, 0, 1, 0, 80, -80},
      {{1, 0, 0}, {2, 0, 0}, {10, 0, 0}, 1, 0, 1, 0, 80, -8},
      {{0, 1, 0}, {0, 1, 0}, {0, 5, 0}, 1, 0, 1, 0, 80, -4},
      // Quarter turns of both angles: -n.y (V1 - c.y) + n.z (c.z + V2) + n.x (D - (V0 - c.x)).
      {{1, 0, 0}, {0, 0, 0}, {10, 0, 0}, 0, 1, 0, 1, 80, 70},
      {{0, 1, 0}, {0, 0, 0}, {0, 5, 0}, 0, 1, 0, 1, 80, -5},
      {{0, 0, 1}, {0, 0, 3}, {0, 0, -1}, 0, 1, 0, 1, 80, 2},
  };
  TCompleteModel m;
  BuildMesh(m, brv::test::Square());
  for (const Case& c : cases) {
    m.tris[0].normal = c.normal;
    m.tris[0].centre = c.centre;
    EXPECT_FLOAT_EQ(m.FaceFacing(0, c.ca, c.sa, c.cb, c.sb, c.viewCentre, c.distance), c.expected);
  }
  EXPECT_EQ(m.FaceFacing(5, 1, 0, 1, 0, Vector3(0, 0, 0), 80), 0.0f);  // no such triangle
}

namespace {

// One row of StepTable. expectedResult tells whether the tool took the step, not whether a vertex
// moved: a move whose axis button is up leaves the vertex alone and still gives 1.
struct DragCase {
  const char* name;
  TToolState tool;
  TView view;
  TAxisMode axis;
  float zoom;
  bool xBut, yBut, zBut;
  int height;
  int dx, dyUp;  // mouse right, mouse up (pixels)
  int expectedResult;
  std::array<float, 3> expectedPosition;  // of vertex 3, from (1, 1, 0); DownPoint (0, 0, 0)
  std::array<float, 3> expectedTotal;
};

}  // namespace

TEST(ApplyViewDrag, StepTable) {
  // Dragging up by 30 of 300 pixels, a tenth of the view height, turns by 0.2. In the XY view
  // vertex 3 goes from (1, 1) to (c2 + s2, c2 - s2), so +x turns toward -y, the same sense as a
  // positive bone angle_xy.
  const float c2 = std::cos(0.2f), s2 = std::sin(0.2f);
  // Moves divide the pixels by the zoom: 10 pixels at zoom 2 add 5, taking y from 1 to 6. Scale
  // factors here fit 1 + 5 * up / height: 60 up gives 2, 30 down 0.5, 60 down 0, and 90 down -0.5,
  // which is replaced by 2 so that the vertex isn't mirrored. XBut and YBut gate the rightward and
  // upward parts of a move, whichever model axes these map to.
  const DragCase cases[] = {
      {"move XY right, zoom 2: +y", tsMove, vwXY, amView, 2, true, true, true, 300, 10, 0, 1, {1, 6, 0}, {0, 5, 0}},
      {"move XY right with XBut up: nothing", tsMove, vwXY, amView, 2, false, true, true, 300, 10, 0, 1, {1, 1, 0}, {0, 0, 0}},
      {"move XY up: -x", tsMove, vwXY, amView, 1, true, true, true, 300, 0, 10, 1, {-9, 1, 0}, {-10, 0, 0}},
      {"move XY up with YBut up: nothing", tsMove, vwXY, amView, 1, true, false, true, 300, 0, 10, 1, {1, 1, 0}, {0, 0, 0}},
      {"move XZ right: -x", tsMove, vwXZ, amView, 1, true, true, true, 300, 10, 0, 1, {-9, 1, 0}, {-10, 0, 0}},
      {"move XZ up: +z", tsMove, vwXZ, amView, 1, true, true, true, 300, 0, 10, 1, {1, 1, 10}, {0, 0, 10}},
      {"move ZY right: +y", tsMove, vwZY, amView, 1, true, true, true, 300, 10, 0, 1, {1, 11, 0}, {0, 10, 0}},
      {"move ZY up: +z", tsMove, vwZY, amView, 1, true, true, true, 300, 0, 10, 1, {1, 1, 10}, {0, 0, 10}},
      {"move local axes: right is +x", tsMove, vwXY, amLocal, 1, true, true, true, 300, 10, 4, 1, {11, 5, 0}, {10, 4, 0}},
      {"move without a view height still moves", tsMove, vwXY, amView, 1, true, true, true, 0, 10, 0, 1, {1, 11, 0}, {0, 10, 0}},
      {"rotate XY by 0.2", tsRotate, vwXY, amView, 1, true, true, true, 300, 0, 30, 1, {c2 + s2, c2 - s2, 0}, {0.2f, 0, 0}},
      {"rotate XZ by 0.2", tsRotate, vwXZ, amView, 1, true, true, true, 300, 0, 30, 1, {c2, 1, -s2}, {0, 0.2f, 0}},
      {"rotate ZY by 0.2", tsRotate, vwZY, amView, 1, true, true, true, 300, 0, 30, 1, {1, c2, s2}, {0, 0, 0.2f}},
      {"rotate without a view height: nothing", tsRotate, vwXY, amView, 1, true, true, true, 0, 0, 30, 0, {1, 1, 0}, {0, 0, 0}},
      {"scale up 60 of 300 with XBut: y doubles", tsScale, vwXY, amView, 1, true, false, false, 300, 0, 60, 1, {1, 2, 0}, {1, 2, 1}},
      {"scale down 30 with YBut: x halves", tsScale, vwXY, amView, 1, false, true, false, 300, 0, -30, 1, {0.5f, 1, 0}, {0.5f, 1, 1}},
      {"scale down 60: collapses onto DownPoint", tsScale, vwXY, amView, 1, true, true, true, 300, 0, -60, 1, {0, 0, 0}, {0, 0, 0}},
      {"scale down 90: -0.5 becomes 2", tsScale, vwXY, amView, 1, true, true, true, 300, 0, -90, 1, {2, 2, 0}, {2, 2, 2}},
      {"scale without a view height: nothing", tsScale, vwXY, amView, 1, true, true, true, 0, 0, 60, 0, {1, 1, 0}, {1, 1, 1}},
      {"another tool: nothing", tsSelect, vwXY, amView, 1, true, true, true, 300, 10, 10, 0, {1, 1, 0}, {0, 0, 0}},
  };
  for (const DragCase& c : cases) {
    SCOPED_TRACE(c.name);
    TCompleteModel m;
    BuildMesh(m, brv::test::Square());
    EditorState st;
    st.SelectionMode = smVertices;
    st.ToolState = c.tool;
    st.ActiveView = c.view;
    st.AxisMode = c.axis;
    st.ViewZoom = c.zoom;
    st.XBut = c.xBut;
    st.YBut = c.yBut;
    st.ZBut = c.zBut;
    // Height 0 rows check that a rotation or a scale, which measure the drag against the height,
    // is refused with result 0 and leaves the vertices and totals as they were. A move doesn't
    // need the height and goes through.
    st.ViewHeight = c.height;
    st.DragMatrix = GetAxisMatrix(c.axis, c.view);
    // Scale totals are products of the factors, so they start from 1; moves and rotations add up
    // and start from 0.
    if (c.tool == tsScale) st.DragTotal.Set(1, 1, 1);
    // Only vertex 3 may change. It lies at (1, 1, 0), off both the x and y axes, so a step in
    // either direction or a turn about DownPoint shows in its coordinates.
    const uint8_t mask[4] = {0, 0, 0, 1};
    // The mouse moves from (100, 100) by dx right and dyUp up.
    const int result = ApplyViewDrag(m, m.display, mask, st, 100, 100 + c.dx, 100, 100 - c.dyUp);
    EXPECT_EQ(result, c.expectedResult);
    ExpectVertex(m.display[3], c.expectedPosition[0], c.expectedPosition[1], c.expectedPosition[2]);
    ExpectVertex(m.display[1], 1, 0, 0);  // not masked
    ExpectVec(st.DragTotal, c.expectedTotal[0], c.expectedTotal[1], c.expectedTotal[2]);
    EXPECT_TRUE(std::isfinite(m.display[3].x) && std::isfinite(m.display[3].y) && std::isfinite(m.display[3].z));
  }
}

// Each axis button scales its own coordinate about DownPoint (XBut y, YBut x,
// ZBut z), and only visible vertices.
TEST(ApplyViewDrag, ScaleByEachAxisButton) {
  struct Case {
    const char* name;
    bool xBut, yBut, zBut, visible;
    std::array<float, 3> expectedPosition;  // of (2, 3, 4) about (1, 1, 1), factor 2
    std::array<float, 3> expectedTotal;
  };
  const Case cases[] = {
      {"XBut scales y", true, false, false, true, {2, 5, 4}, {1, 2, 1}},
      {"YBut scales x", false, true, false, true, {3, 3, 4}, {2, 1, 1}},
      {"ZBut scales z", false, false, true, true, {2, 3, 7}, {1, 1, 2}},
      {"all three", true, true, true, true, {3, 5, 7}, {2, 2, 2}},
      {"hidden: not scaled", true, true, true, false, {2, 3, 4}, {2, 2, 2}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TCompleteModel m;
    BuildMesh(m, brv::test::Square());
    m.display[3].x = 2, m.display[3].y = 3, m.display[3].z = 4;
    m.display[3].visible = c.visible;
    EditorState st;
    st.ToolState = tsScale;
    st.ActiveView = vwZY;
    st.XBut = c.xBut, st.YBut = c.yBut, st.ZBut = c.zBut;
    st.ViewHeight = 300;
    st.DownPoint.Set(1, 1, 1);
    st.DragTotal.Set(1, 1, 1);
    const uint8_t mask[4] = {0, 0, 0, 1};
    // Going from y 100 to 40 is 60 pixels up of 300, factor 2. A scaled coordinate becomes down +
    // 2 * (old - down): y 3 about 1 gives 1 + 2 * 2 = 5, z 4 gives 7. The hidden row leaves the
    // vertex alone, yet its totals still reach 2, since they record the drag and not its effect on
    // a vertex.
    EXPECT_EQ(ApplyViewDrag(m, m.display, mask, st, 0, 0, 100, 40), 1);
    ExpectVertex(m.display[3], c.expectedPosition[0], c.expectedPosition[1], c.expectedPosition[2]);
    ExpectVec(st.DragTotal, c.expectedTotal[0], c.expectedTotal[1], c.expectedTotal[2]);
  }
}

TEST(ApplyViewDrag, VisibilityFacesFramesAndNormals) {
  TCompleteModel m;
  BuildMesh(m, brv::test::Square(2));
  EditorState st;
  st.ViewHeight = 300;
  st.DragMatrix = GetAxisMatrix(amView, vwXY);
  const uint8_t all[4] = {1, 1, 1, 1};
  // A hidden vertex loses its selection; a move still moves it, a rotation does not.
  m.display[3].visible = 0;
  m.display[3].selected = 1;
  st.ToolState = tsMove;
  ApplyViewDrag(m, m.display, all, st, 0, 10, 0, 0);
  EXPECT_EQ(m.display[3].selected, 0);
  ExpectVertex(m.display[3], 1, 11, 0);
  st.ToolState = tsRotate;
  ApplyViewDrag(m, m.display, all, st, 0, 0, 30, 0);
  ExpectVertex(m.display[3], 1, 11, 0);
  // Vertex 1 is visible and does turn, which proves that the rotation ran and that vertex 3 was
  // skipped because it is hidden.
  EXPECT_NE(m.display[1].x, 1.0f);
  // The normals follow the display at once.
  EXPECT_NEAR(m.tris[0].centre.y, (m.display[0].y + m.display[1].y + m.display[2].y) / 3, 1e-5f);
  // On a frame's array: that frame changes, the display does not.
  st.ToolState = tsMove;
  const ModelVertex before = m.display[0];
  // The array argument decides what the step writes to. Five pixels to the right take vertex 0 of
  // frame 1 from (100, 0, 0) to (100, 5, 0), while the display keeps what the rotation above left
  // there.
  ApplyViewDrag(m, m.frames[1], all, st, 0, 5, 0, 0);
  ExpectVertex(m.frames[1][0], 100, 5, 0);
  EXPECT_EQ(m.display[0].y, before.y);
}

TEST(ApplyViewDrag, Bones) {
  TCompleteModel m;
  BuildMesh(m, brv::test::Square());
  TBone* bone = m.bones.AddRoot(1, 2, 3);
  TBone* other = m.bones.AddRoot(7, 7, 7);
  bone->selected = 1;
  EditorState st;
  st.SelectionMode = smBones;
  st.ViewHeight = 300;
  st.CurrentFrame = 4;
  st.DragMatrix = GetAxisMatrix(amView, vwXY);
  st.ToolState = tsMove;
  // Bones don't use the vertex mask, so null is passed. The step shifts the rest position of the
  // selected bone, and the model is then posed again, which is why position follows at once; a
  // bare MoveBoneRest would leave position behind until the next pose.
  EXPECT_EQ(ApplyViewDrag(m, m.display, nullptr, st, 0, 10, 0, 0), 1);
  ExpectVec(st.BoneDelta, 0, 10, 0);
  ExpectVec(bone->rest_position, 1, 12, 3);
  ExpectVec(bone->position, 1, 12, 3);  // posed again
  ExpectVec(other->rest_position, 7, 7, 7);
  ExpectVertex(m.display[3], 1, 1, 0);  // vertices stay
  st.ToolState = tsRotate;
  st.ActiveView = vwXZ;
  // A rotation writes no rest position: it adds 0.2 to the angle of the active view's plane, here
  // xz, in the entry for CurrentFrame (4) only. Checking entry 3 and the xy angle guards against a
  // wrong frame or plane.
  EXPECT_EQ(ApplyViewDrag(m, m.display, nullptr, st, 0, 0, 30, 0), 1);
  EXPECT_FLOAT_EQ(bone->angle_xz[4], 0.2f);
  EXPECT_FLOAT_EQ(bone->angle_xy[4], 0.0f);
  EXPECT_FLOAT_EQ(bone->angle_xz[3], 0.0f);
  st.ToolState = tsScale;
  EXPECT_EQ(ApplyViewDrag(m, m.display, nullptr, st, 0, 0, 30, 0), 1);
  st.ToolState = tsPan;
  EXPECT_EQ(ApplyViewDrag(m, m.display, nullptr, st, 0, 0, 30, 0), 0);
  // A selection mode of 3 matches none of the vertex, face and bone modes, so even the move tool
  // must return 0.
  st.SelectionMode = TSelectionMode(3);
  st.ToolState = tsMove;
  EXPECT_EQ(ApplyViewDrag(m, m.display, nullptr, st, 0, 10, 0, 0), 0);
}

namespace {

// The same step over the effect range as the drag made it before: one
// ApplyViewDrag per array, the totals kept to one step (hidden-deselect and
// normals then ran once per frame; now once per event).
int DragFramesOneByOne(TCompleteModel& m, const uint8_t* mask, EditorState& st, bool range, int32_t first,
                       int32_t last, int lastX, int x, int lastY, int y) {
  int changed = 0;
  if (!range) return ApplyViewDrag(m, m.display, mask, st, lastX, x, lastY, y);
  // The first call yields the totals of the event. When the current frame lies in the range it
  // goes to the display, and the loop below then visits the whole range; otherwise it goes to
  // frame first, which first++ takes out of the loop. Range 3..5 at frame 4 steps the display,
  // then 3, 4 and 5; at frame 0 it steps 3, then 4 and 5.
  if (first <= st.CurrentFrame && st.CurrentFrame <= last)
    changed |= ApplyViewDrag(m, m.display, mask, st, lastX, x, lastY, y);
  else
    changed |= ApplyViewDrag(m, m.frames[first++], mask, st, lastX, x, lastY, y);
  // Later calls add to or multiply DragTotal again, though the mouse moved only once. Restoring
  // the saved value keeps the totals at one step however many frames the range has.
  const Vector3 total = st.DragTotal;
  for (int32_t f = first; f <= last; ++f) changed |= ApplyViewDrag(m, m.frames[f], mask, st, lastX, x, lastY, y);
  st.DragTotal = total;
  return changed;
}

}  // namespace

TEST(ApplyViewDragToFrames, SameAsOneCallPerFrame) {
  struct Case {
    const char* name;
    TToolState tool;
    TSelectionMode mode;
    bool range;
    int32_t first, last, current;
  };
  const Case cases[] = {
      {"move, no range", tsMove, smVertices, false, 0, 0, 2},
      {"move, range 3..5 at frame 0", tsMove, smVertices, true, 3, 5, 0},
      {"move, range 3..5 at frame 4", tsMove, smVertices, true, 3, 5, 4},
      {"rotate, range 7..7 at frame 0", tsRotate, smVertices, true, 7, 7, 0},
      {"scale, range 0..7 at frame 7", tsScale, smVertices, true, 0, 7, 7},
      {"scale of faces, range 2..6 at frame 1", tsScale, smFaces, true, 2, 6, 1},
      {"rotate of faces, no range", tsRotate, smFaces, false, 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TCompleteModel a, b;
    BuildMesh(a, brv::test::Grid(3, 8));
    RecomputeFaceNormals(a, c.current);
    // Selected vertices and faces, one of each hidden (it loses its selection).
    for (int i : {1, 5, 6, 9, 10}) a.display[i].selected = 1;
    a.display[10].visible = 0;
    for (int t : {2, 3, 7}) a.tris[t].selected = 1;
    a.tris[7].visible = 0;
    // b is copied only after the selections, hidden flags and normals are set, and other is copied
    // from st, so both routes start from the same state.
    b.Assign(a);
    std::vector<uint8_t> mask(size_t(a.header.num_xyz), 0);
    // Since 7 leaves remainder 1 when divided by 3, this masks the vertices whose index is not a
    // multiple of 3, a pattern independent of the selection flags. The mask is what picks the
    // vertices to move.
    for (int i = 0; i < a.header.num_xyz; ++i) mask[size_t(i)] = (i * 7) % 3 != 0;
    EditorState st;
    st.SelectionMode = c.mode;
    st.ToolState = c.tool;
    st.ActiveView = vwXZ;
    st.ViewHeight = 219;
    st.CurrentFrame = c.current;
    st.DragMatrix = GetAxisMatrix(amView, vwXZ);
    st.DownPoint.Set(1, 0.5f, -2);
    if (c.tool == tsScale) st.DragTotal.Set(1, 1, 1);
    EditorState other = st;
    int sumA = 0, sumB = 0;
    // Three events of a drag.
    for (int step = 0; step < 3; ++step) {
      // Events follow on from one another: x goes 43 to 50, 50 to 57, 57 to 64, while y falls by
      // 11 each time, an upward drag. Running three shows differences that would build up from
      // step to step.
      const int x = 50 + 7 * step, y = 40 - 11 * step;
      sumA += ApplyViewDragToFrames(a, mask.data(), st, c.range, c.first, c.last, x - 7, x, y + 11, y);
      sumB += DragFramesOneByOne(b, mask.data(), other, c.range, c.first, c.last, x - 7, x, y + 11, y);
    }
    // Each event adds 1 however many frames it covers, so a sum of 3 means that none was refused
    // and that the result is a flag rather than a count of frames.
    EXPECT_EQ(sumA, 3);
    EXPECT_EQ(sumB, 3);
    EXPECT_TRUE(Same(Snapshot(a), Snapshot(b)));
    // A comparison of bytes demands the same float bits, with no tolerance, so the totals must be
    // built up by the same arithmetic in the same order.
    EXPECT_EQ(std::memcmp(&st.DragTotal, &other.DragTotal, sizeof st.DragTotal), 0);
    // Both hidden items lose their selection in either selection mode, and also when the range
    // leaves out the current frame, so that the display itself isn't moved.
    EXPECT_EQ(a.display[10].selected, 0);
    EXPECT_EQ(a.tris[7].selected, 0);
  }
}

TEST(ApplyViewDragToFrames, EachFrameOfTheRangeTakesTheStepOnce) {
  TCompleteModel m;
  BuildMesh(m, brv::test::Square(8));
  EditorState st;
  st.ToolState = tsMove;
  st.ViewHeight = 300;
  st.DragMatrix = GetAxisMatrix(amView, vwXY);
  const uint8_t mask[4] = {1, 0, 0, 0};
  // Ten pixels to the right in the top view: +10 in y, the totals once.
  EXPECT_EQ(ApplyViewDragToFrames(m, mask, st, true, 3, 5, 0, 10, 0, 0), 1);
  ExpectVec(st.DragTotal, 0, 10, 0);
  for (int f = 0; f < 8; ++f) {
    EXPECT_EQ(m.frames[f][0].y, (f >= 3 && f <= 5) ? 10.0f : 0.0f) << f;
    EXPECT_EQ(m.frames[f][1].y, 0.0f);
  }
  // The current frame is 0, outside 3..5, so the display must not take the step.
  EXPECT_EQ(m.display[0].y, 0.0f);
  // A range that the model's frames leave empty changes nothing.
  TCompleteModel n;
  BuildMesh(n, brv::test::Square(1));
  EXPECT_EQ(ApplyViewDragToFrames(n, mask, st, true, 0, -1, 0, 10, 0, 0), 0);
}

TEST(GetAxisMatrix, Table) {
  struct Case {
    TAxisMode axis;
    TView view;
    std::array<float, 9> m;
  };
  // The matrix turns a mouse step (right, up, 0) into model axes, with a row per model axis. In
  // the XY view of amView, (10, 4, 0) becomes (-4, 10, 0): right is +y and up is -x. Local and
  // world modes, and the 3D view, give the identity here.
  const Case cases[] = {
      {amLocal, vwXY, {1, 0, 0, 0, 1, 0, 0, 0, 1}},
      {amLocal, vwZY, {1, 0, 0, 0, 1, 0, 0, 0, 1}},
      {amView, vwXY, {0, -1, 0, 1, 0, 0, 0, 0, 1}},
      {amView, vwXZ, {-1, 0, 0, 0, 0, 1, 0, 1, 0}},
      {amView, vwZY, {0, 0, -1, 1, 0, 0, 0, 1, 0}},
      {amView, vw3D, {1, 0, 0, 0, 1, 0, 0, 0, 1}},
      {amWorld, vwXY, {1, 0, 0, 0, 1, 0, 0, 0, 1}},
  };
  for (const Case& c : cases) {
    const Matrix3 m = GetAxisMatrix(c.axis, c.view);
    for (int i = 0; i < 9; ++i) EXPECT_EQ(m.m[i], c.m[size_t(i)]) << int(c.axis) << " " << int(c.view) << " " << i;
  }
}

TEST(SelectionQueries, CentreAndAnythingSelected) {
  TCompleteModel m;
  BuildMesh(m, brv::test::Square());
  ExpectVec(GetSelectionCentre(m, smVertices), 0, 0, 0);
  ExpectVec(GetSelectionCentre(m, smFaces), 0, 0, 0);
  EXPECT_FALSE(AnythingSelected(m, smVertices));
  EXPECT_FALSE(AnythingSelected(m, smFaces));
  EXPECT_FALSE(AnythingSelected(m, smBones));
  m.display[1].selected = 1;
  m.display[3].selected = 1;
  m.display[2].selected = 1;
  m.display[2].visible = 0;  // hidden: not counted in the centre, but selected
  // The visible selected vertices (1, 0, 0) and (1, 1, 0) average to (1, 0.5, 0). Counting the
  // hidden (0, 1, 0) would give (2/3, 2/3, 0).
  ExpectVec(GetSelectionCentre(m, smVertices), 1, 0.5f, 0);
  EXPECT_TRUE(AnythingSelected(m, smVertices));
  m.tris[1].selected = 1;  // corners 2, 1, 3; 2 is hidden
  ExpectVec(GetSelectionCentre(m, smFaces), 1, 0.5f, 0);
  EXPECT_TRUE(AnythingSelected(m, smFaces));
  m.tris[1].visible = 0;
  ExpectVec(GetSelectionCentre(m, smFaces), 0, 0, 0);
  // AnythingSelected can thus be true while the centre falls back to (0, 0, 0), so a caller that
  // needs a real pivot can't rely on it alone.
  EXPECT_TRUE(AnythingSelected(m, smFaces));  // visibility not looked at
  ExpectVec(GetSelectionCentre(m, smBones), 0, 0, 0);
  m.bones.AddRoot(0, 0, 0)->selected = 1;
  EXPECT_TRUE(AnythingSelected(m, smBones));
  EXPECT_FALSE(AnythingSelected(m, TSelectionMode(3)));
}

// The argument order matters when an index repeats. The rows fit the rule that both ends of the
// first edge occur in the second: 3-3 is found in 3-7, but the 7 of 3-7 is not found in 3-3.
// SideFacesByPairs depends on this.
TEST(SameEdge, Table) {
  EXPECT_TRUE(SameEdge(3, 5, 5, 3));
  EXPECT_TRUE(SameEdge(3, 5, 3, 5));
  EXPECT_TRUE(SameEdge(3, 3, 3, 7));  // a repeated index matches
  EXPECT_FALSE(SameEdge(3, 7, 3, 3));
  EXPECT_FALSE(SameEdge(3, 5, 3, 7));
  EXPECT_FALSE(SameEdge(1, 2, 3, 4));
}

namespace {

// The pass-by-pass growth, as reference for the flood fill.
void SelectConnectedByPasses(const TCompleteModel& m, std::vector<uint8_t>& flags, int mode) {
  // Growth works on vertex marks in both modes. Mode 1 takes one flag per triangle and marks the
  // corners of the flagged ones first; mode 0 takes one flag per vertex and uses them directly as
  // marks.
  const int nv = m.header.num_xyz, nt = m.header.num_tris;
  std::vector<uint8_t> marks(size_t(nv), 0);
  if (mode == 1) {
    for (int t = 0; t < nt; ++t) {
      if (flags[size_t(t)]) {
        for (int c = 0; c < 3; ++c) marks[size_t(m.tris[t].v[c])] = 1;
      }
    }
  } else {
    marks = flags;
  }
  for (bool changed = true; changed;) {
    changed = false;
    for (int t = 0; t < nt; ++t) {
      const int16_t* v = m.tris[t].v;
      // One or two marked corners mean the triangle touches the selection but isn't fully in it,
      // so the rest get marked. Such a step marks at least one new vertex, and marks are not
      // removed, so the passes come to an end.
      const int n = (marks[size_t(v[0])] != 0) + (marks[size_t(v[1])] != 0) + (marks[size_t(v[2])] != 0);
      if (n > 0 && n < 3) {
        for (int c = 0; c < 3; ++c) {
          if (!marks[size_t(v[c])]) marks[size_t(v[c])] = 1;
        }
        changed = true;
      }
    }
  }
  if (mode == 1) {
    for (int t = 0; t < nt; ++t) {
      const int16_t* v = m.tris[t].v;
      // A triangle is flagged when its three corners are marked, so triangles reached only through
      // a shared vertex are picked up too. Flags set on entry stay set.
      if (marks[size_t(v[0])] && marks[size_t(v[1])] && marks[size_t(v[2])]) flags[size_t(t)] = 1;
    }
  } else {
    flags = marks;
  }
}

}  // namespace

TEST(SelectConnected, GrowsOverConnectedTriangles) {
  TCompleteModel m;
  BuildMesh(m, brv::test::Square());
  std::vector<uint8_t> v = {1, 0, 0, 0};
  // The return value is false here although three more flags get set, so growth has to be read
  // from the flags and not from the result.
  EXPECT_FALSE(m.SelectConnected(v.data(), 0));
  EXPECT_EQ(v, (std::vector<uint8_t>{1, 1, 1, 1}));
  // Two triangles without a shared vertex.
  TCompleteModel apart;
  // The seed is vertex 1 of the first triangle; the fill must stop at vertices 0 to 2, because no
  // triangle joins them to 3 to 5.
  BuildMesh(apart, MeshDescription{{{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {5, 0, 0}, {6, 0, 0}, {5, 1, 0}}, {{0, 1, 2}, {3, 4, 5}}, 1});
  v = {0, 1, 0, 0, 0, 0};
  apart.SelectConnected(v.data(), 0);
  EXPECT_EQ(v, (std::vector<uint8_t>{1, 1, 1, 0, 0, 0}));
  std::vector<uint8_t> t = {0, 1};
  apart.SelectConnected(t.data(), 1);
  EXPECT_EQ(t, (std::vector<uint8_t>{0, 1}));
  t = {1, 0};
  m.SelectConnected(t.data(), 1);
  EXPECT_EQ(t, (std::vector<uint8_t>{1, 1}));
  // Nothing flagged: nothing grows.
  v.assign(6, 0);
  EXPECT_FALSE(apart.SelectConnected(v.data(), 0));
  EXPECT_EQ(v, std::vector<uint8_t>(6, 0));
}

TEST(SelectConnected, SameAsRepeatedPassesOnRandomMeshes) {
  std::mt19937 rng(7);
  for (int round = 0; round < 40; ++round) {
    MeshDescription s;
    const int nv = 5 + int(rng() % 40);
    for (int i = 0; i < nv; ++i) s.verts.push_back({float(i), 0, 0});
    const int nt = int(rng() % 30);
    for (int i = 0; i < nt; ++i) {
      // Indices are drawn independently, so triangles with a repeated corner turn up, and nt may
      // be 0. The fixed seed of the generator makes a failing round repeatable.
      s.tris.push_back({int16_t(rng() % nv), int16_t(rng() % nv), int16_t(rng() % nv)});
    }
    TCompleteModel m;
    BuildMesh(m, s);
    for (int mode = 0; mode < 2; ++mode) {
      std::vector<uint8_t> flags(size_t(mode ? nt : nv));
      // About one flag in seven is set, which leaves room to grow; with dense flags most results
      // would be full selections and would prove little.
      for (auto& f : flags) f = (rng() % 7) == 0;
      std::vector<uint8_t> expected = flags;
      SelectConnectedByPasses(m, expected, mode);
      m.SelectConnected(flags.data(), mode);
      EXPECT_EQ(flags, expected) << "round " << round << " mode " << mode;
    }
  }
}

TEST(SelectConnected, ReachesAcrossALongStripInOneCall) {
  // A strip whose triangles are numbered against the direction of growth: the
  // passes would need one pass per triangle; the fill needs one call.
  MeshDescription s;
  const int n = 12000;
  for (int i = 0; i < n + 2; ++i) s.verts.push_back({float(i), float(i % 2), 0});
  // The triangle 0, 1, 2 is the only one holding the seed and comes last in the list, so a sweep
  // in list order finds its neighbours already passed. The highest vertex index, 12001, still fits
  // in int16_t.
  for (int i = n - 1; i >= 0; --i) s.tris.push_back({int16_t(i), int16_t(i + 1), int16_t(i + 2)});
  TCompleteModel m;
  BuildMesh(m, s);
  std::vector<uint8_t> v(size_t(n + 2), 0);
  v[0] = 1;
  m.SelectConnected(v.data(), 0);
  EXPECT_EQ(v, std::vector<uint8_t>(size_t(n + 2), 1));
}

namespace {

EditorState FaceMode(int32_t frame = 0) {
  EditorState st;
  st.SelectionMode = smFaces;
  st.CurrentFrame = frame;
  return st;
}

// Lists corners in stored order from triangle from onward. Passing the old triangle count gives
// just the added side faces, and comparing lists checks order and winding as well as the vertices
// used.
std::vector<std::array<int16_t, 3>> Corners(const TCompleteModel& m, int from) {
  std::vector<std::array<int16_t, 3>> out;
  for (int t = from; t < m.header.num_tris; ++t) out.push_back({m.tris[t].v[0], m.tris[t].v[1], m.tris[t].v[2]});
  return out;
}

}  // namespace

TEST(Extrude, OneTriangleInEveryFrame) {
  brv::test::RecordingHost host;
  TCompleteModel m;
  BuildMesh(m, brv::test::Square(2));
  // Frame 1 turns triangle 0 to face +x.
  m.frames[1][0] = ModelVertex::New();
  m.frames[1][1] = ModelVertex::New();
  // Triangle 0 now lies in the plane x = 0 in this frame, so using the normal of frame 0 or of the
  // display for frame 1 would push the new vertices along z instead of x.
  m.frames[1][1].y = 1;
  m.frames[1][2] = ModelVertex::New();
  m.frames[1][2].z = 1;
  m.tris[0].selected = 1;
  m.display[0].x = 0.5f;  // the display is stored into the current frame first
  ASSERT_TRUE(ExtrudeSelectedFaces(m, 2.0f, FaceMode(0)));
  EXPECT_TRUE(host.messages.empty());
  // Three corners are copied, 4 + 3 = 7 vertices, and three border edges get two side faces each,
  // 2 + 6 = 8 triangles. Copies are numbered in order of the old index: 0, 1 and 2 become 4, 5 and
  // 6.
  EXPECT_EQ(m.header.num_xyz, 7);
  EXPECT_EQ(m.header.num_tris, 8);
  EXPECT_EQ(m.frames[0][0].x, 0.5f);
  // The faces' normals point to +z (to +x in frame 1): the new vertices move against them.
  ExpectVertex(m.display[4], 0.5f, 0, -2);
  ExpectVertex(m.display[5], 1, 0, -2);
  ExpectVertex(m.display[6], 0, 1, -2);
  ExpectVertex(m.frames[0][6], 0, 1, -2);
  ExpectVertex(m.frames[1][4], -2, 0, 0);
  ExpectVertex(m.frames[1][6], -2, 0, 1);
  EXPECT_EQ(m.display[4].selected, 0);
  EXPECT_EQ(m.display[4].visible, 1);
  // The face moves onto the new vertices; two side faces per edge follow it.
  using C = std::array<int16_t, 3>;
  EXPECT_EQ(Corners(m, 0), (std::vector<C>{{4, 5, 6}, {2, 1, 3}, {0, 1, 5}, {5, 4, 0}, {6, 1, 2}, {1, 6, 5}, {0, 4, 2}, {6, 2, 4}}));
  for (int t = 2; t < 8; ++t) {
    EXPECT_EQ(m.tris[t].selected, 0);
    EXPECT_EQ(m.tris[t].st[0], 0);
  }
  EXPECT_EQ(m.tris[0].selected, 1);
  // Normals were recomputed from the display.
  ExpectVec(m.tris[0].normal, 0, 0, 1);
  ExpectVec(m.tris[0].centre, 0.5f, 1.0f / 3, -2);
}

TEST(Extrude, SharedEdgeGetsNoSideFaces) {
  brv::test::RecordingHost host;
  TCompleteModel m;
  BuildMesh(m, brv::test::Square());
  m.tris[0].selected = 1;
  m.tris[1].selected = 1;
  ASSERT_TRUE(ExtrudeSelectedFaces(m, 1.0f, FaceMode()));
  // All four vertices are copied, giving 8. Of the six triangle edges the shared one drops out of
  // both faces, leaving four border edges and 2 + 4 * 2 = 10 triangles.
  EXPECT_EQ(m.header.num_xyz, 8);
  EXPECT_EQ(m.header.num_tris, 10);
  for (int t = 2; t < 10; ++t) {
    for (int c = 0; c < 3; ++c) {
      const int16_t v = m.tris[t].v[c];
      EXPECT_TRUE(v >= 0 && v < 8);
    }
  }
  // The edge 1-2 that both faces share has no side face.
  for (int t = 2; t < 10; ++t) {
    int old12 = 0;
    // Counts the corners that are old vertex 1 or 2. A wall on edge 1-2 would contain a triangle
    // with both, such as 6, 1, 2; walls on other edges may use one of them.
    for (int c = 0; c < 3; ++c) old12 += (m.tris[t].v[c] == 1 || m.tris[t].v[c] == 2);
    EXPECT_LT(old12, 2) << t;
  }
}

TEST(Extrude, Refusals) {
  struct Case {
    const char* name;
    int frames, vertexCount;
    TSelectionMode mode;
    bool select;
    const char* message;
    int32_t currentFrame = 0;
  };
  // Where two reasons apply, the rows fix which one is reported: the mode comes before the
  // selection, and the selection before missing frames or a bad current frame. Frame numbers in
  // messages count from 1, so index 5 is named Frame 6.
  const Case cases[] = {
      {"vertex mode", 1, 4, smVertices, true, "Must be on Triangle mode"},
      {"vertex mode without frames", 0, 4, smVertices, false, "Must be on Triangle mode"},
      {"nothing selected", 1, 4, smFaces, false, "No Faces are Selected."},
      // Nothing to extrude is said as such, whatever else is missing.
      {"nothing selected without frames", 0, 4, smFaces, false, "No Faces are Selected."},
      {"nothing selected past the last frame", 2, 4, smFaces, false, "No Faces are Selected.", 5},
      {"no frames", 0, 4, smFaces, true, "The model has no frames to extrude in."},
      {"current frame past the last", 2, 4, smFaces, true, "Frame 6 does not exist.", 5},
      {"past the 16-bit vertex index", 1, 32766, smFaces, true, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    brv::test::RecordingHost host;
    // Unused vertices pad the mesh to the wanted size. With 32766 of them three copies would make
    // 32769, more than the 32767 that an int16_t corner index leaves room for.
    MeshDescription s = brv::test::Square(c.frames);
    while (int(s.verts.size()) < c.vertexCount) s.verts.push_back({9, 9, 9});
    TCompleteModel m;
    BuildMesh(m, s);
    m.tris[0].selected = c.select;
    const auto before = Snapshot(m);
    EditorState st = FaceMode(c.currentFrame);
    st.SelectionMode = c.mode;
    EXPECT_FALSE(ExtrudeSelectedFaces(m, 1.0f, st));
    // A refusal must come before any write: the snapshot covers the model as it was, and exactly
    // one message is expected.
    EXPECT_TRUE(Same(before, Snapshot(m)));
    ASSERT_EQ(host.messages.size(), 1u);
    EXPECT_EQ(host.messages[0].caption, "Error");
    EXPECT_EQ(host.messages[0].buttons, brv::MB_OK);
    if (c.message) {
      EXPECT_EQ(host.messages[0].text, c.message);
    }
  }
  // Exactly at the limit it extrudes.
  brv::test::RecordingHost host;
  // 32764 + 3 = 32767 vertices, the largest count accepted; the highest index is then 32766.
  MeshDescription s = brv::test::Square();
  while (s.verts.size() < 32764) s.verts.push_back({9, 9, 9});
  TCompleteModel m;
  BuildMesh(m, s);
  m.tris[0].selected = 1;
  EXPECT_TRUE(ExtrudeSelectedFaces(m, 1.0f, FaceMode()));
  EXPECT_EQ(m.header.num_xyz, 32767);
}

TEST(Extrude, HiddenFacesAreDeselectedNotExtruded) {
  brv::test::RecordingHost host;
  TCompleteModel m;
  BuildMesh(m, brv::test::Square());
  m.tris[0].selected = 1;
  m.tris[1].selected = 1;
  m.tris[1].visible = 0;
  ASSERT_TRUE(ExtrudeSelectedFaces(m, 1.0f, FaceMode()));
  EXPECT_EQ(m.tris[1].selected, 0);
  // With the hidden face left out, edge 1-2 belongs to only one extruded face and counts as
  // border, so triangle 0 gets its full six side faces.
  EXPECT_EQ(m.header.num_xyz, 7);
  EXPECT_EQ(m.header.num_tris, 8);
  EXPECT_EQ(m.tris[1].v[0], 2);  // not re-pointed
}

namespace {

// The border edges as every pair of selected triangles finds them.
std::vector<std::array<int16_t, 3>> SideFacesByPairs(const TCompleteModel& m) {
  std::vector<int> sel;
  for (int t = 0; t < m.header.num_tris; ++t) {
    if (m.tris[t].selected && m.tris[t].visible) sel.push_back(t);
  }
  // An edge counts as border until another selected triangle turns out to have it. The pairs start
  // at j = i + 1, so edges within one triangle are not compared with each other, even where a
  // corner repeats.
  std::vector<std::array<bool, 3>> mark(sel.size(), {true, true, true});
  auto edge = [&](int t, int e, int& a, int& b) {
    a = m.tris[t].v[e];
    b = m.tris[t].v[(e + 1) % 3];
  };
  for (size_t i = 0; i < sel.size(); ++i) {
    for (size_t j = i + 1; j < sel.size(); ++j) {
      for (int ei = 0; ei < 3; ++ei) {
        for (int ej = 0; ej < 3; ++ej) {
          int a, b, c, d;
          edge(sel[i], ei, a, b);
          edge(sel[j], ej, c, d);
          // Clears the mark on both sides, and the earlier triangle's edge is passed first.
          // Because SameEdge isn't symmetric for a repeated index, an edge 3-3 in the earlier
          // triangle cancels with 3-7 in a later one but not the other way round, so list order
          // affects the result.
          if (SameEdge(a, b, c, d)) mark[i][size_t(ei)] = mark[j][size_t(ej)] = false;
        }
      }
    }
  }
  std::vector<int> newIndex(size_t(m.header.num_xyz), -1);
  for (int t : sel) {
    // Here 0 only means that the vertex needs a copy; the real numbers are given in a second loop,
    // so that they follow vertex order and not the order in which the faces use them. They start
    // at num_xyz, so they can't be mistaken for the marker.
    for (int c = 0; c < 3; ++c) newIndex[size_t(m.tris[t].v[c])] = 0;
  }
  int next = m.header.num_xyz;
  for (auto& n : newIndex) {
    if (n == 0) n = next++;
  }
  std::vector<std::array<int16_t, 3>> out;
  for (size_t i = 0; i < sel.size(); ++i) {
    for (int e = 0; e < 3; ++e) {
      if (!mark[i][size_t(e)]) continue;
      int a, b;
      edge(sel[i], e, a, b);
      const int16_t A = int16_t(a), B = int16_t(b), A2 = int16_t(newIndex[size_t(a)]), B2 = int16_t(newIndex[size_t(b)]);
      // A2 and B2 are the copies of A and B. The three forms are rotations of the same two
      // triangles, A B B2 and B2 A2 A, so the winding is equal for all edges; only the starting
      // corner differs, and the test compares that too.
      if (e == 0) out.insert(out.end(), {{A, B, B2}, {B2, A2, A}});
      if (e == 1) out.insert(out.end(), {{B2, A, B}, {A, B2, A2}});
      if (e == 2) out.insert(out.end(), {{B, B2, A}, {A2, A, B2}});
    }
  }
  return out;
}

}  // namespace

TEST(Extrude, BorderSameAsPairwiseComparisonWithDegenerateFaces) {
  brv::test::RecordingHost host;
  std::mt19937 rng(11);
  for (int round = 0; round < 60; ++round) {
    MeshDescription s;
    const int nv = 4 + int(rng() % 10);
    for (int i = 0; i < nv; ++i) s.verts.push_back({float(rng() % 5), float(rng() % 5), float(rng() % 5)});
    const int nt = 1 + int(rng() % 14);
    for (int i = 0; i < nt; ++i) s.tris.push_back({int16_t(rng() % nv), int16_t(rng() % nv), int16_t(rng() % nv)});
    TCompleteModel m;
    BuildMesh(m, s);
    // At least one face must be selected, or the extrusion would be refused and the ASSERT_TRUE
    // below would stop the test.
    m.tris[0].selected = 1;
    for (int t = 1; t < nt; ++t) m.tris[t].selected = (rng() % 2) == 0;
    // Has to run before the extrusion, which moves the selected faces onto the new vertices and so
    // loses the old edges.
    const auto expected = SideFacesByPairs(m);
    ASSERT_TRUE(ExtrudeSelectedFaces(m, 1.0f, FaceMode()));
    EXPECT_EQ(Corners(m, nt), expected) << "round " << round;
  }
}
