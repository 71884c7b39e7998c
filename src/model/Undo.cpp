/*
 * Keeps undo steps in a doubly linked list that owns them, and moves work between two partnered
 * lists. Push adds at the head and trims at the tail; Step applies the head, gives its opposite to
 * the partner and deletes it. The links, head_, tail_ and count_ change together in Push and
 * Unlink, and the menu is refreshed after Push, Step and Clear.
 */
#include "Undo.h"

#include <new>

#include "Host.h"

std::unique_ptr<BaseUndoNode> BaseUndoNode::Clone() const {
  auto copy = std::make_unique<BaseUndoNode>();
  // The list links are not copied, so the clone belongs to no list until it is pushed.
  copy->CopyFrom(*this);
  return copy;
}

void BaseUndoNode::CopyFrom(const BaseUndoNode& other) {
  target = other.target;
  caption = other.caption;
}

UndoList::~UndoList() {
  while (head_) PopNewest();
}

void UndoList::Push(std::unique_ptr<BaseUndoNode> node) {
  if (!node) return;
  // From here the list owns the node through raw links; DropOldest and PopNewest delete it.
  BaseUndoNode* n = node.release();
  n->newer = nullptr;
  n->older = head_;
  if (!head_) {
    // The first step is never trimmed away at once.
    head_ = tail_ = n;
    count_ = 1;
    UpdateMenu();
    return;
  }
  head_->newer = n;
  head_ = n;
  ++count_;
  // Steps are dropped one per test, not in a loop. If maxNodes falls from 10 to 5 with 10 steps
  // held, the next push makes 11 and drops two, leaving 9.
  if (maxNodes != -1 && count_ > maxNodes) DropOldest();
  if (maxSize != -1 && count_ > minNodes && TotalSize() > maxSize) DropOldest();
  if (maxNodes != -1 && count_ > maxNodes) DropOldest();
  UpdateMenu();
}

void UndoList::Unlink(BaseUndoNode* node) {
  // A missing neighbour means the node was at that end, so head_ or tail_ moves instead; for a
  // sole node both become null.
  if (node->newer) node->newer->older = node->older;
  else head_ = node->older;
  if (node->older) node->older->newer = node->newer;
  else tail_ = node->newer;
  node->newer = node->older = nullptr;
  --count_;
}

void UndoList::DropOldest() {
  if (!tail_) return;
  BaseUndoNode* oldest = tail_;
  Unlink(oldest);
  delete oldest;
}

void UndoList::PopNewest() {
  if (!head_) return;
  BaseUndoNode* newest = head_;
  Unlink(newest);
  delete newest;
}

void UndoList::Step() {
  if (!head_) return;
  // The opposite is captured before the restore replaces the state it reads.
  // Without memory for it the step still runs; only its opposite is lost.
  std::unique_ptr<BaseUndoNode> opposite;
  bool oppositeLost = false;
  if (partner) {
    try {
      opposite = head_->Clone();
      if (opposite && !opposite->Capture()) opposite.reset();  // a step without an opposite
    } catch (const std::bad_alloc&) {
      opposite.reset();
      oppositeLost = true;
    }
  }
  try {
    head_->Restore();
  } catch (const std::bad_alloc&) {
    // The model refused the change and is as it was: the step stays for a later try.
    brv::Message("Not enough memory to apply \"" + head_->caption + "\".", "Error");
    return;
  }
  if (opposite) partner->Push(std::move(opposite));
  if (oppositeLost) {
    // ReportUndoMemory compares with "Redo" exactly, so the prefix "Redo " has to lose its
    // trailing space first.
    std::string what = partner->prefix;
    while (!what.empty() && what.back() == ' ') what.pop_back();
    brv::ReportUndoMemory(what.empty() ? "Redo" : what);
  }
  PopNewest();
  UpdateMenu();
}

std::string UndoList::HeadCaption() const { return head_ ? head_->caption : std::string(); }

void UndoList::UpdateMenu() {
  if (!menuItem) return;
  // An empty list shows the bare prefix, disabled; otherwise "Undo " and "Move" give "Undo Move".
  if (!head_) menuItem(prefix, false);
  else menuItem(prefix + HeadCaption(), true);
}

int32_t UndoList::Count() const {
  int32_t n = 0;
  for (const BaseUndoNode* p = head_; p; p = p->older) ++n;
  return n;
}

int64_t UndoList::TotalSize() const {
  int64_t sum = 0;
  for (const BaseUndoNode* p = head_; p; p = p->older) sum += p->Size();
  return sum;
}

void UndoList::Clear() {
  while (head_) PopNewest();
  count_ = 0;
  UpdateMenu();
}

namespace brv {
void ReportUndoMemory(const std::string& what) {
  Message("Not enough memory to record this step for " + what + "; it cannot be " +
              (what == "Redo" ? "redone." : "undone."),
          "Error");
}
}  // namespace brv
