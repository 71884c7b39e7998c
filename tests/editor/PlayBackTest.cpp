// The camera play-back of the real main window on a test clock: the steps the
// ticks make at a given rate, the play range, interpolation, what a tick
// renders, and the start and stop.
#include <QAction>
#include <QLabel>
#include <QScrollBar>
#include <QToolButton>

#include "FramesFixture.h"
#include "editor/DeleteFrames.h"
#include "platform/WindowMessages.h"

namespace brv::test {
namespace {

class PlayBackTest : public FramesTest {
 protected:
  void Play() {
    MainForm->PlayBut->click();
    ASSERT_TRUE(MainForm->PlayTimer->Enabled());
    ASSERT_TRUE(MainForm->PlayBut->isChecked());
  }
  void Stop() {
    MainForm->PlayBut->click();
    ASSERT_FALSE(MainForm->PlayTimer->Enabled());
    ASSERT_FALSE(MainForm->PlayBut->isChecked());
  }
  // Each end is bounded by the other as the range stood: a second pass
  // reaches any range.
  void SetRange(int first, int last) {
    for (int pass = 0; pass < 2; ++pass) {
      MainForm->MinAnimEdit->SetPosition(first);
      MainForm->MaxAnimEdit->SetPosition(last);
      MainForm->UpdateFrameRangeControls();
    }
    ASSERT_EQ(MainForm->MinAnimEdit->Text().toInt(), first);
    ASSERT_EQ(MainForm->MaxAnimEdit->Text().toInt(), last);
  }
  // The frames the play-back passes through in `ticks` ticks 10 ms apart,
  // each once as it becomes current (the first tick of a run measures no time).
  std::vector<int> Visited(int ticks) {
    std::vector<int> frames;
    TickAfter(10);
    for (int i = 0; i < ticks; ++i) {
      const int before = CurrentFrame;
      TickAfter(10);
      if (CurrentFrame != before) frames.push_back(CurrentFrame);
    }
    return frames;
  }
};

// A step comes once the frames due since the last one pass 1 (strictly), so
// at f frames a second the k-th step falls on tick 100 k / f or the one after.
TEST_F(PlayBackTest, TheRateSetsHowManyTicksAStepTakes) {
  OpenFrames(10);
  struct Case {
    int fps, ticks;
    bool exact;  // every step on its tick exactly
  };
  for (Case c : {Case{10, 300, true}, Case{1, 1000, false}, Case{25, 100, false}}) {
    SCOPED_TRACE(c.fps);
    MainForm->FrameRateEdit->SetPosition(c.fps);
    Play();
    TickAfter(0);
    std::vector<int> stepTicks;
    for (int i = 1; i <= c.ticks; ++i) {
      const int before = CurrentFrame;
      TickAfter(10);
      if (CurrentFrame != before) stepTicks.push_back(i);
    }
    const int every = 100 / c.fps;
    ASSERT_EQ(int(stepTicks.size()), c.ticks / every - (c.exact ? 0 : 1));
    for (size_t k = 0; k < stepTicks.size(); ++k) {
      const int due = int(k + 1) * every;
      EXPECT_GE(stepTicks[k], due) << "step " << k;
      EXPECT_LE(stepTicks[k], c.exact ? due : due + 1) << "step " << k;
    }
    Stop();
  }
}

// The speed follows the clock, not the count of ticks: a late tick makes up
// for the ones that did not come.
TEST_F(PlayBackTest, ALateTickCatchesUp) {
  OpenFrames(10);
  Play();
  TickAfter(0);
  TickAfter(450);
  EXPECT_EQ(CurrentFrame, 4);
  TickAfter(1000);
  EXPECT_EQ(CurrentFrame, 4);  // 14.5 frames on, over ten frames: 4.5 again
  EXPECT_FLOAT_EQ(PlayPhase, 0.5f);
}

TEST_F(PlayBackTest, ThePlayRangeIsEnteredAndWrapped) {
  OpenFrames(20);
  SetRange(5, 9);
  // Below the range the frame climbs one step at a time until it is inside.
  Play();
  EXPECT_EQ(Visited(110), (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 5, 6}));
  Stop();
  // Above it, the first whole step jumps in.
  Click(MainForm->NextBut, Qt::RightButton);
  StepToFrame(15);
  Play();
  EXPECT_EQ(Visited(10), (std::vector<int>{6}));
  Stop();
  // A range of one frame shows that frame only, also while interpolating.
  SetRange(3, 3);
  StepToFrame(3);
  Play();
  for (int i = 0; i < 40; ++i) {
    TickAfter(10 + i % 7);
    ASSERT_EQ(CurrentFrame, 3);
    ASSERT_EQ(DisplayedFrame(), 3.0f);
  }
  Stop();
}

TEST_F(PlayBackTest, InterpolationShowsThePoseBetweenAFrameAndItsSuccessor) {
  OpenFrames(10);
  SetRange(2, 9);
  StepToFrame(3);
  Play();
  TickAfter(0);
  TickAfter(25);
  EXPECT_EQ(CurrentFrame, 3);
  EXPECT_FLOAT_EQ(DisplayedFrame(), 3.25f);
  // The successor of the range's last frame is its first: frame 9 moves
  // towards frame 2.
  TickAfter(625);
  EXPECT_EQ(CurrentFrame, 9);
  EXPECT_FLOAT_EQ(PlayPhase, 0.5f);
  EXPECT_FLOAT_EQ(DisplayedFrame(), 9.0f - 0.5f * 7.0f);
  // Up, the display jumps from frame to frame.
  MainForm->InterpolationBut->click();
  ASSERT_FALSE(MainForm->InterpolationBut->isChecked());
  TickAfter(30);
  EXPECT_EQ(CurrentFrame, 9);
  EXPECT_EQ(DisplayedFrame(), 9.0f);
  TickAfter(40);
  EXPECT_EQ(CurrentFrame, 2);
  EXPECT_EQ(DisplayedFrame(), 2.0f);
  Stop();
  // A whole frame due but not yet stepped (a step needs more) shows the
  // successor in the range, not the frame after the range.
  MainForm->InterpolationBut->click();
  SetRange(2, 5);
  StepToFrame(5);
  Play();
  TickAfter(0);
  TickAfter(100);
  EXPECT_EQ(PlayPhase, 1.0f);
  EXPECT_EQ(CurrentFrame, 5);
  EXPECT_NEAR(DisplayedFrame(), 2.0f, 1e-4);
}

TEST_F(PlayBackTest, ATickRendersThe3DViewAndOnlyTheTicked2DViews) {
  OpenFrames(10);
  Play();
  auto counts = MainForm->RenderCounts();
  TickAfter(0);
  auto after = MainForm->RenderCounts();
  EXPECT_EQ(after[3], counts[3] + 1);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(after[i], counts[i]) << "view " << i;
  // Each item ticks its own view: XY the XY view [0], ZY [1], XZ [2].
  QAction* items[3] = {MainForm->PlayCameraXY, MainForm->PlayCameraZY, MainForm->PlayCameraXZ};
  for (int v = 0; v < 3; ++v) {
    items[v]->trigger();
    ASSERT_TRUE(items[v]->isChecked());
    counts = MainForm->RenderCounts();
    TickAfter(10);
    after = MainForm->RenderCounts();
    for (int i = 0; i < 3; ++i) EXPECT_EQ(after[i], counts[i] + (i == v ? 1 : 0)) << "item " << v << " view " << i;
    EXPECT_EQ(after[3], counts[3] + 1);
    items[v]->trigger();
    EXPECT_FALSE(items[v]->isChecked());
  }
  // The window's own paint leaves the 2D views alone while playing.
  counts = MainForm->RenderCounts();
  MainForm->FormPaint(MainForm);
  after = MainForm->RenderCounts();
  for (int i = 0; i < 3; ++i) EXPECT_EQ(after[i], counts[i]);
  // A tick while the working vertices are busy steps the frame and the time
  // bar but leaves them alone.
  DisplayBusy = 1;
  const float shown = DisplayedFrame();
  counts = MainForm->RenderCounts();
  TickAfter(200);
  EXPECT_EQ(MainForm->RenderCounts(), counts);
  EXPECT_EQ(DisplayedFrame(), shown);
  EXPECT_EQ(MainForm->TimeScroll->value(), CurrentFrame);
  DisplayBusy = 0;
}

TEST_F(PlayBackTest, StartStoresTheEditsAndStopReturnsToTheStartFrame) {
  OpenFrames(10);
  StepToFrame(2);
  MainModel.display[0].y = 50;
  Play();
  // Stored though the timer already runs.
  EXPECT_EQ(MainModel.frames[2][0].y, 50.0f);
  EXPECT_EQ(PlayStartFrame, 2);
  TickAfter(0);
  TickAfter(550);
  EXPECT_EQ(CurrentFrame, 7);
  // The labels keep the start frame while playing.
  EXPECT_EQ(MainForm->FrameLabel->text().toStdString(), "2");
  const auto counts = MainForm->RenderCounts();
  Stop();
  EXPECT_EQ(CurrentFrame, 2);
  EXPECT_EQ(DisplayedFrame(), 2.0f);
  EXPECT_EQ(MainModel.display[0].y, 50.0f);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(MainForm->RenderCounts()[i], counts[i] + 1) << "view " << i;
  // The private message stops it too.
  Play();
  TickAfter(0);
  TickAfter(300);
  SendMessage(MainForm, UM_STOPCAMERA);
  EXPECT_FALSE(MainForm->PlayTimer->Enabled());
  EXPECT_FALSE(MainForm->PlayBut->isChecked());
  EXPECT_EQ(CurrentFrame, 2);
}

TEST_F(PlayBackTest, StoppingAfterTheStartFrameWasDeletedShowsTheLastFrame) {
  OpenFrames(10);
  StepToFrame(8);
  Play();
  TickAfter(0);
  TickAfter(150);
  // Frames 5 ... 9 go while it plays.
  {
    ModalAnswerer deleteRange([](ModalForm& f) {
      auto* d = dynamic_cast<TDeleteFramesForm*>(&f);
      if (!d) return int(mrCancel);
      d->FromUpDown->SetPosition(5);
      d->ToUpDown->SetPosition(9);
      d->OkBut->click();
      return int(mrNone);
    });
    MainForm->DeleteFrames->trigger();
  }
  ASSERT_EQ(MainModel.header.num_frames, 5);
  for (int i = 0; i < 30; ++i) {
    TickAfter(10 + 3 * i);
    ASSERT_LE(CurrentFrame, 4);
  }
  Stop();
  EXPECT_EQ(CurrentFrame, 4);
  EXPECT_EQ(DisplayedFrame(), 4.0f);
}

TEST_F(PlayBackTest, AReferenceWithFewerFramesStaysWithinItsFrames) {
  // The reference: three frames.
  TCompleteModel reference;
  BuildFramedBox(reference, {"r0", "r1", "r2"});
  const std::string path = dir + "reference.brm";
  ASSERT_TRUE(reference.SaveBRM(path));
  OpenFrames(10);
  dialogs->Answer(path);
  MainForm->ChooseReferenceModel->trigger();
  ASSERT_EQ(ReferenceShown, &ReferenceModel);
  ASSERT_EQ(ReferenceModel.header.num_frames, 3);
  Play();
  TickAfter(0);
  for (int i = 0; i < 200; ++i) {
    TickAfter(7);
    const float shown = ReferenceModel.display[0].x + kBoxX;
    ASSERT_GE(shown, 0.0f);
    ASSERT_LE(shown, 2.0f);
    if (CurrentFrame >= 3) {
      ASSERT_EQ(shown, 2.0f);
    }
  }
}

TEST_F(PlayBackTest, TheTickReadsTheRangeAsTypedWithinTheFrames) {
  OpenFrames(10);
  Activate();
  Play();
  TickAfter(0);
  // Typed but not yet left: the tick bounds what it reads.
  MainForm->MaxAnimEdit->SetText("50");
  MainForm->MinAnimEdit->SetText("-4");
  for (int i = 0; i < 100; ++i) {
    TickAfter(30);
    ASSERT_GE(CurrentFrame, 0);
    ASSERT_LE(CurrentFrame, 9);
  }
  MainForm->MinAnimEdit->SetText("7");
  MainForm->MaxAnimEdit->SetText("3");
  for (int i = 0; i < 100; ++i) {
    TickAfter(30);
    if (i > 20) {
      ASSERT_EQ(CurrentFrame, 7);
    }
  }
}

// Each view that the layout gives pixels is on the screen at its place, pixel
// for pixel, and nothing of a view lies outside its own rectangle.
void ExpectViewsOnScreen() {
  const QImage& screen = MainForm->Screen();
  ASSERT_EQ(screen.size(), QSize(MainForm->ClientWidth(), MainForm->ClientHeight()));
  for (int i = 0; i < 4; ++i) {
    const TDIBitmap8& b = ViewBitmaps[i];
    const QRect r = MainForm->ViewRect(i);
    if (r.isEmpty()) {
      EXPECT_EQ(b.bits, nullptr) << "view " << i;
      continue;
    }
    ASSERT_EQ(QSize(b.width, b.height), r.size()) << "view " << i;
    for (int y = 0; y < b.height; ++y)
      for (int x = 0; x < b.width; ++x) {
        if (!screen.rect().contains(r.x() + x, r.y() + y)) continue;
        const RGBQuad& c = b.colors[*b.PixelAddress(x, y)];
        ASSERT_EQ(screen.pixel(r.x() + x, r.y() + y), qRgb(c.rgbRed, c.rgbGreen, c.rgbBlue))
            << "view " << i << " at " << x << "," << y << " of " << b.width << " x " << b.height;
      }
  }
}

void TickAllViews() {
  for (QAction* a : {MainForm->PlayCameraXY, MainForm->PlayCameraZY, MainForm->PlayCameraXZ})
    if (!a->isChecked()) a->trigger();
}

// The window made smaller and larger while the play-back runs, to odd sizes
// and to its smallest, the split point moved to the edges (views one pixel
// wide or high, or of no pixels at all): every tick shows every view where
// the layout puts it.
TEST_F(PlayBackTest, EveryTickShowsEachViewAtItsPlaceWhileTheWindowChanges) {
  OpenFrames(10);
  TickAllViews();
  Play();
  TickAfter(0);
  const int bottom = MainForm->BottomPanel->height();
  struct Size {
    int w, h;
  };
  // The window at its smallest (its menu and panels bound it), and one pixel more.
  SetClientSize(1, 1);
  const int least = MainForm->ClientWidth(), lowest = MainForm->ClientHeight();
  const Size sizes[] = {{801, 601}, {641, 433}, {least, lowest}, {least + 1, lowest + 1}, {723, 457}, {800, 600}};
  for (int interpolate = 0; interpolate < 2; ++interpolate) {
    if (MainForm->InterpolationBut->isChecked() != (interpolate == 1)) MainForm->InterpolationBut->click();
    for (const Size& size : sizes) {
      SetClientSize(size.w, size.h);
      ASSERT_EQ(MainForm->ClientWidth(), size.w);
      ASSERT_EQ(MainForm->ClientHeight(), size.h);
      SCOPED_TRACE(std::to_string(MainForm->ClientWidth()) + " x " + std::to_string(MainForm->ClientHeight()));
      for (int k = 0; k < 3; ++k) {
        const auto before = MainForm->RenderCounts();
        TickAfter(13);
        EXPECT_EQ(MainForm->RenderCounts()[3], before[3] + 1);
        ExpectViewsOnScreen();
        if (HasFatalFailure()) return;
      }
    }
    // The split point at the top left, one pixel off it, at the bottom right.
    const int w = MainForm->ClientWidth(), h = MainForm->ClientHeight();
    for (QPoint at : {QPoint(PanelWidth, 0), QPoint(PanelWidth + 1, 1), QPoint(w + 50, h + 50), QPoint(w - 1, h - bottom - 1)}) {
      MainForm->MoveSplitPoint(at.x(), at.y());
      SCOPED_TRACE("split at " + std::to_string(at.x()) + "," + std::to_string(at.y()));
      TickAfter(17);
      ExpectViewsOnScreen();
      if (HasFatalFailure()) return;
    }
    MainForm->MoveSplitPoint(PanelWidth + (w - PanelWidth) / 2, (h - bottom) / 2);
  }
  Stop();
  ExpectViewsOnScreen();
}

// A window so large that the 3D view is drawn in bands, each with a depth
// buffer of its own: every tick and the paint show it where the layout puts
// it, as its bitmap holds it.
TEST_F(PlayBackTest, ALargeThreeDViewDrawnInBandsIsShownWhole) {
  OpenFrames(10);
  TickAllViews();
  SetClientSize(1500, 1000);
  const int h = MainForm->ClientHeight();
  MainForm->MoveSplitPoint(0, h + 50);  // the 3D view (top right) takes the window
  const QRect r = MainForm->ViewRect(3);
  ASSERT_GT(int64_t{r.width()} * r.height() * 9, int64_t{8} * 1024 * 1024) << "not drawn in bands";
  Play();
  for (int interpolate = 0; interpolate < 2; ++interpolate) {
    if (MainForm->InterpolationBut->isChecked() != (interpolate == 1)) MainForm->InterpolationBut->click();
    for (int k = 0; k < 3; ++k) {
      TickAfter(13);
      ExpectViewsOnScreen();
      if (HasFatalFailure()) return;
    }
  }
  Stop();
  ExpectViewsOnScreen();
}

// Models at the ends of what a tick meets: frames without vertices, a single
// frame, each alone and with a reference model of other frames shown.
TEST_F(PlayBackTest, ATickOfAModelWithoutVerticesOrOfOneFrameShowsItsViews) {
  TCompleteModel reference;
  BuildFramedBox(reference, {"r0", "r1", "r2", "r3"});
  const std::string referencePath = dir + "reference.brm";
  ASSERT_TRUE(reference.SaveBRM(referencePath));
  TCompleteModel empty;
  empty.header.num_frames = 3;
  empty.header.num_skins = 1;
  empty.header.skinwidth = 8;
  empty.header.skinheight = 8;
  empty.Allocate(true);
  const std::string emptyPath = dir + "empty.brm";
  ASSERT_TRUE(empty.SaveBRM(emptyPath));
  TCompleteModel single;
  BuildFramedBox(single, {"only"});
  const std::string singlePath = dir + "single.brm";
  ASSERT_TRUE(single.SaveBRM(singlePath));

  TickAllViews();
  for (const std::string& path : {emptyPath, singlePath}) {
    for (bool withReference : {false, true}) {
      SCOPED_TRACE(path + (withReference ? " with a reference" : ""));
      dialogs->Answer(path);
      MainForm->Open->trigger();
      QCoreApplication::processEvents();
      ASSERT_EQ(CurrentFileName, path);
      const int frames = MainModel.header.num_frames;
      if (withReference) {
        dialogs->Answer(referencePath);
        MainForm->ChooseReferenceModel->trigger();
        ASSERT_EQ(ReferenceShown, &ReferenceModel);
      }
      Play();
      TickAfter(0);
      for (int i = 0; i < 60; ++i) {
        if (i == 30) MainForm->InterpolationBut->click();
        const auto before = MainForm->RenderCounts();
        TickAfter(7 + i % 11);
        ASSERT_GE(CurrentFrame, 0);
        ASSERT_LT(CurrentFrame, frames);
        EXPECT_EQ(MainForm->RenderCounts()[3], before[3] + 1);
        if (frames == 1) {
          ASSERT_EQ(DisplayedFrame(), 0.0f);
        }
        if (withReference) {
          const float shown = ReferenceModel.display[0].x + kBoxX;
          ASSERT_GE(shown, 0.0f);
          ASSERT_LE(shown, 3.0f);
        }
      }
      ExpectViewsOnScreen();
      Stop();
      if (MainForm->InterpolationBut->isChecked() == false) MainForm->InterpolationBut->click();
      ASSERT_EQ(CurrentFrame, 0);
    }
  }
}

}  // namespace
}  // namespace brv::test
