// The frame table's edits: which old frame (vertex array and name) ends up at
// each index, and that a refused edit changes nothing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/FrameEditing.h"
#include "support/TestModels.h"

namespace brv::test {
namespace {

// Frame f of MakeMeshModel lies 100 f along x and is named "frame<f>".
int OldFrameOf(const TCompleteModel& m, int index) { return int(m.frames[index][0].x / 100.0f + 0.5f); }

// The old frame each index holds, checked against its name.
std::vector<int> Order(const TCompleteModel& m) {
  std::vector<int> order;
  for (int i = 0; i < m.header.num_frames; ++i) {
    // Rounding to the nearest hundred gives the old number back: x = 300 becomes 3.5 and truncates
    // to 3. The name has to give the same number, so an edit that moves vertex arrays without
    // their names, or names without arrays, fails here.
    const int old = OldFrameOf(m, i);
    EXPECT_EQ(std::string(m.frame_names[i].name), "frame" + std::to_string(old)) << "index " << i;
    order.push_back(old);
  }
  return order;
}

// The slots past the last frame must hold null, so a shift that leaves a stale pointer behind is
// caught. ASSERT_EQ ends only this helper at the first bad slot; the calling test goes on.
void ExpectSlotsFreeAbove(const TCompleteModel& m) {
  for (int i = m.header.num_frames; i < kMaxFrames; ++i) ASSERT_EQ(m.frames[i], nullptr) << "slot " << i;
}

TEST(FrameEditing, InsertPutsACopyOfTheSourceAtItsIndex) {
  struct Case {
    int at, source;
    std::vector<int> order;  // -1: the new frame
  };
  // An index equal to the frame count appends, as in {4, 0}. In {2, 1} the copy of frame 1 lands
  // at 2, and old frames 2 and 3 move up to 3 and 4.
  const Case cases[] = {
      {0, 3, {-1, 0, 1, 2, 3}},
      {4, 0, {0, 1, 2, 3, -1}},
      {2, 1, {0, 1, -1, 2, 3}},
  };
  for (const Case& c : cases) {
    auto m = MakeMeshModel(Square(4));
    // Vertex 1 of the source gets its flags before the copy is made, so the checks below can find
    // them in the new frame.
    m->frames[c.source][1].selected = 1;
    m->frames[c.source][1].visible = 0;
    ASSERT_TRUE(InsertFrameCopy(*m, c.at, c.source, "NewName"));
    ASSERT_EQ(m->header.num_frames, 5);
    for (int i = 0; i < 5; ++i) {
      // Order cannot check this table: the new frame still lies where its source does but is named
      // "NewName", so the two would disagree.
      if (c.order[size_t(i)] == -1) {
        EXPECT_EQ(std::string(m->frame_names[i].name), "NewName");
        EXPECT_EQ(OldFrameOf(*m, i), c.source) << "at " << c.at;
        // The records are copied whole, flags too.
        EXPECT_EQ(m->frames[i][1].selected, 1);
        EXPECT_EQ(m->frames[i][1].visible, 0);
        // The copy needs a vertex array of its own. With {4, 0} slot 0 is the source itself, so a
        // shared pointer would show; slot 1 stands in when the copy is at 0, where it would be
        // compared with itself.
        EXPECT_NE(m->frames[i], m->frames[c.at == 0 ? 1 : 0]);
      } else {
        EXPECT_EQ(OldFrameOf(*m, i), c.order[size_t(i)]) << "at " << c.at << " index " << i;
      }
    }
    ExpectSlotsFreeAbove(*m);
  }
}

TEST(FrameEditing, InsertKeepsFifteenBytesOfTheName) {
  auto m = MakeMeshModel(Square(1));
  ASSERT_TRUE(InsertFrameCopy(*m, 1, 0, "a name far too long"));
  // Fifteen characters, the last one a space, leave byte 15 for the terminator.
  EXPECT_EQ(std::string(m->frame_names[1].name), "a name far too ");
  EXPECT_EQ(m->frame_names[1].name[15], '\0');
}

TEST(FrameEditing, InsertRefusesAFullModelAndBadIndices) {
  auto m = MakeMeshModel(Square(3));
  const auto before = Order(*m);
  // With three frames an insert index may run from 0 to 3, since 3 appends, but a source only from
  // 0 to 2. That is why 4 is the first bad index and 3 the first bad source.
  for (auto [at, source] : std::vector<std::pair<int, int>>{{-1, 0}, {4, 0}, {0, -1}, {0, 3}})
    EXPECT_FALSE(InsertFrameCopy(*m, at, source, "x")) << at << " " << source;
  EXPECT_EQ(Order(*m), before);

  auto full = MakeMeshModel(Square(kMaxFrames));
  EXPECT_FALSE(InsertFrameCopy(*full, 0, 0, "x"));
  EXPECT_EQ(full->header.num_frames, kMaxFrames);
  EXPECT_EQ(OldFrameOf(*full, 0), 0);
  // One below the limit takes the last frame the table holds.
  auto nearly = MakeMeshModel(Square(kMaxFrames - 1));
  EXPECT_TRUE(InsertFrameCopy(*nearly, kMaxFrames - 1, 0, "x"));
  EXPECT_EQ(nearly->header.num_frames, kMaxFrames);
}

TEST(FrameEditing, DeleteRemovesTheRangeAndFreesItsSlots) {
  struct Case {
    int first, last;
    std::vector<int> order;
  };
  // Both ends of a range are included: {2, 4} takes three of the ten frames, and old frame 5
  // closes up to index 2. {0, 8} leaves a single frame, the fewest a delete may leave.
  const Case cases[] = {
      {2, 4, {0, 1, 5, 6, 7, 8, 9}},
      {9, 9, {0, 1, 2, 3, 4, 5, 6, 7, 8}},
      {0, 0, {1, 2, 3, 4, 5, 6, 7, 8, 9}},
      {0, 8, {9}},
  };
  for (const Case& c : cases) {
    auto m = MakeMeshModel(Square(10));
    ASSERT_TRUE(DeleteFrameRange(*m, c.first, c.last));
    EXPECT_EQ(Order(*m), c.order) << c.first << " ... " << c.last;
    ExpectSlotsFreeAbove(*m);
  }
}

TEST(FrameEditing, DeleteRefusesEveryFrameAndRangesThatAreNone) {
  auto m = MakeMeshModel(Square(10));
  const auto before = Order(*m);
  // In turn: all ten frames, a reversed range, a start below 0, and an end one past the last
  // index, 9.
  for (auto [first, last] : std::vector<std::pair<int, int>>{{0, 9}, {4, 2}, {-1, 3}, {5, 10}})
    EXPECT_FALSE(DeleteFrameRange(*m, first, last)) << first << " ... " << last;
  EXPECT_EQ(Order(*m), before);
  auto one = MakeMeshModel(Square(1));
  EXPECT_FALSE(DeleteFrameRange(*one, 0, 0));
  EXPECT_EQ(one->header.num_frames, 1);
}

TEST(FrameEditing, MoveSetsTheBlockAtItsNewIndex) {
  struct Case {
    int first, last, target;
    bool changed;
    std::vector<int> order;
  };
  // The target is the index of the block's first frame once the move is done, not a position in
  // the old table. Moving 2 to 4 to target 7 fills 7 to 9, and old frames 5 to 9 slide down to 2
  // to 6.
  const Case cases[] = {
      {2, 4, 7, true, {0, 1, 5, 6, 7, 8, 9, 2, 3, 4}},
      {2, 4, 0, true, {2, 3, 4, 0, 1, 5, 6, 7, 8, 9}},
      {2, 4, 2, false, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}},  // "after frame 1"
      {4, 2, 0, false, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}},  // a block reversed
      {9, 9, 0, true, {9, 0, 1, 2, 3, 4, 5, 6, 7, 8}},
      {0, 0, 9, true, {1, 2, 3, 4, 5, 6, 7, 8, 9, 0}},
      {0, 9, 0, false, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}},
  };
  for (const Case& c : cases) {
    auto m = MakeMeshModel(Square(10));
    // The result tells whether the order changed, so a valid move onto the block's own place
    // returns false, just as a reversed block does.
    EXPECT_EQ(MoveFrameBlock(*m, c.first, c.last, c.target), c.changed)
        << c.first << " ... " << c.last << " to " << c.target;
    EXPECT_EQ(Order(*m), c.order) << c.first << " ... " << c.last << " to " << c.target;
  }
}

TEST(FrameEditing, ABlockThatDoesNotFitIsNotMoved) {
  auto m = MakeMeshModel(Square(10));
  struct Case {
    int first, last, target;
    bool fits;
  };
  // A block fits when its frames exist and its last frame still lands inside the table: 2 to 4 at
  // target 8 would end at 10, one past index 9. A reversed block counts as fitting whatever its
  // target, here 99, because it moves nothing.
  const Case cases[] = {
      {2, 4, 7, true},  {2, 4, 8, false}, {0, 9, 1, false}, {5, 9, 5, true}, {-1, 2, 0, false},
      {8, 10, 0, false}, {2, 4, -1, false}, {4, 2, 99, true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FrameBlockFits(*m, c.first, c.last, c.target), c.fits) << c.first << " ... " << c.last << " to "
                                                                     << c.target;
    // Only blocks that do not fit are tried, so one model serves every case and must still be in
    // its first order at the end.
    if (!c.fits) {
      EXPECT_FALSE(MoveFrameBlock(*m, c.first, c.last, c.target));
    }
  }
  EXPECT_EQ(Order(*m), (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));
}

}  // namespace
}  // namespace brv::test
