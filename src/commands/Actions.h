#pragma once
// The registry of named commands that keys can be bound to: each command has
// a name, the section of the window that dispatches it ("Main" for the main
// window, "Skin" for the skin editor, empty for the two that no window
// dispatches), the callback that performs it and the menu item, if any, whose
// shortcut shows its key.
#include <QAction>
#include <QPointer>

#include <functional>
#include <string>

// One command; made on the heap and owned by its registry.
class Action {
 public:
  // Performs the command; nonzero when it acted.
  using CallbackType = std::function<int()>;

  Action(std::string command, CallbackType callback, QAction* menuItem);
  Action(std::string command, std::string section, CallbackType callback, QAction* menuItem);
  Action(const Action&) = delete;
  Action& operator=(const Action&) = delete;

  std::string Command;
  std::string Section;
  CallbackType Callback;
  // Not owned; null when the command has none (or its window is gone).
  QPointer<QAction> MenuItem;
  Action* Next = nullptr;  // registered before this one (toward the end of the list)
  Action* Prev = nullptr;  // registered after this one (toward the head)
};

// The registry: a list from the newest registration to the oldest.
class ActionListType {
 public:
  ActionListType() = default;
  ~ActionListType();
  ActionListType(const ActionListType&) = delete;
  ActionListType& operator=(const ActionListType&) = delete;

  // Registers a command at the head (no check for duplicates); 1.
  int Add(std::string command, Action::CallbackType callback, QAction* menuItem);
  int Add(std::string command, std::string section, Action::CallbackType callback, QAction* menuItem);
  // The action `index` steps from the head (0 is the newest); null past the
  // end; a negative index gives the head.
  Action* At(int index) const;
  // Calls fn on each action from the head on; 0 at the first call that
  // returns 0, else 1.
  int ForEach(const std::function<int(Action*, void*)>& fn, void* user) const;
  int Count() const;
  // Deletes every action.
  void Clear();

  Action* Head = nullptr;
};

// Command names and sections are compared without regard to case.
bool SameText(const std::string& a, const std::string& b);

// The one registry of the program.
extern ActionListType ActionList;

// Registers the program's commands into ActionList (emptied first: it holds
// the commands of the windows of this start, whose menu items they show).
void BuildActionList();
