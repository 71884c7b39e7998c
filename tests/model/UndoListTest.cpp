/*
 * Checks UndoList, a linked stack of undo steps, with a fake step that reports a chosen size and
 * writes its calls to a log. The limit tests push numbered steps and read back counts and captions
 * from the newest to the oldest. The step tests set the partner pointer of a list, so that a step
 * taken from it leaves its captured opposite on the partner. A missing partner, a step without an
 * opposite and a failing copy go through the same Step call, which must still take the step off
 * its list.
 */
#include <gtest/gtest.h>

#include <new>
#include <string>
#include <vector>

#include "model/Undo.h"
#include "support/RecordingHost.h"

namespace {

// A step of a given size that logs what happens to it.
struct Log {
  std::vector<std::string> events;
};

class FakeNode : public BaseUndoNode {
 public:
  FakeNode(std::string name, int64_t size, Log* log = nullptr) : size_(size), log_(log) { caption = std::move(name); }
  int Restore() override {
    if (log_) log_->events.push_back("restore " + caption);
    return 1;
  }
  std::unique_ptr<BaseUndoNode> Clone() const override {
    if (failClone) throw std::bad_alloc();
    auto c = std::make_unique<FakeNode>(caption, size_, log_);
    c->CopyFrom(*this);
    // CopyFrom belongs to the base class and cannot know this flag, so it is carried over by hand.
    // Without it the copy's Capture would succeed and a redo step would appear where none may be
    // kept.
    c->noOpposite = noOpposite;
    return c;
  }
  bool Capture() override {
    if (noOpposite) return false;
    if (log_) log_->events.push_back("capture " + caption);
    // The tilde marks a captured opposite. Restore logs the caption too, so "restore b" after
    // "capture b" shows that the capture changed the copy and not the step being undone.
    caption = "~" + caption;
    return true;
  }
  int64_t Size() const override { return size_; }
  // Makes Clone throw as if memory had run out for the copy.
  bool failClone = false;
  bool noOpposite = false;

 private:
  int64_t size_;
  Log* log_;
};

std::unique_ptr<FakeNode> Node(int i, int64_t size = 20) { return std::make_unique<FakeNode>(std::to_string(i), size); }

std::vector<std::string> Captions(const UndoList& list) {
  std::vector<std::string> out;
  for (const BaseUndoNode* p = list.Head(); p; p = p->older) out.push_back(p->caption);
  return out;
}

// A limit of -1 is off. The length of countAfterEachPush also sets how many steps are pushed.
struct TrimCase {
  const char* name;
  int32_t maxNodes, minNodes;
  int64_t maxSize, stepSize;
  std::vector<int32_t> countAfterEachPush;
};

}  // namespace

// With steps of 60 and a limit of 100, the second push makes 120: a minimum of 2 keeps both steps,
// no minimum leaves one. With the count limit 0, the second push makes 2 steps and both are
// dropped, so the third push is a first step again.
TEST(UndoList, TrimmingRules) {
  const TrimCase cases[] = {
      {"count limit keeps the newest", 3, -1, -1, 20, {1, 2, 3, 3, 3}},
      {"size limit guarded by the minimum", -1, 2, 100, 60, {1, 2, 2, 2, 2}},
      {"size limit without minimum", -1, -1, 100, 60, {1, 1, 1, 1}},
      {"a first step larger than the limit stays", -1, -1, 100, 500, {1, 1}},
      {"limit 0 keeps a first step, then empties", 0, -1, -1, 20, {1, 0, 1, 0}},
      {"no limits", -1, -1, -1, 20, {1, 2, 3, 4, 5, 6}},
      // 1.5 GB snapshots: their sum passes 2^31 and must still trim.
      {"sizes summed in 64 bits", -1, -1, 2000000000, 1500000000, {1, 1, 1}},
  };
  for (const TrimCase& c : cases) {
    SCOPED_TRACE(c.name);
    UndoList list;
    list.maxNodes = c.maxNodes;
    list.minNodes = c.minNodes;
    list.maxSize = c.maxSize;
    int i = 0;
    for (int32_t expected : c.countAfterEachPush) {
      list.Push(Node(i++, c.stepSize));
      EXPECT_EQ(list.Count(), expected);
      if (expected > 0) {
        EXPECT_EQ(list.HeadCaption(), std::to_string(i - 1));  // the newest stays
      }
    }
  }
}

TEST(UndoList, LoweredLimitIsReachedTwoStepsPerPush) {
  UndoList list;
  list.maxNodes = 10;
  for (int i = 0; i < 10; ++i) list.Push(Node(i));
  list.maxNodes = 3;
  std::vector<int32_t> counts;
  // A push adds one step and trims at most two, so the count falls by one each time: 10 + 1 - 2 =
  // 9, down to 3 at the seventh push. After that one step goes for each that comes.
  for (int i = 10; i < 19; ++i) {
    list.Push(Node(i));
    counts.push_back(list.Count());
  }
  EXPECT_EQ(counts, (std::vector<int32_t>{9, 8, 7, 6, 5, 4, 3, 3, 3}));
  EXPECT_EQ(Captions(list), (std::vector<std::string>{"18", "17", "16"}));
}

