/*
 * Runs undo steps and mesh edits while large allocations fail, and checks that the model stays
 * whole. The tests share one pattern: take a Snapshot, run the operation in an inner block that
 * holds an AllocationLimit, and compare after the block, when the comparison has memory again.
 * Undo steps and extrusion report the failure through the host, while the lower-level edits let
 * std::bad_alloc out to their caller.
 */
#include <gtest/gtest.h>

#include <memory>
#include <new>
#include <vector>

#include "AllocationLimit.h"
#include "support/TestModels.h"
#include "model/Editing.h"
#include "model/FrameEditing.h"
#include "model/MeshEdits.h"
#include "model/ModelUndo.h"
#include "support/RecordingHost.h"

using brv::test::AllocationLimit;
using brv::test::BuildMesh;
using brv::test::Same;
using brv::test::Snapshot;

namespace {
// Above every small allocation of a test, below a model snapshot.
constexpr size_t kLimit = 100 * 1024;
}  // namespace

TEST(LowMemory, LargeAllocationsFailWhileTheLimitHolds) {
  {
    // The limit is 1 MiB: the vector of 2 MiB fails and the one of 100 bytes passes.
    AllocationLimit limit(1 << 20);
    EXPECT_THROW(std::vector<char>(2 << 20), std::bad_alloc);
    std::vector<char> small(100);
    EXPECT_EQ(small.size(), 100u);
  }
  // The block has ended and the limit with it, so the size that failed above now succeeds.
  std::vector<char> big(2 << 20);
  EXPECT_EQ(big.size(), size_t(2 << 20));
}

// The edit goes ahead without its step, and the user is told.
TEST(LowMemory, SnapshotWithoutMemoryRecordsNothingAndSaysSo) {
  brv::test::RecordingHost host;
  TCompleteModel m;
  BuildMesh(m, brv::test::Grid(60, 10));
  const auto before = Snapshot(m);
  auto node = std::make_unique<CompleteUndoNode>();
  {
    AllocationLimit limit(kLimit);
    // Init catches the failure itself: it returns false and shows a message instead of throwing.
    EXPECT_FALSE(node->Init("Extrude", &m));
  }
  EXPECT_TRUE(Same(before, Snapshot(m)));
  ASSERT_EQ(host.messages.size(), 1u);
  EXPECT_EQ(host.messages[0].caption, "Error");
  EXPECT_NE(host.messages[0].text.find("Undo"), std::string::npos);
  // The positions of a scale step likewise.
  for (int i = 0; i < m.header.num_xyz; ++i) m.display[i].selected = 1;
  ScaleUndoNode positions;
  {
    AllocationLimit limit(kLimit);
    EXPECT_FALSE(positions.InitPositions("Scale ", &m, 0, 9, smVertices, 0));
  }
  EXPECT_EQ(host.messages.size(), 2u);
}

TEST(LowMemory, StepWithoutMemoryForTheRedoStillUndoes) {
  brv::test::RecordingHost host;
  TCompleteModel m;
  BuildMesh(m, brv::test::Square(2));
  const auto before = Snapshot(m);
  UndoList undo, redo;
  // A step taken from undo puts its reverse into the partner list.
  undo.partner = &redo;
  redo.prefix = "Redo ";
  auto node = std::make_unique<CompleteUndoNode>();
  ASSERT_TRUE(node->Init("Weld Vertices", &m));
  undo.Push(std::move(node));
  m.display[0].x = 42;
  {
    // The redo step's own snapshot object does not fit; the small model's arrays do.
    AllocationLimit limit(sizeof(TCompleteModel) / 2);
    undo.Step();
  }
  EXPECT_TRUE(Same(before, Snapshot(m)));
  // The step is used up although no redo could be recorded: undoing matters more than being able
  // to redo.
  EXPECT_EQ(undo.Count(), 0);
  EXPECT_EQ(redo.Count(), 0);
  ASSERT_EQ(host.messages.size(), 1u);
  EXPECT_NE(host.messages[0].text.find("Redo"), std::string::npos);
}

