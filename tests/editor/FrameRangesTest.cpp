// The play range and effect range controls of the real main window: typing
// into their edits and leaving them, the arrows, the right button's frame
// picker, and the ranges kept inside the model's frames.
#include <QAction>
#include <QLineEdit>
#include <QMouseEvent>
#include <QStyle>
#include <QStyleOptionSpinBox>

#include "FramesFixture.h"
#include "editor/DeleteFrames.h"

namespace brv::test {
namespace {

class FrameRangesTest : public FramesTest {
 protected:
  void SetUp() override {
    FramesTest::SetUp();
    Activate();
  }
  // Types into an edit as a user does: click into it, select what it shows,
  // type the keys.
  static void TypeInto(TUpDownEdit* edit, const char* keys) {
    QTest::mouseClick(edit->Edit(), Qt::LeftButton);
    ASSERT_EQ(QApplication::focusWidget(), edit);
    edit->selectAll();
    QTest::keyClicks(edit, keys);
  }
  // Leaves the edit for the views with Enter.
  static void Leave(TUpDownEdit* edit) {
    QTest::keyClick(edit, Qt::Key_Return);
    ASSERT_EQ(MainForm->ActiveControl(), nullptr);
  }
  static std::string Text(const TUpDownEdit* e) { return e->Text().toStdString(); }
  // What the edit shows once the keys are typed and the edit is left.
  static std::string TypeAndLeave(TUpDownEdit* edit, const char* keys) {
    TypeInto(edit, keys);
    Leave(edit);
    return Text(edit);
  }
  static void RightRelease(TUpDownEdit* upDown) {
    // Over the arrows, which are the up-down's own part.
    QStyleOptionSpinBox option;
    option.initFrom(upDown);
    option.subControls = QStyle::SC_SpinBoxUp;
    const QRect up = upDown->style()->subControlRect(QStyle::CC_SpinBox, &option, QStyle::SC_SpinBoxUp, upDown);
    QTest::mouseRelease(upDown, Qt::RightButton, Qt::NoModifier, up.center());
  }
};

TEST_F(FrameRangesTest, LeavingAnEditBoundsItsEnd) {
  OpenFrames(10);
  TUpDownEdit* min = MainForm->MinAnimEdit;
  TUpDownEdit* max = MainForm->MaxAnimEdit;
  ASSERT_EQ(Text(max), "9");
  // Typing is free until the edit is left.
  TypeInto(max, "50");
  EXPECT_EQ(Text(max), "50");
  Leave(max);
  EXPECT_EQ(Text(max), "9");
  EXPECT_EQ(max->Position(), 9);
  EXPECT_EQ(TypeAndLeave(max, "2"), "2");
  EXPECT_EQ(TypeAndLeave(min, "3"), "2");
  EXPECT_EQ(MainForm->MinAnimUpDown->Position(), 2);
  // The end below the start takes the start.
  EXPECT_EQ(TypeAndLeave(max, "1"), "2");
  // A minus sign may be typed; a text that is no number gives the last
  // position back, and the start is at least 0.
  TypeInto(min, "-");
  EXPECT_EQ(Text(min), "-");
  Leave(min);
  EXPECT_EQ(Text(min), "2");
  EXPECT_EQ(TypeAndLeave(min, "-5"), "0");
  // The effect range follows the same rules.
  MainForm->ToolPageControl->setCurrentWidget(MainForm->ModifySheet);
  EXPECT_EQ(TypeAndLeave(MainForm->EffectMaxEdit, "77"), "9");
  // Leaving by a click into the views is leaving too.
  TypeInto(max, "12");
  QTest::mouseClick(MainForm->centralWidget(), Qt::LeftButton, Qt::NoModifier, QPoint(400, 100));
  EXPECT_EQ(Text(max), "9");
}

TEST_F(FrameRangesTest, LettersAreRefusedAndAnEmptiedEditShowsZeroSelected) {
  OpenFrames(10);
  TUpDownEdit* max = MainForm->MaxAnimEdit;
  TypeInto(max, "a5b");
  EXPECT_EQ(Text(max), "5");
  QTest::keyClick(max, Qt::Key_Backspace);
  EXPECT_EQ(Text(max), "0");
  EXPECT_EQ(max->Edit()->selectedText().toStdString(), "0");
  QTest::keyClicks(max, "7");
  EXPECT_EQ(Text(max), "7");
  // Pasted letters are refused as typed ones.
  max->Edit()->selectAll();
  max->Edit()->insert("x8");
  EXPECT_EQ(Text(max), "7");
  // The frame rate takes up to 100 frames a second.
  TUpDownEdit* rate = MainForm->FrameRateEdit;
  EXPECT_EQ(TypeAndLeave(rate, "q500"), "100");
  EXPECT_EQ(TypeAndLeave(rate, "0"), "1");
}

TEST_F(FrameRangesTest, TheRangesFollowTheFrameCount) {
  OpenFrames(10);
  // Each start is bounded by its end as it stood.
  MainForm->EffectMaxEdit->SetPosition(9);
  MainForm->UpdateFrameRangeControls();
  MainForm->EffectMinEdit->SetPosition(7);
  MainForm->MinAnimEdit->SetPosition(7);
  MainForm->UpdateFrameRangeControls();
  ASSERT_EQ(MainForm->EffectMinUpDown->Position(), 7);
  ModalAnswerer deleteRange([](ModalForm& f) {
    auto& d = static_cast<TDeleteFramesForm&>(f);
    d.FromUpDown->SetPosition(3);
    d.ToUpDown->SetPosition(9);
    d.OkBut->click();
    return int(mrNone);
  });
  MainForm->DeleteFrames->trigger();
  ASSERT_EQ(MainModel.header.num_frames, 3);
  // Both ends within the frames, the start not past the end.
  EXPECT_EQ(Text(MainForm->MaxAnimEdit), "2");
  EXPECT_EQ(Text(MainForm->MinAnimEdit), "2");
  EXPECT_EQ(MainForm->EffectMaxUpDown->Position(), 2);
  EXPECT_EQ(MainForm->EffectMinUpDown->Position(), 2);
  int first = -1, last = -1;
  MainForm->EffectRange(first, last);
  EXPECT_EQ(first, 2);
  EXPECT_EQ(last, 2);
  // An arrow keeps the other end's bound.
  MainForm->MinAnimUpDown->stepBy(-1);
  EXPECT_EQ(MainForm->MinAnimUpDown->Position(), 1);
  EXPECT_EQ(MainForm->MaxAnimUpDown->minimum(), 1);
  MainForm->MaxAnimUpDown->stepBy(-5);
  EXPECT_EQ(MainForm->MaxAnimUpDown->Position(), 1);
  EXPECT_EQ(MainForm->MinAnimUpDown->maximum(), 1);
}

TEST_F(FrameRangesTest, TheRightButtonOnAnUpDownChoosesItsEndInThePicker) {
  OpenFrames(10);
  struct Case {
    TUpDownEdit* upDown;
    int row, position;
  };
  MainForm->EffectMaxUpDown->SetPosition(9);
  MainForm->UpdateFrameRangeControls();
  const Case cases[] = {
      {MainForm->MaxAnimUpDown, 7, 6},
      {MainForm->MinAnimUpDown, 4, 3},
      {MainForm->EffectMaxUpDown, 9, 8},
      {MainForm->EffectMinUpDown, 2, 1},
  };
  for (const Case& c : cases) {
    int shown = 0;
    ModalAnswerer picker(PickRow(c.row, &shown));
    // The left button only steps.
    QTest::mouseRelease(c.upDown, Qt::LeftButton);
    EXPECT_EQ(shown, 0);
    RightRelease(c.upDown);
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(c.upDown->Position(), c.position);
    EXPECT_EQ(Text(c.upDown), std::to_string(c.position));
  }
  // The ranges are bounded afterwards: the end picked below the start takes the start.
  EXPECT_EQ(MainForm->MaxAnimUpDown->minimum(), 3);
  ModalAnswerer picker(PickRow(1));
  RightRelease(MainForm->MaxAnimUpDown);
  EXPECT_EQ(MainForm->MaxAnimUpDown->Position(), 3);
}

}  // namespace
}  // namespace brv::test
