// The skin painter's window: the view with its texel maps and dirty
// rectangles, the read-out under the mouse, the camera drag, the tools, the
// cursor, the keys and the menu items that show other windows.
#include <QLabel>
#include <QLineEdit>
#include <QStackedWidget>
#include <QToolButton>

#include <set>

#include "PainterFixture.h"
#include "editor/FileCommands.h"
#include "platform/Cursors.h"
#include "render/DrawColors.h"

namespace brv::test {
namespace {

using PainterViewTest = PainterTest;

// The screen's colour of a palette index, as the painter shows it.
QRgb Shown(uint8_t index) {
  const RGBQuad& c = SkinPainterForm->View().colors[index];
  return qRgb(c.rgbRed, c.rgbGreen, c.rgbBlue);
}

QRgb ScreenAt(QPoint p) { return SkinPainterForm->Screen().pixel(p); }

TEST_F(PainterViewTest, TheViewShowsTheSkinOnTheModelAndRecordsEachPixelsTexel) {
  UseSquare();
  TSkinPainterForm& f = Painter();
  EXPECT_EQ(f.windowTitle().toStdString(), "Skin Painter");
  EXPECT_EQ(f.ViewWidth(), f.ClientWidth() - 186);
  EXPECT_EQ(f.ViewHeight(), f.ClientHeight() - 25);
  const int ox = f.ViewWidth() / 2 - 31, oy = f.ViewHeight() / 2 - 32;
  // Inside the square each view pixel shows and records the skin pixel it
  // lies on; outside it nothing is drawn.
  int shown = 0;
  for (int y = 0; y < f.ViewHeight(); ++y) {
    for (int x = 0; x < f.ViewWidth(); ++x) {
      const int u = x - ox, v = y - oy;
      if (u >= 0 && u < 63 && v >= 0 && v < 64) {
        ASSERT_GT(Depth(x, y), 0) << x << "," << y;
        ASSERT_EQ(f.TexelU(x, y), u);
        ASSERT_EQ(f.TexelV(x, y), v);
        ASSERT_EQ(*f.View().PixelAddress(x, y), PaintSkinPixel(u, v));
        ++shown;
      } else if (u < -1 || u > 64 || v < -1 || v > 64) {
        ASSERT_EQ(Depth(x, y), 0) << x << "," << y;
      }
    }
  }
  EXPECT_EQ(shown, 63 * 64);
  EXPECT_EQ(DisplayBusy, 0);
  // The area the vertices cover, two pixels wider to the right and below.
  EXPECT_EQ(PaintCurRect, (PaintRect{ox - 1, oy, ox + 65, oy + 66}));
  // What the screen shows: the skin, the background around it, the border.
  EXPECT_EQ(ScreenAt(ViewPoint(ox + 5, oy + 7)), Shown(PaintSkinPixel(5, 7)));
  EXPECT_EQ(ScreenAt(ViewPoint(ox - 20, oy)), Shown(DrawColors.Background3D));
  EXPECT_EQ(ScreenAt(ViewPoint(0, 5)), Shown(0));
  EXPECT_EQ(ScreenAt(ViewPoint(f.ViewWidth() - 1, 5)), Shown(0));
  // The picking arrays of the 3D view are the painter's projection.
  ASSERT_NE(ProjectedX, nullptr);
  EXPECT_EQ(ProjectedX[0] + f.ViewWidth() / 2, ox - 1);
  EXPECT_EQ(ProjectedY[3] + f.ViewHeight() / 2, oy + 64);
}

TEST_F(PainterViewTest, TheReadOutShowsTheSkinPixelUnderTheMouseOrADash) {
  UseSquare();
  TSkinPainterForm& f = Painter();
  const QPoint on = *Showing(12, 34);
  Mouse(QEvent::MouseMove, on, Qt::NoButton, Qt::NoButton);
  EXPECT_EQ(f.ULabel->text().toStdString(), "12");
  EXPECT_EQ(f.VLabel->text().toStdString(), "34");
  for (QPoint off : {ViewPoint(3, 3), QPoint(10, 10), QPoint(f.ClientWidth() - 1, f.ClientHeight() - 1)}) {
    Mouse(QEvent::MouseMove, off, Qt::NoButton, Qt::NoButton);
    EXPECT_EQ(f.ULabel->text().toStdString(), "-");
    EXPECT_EQ(f.VLabel->text().toStdString(), "-");
  }
}

TEST_F(PainterViewTest, WithoutVerticesOrSkinsTheViewIsBackgroundOrLeftAsItWas) {
  MainModel.Clear();
  brv::MakeEmptyModel(MainModel, 64, 64);
  Painter().ResizeView();
  TSkinPainterForm& f = Painter();
  EXPECT_EQ(*f.View().PixelAddress(f.ViewWidth() / 2, f.ViewHeight() / 2), DrawColors.Background3D);
  EXPECT_EQ(*f.View().PixelAddress(0, 10), 0);
  EXPECT_EQ(*f.View().PixelAddress(f.ViewWidth() - 1, 10), 0);
  EXPECT_EQ(*f.View().PixelAddress(10, f.ViewHeight() - 1), 0);
  EXPECT_EQ(DisplayBusy, 0);
  EXPECT_EQ(ScreenAt(Centre()), Shown(DrawColors.Background3D));

  // A model whose skins are gone leaves the view as it was.
  UseSquare();
  const std::vector<uint8_t> before(f.View().bits, f.View().bits + f.View().stride * f.View().rows);
  MainModel.header.num_skins = 0;
  f.FormPaint(nullptr);
  EXPECT_EQ(std::vector<uint8_t>(f.View().bits, f.View().bits + f.View().stride * f.View().rows), before);
  // So does a current skin beyond the model's last one.
  MainModel.header.num_skins = 1;
  SkinEditForm->CurrentSkin = 3;
  f.FormPaint(nullptr);
  EXPECT_EQ(std::vector<uint8_t>(f.View().bits, f.View().bits + f.View().stride * f.View().rows), before);
}

TEST_F(PainterViewTest, AModelThatShrinksLeavesBackgroundWhereItWas) {
  UseSquare();
  const QPoint corner = *Showing(1, 1);
  const PaintRect before = PaintCurRect;
  CameraDistance = 160;  // half the size
  Painter().FormPaint(nullptr);
  EXPECT_EQ(PaintBlitRect, before);
  EXPECT_EQ(ScreenAt(corner), Shown(DrawColors.Background3D));
  EXPECT_EQ(ScreenAt(Centre()), Shown(*Painter().View().PixelAddress(Painter().ViewWidth() / 2,
                                                                      Painter().ViewHeight() / 2)));
  EXPECT_LT(PaintCurRect.maxX - PaintCurRect.minX, before.maxX - before.minX);
}

// Another window changed the model: coming back to the painter shows it as
// it is now.
TEST_F(PainterViewTest, ComingBackToTheWindowShowsTheModelAsItIsNow) {
  UseSquare();
  UseSquare(32, 32, 1, 80, false);
  EXPECT_EQ(Painter().TexelU(Painter().ViewWidth() / 2, Painter().ViewHeight() / 2), 31);
  QEvent activate(QEvent::WindowActivate);
  QCoreApplication::sendEvent(&Painter(), &activate);
  EXPECT_FALSE(Showing(32, 0));
  EXPECT_EQ(Depth(Painter().ViewWidth() / 2, Painter().ViewHeight() / 2), 0);
  EXPECT_EQ(Showing(0, 0)->x(), Centre().x() + 80 - 15);
}

TEST_F(PainterViewTest, SkinsChosenInTheSkinEditorAndTheirSizeAreFollowed) {
  UseSquare(64, 64, 2);
  for (int v = 0; v < 64; ++v)
    for (int u = 0; u < 64; ++u) SkinAt(u, v, 1) = 7;
  SkinEditForm->CurrentSkin = 1;
  Painter().FormPaint(nullptr);
  EXPECT_EQ(*Painter().View().PixelAddress(Centre().x() - 186, Centre().y()), 7);
  // A 32 x 16 skin on the same square: the texels follow its size.
  UseSquare(32, 16);
  SkinEditForm->CurrentSkin = 0;
  Painter().FormPaint(nullptr);
  EXPECT_EQ(Painter().View().tex_width, 32);
  EXPECT_EQ(Painter().View().tex_height, 16);
  ASSERT_TRUE(Showing(31, 15));
  EXPECT_FALSE(Showing(32, 0));
}

// What the other windows change shows in the painter at once: the skin
// chosen or cleared in the skin editor, the model opened in the main window.
TEST_F(PainterViewTest, AnotherSkinOrModelShowsAtOnce) {
  const std::string path = settingsDir + "small square.brm";
  UseSquare(32, 32, 1, 80, false);
  ASSERT_TRUE(MainModel.SaveBRM(path));
  UseSquare(64, 64, 2);
  for (int v = 0; v < 64; ++v)
    for (int u = 0; u < 64; ++u) SkinAt(u, v, 1) = 7;
  const int x = Painter().ViewWidth() / 2, y = Painter().ViewHeight() / 2;
  auto shown = [x, y] { return *Painter().View().PixelAddress(x, y); };
  const uint8_t own = PaintSkinPixel(Painter().TexelU(x, y), Painter().TexelV(x, y));
  ASSERT_EQ(shown(), own);
  SkinEditForm->NextBut->click();
  EXPECT_EQ(shown(), 7);
  SkinEditForm->PrevBut->click();
  EXPECT_EQ(shown(), own);
  Trigger(SkinEditForm->ClearCurrentSkin);
  EXPECT_EQ(shown(), 0);

  boxes->answers = {IDNO};  // the cleared skin is not saved
  dialogs->Answer(path);
  Trigger(MainForm->Open);
  ASSERT_EQ(MainModel.header.skinwidth, 32);
  EXPECT_FALSE(Showing(32, 0));
  const std::optional<QPoint> corner = Showing(0, 0);
  ASSERT_TRUE(corner);
  EXPECT_EQ(*Painter().View().PixelAddress(corner->x() - Painter().SidePanel->width(), corner->y()),
            PaintSkinPixel(0, 0));
}

TEST_F(PainterViewTest, ThePanToolDragsTheMainWindowsCamera) {
  UseSquare();
  Painter().PanBut->click();
  const QPoint c = Centre();
  struct Case {
    const char* what;
    Qt::MouseButtons buttons;
    QPoint by;
  } cases[] = {
      {"both buttons, 10 up: focal length", Qt::LeftButton | Qt::RightButton, {0, -10}},
      {"left: turn", Qt::LeftButton, {7, -4}},
      {"right, 6 up: nearer", Qt::RightButton, {0, -6}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    const float yaw = CameraYaw, pitch = CameraPitch, distance = CameraDistance, focal = CameraFocal;
    const int renders = MainForm->RenderCounts()[3];
    Mouse(QEvent::MouseButtonPress, c, Qt::LeftButton, k.buttons);
    Mouse(QEvent::MouseMove, c + k.by, Qt::NoButton, k.buttons);
    EXPECT_EQ(PaintToolState, tsPan);
    Mouse(QEvent::MouseButtonRelease, c + k.by, Qt::LeftButton, Qt::NoButton);
    EXPECT_EQ(PaintToolState, tsIdle);
    if (k.buttons == (Qt::LeftButton | Qt::RightButton)) {
      EXPECT_FLOAT_EQ(CameraFocal, focal + 1.0f);
      EXPECT_FLOAT_EQ(CameraDistance, distance * (focal + 1.0f) / focal);
    } else if (k.buttons == Qt::LeftButton) {
      EXPECT_FLOAT_EQ(CameraYaw, yaw - 0.07f);
      EXPECT_FLOAT_EQ(CameraPitch, pitch - 0.04f);
      EXPECT_EQ(CameraDistance, distance);
    } else {
      EXPECT_FLOAT_EQ(CameraDistance, distance - 3.0f);
      EXPECT_EQ(CameraYaw, yaw);
    }
    // The main window's 3D view follows while Update Main View is ticked.
    EXPECT_GT(MainForm->RenderCounts()[3], renders);
  }
  // A drag with no button that moves the camera changes nothing.
  const float yaw = CameraYaw;
  Mouse(QEvent::MouseButtonPress, c, Qt::MiddleButton, Qt::MiddleButton);
  Mouse(QEvent::MouseMove, c + QPoint(30, 30), Qt::NoButton, Qt::MiddleButton);
  Mouse(QEvent::MouseButtonRelease, c + QPoint(30, 30), Qt::MiddleButton, Qt::NoButton);
  EXPECT_EQ(CameraYaw, yaw);
}

TEST_F(PainterViewTest, WithUpdateMainViewUntickedTheMainViewIsLeftAlone) {
  UseSquare();
  Trigger(Painter().UpdateMainView);
  EXPECT_FALSE(Painter().UpdateMainView->isChecked());
  const int renders = MainForm->RenderCounts()[3];
  Painter().DrawBut->click();
  Stroke({Centre(), Centre() + QPoint(3, 0)});
  Painter().PanBut->click();
  Stroke({Centre(), Centre() + QPoint(0, 5)});
  EXPECT_EQ(MainForm->RenderCounts()[3], renders);
  Trigger(Painter().UpdateMainView);
  Stroke({Centre(), Centre() + QPoint(0, 5)});
  EXPECT_GT(MainForm->RenderCounts()[3], renders);
}

TEST_F(PainterViewTest, ToolButtonsKeysAndCursors) {
  TSkinPainterForm& f = Painter();
  EXPECT_EQ(f.CurrentToolButton(), nullptr);
  EXPECT_FALSE(f.SprayBut->isEnabled());
  EXPECT_FALSE(f.FillBut->isEnabled());
  // The first tool clicked again, with none before it: no tool at all.
  f.DrawBut->click();
  EXPECT_TRUE(f.DrawBut->isChecked());
  f.DrawBut->click();
  EXPECT_FALSE(f.DrawBut->isChecked());
  EXPECT_EQ(f.CurrentToolButton(), nullptr);
  Mouse(QEvent::MouseMove, Centre(), Qt::NoButton, Qt::NoButton);
  EXPECT_EQ(f.CursorId(), ARROWNORM);
  Key(Qt::Key_D);
  EXPECT_TRUE(f.DrawBut->isChecked());
  EXPECT_EQ(f.ToolPages->currentWidget(), f.DrawTab);
  Mouse(QEvent::MouseMove, Centre(), Qt::NoButton, Qt::NoButton);
  EXPECT_EQ(f.CursorId(), ARROWDRAW);
  Mouse(QEvent::MouseMove, Centre(), Qt::NoButton, Qt::NoButton, Qt::AltModifier);
  EXPECT_EQ(f.CursorId(), ARROWDROPPER);
  // "P" twice comes back to the tool before, whatever is held.
  Key(Qt::Key_P, Qt::ControlModifier);
  EXPECT_TRUE(f.PanBut->isChecked());
  EXPECT_FALSE(f.DrawBut->isChecked());
  EXPECT_EQ(f.ToolPages->currentWidget(), f.DrawTab);
  Mouse(QEvent::MouseMove, Centre(), Qt::NoButton, Qt::NoButton);
  EXPECT_EQ(f.CursorId(), ARROWPAN);
  Key(Qt::Key_P);
  EXPECT_TRUE(f.DrawBut->isChecked());
  EXPECT_FALSE(f.PanBut->isChecked());
  EXPECT_EQ(f.PreviousToolButton(), f.PanBut);
  f.PanBut->click();
  // A key typed into one of the window's edits is seen by the window first.
  f.OpacityEdit->setFocus();
  QTest::keyClick(f.OpacityEdit, Qt::Key_D);
  EXPECT_TRUE(f.DrawBut->isChecked());
}

TEST_F(PainterViewTest, MenuItemsShowTheOtherWindowsAndClose) {
  TSkinPainterForm& f = Painter();
  EXPECT_EQ(f.UndoMenu->text().toStdString(), "Undo ");
  EXPECT_FALSE(f.UndoMenu->isEnabled());
  EXPECT_EQ(f.RedoMenu->text().toStdString(), "Redo ");
  EXPECT_EQ(f.UndoMenu->shortcut(), QKeySequence("Ctrl+Z"));
  EXPECT_EQ(f.RedoMenu->shortcut(), QKeySequence("Ctrl+Y"));
  EXPECT_TRUE(f.UpdateMainView->isChecked());
  SkinEditForm->hide();
  Trigger(f.Skins);
  EXPECT_TRUE(SkinEditForm->isVisible());
  MainForm->hide();
  Trigger(f.N3DEditor);
  EXPECT_TRUE(MainForm->isVisible());
  Trigger(f.CloseSkinPainter);
  EXPECT_FALSE(f.isVisible());
  // Hidden, it does not render.
  const PaintRect rect = PaintCurRect;
  CameraDistance = 200;
  f.FormPaint(nullptr);
  EXPECT_EQ(PaintCurRect, rect);
  Trigger(MainForm->SkinPainter);
  EXPECT_TRUE(f.isVisible());
}

TEST_F(PainterViewTest, TheWindowKeepsItsMinimumSizeAndItsViewFollowsTheClientArea) {
  TSkinPainterForm& f = Painter();
  ExpectTextsShowWhole(&f);
  EXPECT_EQ(f.minimumSize(), QSize(415, 385));
  f.resize(600, 500);
  QCoreApplication::processEvents();
  EXPECT_EQ(f.ViewWidth(), f.ClientWidth() - 186);
  EXPECT_EQ(f.ViewHeight(), f.ClientHeight() - 25);
  EXPECT_EQ(f.View().width, f.ViewWidth());
  EXPECT_EQ(PaintPrevRect.maxX, f.ViewWidth() - 1);
}

}  // namespace
}  // namespace brv::test