TEST(LowMemory, StepThatCannotApplyKeepsTheModelAndTheStep) {
  brv::test::RecordingHost host;
  TCompleteModel m;
  BuildMesh(m, brv::test::Grid(60, 10));
  UndoList undo, redo;
  undo.partner = &redo;
  auto node = std::make_unique<CompleteUndoNode>();
  ASSERT_TRUE(node->Init("Subdivide", &m));
  undo.Push(std::move(node));
  m.display[0].x = 42;
  const auto edited = Snapshot(m);
  {
    AllocationLimit limit(kLimit);
    // Here the model is too large for the step itself to be applied, so unlike above the step
    // stays in the list and can be tried again.
    undo.Step();
  }
  EXPECT_TRUE(Same(edited, Snapshot(m)));
  EXPECT_EQ(undo.Count(), 1);
  EXPECT_EQ(redo.Count(), 0);
  ASSERT_EQ(host.messages.size(), 1u);
  EXPECT_EQ(host.messages[0].text, "Not enough memory to apply \"Subdivide\".");
  undo.Step();  // with memory again it applies
  // The value from before the edit is back, and this time the redo step was recorded as well.
  EXPECT_EQ(m.display[0].x, 0.0f);
  EXPECT_EQ(redo.Count(), 1);
}

TEST(LowMemory, ExtrudeWithoutMemoryChangesNothing) {
  brv::test::RecordingHost host;
  TCompleteModel m;
  BuildMesh(m, brv::test::Grid(60, 10));
  // Every second triangle, so the selection is a large one with many borders.
  for (int t = 0; t < m.header.num_tris; t += 2) m.tris[t].selected = 1;
  const auto before = Snapshot(m);
  EditorState st;
  st.SelectionMode = smFaces;
  {
    AllocationLimit limit(kLimit);
    EXPECT_FALSE(ExtrudeSelectedFaces(m, 1.0f, st));
  }
  EXPECT_TRUE(Same(before, Snapshot(m)));
  ASSERT_EQ(host.messages.size(), 1u);
  EXPECT_EQ(host.messages[0].text, "Not enough memory to extrude the selected faces.");
}

// The geometry edits build every new array before they free an old one: out
// of memory they leave the model whole and as it was.
TEST(LowMemory, GeometryEditsWithoutMemoryLeaveTheModelAsItWas) {
  brv::test::RecordingHost host;
  TCompleteModel clipboard;
  BuildMesh(clipboard, brv::test::Grid(60, 1));
  for (int i = 0; i < clipboard.header.num_xyz; ++i) clipboard.display[i].selected = 1;
  struct Case {
    const char* name;
    // A plain function pointer is enough, as the lambdas below capture nothing.
    bool (*edit)(TCompleteModel& m, const TCompleteModel& clip);
  };
  const Case cases[] = {
      {"delete vertices", [](TCompleteModel& m, const TCompleteModel&) { return brv::DeleteSelectedVertices(m); }},
      {"delete faces", [](TCompleteModel& m, const TCompleteModel&) { return brv::DeleteSelectedFaces(m, true); }},
      {"subdivide", [](TCompleteModel& m, const TCompleteModel&) { return brv::SubdivideSelectedFaces(m, 0); }},
      {"weld", [](TCompleteModel& m, const TCompleteModel&) { return brv::WeldSelectedVertices(m); }},
      {"append", [](TCompleteModel& m, const TCompleteModel& clip) { return brv::PasteAppend(m, clip, smVertices, 0); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TCompleteModel m;
    BuildMesh(m, brv::test::Grid(60, 10));
    // One selection serves all the cases: two vertices for deleting and welding, one triangle for
    // the face edits.
    m.display[5].selected = m.display[70].selected = 1;
    m.tris[3].selected = 1;
    const auto before = Snapshot(m);
    {
      AllocationLimit limit(kLimit);
      EXPECT_THROW(c.edit(m, clipboard), std::bad_alloc);
    }
    EXPECT_TRUE(Same(before, Snapshot(m)));
    // The same edit on the same model succeeds once there is memory, so the exception above came
    // from the limit and not from a bad selection.
    EXPECT_TRUE(c.edit(m, clipboard));
  }
}

TEST(LowMemory, AFrameThatCannotBeMadeLeavesTheFrameTable) {
  TCompleteModel m;
  BuildMesh(m, brv::test::Grid(63, 3));
  // Keeps the addresses, not the contents: a failed insertion must not even have replaced an array
  // by an equal copy.
  ModelVertex* const frames[3] = {m.frames[0], m.frames[1], m.frames[2]};
  ModelFrameName* const names = m.frame_names;
  {
    AllocationLimit limit(kLimit);
    EXPECT_THROW(brv::InsertFrameCopy(m, 0, 1, "copy"), std::bad_alloc);
  }
  EXPECT_EQ(m.header.num_frames, 3);
  for (int f = 0; f < 3; ++f) EXPECT_EQ(m.frames[f], frames[f]);
  // The slot after the last frame must stay null, with no half-made frame left in it.
  EXPECT_EQ(m.frames[3], nullptr);
  EXPECT_EQ(m.frame_names, names);
}
