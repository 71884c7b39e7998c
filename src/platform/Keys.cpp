/*
 * Translates between Qt keys, Windows virtual key codes, and the names and short cuts built on
 * those codes. Letters, digits, keypad digits and function keys are computed from their ranges,
 * and the remaining keys come from kKeys, with kShifted for further Qt codes of the same keys.
 * Events go through FromQtKey first and fall back on the typed character. Short cuts hold the key
 * in the low byte with flags for Shift, Ctrl and Alt added, and TextToShortCut reads a text by
 * comparing it with what ShortCutToText produces. A code of 0 means no key throughout.
 */
#include "platform/Keys.h"

#include <QKeyEvent>
#include <cctype>

namespace brv {
namespace {

// One key of a US keyboard: its code, the Qt key that stands for it (with
// the keypad flag), its Windows name and its unshifted character.
struct KeyInfo {
  uint16_t vk;
  // Qt::Key_unknown stands for a key that has no Qt code here; the lookups in both directions
  // leave such a row out.
  int qtKey;
  bool keypad;
  const char* name;
  // 0 when the key types no character.
  char ch;
};

// Searches take the first row that fits, so order matters where rows share a value: "\\" is both
// the name and the character of two keys, and VK_OEM_5 stands before VK_OEM_102.
constexpr KeyInfo kKeys[] = {
    {VK_BACK, Qt::Key_Backspace, false, "Backspace", '\b'},
    {VK_TAB, Qt::Key_Tab, false, "Tab", '\t'},
    {VK_CLEAR, Qt::Key_Clear, true, "Num 5", 0},
    {VK_RETURN, Qt::Key_Return, false, "Enter", '\r'},
    {VK_SHIFT, Qt::Key_Shift, false, "Shift", 0},
    {VK_CONTROL, Qt::Key_Control, false, "Ctrl", 0},
    {VK_MENU, Qt::Key_Alt, false, "Alt", 0},
    {VK_PAUSE, Qt::Key_Pause, false, "Pause", 0},
    {VK_CAPITAL, Qt::Key_CapsLock, false, "Caps Lock", 0},
    {VK_ESCAPE, Qt::Key_Escape, false, "Esc", '\x1b'},
    {VK_SPACE, Qt::Key_Space, false, "Space", ' '},
    {VK_PRIOR, Qt::Key_PageUp, false, "Page Up", 0},
    {VK_NEXT, Qt::Key_PageDown, false, "Page Down", 0},
    {VK_END, Qt::Key_End, false, "End", 0},
    {VK_HOME, Qt::Key_Home, false, "Home", 0},
    {VK_LEFT, Qt::Key_Left, false, "Left", 0},
    {VK_UP, Qt::Key_Up, false, "Up", 0},
    {VK_RIGHT, Qt::Key_Right, false, "Right", 0},
    {VK_DOWN, Qt::Key_Down, false, "Down", 0},
    {VK_SNAPSHOT, Qt::Key_Print, false, "Prnt Scrn", 0},
    {VK_INSERT, Qt::Key_Insert, false, "Insert", 0},
    {VK_DELETE, Qt::Key_Delete, false, "Delete", 0},
    {VK_HELP, Qt::Key_Help, false, "Help", 0},
    {VK_LWIN, Qt::Key_Super_L, false, "Left Windows", 0},
    {VK_RWIN, Qt::Key_Super_R, false, "Right Windows", 0},
    {VK_APPS, Qt::Key_Menu, false, "Application", 0},
    {VK_MULTIPLY, Qt::Key_Asterisk, true, "Num *", '*'},
    {VK_ADD, Qt::Key_Plus, true, "Num +", '+'},
    {VK_SUBTRACT, Qt::Key_Minus, true, "Num -", '-'},
    {VK_DECIMAL, Qt::Key_Period, true, "Num Del", '.'},
    {VK_DIVIDE, Qt::Key_Slash, true, "Num /", '/'},
    {VK_NUMLOCK, Qt::Key_NumLock, false, "Num Lock", 0},
    {VK_SCROLL, Qt::Key_ScrollLock, false, "Scroll Lock", 0},
    {VK_OEM_1, Qt::Key_Semicolon, false, ";", ';'},
    {VK_OEM_PLUS, Qt::Key_Equal, false, "=", '='},
    {VK_OEM_COMMA, Qt::Key_Comma, false, ",", ','},
    {VK_OEM_MINUS, Qt::Key_Minus, false, "-", '-'},
    {VK_OEM_PERIOD, Qt::Key_Period, false, ".", '.'},
    {VK_OEM_2, Qt::Key_Slash, false, "/", '/'},
    {VK_OEM_3, Qt::Key_QuoteLeft, false, "`", '`'},
    {VK_OEM_4, Qt::Key_BracketLeft, false, "[", '['},
    {VK_OEM_5, Qt::Key_Backslash, false, "\\", '\\'},
    {VK_OEM_6, Qt::Key_BracketRight, false, "]", ']'},
    {VK_OEM_7, Qt::Key_Apostrophe, false, "'", '\''},
    {VK_OEM_102, Qt::Key_unknown, false, "\\", '\\'},
};

// Shifted symbols of a US keyboard and the key they are typed on.
struct ShiftedKey {
  int qtKey;
  uint16_t vk;
};
// The last rows are not symbols but other Qt codes for keys listed above: Shift+Tab arrives as
// Key_Backtab, for instance, and the keypad's Enter as Key_Enter.
constexpr ShiftedKey kShifted[] = {
    {Qt::Key_Exclam, '1'},           {Qt::Key_At, '2'},
    {Qt::Key_NumberSign, '3'},       {Qt::Key_Dollar, '4'},
    {Qt::Key_Percent, '5'},          {Qt::Key_AsciiCircum, '6'},
    {Qt::Key_Ampersand, '7'},        {Qt::Key_Asterisk, '8'},
    {Qt::Key_ParenLeft, '9'},        {Qt::Key_ParenRight, '0'},
    {Qt::Key_Underscore, VK_OEM_MINUS}, {Qt::Key_Plus, VK_OEM_PLUS},
    {Qt::Key_BraceLeft, VK_OEM_4},   {Qt::Key_BraceRight, VK_OEM_6},
    {Qt::Key_Bar, VK_OEM_5},         {Qt::Key_Colon, VK_OEM_1},
    {Qt::Key_QuoteDbl, VK_OEM_7},    {Qt::Key_Less, VK_OEM_COMMA},
    {Qt::Key_Greater, VK_OEM_PERIOD}, {Qt::Key_Question, VK_OEM_2},
    {Qt::Key_AsciiTilde, VK_OEM_3},  {Qt::Key_Backtab, VK_TAB},
    {Qt::Key_Enter, VK_RETURN},      {Qt::Key_AltGr, VK_MENU},
    {Qt::Key_Meta, VK_LWIN},
};

// Letters, digits, keypad digits and function keys have no row and give null, so callers that
// handle those test their ranges separately.
const KeyInfo* FindByVk(uint16_t vk) {
  for (const KeyInfo& k : kKeys)
    if (k.vk == vk) return &k;
  return nullptr;
}

bool IsLetter(uint16_t vk) { return vk >= 'A' && vk <= 'Z'; }
bool IsDigit(uint16_t vk) { return vk >= '0' && vk <= '9'; }
bool IsNumpadDigit(uint16_t vk) { return vk >= VK_NUMPAD0 && vk <= VK_NUMPAD9; }
bool IsFunctionKey(uint16_t vk) { return vk >= VK_F1 && vk <= VK_F24; }

uint16_t FromQtKey(int qtKey, bool keypad) {
  if (qtKey == 0 || qtKey == Qt::Key_unknown) return 0;
  if (qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z) return static_cast<uint16_t>('A' + (qtKey - Qt::Key_A));
  // Key_8 gives VK_NUMPAD0 + 8 with the keypad flag and '8' without it.
  if (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9)
    return static_cast<uint16_t>((keypad ? int(VK_NUMPAD0) : int('0')) + (qtKey - Qt::Key_0));
  if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F24) return static_cast<uint16_t>(VK_F1 + (qtKey - Qt::Key_F1));
  if (keypad && qtKey == Qt::Key_Comma) return VK_DECIMAL;  // layouts with a decimal comma
  // A key of the same kind first (Key_Minus on the keypad is VK_SUBTRACT,
  // elsewhere VK_OEM_MINUS), then a shifted symbol (Shift+8 gives
  // Key_Asterisk), then the other kind (the keypad's Home is VK_HOME).
  for (const KeyInfo& k : kKeys)
    if (k.qtKey == qtKey && k.keypad == keypad) return k.vk;
  // This has to come before the search that ignores the keypad flag. Otherwise Shift+8 would find
  // the keypad's row for Key_Asterisk and give VK_MULTIPLY instead of '8'.
  for (const ShiftedKey& s : kShifted)
    if (s.qtKey == qtKey) return s.vk;
  for (const KeyInfo& k : kKeys)
    if (k.qtKey == qtKey) return k.vk;
  return 0;
}

// The key that types this character on a US keyboard.
uint16_t FromCharacter(QChar c) {
  // Only printable ASCII goes on. This also keeps a null character from matching the rows of kKeys
  // whose character is 0.
  if (c.unicode() > 0x7e || c.unicode() < 0x20) return 0;
  char ch = static_cast<char>(c.unicode());
  // The code of a letter key is its upper-case character, so 'q' and 'Q' both give 'Q'.
  if (std::isalpha(static_cast<unsigned char>(ch)))
    return static_cast<uint16_t>(std::toupper(static_cast<unsigned char>(ch)));
  if (std::isdigit(static_cast<unsigned char>(ch)) || ch == ' ') return static_cast<uint16_t>(ch);
  // Keypad rows are passed over because a character alone does not tell where it was typed: '-'
  // gives VK_OEM_MINUS, and '+' falls through to the shifted symbols and gives VK_OEM_PLUS.
  for (const KeyInfo& k : kKeys)
    if (!k.keypad && k.ch == ch && k.vk != VK_OEM_102) return k.vk;
  // A shifted symbol: its Qt key has the character's code.
  for (const ShiftedKey& s : kShifted)
    if (s.qtKey == ch) return s.vk;
  return 0;
}

// The form library's own menu names of keys.
const char* MenuKeyName(uint16_t vk) {
  switch (vk) {
    case VK_BACK: return "BkSp";
    case VK_TAB: return "Tab";
    case VK_RETURN: return "Enter";
    case VK_ESCAPE: return "Esc";
    case VK_SPACE: return "Space";
    case VK_PRIOR: return "PgUp";
    case VK_NEXT: return "PgDn";
    case VK_END: return "End";
    case VK_HOME: return "Home";
    case VK_LEFT: return "Left";
    case VK_UP: return "Up";
    case VK_RIGHT: return "Right";
    case VK_DOWN: return "Down";
    case VK_INSERT: return "Ins";
    case VK_DELETE: return "Del";
    // Null sends ShortCutToText on to its other names.
    default: return nullptr;
  }
}

bool StripPrefix(std::string& text, const std::string& prefix) {
  if (text.size() < prefix.size()) return false;
  // The casts are needed because tolower is undefined for a negative char, which bytes above 0x7f
  // can be.
  for (size_t i = 0; i < prefix.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(text[i])) != std::tolower(static_cast<unsigned char>(prefix[i])))
      return false;
  text.erase(0, prefix.size());
  return true;
}

