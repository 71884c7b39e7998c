// The skin editor's window: what its picture shows, zoom and scrolling, the
// display options, the layout, the cursor, the keys and the messages.
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>

#include <cmath>
#include <functional>
#include <string>

#include "SkinFixture.h"
#include "platform/Cursors.h"
#include "platform/Folders.h"
#include "skins/SkinResize.h"
#include "support/TestData.h"
#include "render/DrawColors.h"

namespace brv::test {
namespace {

using SkinWindowTest = SkinEditorTest;

QRgb ButtonFace() { return SkinEditForm->palette().color(QPalette::Button).rgb(); }

// Every skin pixel is on the screen where the skin's zoom and scroll put it,
// as far as the picture area above the bottom panel reaches.
void ExpectSkinShown(int skin, int w, int h, int scrollX = 0, int scrollY = 0) {
  const QImage& screen = SkinEditForm->Screen();
  const int bottom = SkinEditForm->ClientHeight() - SkinEditForm->BottomPanel->height();
  int wrong = 0;
  for (int y = scrollY; y < h; ++y)
    for (int x = scrollX; x < w; ++x) {
      const QPoint at(PanelWidth + x - scrollX, y - scrollY);
      if (at.x() >= screen.width() || at.y() >= bottom) continue;
      if (screen.pixel(at) != Shown(SkinPixel(skin, x, y))) ++wrong;
    }
  EXPECT_EQ(wrong, 0);
}

TEST_F(SkinWindowTest, TheWindowAsItStarts) {
  TSkinEditForm& f = *SkinEditForm;
  EXPECT_EQ(f.windowTitle().toStdString(), "Model Skins");
  EXPECT_EQ(f.ClientWidth(), 528);
  EXPECT_EQ(f.ClientHeight(), 409);
  EXPECT_EQ(f.Zoom(), 1.0f);
  EXPECT_EQ(f.CurrentSkin, 0);
  EXPECT_TRUE(f.SelectBut->isChecked());
  EXPECT_TRUE(f.XBut->isChecked() && f.YBut->isChecked());
  EXPECT_TRUE(f.SelectVertexBut->isChecked());
  EXPECT_FALSE(f.DetachBut->isEnabled());
  EXPECT_FALSE(f.ActiveAreaBut->isVisibleTo(&f));
  EXPECT_TRUE(f.NormalLines->isChecked() && f.VerticesTicks->isChecked());
  EXPECT_EQ(f.SkinUndoMenu->text().toStdString(), "Undo ");
  EXPECT_FALSE(f.SkinUndoMenu->isEnabled());
  EXPECT_FALSE(f.SkinRedoMenu->isEnabled());
  EXPECT_FALSE(f.ShowSkinInformation->isEnabled());
  EXPECT_FALSE(f.Copy->isVisible());
  EXPECT_EQ(f.SidePanel->width(), PanelWidth);
  EXPECT_EQ(f.StandardModifyPanel->Title().toStdString(), "Standard");
  EXPECT_EQ(f.ModifySkinPanel->Title().toStdString(), "Modify");
  // The empty model's 256 x 256 skin of zeros, from the side panel on.
  EXPECT_EQ(f.SkinLabel->text().toStdString(), "0");
  EXPECT_EQ(f.Screen().pixel(PanelWidth + 200, 200), Shown(0));
}

TEST_F(SkinWindowTest, AModelWithoutSkinsShowsNone) {
  UseModel(0, 64, 32, {{1, 1}}, {});
  EXPECT_EQ(SkinEditForm->SkinLabel->text().toStdString(), "-");
  EXPECT_FALSE(SkinEditForm->DeleteCurrentSkin->isEnabled());
  SkinEditForm->FormPaint(nullptr);
  EXPECT_EQ(SkinEditForm->Screen().pixel(PanelWidth + 5, 5), ButtonFace());
}

TEST_F(SkinWindowTest, ACurrentSkinBeyondTheModelsShowsNothingUntilNextBringsItBack) {
  UseModel(6, 32, 16, {}, {});
  SkinEditForm->CurrentSkin = 5;
  UseModel(2, 32, 16, {}, {});
  EXPECT_EQ(SkinEditForm->CurrentSkin, 5);
  EXPECT_EQ(SkinEditForm->SkinLabel->text().toStdString(), "5");
  EXPECT_EQ(SkinEditForm->Screen().pixel(PanelWidth + 3, 3), ButtonFace());
  SkinEditForm->NextBut->click();
  EXPECT_EQ(SkinEditForm->CurrentSkin, 1);
  EXPECT_EQ(SkinEditForm->SkinLabel->text().toStdString(), "1");
  ExpectSkinShown(1, 32, 16);
}

TEST_F(SkinWindowTest, ASkinOfAnyWidthShowsEveryRowAndColumnInPlace) {
  // 250 pixels wide: the bitmap's rows are 252 bytes apart.
  for (int w : {250, 251, 256}) {
    SCOPED_TRACE(w);
    UseModel(1, w, 40, {}, {});
    TSkinEditForm& f = *SkinEditForm;
    // The window is larger than the skin: no scroll bar, no corner, positions 0.
    EXPECT_TRUE(f.HorizScroll->isHidden());
    EXPECT_TRUE(f.VertScroll->isHidden());
    EXPECT_TRUE(f.CornerPanel->isHidden());
    EXPECT_EQ(f.HorizScroll->value(), 0);
    EXPECT_EQ(f.VertScroll->value(), 0);
    ExpectSkinShown(0, w, 40);
    // Nothing of an older, larger picture is left right of or below the skin.
    EXPECT_EQ(f.Screen().pixel(PanelWidth + w, 10), ButtonFace());
    EXPECT_EQ(f.Screen().pixel(PanelWidth + 10, 40), ButtonFace());
  }
}

TEST_F(SkinWindowTest, ScrollBarsFollowALargeSkinAndTheZoom) {
  UseModel(1, 512, 512, {}, {});
  TSkinEditForm& f = *SkinEditForm;
  ASSERT_FALSE(f.HorizScroll->isHidden());
  ASSERT_FALSE(f.VertScroll->isHidden());
  EXPECT_FALSE(f.CornerPanel->isHidden());
  EXPECT_EQ(f.HorizScroll->maximum(), 532);
  EXPECT_EQ(f.VertScroll->maximum(), 543);
  // The horizontal limit follows the window's width: 512 - 528 + 120.
  f.HorizScroll->setValue(300);
  EXPECT_EQ(f.HorizScroll->value(), 104);
  f.VertScroll->setValue(40);
  EXPECT_EQ(f.VertScroll->value(), 40);
  ExpectSkinShown(0, 512, 512, 104, 40);
  const int vh = f.ClientHeight() - 31 - 16;
  const int sh = std::min(16 + vh + 1, 512 - 40);
  EXPECT_EQ(f.Label2->text().toStdString(), "104  " + std::to_string(512 - sh - 40));
  // The vertical limit does not follow the window: the skin's height + 20.
  f.VertScroll->setValue(543);
  EXPECT_EQ(f.VertScroll->value(), 532);

  // Zooming out keeps the thumbs' relative places until the skin fits.
  for (int i = 0; i < 8; ++i) f.ZoomOutBut->click();
  EXPECT_TRUE(f.HorizScroll->isHidden());
  EXPECT_TRUE(f.VertScroll->isHidden());
  EXPECT_EQ(f.HorizScroll->value(), 0);
}

TEST_F(SkinWindowTest, ZoomMultipliesByOnePointOneAndBack) {
  UseModel(1, 32, 32, {}, {});
  TSkinEditForm& f = *SkinEditForm;
  for (int i = 0; i < 10; ++i) f.ZoomInBut->click();
  EXPECT_NEAR(f.Zoom(), 2.5937f, 1e-4);
  // Each skin pixel covers its zoomed square on the screen.
  const QImage& screen = f.Screen();
  for (auto [x, y] : {std::pair{0, 0}, {5, 7}, {31, 31}}) {
    const QPoint centre(PanelWidth + int((x + 0.5) * f.Zoom()), int((y + 0.5) * f.Zoom()));
    EXPECT_EQ(screen.pixel(centre), Shown(SkinPixel(0, x, y))) << x << "," << y;
  }
  for (int i = 0; i < 10; ++i) f.ZoomOut->trigger();
  EXPECT_NEAR(f.Zoom(), 1.0f, 1e-5);
}

TEST_F(SkinWindowTest, TheRubberBandIsDrawnInSkinPixelsUnderTheZoom) {
  UseModel(1, 64, 64, {{50, 50}}, {});
  std::memset(MainModel.skins[0], 0, 64 * 64);
  TSkinEditForm& f = *SkinEditForm;
  for (int i = 0; i < 8; ++i) f.ZoomInBut->click();
  Press(At(10.5f, 10.5f));
  MoveTo(At(30.5f, 20.5f));
  EXPECT_EQ(SkinToolState, tsBoxSelect);
  const uint8_t box = DrawColors.SelectBox;
  for (auto [x, y] : {std::pair{10, 10}, {20, 10}, {29, 10}, {10, 15}, {30, 15}, {20, 20}}) EXPECT_EQ(Picture(x, y), box) << x << "," << y;
  EXPECT_NE(Picture(20, 15), box);
  EXPECT_NE(Picture(9, 10), box);
  Release(At(30.5f, 20.5f));
  EXPECT_EQ(SkinToolState, tsIdle);
  EXPECT_NE(Picture(20, 10), box);
}

TEST_F(SkinWindowTest, LinesAndVertexMarksFollowTheOptions) {
  // Two triangles; the second is skin-selected.
  UseModel(1, 64, 64, {{10, 10}, {40, 10}, {10, 40}, {40, 40}}, {{0, 1, 2}, {1, 3, 2}});
  std::memset(MainModel.skins[0], 0, 64 * 64);
  TSkinEditForm& f = *SkinEditForm;
  SkinSelectTris({1});
  auto count = [](uint8_t colour) {
    int n = 0;
    for (int y = 0; y < 64; ++y)
      for (int x = 0; x < 64; ++x) n += Picture(x, y) == colour;
    return n;
  };
  f.FormPaint(nullptr);
  const int normal = count(DrawColors.SkinWireframe);
  EXPECT_GT(normal, 0);
  EXPECT_EQ(Picture(25, 10), DrawColors.SkinWireframe);  // the top edge of triangle 0

  // In face mode the selected face is outlined in its colour, also when no
  // lines are drawn.
  f.SelectFaceBut->click();
  EXPECT_EQ(Picture(40, 25), DrawColors.SelectedSkinWireframe);  // the right edge of triangle 1
  f.DontDraw->trigger();
  EXPECT_TRUE(f.DontDraw->isChecked());
  EXPECT_FALSE(f.NormalLines->isChecked());
  EXPECT_EQ(Picture(25, 10), 0);
  EXPECT_EQ(Picture(40, 25), DrawColors.SelectedSkinWireframe);
  f.DontDraw->trigger();  // a radio item stays ticked
  EXPECT_TRUE(f.DontDraw->isChecked());
  f.NormalLines->trigger();
  EXPECT_EQ(Picture(25, 10), DrawColors.SkinWireframe);
}

TEST_F(SkinWindowTest, VertexMarksAreTicksDotsOrNothingInTheSelectionsColour) {
  UseModel(1, 16, 16, {{0.5f, 5.5f}, {8.5f, 8.5f}}, {});
  std::memset(MainModel.skins[0], 0, 16 * 16);
  TSkinEditForm& f = *SkinEditForm;
  SelectSkinVerts({1});
  f.FormPaint(nullptr);
  const uint8_t mark = DrawColors.SkinVertex, selected = DrawColors.SelectedSkinVertex;
  // The tick of s = 0.5 puts its left pixel on column 0 with its centre.
  for (auto [x, y] : {std::pair{0, 5}, {1, 5}, {0, 4}, {0, 6}}) EXPECT_EQ(Picture(x, y), mark) << x << "," << y;
  for (auto [x, y] : {std::pair{8, 8}, {7, 8}, {9, 8}, {8, 7}, {8, 9}}) EXPECT_EQ(Picture(x, y), selected);
  EXPECT_EQ(Picture(9, 9), 0);
  // In face mode no skin vertex shows as selected.
  f.SelectFaceBut->click();
  EXPECT_EQ(Picture(8, 8), mark);
  f.SelectVertexBut->click();

  f.VerticesDots->trigger();
  EXPECT_TRUE(f.VerticesDots->isChecked());
  EXPECT_FALSE(f.VerticesTicks->isChecked() || f.VerticesNone->isChecked());
  EXPECT_EQ(Picture(8, 8), selected);
  EXPECT_EQ(Picture(7, 8), 0);
  f.VerticesNone->trigger();
  EXPECT_FALSE(f.VerticesTicks->isChecked() || f.VerticesDots->isChecked());
  EXPECT_EQ(Picture(8, 8), 0);
}

TEST_F(SkinWindowTest, TheScrollBarsAndPanelsTakeTheirPlacesOnEverySize) {
  TSkinEditForm& f = *SkinEditForm;
  EXPECT_EQ(f.minimumSize(), QSize(230, 365));
  const int menu = f.menuBar()->height();
  f.resize(330, 380 + menu);
  QCoreApplication::processEvents();
  ASSERT_EQ(f.ClientWidth(), 330);
  ASSERT_EQ(f.ClientHeight(), 380);
  EXPECT_EQ(f.VertScroll->geometry(), QRect(314, 0, 16, 333));
  EXPECT_EQ(f.HorizScroll->geometry(), QRect(100, 333, 214, 16));
  EXPECT_EQ(f.CornerPanel->geometry(), QRect(314, 333, 16, 16));
  EXPECT_EQ(f.BottomPanel->geometry(), QRect(0, 349, 330, 31));
  EXPECT_EQ(f.SidePanel->geometry(), QRect(0, 0, 100, 349));
  // The 256 x 256 skin no longer fits across: the bar and the corner appear;
  // down it still fits.
  EXPECT_FALSE(f.HorizScroll->isHidden());
  EXPECT_TRUE(f.VertScroll->isHidden());
  EXPECT_FALSE(f.CornerPanel->isHidden());
}

TEST_F(SkinWindowTest, MessagesReloadAndRepaint) {
  UseModel(2, 32, 32, {}, {});
  SkinEditForm->CurrentSkin = 1;
  // The reload takes the skin and clears the window; the repaint shows it.
  SendMessage(SkinEditForm, UM_SKINSCHANGED);
  EXPECT_EQ(SkinEditForm->SkinLabel->text().toStdString(), "1");
  EXPECT_EQ(Picture(5, 5), SkinPixel(1, 5, 5));
  EXPECT_EQ(SkinEditForm->Screen().pixel(PanelWidth + 5, 5), ButtonFace());
  PostMessage(SkinEditForm, UM_REDRAW);
  QCoreApplication::processEvents();
  ExpectSkinShown(1, 32, 32);
}

TEST_F(SkinWindowTest, KeysGoToTheSkinSectionAndTheCursorFollowsTheTool) {
  TSkinEditForm& f = *SkinEditForm;
  QTest::keyClick(&f, Qt::Key_F5);
  QTest::keyClick(&f, Qt::Key_K, Qt::ControlModifier | Qt::ShiftModifier);
  // The held Ctrl and Shift come as keys of their own before K.
  const std::vector<std::string> keys = {"Skin:116", "Skin:16S", "Skin:17CS", "Skin:75CS"};
  EXPECT_EQ(settings.keys, keys);

  struct Case {
    QToolButton* TSkinEditForm::*tool;
    Qt::KeyboardModifiers held;
    int cursor;
  } cases[] = {
      {&TSkinEditForm::SelectBut, Qt::NoModifier, ARROWNORM},
      {&TSkinEditForm::SelectBut, Qt::AltModifier, ARROWMINUS},
      {&TSkinEditForm::MoveBut, Qt::AltModifier, ARROWMOVE},
      {&TSkinEditForm::RotateBut, Qt::NoModifier, ARROWROTATE},
      {&TSkinEditForm::ScaleBut, Qt::NoModifier, ARROWSCALE},
  };
  for (const Case& c : cases) {
    if (!(f.*c.tool)->isChecked()) (f.*c.tool)->click();
    MoveTo(At(3, 3), c.held);
    EXPECT_EQ(f.CursorId(), c.cursor);
  }
}

TEST_F(SkinWindowTest, TheSkinEditorRefreshesTheTextured3DView) {
  UseModel(2, 32, 32, {}, {});
  const int before = MainForm->RenderCounts()[3];
  SkinEditForm->NextBut->click();
  EXPECT_EQ(MainForm->RenderCounts()[3], before);  // the 3D view draws no texture
  Activate();
  MainForm->TextureMapped3D->trigger();
  ASSERT_TRUE(MainForm->TextureMapped3D->isChecked());
  const int textured = MainForm->RenderCounts()[3];
  SkinEditForm->PrevBut->click();
  EXPECT_EQ(SkinEditForm->CurrentSkin, 0);
  EXPECT_EQ(MainForm->RenderCounts()[3], textured + 1);
  EXPECT_EQ(MainForm->MakeRenderContext().CurrentSkin, 0);
}

// What changes the skin or the skin mesh shows in the textured 3D view at
// once, not only at its next paint, where it would still show a deleted or
// cleared skin, or the mesh as it was.
TEST_F(SkinWindowTest, EditsOfTheSkinsAndTheMeshShowInTheTextured3DViewAtOnce) {
  const std::string mesh = MakeTempDir() + "/mesh.ASC";
  struct Case {
    const char* name;
    std::function<void(TSkinEditForm&)> edit;
  };
  const Case cases[] = {
      {"Clear Current Skin", [](TSkinEditForm& f) { Trigger(f.ClearCurrentSkin); }},
      {"Delete Current Skin",
       [this](TSkinEditForm& f) {
         boxes->answers = {IDYES};
         Trigger(f.DeleteCurrentSkin);
         EXPECT_EQ(MainModel.header.num_skins, 1);
       }},
      {"Resize Skin",
       [](TSkinEditForm& f) {
         ModalAnswerer answer([](ModalForm& form) {
           auto& r = static_cast<TSkinResizeForm&>(form);
           r.NewWidthEdit->setText("16");
           r.OKBut->click();
           return int(mrNone);
         });
         Trigger(f.ResizeSkin);
         EXPECT_EQ(MainModel.header.skinwidth, 16);
       }},
      {"Skin Mesh from ASC",
       [&](TSkinEditForm& f) {
         dialogs->Answer(mesh);
         Trigger(f.SkinMeshtoASC);
         MainModel.skin_verts[3].s = 9;
         dialogs->Answer(mesh);
         Trigger(f.SkinMeshfromASC);
         EXPECT_EQ(MainModel.skin_verts[3].s, 20);
       }},
      {"Mirror",
       [](TSkinEditForm& f) {
         SelectSkinVerts({0, 1});
         f.MirrorBut->click();
         EXPECT_EQ(MainModel.skin_verts[0].s, 20);
       }},
      {"Delete Sel.",
       [](TSkinEditForm& f) {
         SelectSkinVerts({3});
         f.DeleteSelectedBut->click();
         EXPECT_EQ(MainModel.header.num_st, 3);
       }},
      {"Detach",
       [](TSkinEditForm& f) {
         f.SelectFaceBut->click();
         SkinSelectTris({0});
         f.DetachBut->click();
         EXPECT_EQ(MainModel.header.num_st, 6);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    UseModel(2, 32, 32, {{4, 4}, {20, 4}, {4, 20}, {20, 20}}, {{0, 1, 2}, {1, 3, 2}});
    TSkinEditForm& f = *SkinEditForm;
    f.SelectVertexBut->click();
    if (!MainForm->TextureMapped3D->isChecked()) {
      Activate();
      MainForm->TextureMapped3D->trigger();
    }
    ASSERT_TRUE(MainForm->TextureMapped3D->isChecked());
    const int before = MainForm->RenderCounts()[3];
    c.edit(f);
    EXPECT_GT(MainForm->RenderCounts()[3], before);
  }
}

TEST_F(SkinWindowTest, ViewAndWindowItems) {
  TSkinEditForm& f = *SkinEditForm;
  f.KeepWindowOnTop->trigger();
  EXPECT_TRUE(f.KeepWindowOnTop->isChecked());
  EXPECT_TRUE(f.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
  EXPECT_TRUE(f.isVisible());
  f.KeepWindowOnTop->trigger();
  EXPECT_FALSE(f.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
  f.CloseSkinEdit->trigger();
  EXPECT_FALSE(f.isVisible());
  Trigger(MainForm->EditSkins);
  EXPECT_TRUE(f.isVisible());
  // The skin painter's item can be clicked exactly when the main window's can.
  EXPECT_EQ(f.SkinPainter->isEnabled(), MainForm->SkinPainter->isEnabled());
  for (bool enabled : {true, false}) {
    MainForm->SkinPainter->setEnabled(enabled);
    EXPECT_EQ(f.SkinPainter->isEnabled(), enabled);
  }
}

TEST_F(SkinWindowTest, TheGrabbedWindowShowsTheSkinOfARealModel) {
  BRV_TESTDATA_FILE(path, "mdl/librequake/armor.mdl");
  dialogs->Answer(path);
  Trigger(MainForm->Open);
  ASSERT_EQ(MainModel.header.num_skins, 3);
  TSkinEditForm& f = *SkinEditForm;
  f.ZoomInBut->click();
  f.ZoomInBut->click();
  f.SelectFaceBut->click();
  for (int t = 0; t < MainModel.header.num_tris; t += 3) MainModel.tris[t].skin_selected = 1;
  f.FormPaint(nullptr);

  const QImage shot = f.grab().toImage().convertToFormat(QImage::Format_RGB32);
  const std::string folder = ProgramFolder() + "artefacts";
  QDir().mkpath(QString::fromStdString(folder));
  EXPECT_TRUE(shot.save(QString::fromStdString(folder + "/skin-editor.png")));
  // The picture area of the window is the painted picture.
  const QPoint origin = f.ClientArea()->mapTo(&f, QPoint(0, 0));
  int wrong = 0, selected = 0;
  const QRgb outline = Shown(DrawColors.SelectedSkinWireframe);
  for (int y = 0; y < 150; ++y)
    for (int x = PanelWidth; x < PanelWidth + 150; ++x) {
      wrong += shot.pixel(origin + QPoint(x, y)) != f.Screen().pixel(x, y);
      selected += f.Screen().pixel(x, y) == outline;
    }
  EXPECT_EQ(wrong, 0);
  EXPECT_GT(selected, 0);
}

}  // namespace
}  // namespace brv::test
