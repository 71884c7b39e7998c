// The four views around the split point, their bitmaps, and the dirty flags.
#include <QAction>
#include <QLabel>
#include <QToolButton>

#include "EditorFixture.h"

namespace brv::test {
namespace {

// The tests start the main window at a chosen client size and compare the rectangles, bitmaps and
// render counts of its four views with values worked out by hand. Views 0 and 1 are the upper and
// lower left, 3 and 2 the upper and lower right, beside a side panel 100 pixels wide. StartAt has
// to run first in each test, since it creates the windows that everything else reads.
class LayoutTest : public EditorTest {
 protected:
  // The client size is asserted because the expected rectangles are computed from it.
  void StartAt(int w, int h) {
    InstallDataFiles();
    CreateWindows(w, h);
    ASSERT_TRUE(Start());
    ASSERT_EQ(MainForm->ClientWidth(), w);
    ASSERT_EQ(MainForm->ClientHeight(), h);
  }
  // The views share the height above the bottom panel, so expected heights are derived from this
  // and not from the client height.
  int ViewsHeight() const { return MainForm->ClientHeight() - MainForm->BottomPanel->height(); }
};

TEST_F(LayoutTest, TheLeftColumnTakesTheTruncatedHalf) {
  StartAt(749, 500);
  int h = ViewsHeight();
  // 749 - 100 leaves 649 pixels; half truncates to 324, and the right column starts at 424 with
  // the remaining 325. An odd height likewise gives its extra row to the lower views.
  EXPECT_EQ(MainForm->ViewRect(0), QRect(100, 0, 324, h / 2));
  EXPECT_EQ(MainForm->ViewRect(3), QRect(424, 0, 325, h / 2));
  EXPECT_EQ(MainForm->ViewRect(1), QRect(100, h / 2, 324, h - h / 2));
  EXPECT_EQ(MainForm->ViewRect(2), QRect(424, h / 2, 325, h - h / 2));
  // Each bitmap has the size of its view.
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(ViewBitmaps[i].width, MainForm->ViewRect(i).width()) << i;
    EXPECT_EQ(ViewBitmaps[i].height, MainForm->ViewRect(i).height()) << i;
  }
  int w, hh, hw, hhh;
  MainForm->GetViewExtent(vwXZ, w, hh, hw, hhh);
  EXPECT_EQ(w, 325);
  // Half extents truncate too: 325 >> 1 is 162, the same as half of the 324 wide left column
  // below.
  EXPECT_EQ(hw, 162);
  int lw, th;
  MainForm->GetViewOrigin(vwZY, lw, th, hw, hhh);
  EXPECT_EQ(lw, 324);
  EXPECT_EQ(th, h / 2);
  EXPECT_EQ(hw, 162);
  EXPECT_EQ(hhh, (h - h / 2) >> 1);
}

TEST_F(LayoutTest, ViewAtPointGivesBordersToThe3DView) {
  StartAt(749, 500);
  int top = ViewsHeight() / 2;
  struct Case {
    int x, y;
    uint8_t view;
  };
  // A border is the first pixel column or row of a view: x = 100, x = 424 (100 + 324) or y = top.
  // One pixel further in, the point belongs to the view itself.
  const Case cases[] = {
      {200, 50, vwXY},  {200, top + 10, vwZY}, {600, top + 10, vwXZ}, {600, 50, vw3D},
      {100, 50, vw3D},  // the left edge
      {424, 50, vw3D},  // the vertical split line
      {200, top, vw3D},  // the horizontal split line
      {424, top, vw3D},  // the split point
  };
  for (const Case& c : cases) EXPECT_EQ(MainForm->ViewAtPoint(c.x, c.y), c.view) << c.x << "," << c.y;
}

TEST_F(LayoutTest, DraggingTheSplitPointLaysTheViewsOutAnew) {
  StartAt(700, 500);
  int h = ViewsHeight();
  // The split point is given in window coordinates, so the panel's 100 pixels are added to get a
  // left column of 150.
  MainForm->MoveSplitPoint(100 + 150, h / 4);
  EXPECT_EQ(MainForm->ViewRect(0), QRect(100, 0, 150, h / 4));
  EXPECT_EQ(MainForm->ViewRect(2), QRect(250, h / 4, 450, h - h / 4));
  EXPECT_EQ(ViewBitmaps[2].width, 450);
  EXPECT_EQ(ViewBitmaps[0].height, h / 4);
  // Dragged past the edges, every view keeps a size of at least zero.
  MainForm->MoveSplitPoint(-300, 5000);
  // x is held at the panel's edge and y at the bottom of the views, so the right column takes all
  // 700 - 100 = 600 pixels.
  EXPECT_EQ(MainForm->ViewRect(0).width(), 0);
  EXPECT_EQ(MainForm->ViewRect(2).width(), 600);
  EXPECT_EQ(MainForm->ViewRect(1).height(), 0);
  EXPECT_EQ(MainForm->ViewRect(0).height(), h);
  MainForm->MoveSplitPoint(5000, -20);
  EXPECT_EQ(MainForm->ViewRect(3).width(), 0);
  EXPECT_EQ(MainForm->ViewRect(3).height(), 0);
  EXPECT_EQ(MainForm->ViewRect(1).height(), h);
}

TEST_F(LayoutTest, TheWindowKeepsItsMinimumSize) {
  StartAt(700, 500);
  MainForm->resize(300, 200);
  // Lets pending resize events arrive before the size is read.
  QCoreApplication::processEvents();
  EXPECT_GE(MainForm->width(), 450);
  EXPECT_GE(MainForm->height(), 435);
}

TEST_F(LayoutTest, ANarrowWindowHidesTheGridSize) {
  StartAt(700, 500);
  EXPECT_TRUE(MainForm->GridSizeLabel->isVisible());
  EXPECT_TRUE(MainForm->Label3->isVisible());
  // The columns become (600 - 100) / 2 = 250 pixels wide, which the 3D bitmap must match without a
  // separate paint call.
  SetClientSize(600, 500);
  EXPECT_FALSE(MainForm->GridSizeLabel->isVisible());
  EXPECT_FALSE(MainForm->Label3->isVisible());
  // A resize renders and shows every view in its new size.
  EXPECT_EQ(ViewBitmaps[3].width, 600 - 100 - 250);
}

TEST_F(LayoutTest, OnlyDirtyViewsAreRenderedAndFlagsAreSetAgain) {
  StartAt(700, 500);
  auto count = [] { return MainForm->RenderCounts(); };
  auto before = count();
  // Flag 3 is left set, so the 3D view is the one view this paint is certain to render.
  ViewDirty[0] = 0;
  ViewDirty[1] = 0;
  ViewDirty[2] = 0;
  MainForm->FormPaint(MainForm);
  EXPECT_EQ(count()[0], before[0]);
  EXPECT_EQ(count()[2], before[2]);
  EXPECT_EQ(count()[3], before[3] + 1);
  // The paint sets the flags again, so a cleared flag spares a view for one paint only.
  for (uint8_t d : ViewDirty) EXPECT_EQ(d, 1);

  // During play-back only the 3D view is painted.
  before = count();
  // The flags are all set at this point, so it is the checked button alone that holds the 2D views
  // back.
  MainForm->PlayBut->setChecked(true);
  MainForm->FormPaint(MainForm);
  MainForm->PlayBut->setChecked(false);
  EXPECT_EQ(count()[0], before[0]);
  EXPECT_EQ(count()[1], before[1]);
  EXPECT_EQ(count()[3], before[3] + 1);

  // A clean view is not copied to the screen either.
  QRect r = MainForm->ViewRect(0);
  QImage screen = MainForm->Screen();
  // Changes the bitmap but not the screen, so the pixel tells whether the view was copied. It lies
  // 5 pixels inside the view, away from the border lines.
  ViewBitmaps[0].Clear(254);
  ViewDirty[0] = 0;
  ViewDirty[1] = ViewDirty[2] = ViewDirty[3] = 0;
  MainForm->BlitViews();
  EXPECT_EQ(MainForm->Screen().pixel(r.x() + 5, r.y() + 5), screen.pixel(r.x() + 5, r.y() + 5));
  ViewDirty[0] = 1;
  MainForm->BlitViews();
  // The bitmap holds palette indices, so the expected screen colour is looked up in entry 254.
  const RGBQuad& white = ViewBitmaps[0].colors[254];
  EXPECT_EQ(MainForm->Screen().pixel(r.x() + 5, r.y() + 5), qRgb(white.rgbRed, white.rgbGreen, white.rgbBlue));
}

}  // namespace
}  // namespace brv::test