bool EqualNoCase(const std::string& a, const std::string& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
      return false;
  return true;
}

}  // namespace

uint16_t VirtualKeyFromQt(int qtKey, Qt::KeyboardModifiers modifiers, const QString& text) {
  uint16_t vk = FromQtKey(qtKey, modifiers.testFlag(Qt::KeypadModifier));
  // The text is asked only when the Qt key is not known. Key 0 with the text "a" gives 'A', while
  // a character outside ASCII still gives 0.
  if (vk == 0 && text.size() == 1) vk = FromCharacter(text.at(0));
  return vk;
}

KeyPress KeyPressFromEvent(const QKeyEvent& event) {
  KeyPress k;
  k.key = VirtualKeyFromQt(event.key(), event.modifiers(), event.text());
  // The press of a modifier key may arrive without its own flag set, so the key itself counts too,
  // here and in the next two lines.
  k.shift = event.modifiers().testFlag(Qt::ShiftModifier) || k.key == VK_SHIFT;
  k.ctrl = event.modifiers().testFlag(Qt::ControlModifier) || k.key == VK_CONTROL;
  k.alt = event.modifiers().testFlag(Qt::AltModifier) || k.key == VK_MENU;
  return k;
}

ShiftState ShiftStateFrom(Qt::KeyboardModifiers modifiers, Qt::MouseButtons buttons) {
  ShiftState s;
  s.shift = modifiers.testFlag(Qt::ShiftModifier);
  s.alt = modifiers.testFlag(Qt::AltModifier);
  s.ctrl = modifiers.testFlag(Qt::ControlModifier);
  s.left = buttons.testFlag(Qt::LeftButton);
  s.right = buttons.testFlag(Qt::RightButton);
  s.middle = buttons.testFlag(Qt::MiddleButton);
  return s;
}

