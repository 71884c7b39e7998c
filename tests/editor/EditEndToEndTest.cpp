// The edit commands end to end, as a user runs them: a real model opened from
// the File menu, selected, subdivided and undone from the menus; a typed move
// from the Tools menu, undone; and the views grabbed after a selection grown
// and the rest hidden.
#include <QDir>
#include <QLineEdit>
#include <QPushButton>

#include "EditCommandsFixture.h"
#include "editor/ViewArea.h"
#include "platform/Folders.h"
#include "render/DrawColors.h"
#include "support/TestData.h"

namespace brv::test {
namespace {

using EditEndToEndTest = EditCommandsTest;

void OpenFromTheMenu(FileDialogRecorder& dialogs, const std::string& path) {
  dialogs.Answer(path);
  MainForm->Open->trigger();
  QCoreApplication::processEvents();
}

TEST_F(EditEndToEndTest, SubdivideOfEveryFaceIsUndoneArrayForArray) {
  BRV_TESTDATA_FILE(path, "md2/telias/flag.md2");
  OpenFromTheMenu(*dialogs, path);
  ASSERT_GT(MainModel.header.num_tris, 0);
  ASSERT_EQ(MainModel.header.num_frames, 10);
  MainForm->SelectFaceBut->click();
  MainForm->SelectAll->trigger();
  const int tris = MainModel.header.num_tris, verts = MainModel.header.num_xyz, skin = MainModel.header.num_st;
  EXPECT_EQ(Counters(), std::to_string(tris) + "/" + std::to_string(tris) + "/" + std::to_string(tris));
  const std::vector<uint8_t> before = Picture(MainModel);
  MainForm->SubDivTri->click();
  EXPECT_EQ(MainModel.header.num_tris, 3 * tris);
  EXPECT_EQ(MainModel.header.num_xyz, verts + tris);
  // The flag's triangles each have three skin vertices of their own.
  EXPECT_EQ(MainModel.header.num_st, skin + tris);
  EXPECT_EQ(UndoCaption(), "Undo Subdivide");
  Undo();
  EXPECT_EQ(Picture(MainModel), before);
  EXPECT_EQ(UndoCaption(), "Undo Select");
  // The counters show the faces the model has again, and after the redo.
  EXPECT_EQ(Counters(), std::to_string(tris) + "/" + std::to_string(tris) + "/" + std::to_string(tris));
  MainForm->RedoMenuItem->trigger();
  QCoreApplication::processEvents();
  EXPECT_EQ(Counters(), "0/" + std::to_string(3 * tris) + "/" + std::to_string(3 * tris));
}

TEST_F(EditEndToEndTest, ATypedMoveIsAppliedAndUndone) {
  BRV_TESTDATA_FILE(path, "md2/telias/horse.md2");
  OpenFromTheMenu(*dialogs, path);
  ASSERT_GT(MainModel.header.num_xyz, 10);
  MainModel.display[3].selected = MainModel.display[7].selected = 1;
  const std::vector<uint8_t> before = Picture(MainModel);
  const float x3 = MainModel.frames[0][3].x, x3Next = MainModel.frames[1][3].x;
  MainForm->NumericTypeIn->trigger();
  MainForm->MoveBut->click();
  TypeInForm->XEdit->setText("12.5");
  TypeInForm->ApplyBut->click();
  EXPECT_FLOAT_EQ(MainModel.frames[0][3].x, x3 + 12.5f);
  EXPECT_FLOAT_EQ(MainModel.display[3].x, x3 + 12.5f);
  // The effect range is off: the current frame alone moved.
  EXPECT_EQ(MainModel.frames[1][3].x, x3Next);
  EXPECT_EQ(UndoCaption(), "Undo Move ");
  Undo();
  EXPECT_EQ(Picture(MainModel), before);
  TypeInForm->hide();
}

// Pixels of one colour inside a view of the grabbed window.
int CountColour(const QImage& image, QRect view, QRgb colour) {
  int n = 0;
  for (int y = view.top() + 1; y < view.bottom(); ++y)
    for (int x = view.left() + 1; x < view.right(); ++x) n += image.pixel(x, y) == colour;
  return n;
}

TEST_F(EditEndToEndTest, TheViewsAfterSelectTouchingAndHideUnselected) {
  // Cells 8 units wide: a flat model fits as if 20 units deep.
  MeshDescription grid = Grid(6);
  for (auto& v : grid.verts) v[0] *= 8, v[1] *= 8;
  UseMesh(grid);
  MainForm->SelectFaceBut->click();
  MainModel.tris[36].selected = 1;  // a triangle in the middle
  MainForm->SelectTouching->trigger();
  // The views close in on the grown selection, with the faces around it.
  MainForm->FitSelectedBut->click();
  const RGBQuad& w = ViewBitmaps[0].colors[DrawColors.Wireframe];
  const QRgb wire = qRgb(w.rgbRed, w.rgbGreen, w.rgbBlue);
  const QPoint origin = MainForm->centralWidget()->mapTo(MainForm, QPoint(0, 0));
  const QRect top = MainForm->ViewRect(0).translated(origin);
  const int allWire = CountColour(MainForm->grab().toImage(), top, wire);

  MainForm->HideUnselectedBut->click();
  const QImage shot = MainForm->grab().toImage().convertToFormat(QImage::Format_RGB32);
  const std::string folder = ProgramFolder() + "artefacts";
  QDir().mkpath(QString::fromStdString(folder));
  EXPECT_TRUE(shot.save(QString::fromStdString(folder + "/select-touching-hide-unselected.png")));
  // Only the selection is left to draw: the faces around it are gone.
  const int ringWire = CountColour(shot, top, wire);
  EXPECT_GT(allWire, 0);
  EXPECT_LT(ringWire, allWire);
  EXPECT_EQ(MainForm->VisibleLabel->text().toStdString(), MainForm->SelectedLabel->text().toStdString());
  EXPECT_GT(MainForm->SelectedLabel->text().toInt(), 1);
}

}  // namespace
}  // namespace brv::test