TEST(UndoList, TotalSizeAndCount) {
  UndoList list;
  EXPECT_EQ(list.TotalSize(), 0);
  list.Push(Node(0, 1500000000));
  list.Push(Node(1, 1500000000));
  list.Push(Node(2, 20));
  EXPECT_EQ(list.Count(), 3);
  EXPECT_EQ(list.TotalSize(), 3000000020LL);
  list.DropOldest();
  EXPECT_EQ(Captions(list), (std::vector<std::string>{"2", "1"}));
  list.PopNewest();
  EXPECT_EQ(Captions(list), (std::vector<std::string>{"1"}));
  list.PopNewest();
  list.PopNewest();  // empty: nothing happens
  list.DropOldest();
  EXPECT_EQ(list.Count(), 0);
  EXPECT_EQ(list.Head(), nullptr);
  // The list was emptied from both ends, so this push also shows that no link to a removed step is
  // left over.
  list.Push(Node(3));
  EXPECT_EQ(Captions(list), (std::vector<std::string>{"3"}));
}

TEST(UndoList, MenuCaptionAndEnabled) {
  UndoList list;
  std::string caption = "unset";
  bool enabled = true;
  list.prefix = "Undo ";
  list.menuItem = [&](const std::string& c, bool e) {
    caption = c;
    enabled = e;
  };
  list.UpdateMenu();
  EXPECT_EQ(caption, "Undo ");
  EXPECT_FALSE(enabled);
  list.Step();  // empty: nothing happens
  EXPECT_EQ(list.Count(), 0);
  // From here on the test does not call UpdateMenu: Push and Clear have to refresh the item
  // themselves.
  list.Push(std::make_unique<FakeNode>("Move ", 20));
  EXPECT_EQ(caption, "Undo Move ");
  EXPECT_TRUE(enabled);
  list.Push(std::make_unique<FakeNode>("Select", 20));
  EXPECT_EQ(caption, "Undo Select");
  list.Clear();
  EXPECT_EQ(caption, "Undo ");
  EXPECT_FALSE(enabled);
  EXPECT_EQ(list.Count(), 0);
}

TEST(UndoList, StepCapturesBeforeRestoreAndFeedsThePartner) {
  Log log;
  UndoList undo, redo;
  undo.partner = &redo;
  redo.partner = &undo;
  std::string redoCaption;
  redo.prefix = "Redo ";
  redo.menuItem = [&](const std::string& c, bool) { redoCaption = c; };
  undo.Push(std::make_unique<FakeNode>("a", 20, &log));
  undo.Push(std::make_unique<FakeNode>("b", 20, &log));
  undo.Step();
  EXPECT_EQ(log.events, (std::vector<std::string>{"capture b", "restore b"}));
  EXPECT_EQ(Captions(undo), (std::vector<std::string>{"a"}));
  EXPECT_EQ(Captions(redo), (std::vector<std::string>{"~b"}));
  EXPECT_EQ(redoCaption, "Redo ~b");
  // A new edit leaves the redo list as it is.
  undo.Push(std::make_unique<FakeNode>("c", 20, &log));
  EXPECT_EQ(Captions(redo), (std::vector<std::string>{"~b"}));
  redo.Step();
  // Redoing "~b" puts its own opposite, "~~b", on top of the undo list, above the newer edit "c".
  EXPECT_EQ(Captions(undo), (std::vector<std::string>{"~~b", "c", "a"}));
  EXPECT_EQ(redo.Count(), 0);
  EXPECT_EQ(redoCaption, "Redo ");
  // Without a partner the step is applied and nothing is kept.
  UndoList alone;
  alone.Push(std::make_unique<FakeNode>("d", 20, &log));
  alone.Step();
  EXPECT_EQ(alone.Count(), 0);
  EXPECT_EQ(log.events.back(), "restore d");
}

TEST(UndoList, StepWithoutAnOppositeKeepsNoWrongRedo) {
  UndoList undo, redo;
  undo.partner = &redo;
  auto n = std::make_unique<FakeNode>("s", 20);
  n->noOpposite = true;  // e.g. a scale by 0
  undo.Push(std::move(n));
  undo.Step();
  EXPECT_EQ(undo.Count(), 0);
  EXPECT_EQ(redo.Count(), 0);
}

TEST(UndoList, StepWithoutMemoryForTheOppositeStillUndoesAndSaysSo) {
  brv::test::RecordingHost host;
  Log log;
  UndoList undo, redo;
  undo.partner = &redo;
  redo.prefix = "Redo ";
  auto n = std::make_unique<FakeNode>("big", 20, &log);
  n->failClone = true;
  undo.Push(std::move(n));
  undo.Step();
  // The copy fails before Capture can run, so only the restore is logged: the undo goes through
  // and just the redo is lost.
  EXPECT_EQ(log.events, (std::vector<std::string>{"restore big"}));
  EXPECT_EQ(undo.Count(), 0);
  EXPECT_EQ(redo.Count(), 0);
  ASSERT_EQ(host.messages.size(), 1u);
  EXPECT_EQ(host.messages[0].caption, "Error");
  EXPECT_NE(host.messages[0].text.find("Redo"), std::string::npos);
}