char VirtualKeyChar(uint16_t key) {
  // The codes of these keys are their characters, so letters come back in upper case.
  if (IsLetter(key) || IsDigit(key)) return static_cast<char>(key);
  if (IsNumpadDigit(key)) return static_cast<char>('0' + (key - VK_NUMPAD0));
  if (const KeyInfo* k = FindByVk(key)) return k->ch;
  return 0;
}

std::string KeyNameText(uint16_t key) {
  if (IsLetter(key) || IsDigit(key)) return std::string(1, static_cast<char>(key));
  if (IsNumpadDigit(key)) return "Num " + std::to_string(key - VK_NUMPAD0);
  // VK_F5 is 4 above VK_F1, and the 1 added makes it "F5".
  if (IsFunctionKey(key)) return "F" + std::to_string(key - VK_F1 + 1);
  if (const KeyInfo* k = FindByVk(key)) return k->name;
  return {};
}

ShortCut MakeShortCut(uint16_t key, bool ctrl, bool alt, bool shift) {
  // The key is cut to its low byte so that it cannot disturb the flags.
  return static_cast<ShortCut>((key & 0xFF) | (ctrl ? scCtrl : 0) | (alt ? scAlt : 0) | (shift ? scShift : 0));
}

std::string ShortCutToText(ShortCut shortCut) {
  uint16_t key = shortCut & 0xFF;
  std::string name;
  if (const char* menu = MenuKeyName(key))
    name = menu;
  else if (IsNumpadDigit(key))
    name = std::string(1, static_cast<char>('0' + (key - VK_NUMPAD0)));  // as the form library names them
  else
    name = KeyNameText(key);
  // A key without a name gives an empty text even when flags are set, so a modifier never stands
  // alone.
  if (name.empty()) return {};
  std::string text;
  if (shortCut & scShift) text += "Shift+";
  if (shortCut & scCtrl) text += "Ctrl+";
  if (shortCut & scAlt) text += "Alt+";
  return text + name;
}

