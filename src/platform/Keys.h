#pragma once
// Keys in the program's own currency: Windows virtual-key codes with the
// Shift, Ctrl and Alt state (the key file, the shortcut texts and the fixed
// keys use them), the key names Windows gives on a US keyboard, and the form
// library's shortcut texts ("Ctrl+Z") with their conversion to Qt shortcuts.
#include <QKeySequence>
#include <QString>
#include <Qt>
#include <cstdint>
#include <string>

class QKeyEvent;

namespace brv {

// The virtual-key codes the program names.
enum VirtualKeyCode : uint16_t {
  VK_BACK = 0x08, VK_TAB = 0x09, VK_CLEAR = 0x0C, VK_RETURN = 0x0D,
  VK_SHIFT = 0x10, VK_CONTROL = 0x11, VK_MENU = 0x12, VK_PAUSE = 0x13, VK_CAPITAL = 0x14,
  VK_ESCAPE = 0x1B, VK_SPACE = 0x20, VK_PRIOR = 0x21, VK_NEXT = 0x22, VK_END = 0x23,
  VK_HOME = 0x24, VK_LEFT = 0x25, VK_UP = 0x26, VK_RIGHT = 0x27, VK_DOWN = 0x28,
  VK_SNAPSHOT = 0x2C, VK_INSERT = 0x2D, VK_DELETE = 0x2E, VK_HELP = 0x2F,
  VK_LWIN = 0x5B, VK_RWIN = 0x5C, VK_APPS = 0x5D,
  VK_NUMPAD0 = 0x60, VK_NUMPAD9 = 0x69, VK_MULTIPLY = 0x6A, VK_ADD = 0x6B,
  VK_SUBTRACT = 0x6D, VK_DECIMAL = 0x6E, VK_DIVIDE = 0x6F,
  VK_F1 = 0x70, VK_F9 = 0x78, VK_F12 = 0x7B, VK_F24 = 0x87,
  VK_NUMLOCK = 0x90, VK_SCROLL = 0x91,
  VK_OEM_1 = 0xBA, VK_OEM_PLUS = 0xBB, VK_OEM_COMMA = 0xBC, VK_OEM_MINUS = 0xBD,
  VK_OEM_PERIOD = 0xBE, VK_OEM_2 = 0xBF, VK_OEM_3 = 0xC0, VK_OEM_4 = 0xDB, VK_OEM_5 = 0xDC,
  VK_OEM_6 = 0xDD, VK_OEM_7 = 0xDE, VK_OEM_102 = 0xE2,
};

// A key press as the program's handlers see it.
struct KeyPress {
  uint16_t key = 0;  // virtual-key code; 0 for a key the program does not know
  bool shift = false;
  bool ctrl = false;
  bool alt = false;
};

// The virtual-key code of a Qt key: keypad keys (Qt::KeypadModifier) give the
// numpad codes, shifted symbols their base key on a US keyboard ('!' is '1'),
// letters their capital. A key Qt does not name is taken from its text when
// that is one US keyboard character. Unknown keys give 0.
uint16_t VirtualKeyFromQt(int qtKey, Qt::KeyboardModifiers modifiers, const QString& text = {});
// The key and the Shift, Ctrl and Alt state of a key event. A modifier key
// counts itself as held, as Windows reports it on its own key-down.
KeyPress KeyPressFromEvent(const QKeyEvent& event);

// The state the form library passes to mouse and key handlers.
struct ShiftState {
  bool shift = false, alt = false, ctrl = false;
  bool left = false, right = false, middle = false;
};
ShiftState ShiftStateFrom(Qt::KeyboardModifiers modifiers, Qt::MouseButtons buttons = Qt::NoButton);
// The shift keys of a key press, as the key handlers take them.
inline ShiftState ShiftStateOf(const KeyPress& k) {
  ShiftState shift;
  shift.shift = k.shift;
  shift.ctrl = k.ctrl;
  shift.alt = k.alt;
  return shift;
}

// The character of a key as MapVirtualKey(key, MAPVK_VK_TO_CHAR) gives it on
// a US keyboard ('A' for the A key, ';' for VK_OEM_1, '5' for VK_NUMPAD5,
// '\r' for Enter); 0 for keys without one.
char VirtualKeyChar(uint16_t key);
// The name Windows gives a key on a US keyboard (GetKeyNameText of the key's
// own press): "Num 5", "Page Up", "Ctrl", "F1", "A", ";". Empty when unknown.
std::string KeyNameText(uint16_t key);

// The form library's shortcuts: a virtual-key code in the low byte with
// Shift, Ctrl and Alt bits; 0 is none.
using ShortCut = uint16_t;
constexpr ShortCut scShift = 0x2000;
constexpr ShortCut scCtrl = 0x4000;
constexpr ShortCut scAlt = 0x8000;
ShortCut MakeShortCut(uint16_t key, bool ctrl, bool alt, bool shift);
// "Shift+", "Ctrl+", "Alt+" (in that order) and the key's menu name ("Z",
// "F5", "Del", "PgUp", "Num 5"); empty for keys without a name.
std::string ShortCutToText(ShortCut shortCut);
// The inverse: the prefixes in any order and case ("^" for Ctrl), then a key
// name that ShortCutToText gives. 0 for a text it does not know.
ShortCut TextToShortCut(const std::string& text);
// The Qt shortcut of a form library shortcut; empty for 0 or unknown keys.
QKeySequence ShortCutToKeySequence(ShortCut shortCut);

}  // namespace brv
