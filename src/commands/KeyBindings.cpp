/*
 * Ties keys to registered commands, runs them and stores them in a key file. Loading turns the
 * bytes into records, looks up each record's action by name and section in Registry, and appends a
 * binding even when none is found. Registry must therefore be set before bindings are added or
 * loaded, and ApplyAll must follow a load for the menus to show the keys. A key press takes the
 * other way, from key and section to the binding and on to its action's callback. The list owns
 * its bindings but neither the actions nor the menu items.
 */
#include "commands/KeyBindings.h"

#include "commands/Actions.h"
#include "model/Files.h"
#include "platform/Keys.h"

// ---- Keystroke ----

Keystroke::Keystroke(Action* action, uint16_t key, uint8_t ctrl, uint8_t alt, uint8_t shift)
    : Key(key), Ctrl(ctrl), Alt(alt), Shift(shift), BoundAction(action) {}

int Keystroke::ApplyShortCut() {
  // The old item is cleared before the new shortcut is set; in the other order, a binding whose
  // old and new item are the same would lose its key.
  if (ClearItem) ClearItem->setShortcut(QKeySequence());
  ClearItem = nullptr;
  if (!BoundAction || !BoundAction->MenuItem) return 0;
  // The text goes through the form library's conversion: a text it does not
  // know (a lone character of a key without one, "Delete") gives no
  // shortcut, and the binding then works through Dispatch alone.
  brv::ShortCut shortCut = brv::TextToShortCut(ShortCutText(Key, Ctrl != 0, Alt != 0, Shift != 0));
  BoundAction->MenuItem->setShortcut(brv::ShortCutToKeySequence(shortCut));
  return 1;
}

std::string KeyName(uint16_t key) {
  switch (key) {
    case 0x2E: return "Delete";
    case 0x08: return "BkSp";
    case 0x20: return "Space";
    default: break;
  }
  // 0x70 gives 1, thus "F1", and 0x7B gives 12.
  if (key >= 0x70 && key <= 0x7B) return "F" + std::to_string(key - 0x6F);
  char c = static_cast<char>(key & 0xFF);
  // A key without a code has no name (its character would end the text).
  if (c == 0) return {};
  return std::string(1, c);
}

// Key 0x74 with Ctrl and Alt gives "Alt+Ctrl+F5" if VirtualKeyChar returns 0 for it.
std::string ShortCutText(uint16_t key, bool ctrl, bool alt, bool shift) {
  std::string text;
  if (alt) text += "Alt+";
  if (shift) text += "Shift+";
  if (ctrl) text += "Ctrl+";
  if (char c = brv::VirtualKeyChar(key))
    text += c;
  else
    text += KeyName(key);
  return text;
}

// ---- CommandList ----

CommandList::~CommandList() { Clear(); }

// Deletes the bindings only; shortcuts already set on menu items stay there.
void CommandList::Clear() {
  while (Head) {
    Keystroke* next = Head->Next;
    delete Head;
    Head = next;
  }
}

int CommandList::Count() const {
  int n = 0;
  for (Keystroke* k = Head; k; k = k->Next) ++n;
  return n;
}

Keystroke* CommandList::Last() const {
  Keystroke* last = Head;
  while (last && last->Next) last = last->Next;
  return last;
}

Keystroke* CommandList::AppendAfter(Keystroke* last, Keystroke* k) {
  // `last` must really be the tail, since its Next is overwritten and bindings behind it would be
  // lost.
  k->Prev = last;
  (last ? last->Next : Head) = k;
  return k;
}

int CommandList::Add(const std::string& command, const std::string& section, uint16_t key, uint8_t ctrl,
                     uint8_t alt, uint8_t shift) {
  // Duplicates are not rejected: for two bindings of one key in a section, FindByKey returns the
  // earlier one.
  AppendAfter(Last(), new Keystroke(FindAction(command, section), key, ctrl, alt, shift))->ApplyShortCut();
  return 1;
}

Keystroke* CommandList::FindByKey(uint16_t key, const std::string& section, uint8_t ctrl, uint8_t alt,
                                  uint8_t shift) const {
  // Modifiers are compared as numbers, and the key file reader stores 0 or 1, so callers must pass
  // exactly these. Bindings without an action are skipped, which lets Dispatch use BoundAction
  // untested.
  for (Keystroke* k = Head; k; k = k->Next)
    if (k->Key == key && k->Ctrl == ctrl && k->Alt == alt && k->Shift == shift && k->BoundAction &&
        SameText(k->BoundAction->Section, section))
      return k;
  return nullptr;
}

Keystroke* CommandList::FindByCommand(const std::string& command, const std::string& section) const {
  for (Keystroke* k = Head; k; k = k->Next)
    if (k->BoundAction && SameText(k->BoundAction->Command, command) && SameText(k->BoundAction->Section, section))
      return k;
  return nullptr;
}

Action* CommandList::FindAction(const std::string& command, const std::string& section) const {
  if (!Registry) return nullptr;
  for (Action* a = Registry->Head; a; a = a->Next)
    if (SameText(a->Command, command) && SameText(a->Section, section)) return a;
  return nullptr;
}