ShortCut TextToShortCut(const std::string& text) {
  std::string rest = text;
  ShortCut flags = 0;
  // Prefixes are taken in any order and may repeat. "ctrl+shift+s" leaves "s" with both flags set,
  // and ShortCutToText would write it as "Shift+Ctrl+S".
  while (true) {
    if (StripPrefix(rest, "Shift+"))
      flags |= scShift;
    else if (StripPrefix(rest, "^") || StripPrefix(rest, "Ctrl+"))
      flags |= scCtrl;
    else if (StripPrefix(rest, "Alt+"))
      flags |= scAlt;
    else
      break;
  }
  // The text was empty or held only prefixes.
  if (rest.empty()) return 0;
  // The scan goes upwards and the first name that fits wins, so "5" gives the digit key and not
  // the keypad's, which has the same name but a higher code. Names must be the menu's own: "PgUp"
  // is found, "Page Up" is not. The counter is wider than a byte because it must pass 0xFF to end
  // the loop.
  for (uint16_t key = 0x08; key <= 0xFF; ++key)
    if (EqualNoCase(rest, ShortCutToText(key))) return static_cast<ShortCut>(key | flags);
  return 0;
}

QKeySequence ShortCutToKeySequence(ShortCut shortCut) {
  uint16_t key = shortCut & 0xFF;
  int qt = 0;
  Qt::KeyboardModifiers mods;
  if (IsLetter(key)) {
    qt = Qt::Key_A + (key - 'A');
  } else if (IsDigit(key)) {
    qt = Qt::Key_0 + (key - '0');
  } else if (IsNumpadDigit(key)) {
    qt = Qt::Key_0 + (key - VK_NUMPAD0);
    // Without this flag the keypad's 5 and the digit 5 would make the same key sequence, as both
    // use Key_5.
    mods |= Qt::KeypadModifier;
  } else if (IsFunctionKey(key)) {
    qt = Qt::Key_F1 + (key - VK_F1);
  } else if (const KeyInfo* k = FindByVk(key); k && k->qtKey != Qt::Key_unknown) {
    qt = k->qtKey;
    if (k->keypad) mods |= Qt::KeypadModifier;
  }
  // The key has no Qt counterpart, so the sequence is empty whatever the flags.
  if (qt == 0) return {};
  if (shortCut & scShift) mods |= Qt::ShiftModifier;
  if (shortCut & scCtrl) mods |= Qt::ControlModifier;
  if (shortCut & scAlt) mods |= Qt::AltModifier;
  return QKeySequence(QKeyCombination(mods, static_cast<Qt::Key>(qt)));
}

}  // namespace brv
