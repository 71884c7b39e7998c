// Frame stepping in the real main window: the frame buttons with their repeat,
// the time bar, the frame labels, Goto Frame and the frame picker.
#include <QAction>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QTableWidget>
#include <QToolButton>

#include "FramesFixture.h"
#include "platform/Timer.h"

namespace brv::test {
namespace {

using FrameSteppingTest = FramesTest;

std::string Text(const QLabel* l) { return l->text().toStdString(); }

// Frames run from 0 to 9 here. Each jump is checked through CurrentFrame and through the working
// vertices or the labels, so a step that moved only the number would fail.
TEST_F(FrameSteppingTest, TheButtonsWrapAtTheEndsAndTheRightButtonGoesToThem) {
  OpenFrames(10);
  ASSERT_TRUE(MainForm->NextBut->isEnabled());
  EXPECT_EQ(MainForm->NextBut->toolTip().toStdString(), "Next Frame (+)");
  EXPECT_EQ(MainForm->PrevBut->toolTip().toStdString(), "Previos Frame (-)");
  // The right button on Next goes straight to the last frame, 10 - 1 = 9, and must not start the
  // repeat timer.
  Click(MainForm->NextBut, Qt::RightButton);
  EXPECT_EQ(CurrentFrame, 9);
  EXPECT_FALSE(MainForm->ButTimer->Enabled());
  EXPECT_EQ(DisplayedFrame(), 9.0f);
  EXPECT_EQ(Text(MainForm->FrameLabel), "9");
  EXPECT_EQ(Text(MainForm->NameLabel), "f9");
  // Stepping on from 9 wraps to 0; Previous then wraps from 0 back to 9.
  Click(MainForm->NextBut);
  EXPECT_EQ(CurrentFrame, 0);
  EXPECT_EQ(DisplayedFrame(), 0.0f);
  EXPECT_EQ(Text(MainForm->NameLabel), "f0");
  Click(MainForm->PrevBut);
  EXPECT_EQ(CurrentFrame, 9);
  Click(MainForm->PrevBut, Qt::RightButton);
  EXPECT_EQ(CurrentFrame, 0);
  EXPECT_FALSE(MainForm->ButTimer->Enabled());
  // The time bar follows at the next paint.
  Click(MainForm->NextBut);
  EXPECT_EQ(MainForm->TimeScroll->maximum(), 9);
  EXPECT_EQ(MainForm->TimeScroll->value(), 1);
  // The registry's commands step the same way.
  MainForm->PrevFrameStep();
  // From frame 1 the two steps go 1, 0, 9, so the command wraps as the button does.
  MainForm->PrevFrameStep();
  EXPECT_EQ(CurrentFrame, 9);
}

TEST_F(FrameSteppingTest, AHeldButtonStepsAtThePressAfter500MsThenEvery200) {
  OpenFrames(10);
  // The test calls Tick itself, so the repeat is checked without waiting in real time.
  brv::Timer& timer = *MainForm->ButTimer;
  Press(MainForm->NextBut, Qt::LeftButton);
  EXPECT_EQ(CurrentFrame, 1);
  EXPECT_TRUE(timer.Enabled());
  EXPECT_EQ(timer.Interval(), 500);
  // The first tick both steps and shortens the interval from 500 to 200; later ticks only step.
  timer.Tick();
  EXPECT_EQ(CurrentFrame, 2);
  EXPECT_EQ(timer.Interval(), 200);
  timer.Tick();
  timer.Tick();
  EXPECT_EQ(CurrentFrame, 4);
  EXPECT_EQ(timer.Interval(), 200);
  // Any button's release ends it; a tick after it steps nothing.
  Release(MainForm->NextBut, Qt::MiddleButton);
  EXPECT_FALSE(timer.Enabled());
  // Tick is called by hand though the timer is disabled, as a late tick would be; the frame must
  // stay at 4.
  timer.Tick();
  EXPECT_EQ(CurrentFrame, 4);

  // Held again, the first repeat waits 500 ms once more; Previous repeats backwards.
  Press(MainForm->PrevBut, Qt::LeftButton);
  EXPECT_EQ(CurrentFrame, 3);
  EXPECT_EQ(timer.Interval(), 500);
  timer.Tick();
  EXPECT_EQ(CurrentFrame, 2);
  Release(MainForm->PrevBut, Qt::LeftButton);
  // A quick second click (press, release, double click, release) is a
  // second step, not a lost one.
  Click(MainForm->NextBut);
  // From frame 2 the click steps to 3 and the double click to 4. The double click stands for the
  // second press, so it needs its own release to end the hold.
  QTest::mouseDClick(MainForm->NextBut, Qt::LeftButton);
  Release(MainForm->NextBut, Qt::LeftButton);
  EXPECT_EQ(CurrentFrame, 4);
  EXPECT_FALSE(timer.Enabled());
}

TEST_F(FrameSteppingTest, StepsStoreTheEditsOnTheScreenUnlessPlaying) {
  OpenFrames(10);
  // Edits live in the working vertices until a step writes them into the frame being left. Here 50
  // must land in frame 0, and the working vertex must then show frame 1's own -12.
  MainModel.display[0].y = 50;
  Click(MainForm->NextBut);
  EXPECT_EQ(MainModel.frames[0][0].y, 50.0f);
  EXPECT_EQ(MainModel.display[0].y, -kBoxY);

  MainForm->PlayBut->click();
  ASSERT_TRUE(MainForm->PlayTimer->Enabled());
  TickAfter(0);
  // Playing starts at frame 1, and at 100 ms a frame 150 ms leads to 2.5, a pose that belongs to
  // no stored frame.
  TickAfter(150);
  // The working vertices hold a pose between two frames now.
  MainModel.display[0].y = 77;
  for (auto step : {&TMainForm::NextFrameStep, &TMainForm::PrevFrameStep}) {
    // Taken before the step, which changes CurrentFrame: the frame left behind is the one that
    // would be overwritten.
    const int from = CurrentFrame;
    (MainForm->*step)();
    EXPECT_NE(MainModel.frames[from][0].y, 77.0f) << "from frame " << from;
    // The step may have replaced the working vertices, so the mark is set again for the next step
    // to be tested.
    MainModel.display[0].y = 77;
  }
  const int from = CurrentFrame;
  // The jump to the end is a separate case and must not store the pose either.
  Click(MainForm->NextBut, Qt::RightButton);
  EXPECT_NE(MainModel.frames[from][0].y, 77.0f);
}

TEST_F(FrameSteppingTest, TheTimeBarScrollsFramesButNotWhilePlaying) {
  OpenFrames(10);
  MainModel.display[0].y = 50;
  // triggerAction moves the bar as a user's action does. The single step goes from 0 to 1, the
  // page step from 1 to 6, five frames on.
  MainForm->TimeScroll->triggerAction(QAbstractSlider::SliderSingleStepAdd);
  EXPECT_EQ(CurrentFrame, 1);
  EXPECT_EQ(MainModel.frames[0][0].y, 50.0f);
  EXPECT_EQ(DisplayedFrame(), 1.0f);
  MainForm->TimeScroll->triggerAction(QAbstractSlider::SliderPageStepAdd);
  EXPECT_EQ(CurrentFrame, 6);
  EXPECT_EQ(Text(MainForm->FrameLabel), "6");

  MainForm->PlayBut->click();
  TickAfter(0);
  MainModel.display[0].y = 77;
  // During play-back the bar's move is refused: the frame stays 6 and the marked vertex is not
  // written into it.
  MainForm->TimeScroll->triggerAction(QAbstractSlider::SliderToMinimum);
  EXPECT_EQ(CurrentFrame, 6);
  EXPECT_NE(MainModel.frames[6][0].y, 77.0f);
  // The bar follows the play-back instead.
  TickAfter(250);
  EXPECT_EQ(CurrentFrame, 8);
  EXPECT_EQ(MainForm->TimeScroll->value(), 8);
  MainForm->PlayBut->click();
  MainForm->TimeScroll->triggerAction(QAbstractSlider::SliderToMinimum);
  EXPECT_EQ(CurrentFrame, 0);
}

TEST_F(FrameSteppingTest, GotoFrameTakesThePickedFrameAndCancelChangesNothing) {
  OpenFrames(10);
  MainModel.display[0].y = 50;
  {
    int shown = 0;
    ModalAnswerer picker(PickRow(0, &shown));
    MainForm->GotoFrame->trigger();
    EXPECT_EQ(shown, 1);
  }
  EXPECT_EQ(CurrentFrame, 0);
  EXPECT_EQ(MainModel.display[0].y, 50.0f);
  // Cancel neither stores the edit in frame 0 nor drops it from the working vertices.
  EXPECT_NE(MainModel.frames[0][0].y, 50.0f);
  {
    // Grid row 7 counts the heading row, so it is frame 6.
    ModalAnswerer picker(PickRow(7));
    MainForm->GotoFrame->trigger();
  }
  EXPECT_EQ(CurrentFrame, 6);
  EXPECT_EQ(DisplayedFrame(), 6.0f);
  EXPECT_EQ(Text(MainForm->FrameLabel), "6");
  EXPECT_EQ(Text(MainForm->NameLabel), "f6");
  EXPECT_EQ(MainModel.frames[0][0].y, 50.0f);

  // While playing the working vertices hold an in-between pose: not stored.
  MainForm->PlayBut->click();
  TickAfter(0);
  TickAfter(150);
  // Kept because the pick moves CurrentFrame on, while the check concerns the frame that was
  // playing.
  const int playing = CurrentFrame;
  MainModel.display[0].y = 77;
  {
    ModalAnswerer picker(PickRow(3));
    MainForm->GotoFrame->trigger();
  }
  EXPECT_EQ(CurrentFrame, 2);
  EXPECT_NE(MainModel.frames[playing][0].y, 77.0f);
}

TEST_F(FrameSteppingTest, TheRightButtonOnTheFrameLabelsOpensGotoFrame) {
  OpenFrames(10);
  int shown = 0;
  ModalAnswerer picker(PickRow(5, &shown));
  Click(MainForm->FrameLabel, Qt::LeftButton);
  Click(MainForm->NameLabel, Qt::LeftButton);
  EXPECT_EQ(shown, 0);
  Click(MainForm->FrameLabel, Qt::RightButton);
  EXPECT_EQ(shown, 1);
  EXPECT_EQ(CurrentFrame, 4);
  // The same answerer serves both labels, so the count goes on to 2.
  Click(MainForm->NameLabel, Qt::RightButton);
  EXPECT_EQ(shown, 2);
  EXPECT_EQ(MainForm->FrameLabel->toolTip().toStdString(), "Current Frame");
}

TEST_F(FrameSteppingTest, ThePickerListsTheFramesAndOnlyItsHeightChanges) {
  OpenFrames(10);
  TChooseFrameForm& picker = *ChooseFrameForm;
  EXPECT_EQ(picker.windowTitle().toStdString(), "Choose a Frame");
  // Equal minimum and maximum widths fix the width, while the height has room to grow.
  EXPECT_EQ(picker.minimumWidth(), 205);
  EXPECT_EQ(picker.maximumWidth(), 205);
  EXPECT_EQ(picker.minimumHeight(), 155);
  EXPECT_GE(picker.maximumHeight(), 239);
  ModalAnswerer answer([](ModalForm& f) {
    auto& p = static_cast<TChooseFrameForm&>(f);
    EXPECT_EQ(p.width(), 205);
    // The width asked for, 400, is held at 205, but the height of 600 is taken.
    p.resize(400, 600);
    QCoreApplication::processEvents();
    EXPECT_EQ(p.width(), 205);
    EXPECT_EQ(p.height(), 600);
    QTableWidget& grid = *p.FrameGrid;
    EXPECT_EQ(grid.rowCount(), 10);
    EXPECT_EQ(grid.horizontalHeaderItem(0)->text().toStdString(), "Name");
    EXPECT_EQ(grid.horizontalHeaderItem(1)->text().toStdString(), "No.");
    EXPECT_EQ(grid.item(3, 0)->text().toStdString(), "f3");
    EXPECT_EQ(grid.item(3, 1)->text().toStdString(), "3");
    // A double click on a row acts as Ok.
    QTableWidgetItem* row = grid.item(8, 1);
    // The row must be in view, or its rectangle would lie outside the viewport and the clicks
    // would miss it.
    grid.scrollToItem(row);
    const QPoint at = grid.visualItemRect(row).center();
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, Qt::NoModifier, at);
    QTest::mouseDClick(grid.viewport(), Qt::LeftButton, Qt::NoModifier, at);
    return int(mrNone);
  });
  MainForm->GotoFrame->trigger();
  // FChosenRow counts from 1: item row 8 gives 9, which is frame 8.
  EXPECT_EQ(picker.FChosenRow, 9);
  EXPECT_EQ(CurrentFrame, 8);
}

TEST_F(FrameSteppingTest, ThePickersKeptRowStaysWithinASmallerModel) {
  OpenFrames(10);
  {
    ModalAnswerer picker(PickRow(10));
    MainForm->GotoFrame->trigger();
  }
  EXPECT_EQ(CurrentFrame, 9);
  OpenFrames(3);
  ModalAnswerer ok([](ModalForm& f) {
    auto& p = static_cast<TChooseFrameForm&>(f);
    EXPECT_EQ(p.FrameGrid->rowCount(), 3);
    // The kept row 10 is beyond three frames, so the last row is selected instead, index 2. Ok is
    // pressed without choosing, so the result rests on that row alone.
    EXPECT_EQ(p.FrameGrid->currentRow(), 2);
    p.OKBut->click();
    return int(mrNone);
  });
  MainForm->GotoFrame->trigger();
  EXPECT_EQ(ChooseFrameForm->FChosenRow, 3);
  EXPECT_EQ(CurrentFrame, 2);
}

}  // namespace
}  // namespace brv::test
