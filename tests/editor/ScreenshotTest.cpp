// The real main window grabbed as an image with a small model in its views.
#include <QAction>
#include <QDir>
#include <QPushButton>

#include "EditorFixture.h"
#include "editor/ViewArea.h"
#include "platform/Folders.h"
#include "render/DrawColors.h"
#include "support/TestModels.h"

namespace brv::test {
namespace {

using ScreenshotTest = EditorTest;

QRgb PaletteColour(uint8_t index) {
  const RGBQuad& c = ViewBitmaps[0].colors[index];
  return qRgb(c.rgbRed, c.rgbGreen, c.rgbBlue);
}

struct Marks {
  int count = 0;
  int others = 0;  // marks of a colour other than the outline colour
  double cx = 0, cy = 0;
};

// The pixels inside a view (its one-pixel border left out) that are not its background.
Marks ModelPixels(const QImage& image, QRect view, QRgb background, QRgb outline) {
  Marks m;
  for (int y = view.top() + 1; y < view.bottom(); ++y)
    for (int x = view.left() + 1; x < view.right(); ++x) {
      QRgb p = image.pixel(x, y);
      if (p == background) continue;
      ++m.count;
      if (p != outline) ++m.others;
      m.cx += x;
      m.cy += y;
    }
  if (m.count) {
    m.cx /= m.count;
    m.cy /= m.count;
  }
  return m;
}

TEST_F(ScreenshotTest, EachViewShowsTheModelInItsPlace) {
  InstallDataFiles();
  CreateWindows(800, 600);
  ASSERT_TRUE(Start());
  Activate();
  // A box of different extents on the three axes, so that each view shows another rectangle.
  BuildBoxModel(MainModel, 30, 20, 10);
  MainForm->FlatShaded3D->trigger();
  ASSERT_TRUE(MainForm->FlatShaded3D->isChecked());
  MainForm->FitBut->click();

  QImage shot = MainForm->grab().toImage().convertToFormat(QImage::Format_RGB32);
  std::string folder = ProgramFolder() + "artefacts";
  QDir().mkpath(QString::fromStdString(folder));
  EXPECT_TRUE(shot.save(QString::fromStdString(folder + "/main-window.png")));

  // The views' places in the grabbed window.
  QPoint origin = MainForm->centralWidget()->mapTo(MainForm, QPoint(0, 0));
  QRgb background2D = PaletteColour(DrawColors.Background);
  QRgb background3D = PaletteColour(DrawColors.Background3D);
  QRgb outline2D = PaletteColour(DrawColors.Wireframe);
  const char* names[4] = {"XY", "ZY", "XZ", "3D"};
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE(names[i]);
    QRect view = MainForm->ViewRect(i).translated(origin);
    Marks m = ModelPixels(shot, view, i == 3 ? background3D : background2D, outline2D);
    EXPECT_GT(m.count, 100);
    // The model was fitted: its marks lie around the view's centre.
    EXPECT_NEAR(m.cx, view.center().x(), view.width() / 4.0);
    EXPECT_NEAR(m.cy, view.center().y(), view.height() / 4.0);
    // The 3D view is flat shaded: filled faces, not outlines.
    if (i == 3) {
      EXPECT_GT(m.others, view.width() * view.height() / 50);
    }
  }
  // The fitted box fills most of the smallest view in the XY view: its outline
  // spans 80 % of the view along the box's longer side (x runs down the view).
  QRect xy = MainForm->ViewRect(0).translated(origin);
  int top = xy.bottom(), bottom = xy.top();
  for (int y = xy.top() + 1; y < xy.bottom(); ++y)
    if (shot.pixel(xy.center().x(), y) != background2D) {
      top = std::min(top, y);
      bottom = std::max(bottom, y);
    }
  int m = std::min({MainForm->ViewRect(0).width(), MainForm->ViewRect(0).height(), MainForm->ViewRect(1).height(),
                    MainForm->ViewRect(3).width()});
  EXPECT_NEAR(bottom - top, 0.8 * m, 3);
}

}  // namespace
}  // namespace brv::test