int CommandList::Dispatch(uint16_t key, uint8_t ctrl, uint8_t alt, uint8_t shift, const std::string& section) {
  Keystroke* k = FindByKey(key, section, ctrl, alt, shift);
  // Calling an empty std::function would throw, so a command without a callback counts as not
  // bound.
  if (!k || !k->BoundAction->Callback) return 0;
  return k->BoundAction->Callback();
}

void CommandList::ApplyAll() {
  for (Keystroke* k = Head; k; k = k->Next) k->ApplyShortCut();
}

void CommandList::Assign(const CommandList& other) {
  // Clearing first would delete the very bindings to be copied.
  if (&other == this) return;
  Clear();
  Keystroke* last = nullptr;
  for (Keystroke* k = other.Head; k; k = k->Next) {
    auto* copy = new Keystroke(k->BoundAction, k->Key, k->Ctrl, k->Alt, k->Shift);
    // Carries over a pending clean-up, so that ApplyShortCut on the copy still removes the
    // outdated key from the menu.
    copy->ClearItem = k->ClearItem;
    last = AppendAfter(last, copy);
  }
  Registry = other.Registry;
}

// ---- The key file ----

namespace brv {

std::vector<uint8_t> WriteKeyRecords(const std::vector<KeyRecord>& records) {
  std::vector<uint8_t> out;
  auto put = [&out](const std::string& s) { out.insert(out.end(), s.begin(), s.end()); };
  for (const KeyRecord& r : records) {
    // Names are written without escaping, so they must not contain a quote. Ctrl with key 0x5A for
    // "Undo" gives "Undo" = , the bytes 5A 00, then sCa and the section in quotes.
    put("\"" + r.command + "\" = ");
    out.push_back(static_cast<uint8_t>(r.key & 0xFF));
    out.push_back(static_cast<uint8_t>(r.key >> 8));
    out.push_back(r.shift ? 'S' : 's');
    out.push_back(r.ctrl ? 'C' : 'c');
    out.push_back(r.alt ? 'A' : 'a');
    put(" \"" + r.section + "\"\r\n");
  }
  return out;
}

std::vector<KeyRecord> ReadKeyRecords(const std::vector<uint8_t>& bytes) {
  const size_t n = bytes.size();
  // The next quote at or after `from`; a 0 byte or the end of the data ends
  // the search (n for none).
  auto quote = [&bytes, n](size_t from) {
    for (size_t i = from; i < n && bytes[i] != 0; ++i)
      if (bytes[i] == '"') return i;
    return n;
  };
  std::vector<KeyRecord> records;
  size_t pos = 0;
  while (pos < n) {
    size_t open = quote(pos);
    if (open == n) break;
    size_t q = quote(open + 1);
    // The key and the three letters follow the name's closing quote; a record
    // that ends before them is dropped, and nothing after it can be one.
    if (q == n || q + 8 >= n) break;
    KeyRecord r;
    r.command.assign(bytes.begin() + static_cast<ptrdiff_t>(open + 1), bytes.begin() + static_cast<ptrdiff_t>(q));
    // Three characters, space, equals sign and space, separate the closing quote at q from the
    // key. For "Undo" at position 0, q is 5, the key's low byte is at 9 and its high byte at 10.
    r.key = static_cast<uint16_t>(bytes[q + 4] | (bytes[q + 5] << 8));
    r.shift = bytes[q + 6] == 'S';
    r.ctrl = bytes[q + 7] == 'C';
    r.alt = bytes[q + 8] == 'A';
    // The search starts at the last letter, past the key bytes: one of those may be 0, which would
    // end the search, or equal a quote.
    size_t sectionOpen = quote(q + 8);
    if (sectionOpen == n) break;
    size_t sectionClose = quote(sectionOpen + 1);
    if (sectionClose == n) break;
    r.section.assign(bytes.begin() + static_cast<ptrdiff_t>(sectionOpen + 1),
                     bytes.begin() + static_cast<ptrdiff_t>(sectionClose));
    records.push_back(std::move(r));
    // The line break needs no handling, as the next search runs on to a quote.
    pos = sectionClose + 1;
  }
  return records;
}

}  // namespace brv

int CommandList::SaveToFile(const std::string& path) const {
  if (path.empty()) return 0;
  std::vector<brv::KeyRecord> records;
  for (Keystroke* k = Head; k; k = k->Next) {
    // A record whose command was unknown when loaded is therefore gone from the file after the
    // next save.
    if (!k->BoundAction || k->Key == 0) continue;
    // The registered spelling, whatever the file it was read from said.
    records.push_back({k->BoundAction->Command, k->BoundAction->Section, k->Key, k->Ctrl, k->Alt, k->Shift});
  }
  return brv::WriteFileAtomic(path, brv::WriteKeyRecords(records)) ? 1 : 0;
}

int CommandList::LoadFromFile(const std::string& path) {
  std::optional<std::vector<uint8_t>> bytes = brv::ReadSettingsFileBytes(path);
  if (!bytes) return 0;
  // Reached only after a successful read. An empty file thus empties the list and still gives 1.
  Clear();
  Keystroke* last = nullptr;
  for (const brv::KeyRecord& r : brv::ReadKeyRecords(*bytes))
    last = AppendAfter(last, new Keystroke(FindAction(r.command, r.section), r.key, r.ctrl, r.alt, r.shift));
  return 1;
}
