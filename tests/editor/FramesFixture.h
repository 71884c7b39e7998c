#pragma once
// The real main window with a model of several frames opened through
// File > Open, a test clock for the play-back, and helpers that answer the
// frame picker and press the frame controls as a user does.
#include <QCoreApplication>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollBar>
#include <QTableWidget>
#include <QTest>

#include <cstring>
#include <string>
#include <vector>

#include "EditorFixture.h"
#include "editor/ChooseFrame.h"
#include "model/Files.h"
#include "platform/Timer.h"
#include "support/TestData.h"
#include "support/TestModels.h"

namespace brv::test {

// Half sizes of the box the frames are made of (BuildFramedBox's).
constexpr float kBoxX = 8, kBoxY = 12, kBoxZ = 16;

class FramesTest : public EditorTest {
 protected:
  void SetUp() override {
    EditorTest::SetUp();
    dir = MakeTempDir() + "/";
    InstallDataFiles();
    CreateWindows(800, 600);
    ASSERT_TRUE(Start());
    previousClock = SetMillisecondClock([this] { return now; });
    boxes->boxes.clear();
  }
  void TearDown() override {
    SetMillisecondClock(std::move(previousClock));
    EditorTest::TearDown();
  }

  // Opens a box of n frames through File > Open: frame f lies f units along
  // x from frame 0 and is named "f<f>".
  void OpenFrames(int n) {
    std::vector<std::string> names;
    for (int f = 0; f < n; ++f) names.push_back("f" + std::to_string(f));
    TCompleteModel m;
    BuildFramedBox(m, names);
    const std::string path = dir + "frames" + std::to_string(n) + ".brm";
    ASSERT_TRUE(m.SaveBRM(path));
    dialogs->Answer(path);
    MainForm->Open->trigger();
    QCoreApplication::processEvents();
    ASSERT_EQ(MainModel.header.num_frames, n);
  }

  // The old frame (as OpenFrames numbered them) that index i holds, from its
  // vertices; its name must agree.
  static int OldFrameAt(int index) {
    const int old = static_cast<int>(MainModel.frames[index][0].x + kBoxX + 0.5f);
    EXPECT_EQ(std::string(MainModel.frame_names[index].name), "f" + std::to_string(old)) << "index " << index;
    return old;
  }
  static std::vector<int> FrameOrder() {
    std::vector<int> order;
    for (int i = 0; i < MainModel.header.num_frames; ++i) order.push_back(OldFrameAt(i));
    return order;
  }
  // Where the working vertices stand, as a frame number of OpenFrames
  // (fractions while interpolating).
  static float DisplayedFrame() { return MainModel.display[0].x + kBoxX; }

  // Goes to a frame as dragging the time bar's thumb does.
  static void StepToFrame(int frame) {
    MainForm->TimeScroll->setSliderPosition(frame);
    MainForm->TimeScroll->triggerAction(QAbstractSlider::SliderMove);
    ASSERT_EQ(CurrentFrame, frame);
  }

  static void Press(QWidget* w, Qt::MouseButton button) { QTest::mousePress(w, button); }
  static void Release(QWidget* w, Qt::MouseButton button) { QTest::mouseRelease(w, button); }
  static void Click(QWidget* w, Qt::MouseButton button = Qt::LeftButton) {
    Press(w, button);
    Release(w, button);
  }

  // Answers the frame picker: choose grid row `row` (frame row - 1) with Ok,
  // or Cancel for a row of 0. Other dialogs get Cancel.
  static ModalForm::Answerer PickRow(int row, int* shown = nullptr) {
    return [row, shown](ModalForm& f) {
      auto* picker = dynamic_cast<TChooseFrameForm*>(&f);
      if (!picker) return int(mrCancel);
      if (shown) ++*shown;
      if (row == 0) return int(mrCancel);
      picker->FrameGrid->setCurrentCell(row - 1, 0);
      picker->OKBut->click();
      return int(mrNone);
    };
  }

  // Moves the clock on and fires one play-back tick.
  void TickAfter(int milliseconds) {
    now += milliseconds;
    MainForm->PlayTimer->Tick();
  }

  std::string dir;
  int32_t now = 100000;
  MillisecondClock previousClock;
};

}  // namespace brv::test
