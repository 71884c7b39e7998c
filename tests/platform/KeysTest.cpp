/*
 * Checks the keyboard translation between Qt and Windows-style virtual key codes, mostly with
 * tables of cases that each loop walks in full. Qt keys, modifiers and text go in and a virtual
 * key code comes out, first through the bare mapping and then through real key events. From such
 * codes the later tests derive characters, key names, shortcut texts and Qt key sequences. The
 * tests share no state, so they can run in any order.
 */
#include <gtest/gtest.h>

#include <QKeyEvent>

#include "platform/Keys.h"

namespace brv {
namespace {

TEST(KeysTest, QtKeysMapToVirtualKeyCodes) {
  struct Case {
    int qtKey;
    Qt::KeyboardModifiers mods;
    const char* text;
    uint16_t vk;
  };
  // The modifiers are part of the input because Qt reports one key value for two physical keys:
  // Key_Minus gives VK_OEM_MINUS on the main block but VK_SUBTRACT with the keypad modifier.
  // Key_Asterisk likewise gives VK_MULTIPLY on the keypad, but '8' when typed with Shift.
  const Qt::KeyboardModifiers none = Qt::NoModifier, keypad = Qt::KeypadModifier, shift = Qt::ShiftModifier;
  const Case cases[] = {
      {Qt::Key_A, none, "a", 'A'},
      {Qt::Key_F, Qt::ControlModifier, "\x06", 'F'},
      {Qt::Key_Z, shift, "Z", 'Z'},
      {Qt::Key_5, none, "5", '5'},
      {Qt::Key_5, keypad, "5", VK_NUMPAD0 + 5},
      {Qt::Key_0, keypad, "0", VK_NUMPAD0},
      {Qt::Key_Minus, none, "-", VK_OEM_MINUS},
      {Qt::Key_Minus, keypad, "-", VK_SUBTRACT},
      {Qt::Key_Plus, keypad, "+", VK_ADD},
      {Qt::Key_Asterisk, keypad, "*", VK_MULTIPLY},
      {Qt::Key_Slash, keypad, "/", VK_DIVIDE},
      {Qt::Key_Period, keypad, ".", VK_DECIMAL},
      {Qt::Key_Comma, keypad, ",", VK_DECIMAL},
      {Qt::Key_Enter, keypad, "\r", VK_RETURN},
      {Qt::Key_Home, keypad, "", VK_HOME},  // Num Lock off
      {Qt::Key_Clear, keypad, "", VK_CLEAR},
      {Qt::Key_Return, none, "\r", VK_RETURN},
      {Qt::Key_Escape, none, "\x1b", VK_ESCAPE},
      {Qt::Key_Backspace, none, "\b", VK_BACK},
      {Qt::Key_Backtab, shift, "", VK_TAB},
      {Qt::Key_Delete, none, "", VK_DELETE},
      {Qt::Key_PageUp, none, "", VK_PRIOR},
      {Qt::Key_F1, none, "", VK_F1},
      {Qt::Key_F9, none, "", VK_F9},
      {Qt::Key_F24, none, "", VK_F24},
      {Qt::Key_Shift, shift, "", VK_SHIFT},
      {Qt::Key_Control, none, "", VK_CONTROL},
      {Qt::Key_Alt, none, "", VK_MENU},
      // Shifted symbols go back to the key they are typed on.
      {Qt::Key_Exclam, shift, "!", '1'},
      {Qt::Key_Asterisk, shift, "*", '8'},
      {Qt::Key_ParenRight, shift, ")", '0'},
      {Qt::Key_Plus, shift, "+", VK_OEM_PLUS},
      {Qt::Key_Underscore, shift, "_", VK_OEM_MINUS},
      {Qt::Key_Colon, shift, ":", VK_OEM_1},
      {Qt::Key_QuoteDbl, shift, "\"", VK_OEM_7},
      {Qt::Key_Question, shift, "?", VK_OEM_2},
      {Qt::Key_AsciiTilde, shift, "~", VK_OEM_3},
      {Qt::Key_Bar, shift, "|", VK_OEM_5},
      {Qt::Key_Semicolon, none, ";", VK_OEM_1},
      {Qt::Key_BracketLeft, none, "[", VK_OEM_4},
      // Keys Qt does not name: their text decides; otherwise unknown.
      {Qt::Key_unknown, none, "q", 'Q'},
      {Qt::Key_unknown, none, "{", VK_OEM_4},
      {Qt::Key_unknown, none, "", 0},
      {Qt::Key_Adiaeresis, none, "\xc3\xa4", 0},
      {Qt::Key_VolumeUp, none, "", 0},
  };
  // The texts are decoded as UTF-8 so that "\xc3\xa4" arrives as one character, a letter with no
  // key on the US layout and therefore code 0.
  for (const Case& c : cases)
    EXPECT_EQ(VirtualKeyFromQt(c.qtKey, c.mods, QString::fromUtf8(c.text)), c.vk)
        << "Qt key 0x" << std::hex << c.qtKey << " text '" << c.text << "'";
}

// The modifiers of a Qt event and the key itself both feed the held state, so a modifier's own key
// press must count even when the event does not list it.
TEST(KeysTest, KeyEventGivesKeyAndModifierState) {
  // With Ctrl held the text is the control character 6, not "F", so the letter has to come from
  // the Qt key.
  QKeyEvent ctrlShiftF(QEvent::KeyPress, Qt::Key_F, Qt::ControlModifier | Qt::ShiftModifier, "\x06");
  KeyPress k = KeyPressFromEvent(ctrlShiftF);
  EXPECT_EQ(k.key, 'F');
  EXPECT_TRUE(k.ctrl);
  EXPECT_TRUE(k.shift);
  EXPECT_FALSE(k.alt);
  // Pressing Ctrl alone: the key is VK_CONTROL and Ctrl counts as held.
  QKeyEvent ctrl(QEvent::KeyPress, Qt::Key_Control, Qt::NoModifier);
  k = KeyPressFromEvent(ctrl);
  EXPECT_EQ(k.key, VK_CONTROL);
  EXPECT_TRUE(k.ctrl);
  EXPECT_FALSE(k.shift);
  // Alt must not hide the keypad modifier: the digit 7 still becomes VK_NUMPAD0 + 7, not the main
  // block's '7'.
  QKeyEvent numpad(QEvent::KeyPress, Qt::Key_7, Qt::KeypadModifier | Qt::AltModifier, "7");
  k = KeyPressFromEvent(numpad);
  EXPECT_EQ(k.key, VK_NUMPAD0 + 7);
  EXPECT_TRUE(k.alt);

  // Mouse handlers get the same modifiers plus the buttons held; two buttons at once must both be
  // set, and the right one must stay clear.
  ShiftState s = ShiftStateFrom(Qt::AltModifier, Qt::LeftButton | Qt::MiddleButton);
  EXPECT_TRUE(s.alt);
  EXPECT_FALSE(s.shift);
  EXPECT_FALSE(s.ctrl);
  EXPECT_TRUE(s.left);
  EXPECT_FALSE(s.right);
  EXPECT_TRUE(s.middle);
}

// Characters are the unshifted ones, with letters as capitals. A key that types nothing gives
// character 0, and a code without a key gives an empty name as well.
TEST(KeysTest, CharactersAndNamesAsOnAUsKeyboard) {
  struct Case {
    uint16_t vk;
    char ch;
    const char* name;
  };
  // VK_CLEAR is the keypad's 5 with Num Lock off, so it shares the name "Num 5" but types nothing.
  // VK_DECIMAL types '.' yet is named "Num Del". The bare 0x7C is twelve past VK_F1, hence F13.
  const Case cases[] = {
      {'A', 'A', "A"},           {'7', '7', "7"},
      {VK_NUMPAD0 + 5, '5', "Num 5"}, {VK_CLEAR, 0, "Num 5"},
      {VK_MULTIPLY, '*', "Num *"}, {VK_DECIMAL, '.', "Num Del"},
      {VK_DIVIDE, '/', "Num /"},  {VK_OEM_1, ';', ";"},
      {VK_OEM_7, '\'', "'"},      {VK_OEM_5, '\\', "\\"},
      {VK_RETURN, '\r', "Enter"}, {VK_ESCAPE, '\x1b', "Esc"},
      {VK_BACK, '\b', "Backspace"}, {VK_SPACE, ' ', "Space"},
      {VK_PRIOR, 0, "Page Up"},   {VK_NEXT, 0, "Page Down"},
      {VK_DELETE, 0, "Delete"},   {VK_CONTROL, 0, "Ctrl"},
      {VK_SHIFT, 0, "Shift"},     {VK_MENU, 0, "Alt"},
      {VK_F1, 0, "F1"},           {VK_F12, 0, "F12"},
      {0x7C, 0, "F13"},           {VK_NUMLOCK, 0, "Num Lock"},
      {0x07, 0, ""},              {0xFF, 0, ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(VirtualKeyChar(c.vk), c.ch) << "vk 0x" << std::hex << c.vk;
    EXPECT_EQ(KeyNameText(c.vk), c.name) << "vk 0x" << std::hex << c.vk;
  }
}

// Shortcut texts use their own short names, "Del" and "PgUp", where KeyNameText says "Delete" and
// "Page Up". The long forms are not accepted when reading a text back.
TEST(KeysTest, ShortCutTextsAndTheirInverse) {
  struct Case {
    ShortCut sc;
    const char* text;
  };
  // The three flags of MakeShortCut are Ctrl, Alt and Shift in that order, while the text puts
  // Shift first: all three with VK_F1 + 4 read "Shift+Ctrl+Alt+F5".
  const Case cases[] = {
      {MakeShortCut('Z', true, false, false), "Ctrl+Z"},
      {MakeShortCut(VK_F1 + 4, true, true, true), "Shift+Ctrl+Alt+F5"},
      {MakeShortCut(VK_DELETE, false, false, false), "Del"},
      {MakeShortCut(VK_BACK, false, false, true), "Shift+BkSp"},
      {MakeShortCut(VK_PRIOR, false, true, false), "Alt+PgUp"},
      {MakeShortCut(VK_OEM_1, true, false, false), "Ctrl+;"},
      {MakeShortCut(VK_MULTIPLY, false, false, false), "Num *"},
  };
  // Each row is checked both ways, so a name changed in one direction alone fails here.
  for (const Case& c : cases) {
    EXPECT_EQ(ShortCutToText(c.sc), c.text);
    EXPECT_EQ(TextToShortCut(c.text), c.sc) << c.text;
  }
  // Prefixes in any order and case; "^" is Ctrl.
  EXPECT_EQ(TextToShortCut("alt+shift+ctrl+f5"), MakeShortCut(VK_F1 + 4, true, true, true));
  EXPECT_EQ(TextToShortCut("^Y"), MakeShortCut('Y', true, false, false));
  // Numpad digits are named as digits, so their text gives the main digit.
  EXPECT_EQ(ShortCutToText(VK_NUMPAD0 + 3), "3");
  // The round trip is lossy for the numpad: VK_NUMPAD0 + 3 is written "3", which reads back as the
  // main block's '3'.
  EXPECT_EQ(TextToShortCut("3"), '3');
  // Texts the conversion does not know give no shortcut.
  for (const char* unknown : {"", "Ctrl+", "Delete", "!", "Ctrl+Foo", "F25"})
    EXPECT_EQ(TextToShortCut(unknown), 0) << unknown;
  // A code without a name gives an empty text, and an empty text reads back as 0, the value for no
  // shortcut.
  EXPECT_EQ(ShortCutToText(0x07), "");
}

TEST(KeysTest, ShortCutsBecomeQtKeySequences) {
  EXPECT_EQ(ShortCutToKeySequence(MakeShortCut('Z', true, false, false)), QKeySequence("Ctrl+Z"));
  EXPECT_EQ(ShortCutToKeySequence(MakeShortCut(VK_F1 + 4, true, true, true)),
            QKeySequence("Ctrl+Alt+Shift+F5"));
  EXPECT_EQ(ShortCutToKeySequence(VK_DELETE), QKeySequence(Qt::Key_Delete));
  // Unlike the text form, the key sequence keeps the keypad modifier, so a numpad shortcut stays
  // distinct from the same digit on the main block.
  EXPECT_EQ(ShortCutToKeySequence(VK_NUMPAD0 + 5), QKeySequence(Qt::KeypadModifier | Qt::Key_5));
  EXPECT_EQ(ShortCutToKeySequence(VK_OEM_4), QKeySequence(Qt::Key_BracketLeft));
  // An empty sequence stands for both no shortcut and a key without a Qt counterpart here, such as
  // VK_OEM_102.
  EXPECT_TRUE(ShortCutToKeySequence(0).isEmpty());
  EXPECT_TRUE(ShortCutToKeySequence(VK_OEM_102).isEmpty());
  EXPECT_EQ(ShortCutToKeySequence(MakeShortCut('Z', true, false, false)).toString(QKeySequence::NativeText),
            "Ctrl+Z");
}

}  // namespace
}  // namespace brv
