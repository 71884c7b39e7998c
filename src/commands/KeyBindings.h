#pragma once
// Key bindings: a key with the state of Ctrl, Alt and Shift tied to one
// command of the registry in one section. A CommandList keeps them in the
// order they were added or read, dispatches keys to the bound command, writes
// each binding's key into the shortcut of its command's menu item (so the
// menus show the bindings and run them before any key handler sees the key),
// and reads and writes the key file.
#include <QAction>
#include <QPointer>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/Folders.h"

class Action;
class ActionListType;

// One binding; made on the heap and owned by the list that holds it.
class Keystroke {
 public:
  Keystroke() = default;
  Keystroke(Action* action, uint16_t key, uint8_t ctrl, uint8_t alt, uint8_t shift);
  Keystroke(const Keystroke&) = delete;
  Keystroke& operator=(const Keystroke&) = delete;

  // Clears the menu item left by a key taken away, then shows the binding on
  // its command's menu item; 1 when it set a shortcut, 0 when the binding has
  // no command or the command no menu item.
  int ApplyShortCut();

  uint16_t Key = 0;  // Windows virtual-key code; 0: no key
  uint8_t Ctrl = 0;
  uint8_t Alt = 0;
  uint8_t Shift = 0;
  // Owned by the registry; null for a command that is not registered, or
  // once the key was given to another command.
  Action* BoundAction = nullptr;
  // A menu item that still shows a key this binding no longer has; cleared by
  // the next ApplyShortCut. Not owned.
  QPointer<QAction> ClearItem;
  Keystroke* Prev = nullptr;
  Keystroke* Next = nullptr;
};

class CommandList {
 public:
  CommandList() = default;
  ~CommandList();
  CommandList(const CommandList&) = delete;
  CommandList& operator=(const CommandList&) = delete;

  // Appends a binding of the command (null when it is not registered) and
  // shows it on the command's menu item; 1.
  int Add(const std::string& command, const std::string& section, uint16_t key, uint8_t ctrl, uint8_t alt,
          uint8_t shift);
  // The first binding of the key with exactly these modifiers whose command
  // is in the section; null when there is none.
  Keystroke* FindByKey(uint16_t key, const std::string& section, uint8_t ctrl, uint8_t alt, uint8_t shift) const;
  // The first binding of the command in the section; null when none.
  Keystroke* FindByCommand(const std::string& command, const std::string& section) const;
  // The registered action of that name in that section, searched from the
  // newest registration; null when none or there is no registry.
  Action* FindAction(const std::string& command, const std::string& section) const;
  // Runs the command bound to the key and returns its result; 0 when no
  // binding fires.
  int Dispatch(uint16_t key, uint8_t ctrl, uint8_t alt, uint8_t shift, const std::string& section);
  // ApplyShortCut on every binding in list order: the last one to touch a
  // menu item decides what it shows.
  void ApplyAll();
  // Becomes a copy of the other list: its bindings in order (referring to
  // the same actions and menu items) and its registry.
  void Assign(const CommandList& other);
  // The key file: 1 when written, 0 when it could not be (an empty path
  // included). Bindings without a command or a key are left out.
  int SaveToFile(const std::string& path) const;
  // 1 when the file was read (its records replace the list), 0 when it could
  // not be (the list is then unchanged). Shows nothing on the menus.
  int LoadFromFile(const std::string& path);
  // Deletes every binding.
  void Clear();
  int Count() const;

  Keystroke* Head = nullptr;
  ActionListType* Registry = nullptr;  // not owned

 private:
  // The last binding; null for an empty list.
  Keystroke* Last() const;
  // Links k in after `last` (the list's last binding, null when the list is
  // empty), so that a file of many records is read in one pass; k.
  Keystroke* AppendAfter(Keystroke* last, Keystroke* k);
};

// The name of a key that has no character: "F1" ... "F12", "Delete", "BkSp",
// "Space", else the key code's low byte as one character.
std::string KeyName(uint16_t key);
// The text of a shortcut as the menus and the settings window build it:
// "Alt+", "Shift+", "Ctrl+" as held (in that order), then the key's
// character, or its KeyName when it has none.
std::string ShortCutText(uint16_t key, bool ctrl, bool alt, bool shift);

namespace brv {
// The key file's bytes for these bindings, and the records found in such
// bytes (command, section, key, Ctrl, Alt, Shift), as SaveToFile and
// LoadFromFile write and read them.
struct KeyRecord {
  std::string command;
  std::string section;
  uint16_t key = 0;
  uint8_t ctrl = 0, alt = 0, shift = 0;
};
std::vector<uint8_t> WriteKeyRecords(const std::vector<KeyRecord>& records);
std::vector<KeyRecord> ReadKeyRecords(const std::vector<uint8_t>& bytes);
}  // namespace brv
