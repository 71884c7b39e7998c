#pragma once
// Undo steps and the lists that hold them. An edit makes a step that can put
// something back into its target model and pushes it on its window's undo list;
// Step applies the newest step and first hands its opposite to the partner list,
// so one operation serves both Undo and Redo.
#include <cstdint>
#include <functional>
#include <memory>
#include <new>
#include <string>

class TCompleteModel;

// The abstract step.
class BaseUndoNode {
 public:
  BaseUndoNode() = default;
  BaseUndoNode(const BaseUndoNode&) = delete;
  BaseUndoNode& operator=(const BaseUndoNode&) = delete;
  virtual ~BaseUndoNode() = default;

  // Puts the saved state into the target, or applies the stored operation to it;
  // 1 when it did, 0 when it had nothing to apply.
  virtual int Restore() { return 0; }
  // A deep copy of this step, of its own class.
  virtual std::unique_ptr<BaseUndoNode> Clone() const;
  // Turns the step into its opposite: a delta step inverts its delta, a state
  // step reads the target's current state. False when the step has no opposite;
  // the step is then unchanged.
  virtual bool Capture() { return true; }
  // The bytes the step holds (its own and its arrays), for the size limit.
  virtual int64_t Size() const { return 20; }

  // Copies target and caption (every derived copy starts here).
  void CopyFrom(const BaseUndoNode& other);

  BaseUndoNode* newer = nullptr;  // next newer step in its list; null for the newest
  BaseUndoNode* older = nullptr;  // next older step; null for the oldest
  TCompleteModel* target = nullptr;  // not owned
  std::string caption;
};

// Steps newest first, trimmed after each push by a number of steps and a total
// size, driving one menu item and paired with a partner list for the opposite steps.
class UndoList {
 public:
  // Receives the menu item's caption and whether it is enabled.
  using MenuCallback = std::function<void(const std::string& caption, bool enabled)>;

  UndoList() = default;
  UndoList(const UndoList&) = delete;
  UndoList& operator=(const UndoList&) = delete;
  ~UndoList();

  // Makes the step the newest (the list owns it), trims, updates the menu.
  void Push(std::unique_ptr<BaseUndoNode> node);
  // Deletes the oldest / the newest step; an empty list stays as it is.
  void DropOldest();
  void PopNewest();
  // One undo (on an undo list) or redo (on a redo list).
  void Step();
  // The newest step's caption, or "" when empty.
  std::string HeadCaption() const;
  void UpdateMenu();
  int32_t Count() const;
  // Sum of the steps' sizes, in 64 bits: a few whole-model snapshots pass 2 GB.
  int64_t TotalSize() const;
  // Deletes every step and updates the menu.
  void Clear();

  const BaseUndoNode* Head() const { return head_; }

  // Limits; -1 for none. The size limit only trims while the list holds more
  // than minNodes steps. The preferences write them directly.
  int32_t maxNodes = -1;
  int32_t minNodes = -1;
  int64_t maxSize = -1;

  UndoList* partner = nullptr;  // receives the opposite steps; not owned
  MenuCallback menuItem;        // may be empty
  std::string prefix;           // "Undo " or "Redo "

 private:
  void Unlink(BaseUndoNode* node);

  int32_t count_ = 0;
  BaseUndoNode* head_ = nullptr;  // newest
  BaseUndoNode* tail_ = nullptr;  // oldest
};

namespace brv {
// Tells the user that a step could not be recorded for lack of memory (the edit
// itself went ahead); `what` is "Undo" or "Redo".
void ReportUndoMemory(const std::string& what);

// Runs `build` (an Init's body); without memory tells the user and returns
// false, so that the caller pushes nothing.
template <typename Build>
bool RecordStep(Build build) {
  try {
    build();
    return true;
  } catch (const std::bad_alloc&) {
    ReportUndoMemory("Undo");
    return false;
  }
}

// A Clone: a new step of the node's class filled by its CopyFrom.
template <typename Node>
std::unique_ptr<BaseUndoNode> CloneStep(const Node& node) {
  auto copy = std::make_unique<Node>();
  copy->CopyFrom(node);
  return copy;
}
}  // namespace brv
