// The View commands' effect on the rendered view bitmaps.
#include <QAction>
#include <QLineEdit>
#include <QPushButton>

#include "EditorFixture.h"
#include "render/DrawColors.h"
#include "support/TestModels.h"

namespace brv::test {
namespace {

// Runs View commands on a fitted box model and judges them by counting palette indices in the four
// view bitmaps, where 0 to 2 are the 2D views and 3 is the 3D view. A test takes a count, triggers
// a command and counts again, so the checks are comparisons and not fixed pixel numbers. The fit
// comes last in the set-up because it measures the box built just before it.
class ViewPixelsTest : public EditorTest {
 protected:
  void SetUp() override {
    EditorTest::SetUp();
    InstallDataFiles();
    CreateWindows(700, 560);
    ASSERT_TRUE(Start());
    Activate();
    BuildBoxModel(MainModel, 30, 20, 10);
    MainForm->FitBut->click();
  }
  // Pixels of one palette index inside a view bitmap.
  static int Count(int bitmap, uint8_t colour) {
    const TDIBitmap8& b = ViewBitmaps[bitmap];
    int n = 0;
    // Leaves out the outermost pixel on every side of the bitmap.
    for (int y = 1; y < b.height - 1; ++y)
      for (int x = 1; x < b.width - 1; ++x) n += *b.PixelAddress(x, y) == colour;
    return n;
  }
  // Pixels of any colour but the view's background.
  static int Marked(int bitmap) {
    uint8_t background = bitmap == 3 ? DrawColors.Background3D : DrawColors.Background;
    const TDIBitmap8& b = ViewBitmaps[bitmap];
    // The edge that Count skips is included here: an empty 100 by 100 bitmap gives 10000 - 9604 =
    // 396. Compare results for bitmaps of the same size only.
    return b.width * b.height - Count(bitmap, background);
  }
};

TEST_F(ViewPixelsTest, SwitchesChangeWhatTheViewsShow) {
  struct Case {
    const char* name;
    QAction* TMainForm::*item;
    int bitmap;
    uint8_t colour;
    bool more;  // more pixels of the colour after the command
  };
  const Case cases[] = {
      {"origin in the top view", &TMainForm::ShowOrigin, 0, DrawColors.Origin, true},
      {"ticks in the front view", &TMainForm::VertTicks, 1, DrawColors.Tick, true},
      {"all normals in the side view", &TMainForm::AllNorm, 2, DrawColors.NormalLolight, true},
      {"ground grid in the 3D view", &TMainForm::ShowGrid, 3, DrawColors.Grid3D, true},
      {"flat faces in the 3D view", &TMainForm::FlatShaded3D, 3, DrawColors.Wireframe3D, false},
  };
  // The cases share one window, so switches turned on earlier stay on, and the count before is
  // taken anew for every case.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MainForm->FormPaint(MainForm);
    int before = Count(c.bitmap, c.colour);
    (MainForm->*c.item)->trigger();
    // No paint is requested here: the command itself must have redrawn the bitmap.
    int after = Count(c.bitmap, c.colour);
    if (c.more)
      EXPECT_GT(after, before);
    else
      EXPECT_LT(after, before);
  }
}

TEST_F(ViewPixelsTest, ZoomAndFitChangeTheModelsSizeOnTheScreen) {
  MainForm->FormPaint(MainForm);
  int fitted = Count(0, DrawColors.Wireframe);
  MainForm->ZoomOut->trigger();
  MainForm->ZoomOut->trigger();
  int zoomedOut = Count(0, DrawColors.Wireframe);
  EXPECT_LT(zoomedOut, fitted);
  MainForm->FitBut->click();
  // Fitting again must restore the very same zoom and centre, so the count is equal and not just
  // close.
  EXPECT_EQ(Count(0, DrawColors.Wireframe), fitted);
}

TEST_F(ViewPixelsTest, BackFacesIn2DAndIn3DAreSeparateSwitches) {
  MainForm->FormPaint(MainForm);
  int front2D = Marked(1), all3D = Marked(3);
  // Off in 2D: the back faces are no longer outlined; the 3D view is untouched.
  MainForm->Draw2DBackfaces->trigger();
  // Equality is allowed, since outlines of back faces can fall on pixels that front faces draw
  // too.
  EXPECT_LE(Marked(1), front2D);
  EXPECT_EQ(Marked(3), all3D);
}

TEST_F(ViewPixelsTest, TheGroundGridFollowsItsHeightAndSpacing) {
  MainForm->ShowGrid->trigger();
  int grid = Count(3, DrawColors.Grid3D);
  ASSERT_GT(grid, 0);
  // Written directly, without a command, so the paint below is needed to bring the wider spacing
  // into the bitmap.
  GridSize = 64;
  MainForm->FormPaint(MainForm);
  EXPECT_LT(Count(3, DrawColors.Grid3D), grid);
  // A copy is needed because the next render overwrites the bitmap's own bytes.
  std::vector<uint8_t> before(ViewBitmaps[3].bits, ViewBitmaps[3].bits + ViewBitmaps[3].stride * ViewBitmaps[3].rows);
  ModalAnswerer answer([](ModalForm& d) {
    static_cast<TGroundPlaneForm&>(d).PositionEdit->setText("-30");
    return int(mrOk);
  });
  MainForm->GroundPlanePosition->trigger();
  EXPECT_EQ(GroundGridHeight, -30.0f);
  std::vector<uint8_t> after(ViewBitmaps[3].bits, ViewBitmaps[3].bits + ViewBitmaps[3].stride * ViewBitmaps[3].rows);
  // Compares bytes instead of a count, as a grid at another height could cover equally many
  // pixels.
  EXPECT_NE(before, after);
}

}  // namespace
}  // namespace brv::test
