// The Press a Key dialog: which keys end the capture and what it records.
#include <QLabel>

#include "CommandsFixture.h"
#include "commands/PressKey.h"

namespace brv::test {
namespace {

// The test works on the global PressKeyForm, so the editor is started first, once the base fixture
// has set up its own state.
class PressKeyTest : public CommandsTest {
 protected:
  void SetUp() override {
    CommandsTest::SetUp();
    StartEditor();
  }
};

TEST_F(PressKeyTest, ModifiersAndControlKeysAreShownBindableKeysEndTheCapture) {
  struct Step {
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    // The Windows virtual-key code expected in Key, not Qt's value: K is 75, F1 is 112, Delete is
    // 46.
    uint16_t code;
    bool ctrl, shift, alt;
    bool closes;
  };
  struct Case {
    const char* name;
    std::vector<Step> steps;
  };
  // The steps of one case share a single showing: Ctrl records 17 and leaves the dialog open, then
  // K replaces it with 75, keeps the Ctrl flag and closes it.
  const Case cases[] = {
      {"Ctrl, then K", {{Qt::Key_Control, Qt::NoModifier, 17, true, false, false, false},
                        {Qt::Key_K, Qt::ControlModifier, 75, true, false, false, true}}},
      {"Escape stays", {{Qt::Key_Escape, Qt::NoModifier, 27, false, false, false, false}}},
      {"Enter stays", {{Qt::Key_Return, Qt::NoModifier, 13, false, false, false, false}}},
      {"Shift stays", {{Qt::Key_Shift, Qt::NoModifier, 16, false, true, false, false}}},
      {"Tab", {{Qt::Key_Tab, Qt::NoModifier, 9, false, false, false, true}}},
      {"Backspace", {{Qt::Key_Backspace, Qt::NoModifier, 8, false, false, false, true}}},
      {"space bar", {{Qt::Key_Space, Qt::NoModifier, 32, false, false, false, true}}},
      {"F1", {{Qt::Key_F1, Qt::NoModifier, 112, false, false, false, true}}},
      {"Alt+Shift+Delete", {{Qt::Key_Delete, Qt::AltModifier | Qt::ShiftModifier, 46, false, true, true, true}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ModalAnswerer answer([&](ModalForm& form) {
      for (const Step& s : c.steps) {
        // Ctrl and Shift are pressed without a release, so the checks below see the dialog with
        // the key still down; keyClick would let it go first.
        if (s.key == Qt::Key_Control || s.key == Qt::Key_Shift)
          QTest::keyPress(&form, s.key);
        else
          QTest::keyClick(&form, s.key, s.modifiers);
        EXPECT_EQ(PressKeyForm->Key, s.code);
        EXPECT_EQ(PressKeyForm->KeyLabel->text().toStdString(), std::to_string(s.code));
        EXPECT_EQ(PressKeyForm->Ctrl, s.ctrl);
        EXPECT_EQ(PressKeyForm->Shift, s.shift);
        EXPECT_EQ(PressKeyForm->Alt, s.alt);
        EXPECT_EQ(form.isVisible(), !s.closes);
      }
      return mrNone;
    });
    PressKeyForm->ShowModal();
    EXPECT_EQ(answer.shown.size(), 1u);
  }
  // A showing without a key keeps what the last one captured.
  ModalAnswerer nothing([](ModalForm&) { return mrNone; });
  PressKeyForm->ShowModal();
  // Both values come from the last case, Alt+Shift+Delete, so a case added after it changes what
  // is expected here.
  EXPECT_EQ(PressKeyForm->Key, 46);
  EXPECT_EQ(PressKeyForm->Alt, 1);
}

}  // namespace
}  // namespace brv::test
