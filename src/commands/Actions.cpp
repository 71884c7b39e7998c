/*
 * Keeps the program's commands in a doubly linked list and compares their names without regard to
 * case. Registration allocates an action and puts it at the head, so a walk along Next meets the
 * newest first. The list owns its actions: Clear and the destructor delete them, which leaves
 * pointers held elsewhere, such as those of key bindings, invalid.
 */
#include "commands/Actions.h"

#include <QString>

#include <algorithm>
#include <utility>

ActionListType ActionList;

bool SameText(const std::string& a, const std::string& b) {
  auto unicode = [&a, &b] {
    // Compares the whole strings again, not just the part the byte loop had left.
    return QString::fromStdString(a).compare(QString::fromStdString(b), Qt::CaseInsensitive) == 0;
  };
  // The names are plain ASCII nearly always: those are compared as they
  // stand, without a conversion, which a key file of many records needs.
  auto lower = [](unsigned char c) { return c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c; };
  const size_t n = std::min(a.size(), b.size());
  for (size_t i = 0; i < n; ++i) {
    unsigned char x = static_cast<unsigned char>(a[i]), y = static_cast<unsigned char>(b[i]);
    if (x >= 0x80 || y >= 0x80) return unicode();
    if (lower(x) != lower(y)) return false;
  }
  if (a.size() == b.size()) return true;
  // Letters beyond ASCII may fold to fewer bytes.
  const std::string& longer = a.size() > b.size() ? a : b;
  // "Undo" against "Undo2" leaves the tail "2", plain ASCII, so the answer is false without a
  // conversion.
  return std::any_of(longer.begin() + static_cast<ptrdiff_t>(n), longer.end(),
                     [](char c) { return static_cast<unsigned char>(c) >= 0x80; }) &&
         unicode();
}

Action::Action(std::string command, CallbackType callback, QAction* menuItem)
    : Action(std::move(command), std::string(), std::move(callback), menuItem) {}

Action::Action(std::string command, std::string section, CallbackType callback, QAction* menuItem)
    : Command(std::move(command)), Section(std::move(section)), Callback(std::move(callback)), MenuItem(menuItem) {}

ActionListType::~ActionListType() { Clear(); }

int ActionListType::Add(std::string command, Action::CallbackType callback, QAction* menuItem) {
  return Add(std::move(command), std::string(), std::move(callback), menuItem);
}

int ActionListType::Add(std::string command, std::string section, Action::CallbackType callback, QAction* menuItem) {
  auto* a = new Action(std::move(command), std::move(section), std::move(callback), menuItem);
  a->Next = Head;
  // The old head is linked back before Head moves on; afterwards it could be reached only through
  // a->Next.
  if (Head) Head->Prev = a;
  Head = a;
  return 1;
}

Action* ActionListType::At(int index) const {
  Action* a = Head;
  for (int i = 0; i < index && a; ++i) a = a->Next;
  return a;
}

int ActionListType::ForEach(const std::function<int(Action*, void*)>& fn, void* user) const {
  // Next is read after fn returns, so fn must not delete the action it is given.
  for (Action* a = Head; a; a = a->Next)
    if (fn(a, user) == 0) return 0;
  return 1;
}

int ActionListType::Count() const {
  int n = 0;
  for (Action* a = Head; a; a = a->Next) ++n;
  return n;
}

void ActionListType::Clear() {
  while (Head) {
    // Next is saved first because the delete frees the node that holds it.
    Action* next = Head->Next;
    delete Head;
    Head = next;
  }
}
