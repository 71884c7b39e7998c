// The View commands: their effect on the view state and the render switches.
#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

#include "EditorFixture.h"
#include "support/TestModels.h"

namespace brv::test {
namespace {

// Triggers the View menu's actions and buttons on a started main window and checks what they leave
// behind: shared globals such as GridSize, ViewZoom and ViewCentre, the ticks of the items, and
// the options handed to the renderers. State goes in by a trigger or by writing a global, and the
// option checks read it back through Options(), which rebuilds the options first. The main window
// must be active, because some commands do nothing otherwise, and the recorded message boxes are
// emptied last so that later counts start from zero.
class ViewCommandsTest : public EditorTest {
 protected:
  void SetUp() override {
    EditorTest::SetUp();
    InstallDataFiles();
    CreateWindows(700, 500);
    ASSERT_TRUE(Start());
    Activate();
    ASSERT_TRUE(MainForm->isActiveWindow());
    boxes->boxes.clear();
  }
  // Refreshes the options from the current globals and ticks before returning them, so a global
  // written just before the call is already in the result.
  const TViewOptions& Options() {
    TMainForm::UpdateViewOptions(MainForm);
    return MainForm->ViewOptions();
  }
  // The smallest view size of a client area.
  static int Smallest(int w, int h, int bottom) {
    // The second view of a pair takes the odd pixel: a width of 701 leaves 601, split into 300 and
    // 301. With 700 by 500 above the bottom panel the pairs are 300, 300 and 250, 250, so the
    // result is 250.
    int lw = (w - 100) / 2, th = (h - bottom) / 2;
    return std::min({lw, w - 100 - lw, th, h - bottom - th});
  }
};

TEST_F(ViewCommandsTest, GridSizeNeverGoesBelowOne) {
  MainForm->IncreaseGridSize->trigger();
  EXPECT_EQ(GridSize, 17.0f);
  EXPECT_EQ(MainForm->GridSizeLabel->text().toStdString(), "17");
  // Starts one step above the floor: the first decrease reaches 1 and the second has to leave it
  // there.
  GridSize = 2;
  MainForm->DecreaseGridSize->trigger();
  EXPECT_EQ(GridSize, 1.0f);
  EXPECT_EQ(MainForm->GridSizeLabel->text().toStdString(), "1");
  MainForm->DecreaseGridSize->trigger();
  EXPECT_EQ(GridSize, 1.0f);
}

// One step out undoes one step in, apart from float rounding, hence the tolerant comparison.
TEST_F(ViewCommandsTest, ZoomInAndOut) {
  ViewZoom = 1;
  MainForm->ZoomIn->trigger();
  EXPECT_FLOAT_EQ(ViewZoom, 1.2f);
  MainForm->ZoomOut->trigger();
  EXPECT_FLOAT_EQ(ViewZoom, 1.0f);
}

TEST_F(ViewCommandsTest, SwitchesReachTheRenderOptions) {
  EXPECT_EQ(Options().grid, 0);
  EXPECT_EQ(Options().cull, 1);
  MainForm->ShowGrid->trigger();
  MainForm->ShowOrigin->trigger();
  MainForm->VertTicks->trigger();
  // Culling is the inverse of this switch: it begins at 1 and drops to 0 once back faces are
  // drawn.
  MainForm->Draw3DBackfaces->trigger();
  EXPECT_EQ(Options().grid, 1);
  EXPECT_EQ(Options().origin, 1);
  EXPECT_EQ(Options().ticks, 1);
  EXPECT_EQ(Options().cull, 0);
  // The 2D back faces item is a switch of its own.
  MainForm->Draw2DBackfaces->trigger();
  // The item begins ticked, so one trigger clears it, while the cull option keeps the 0 set by the
  // 3D item.
  EXPECT_FALSE(MainForm->Draw2DBackfaces->isChecked());
  EXPECT_EQ(Options().cull, 0);

  SelectionMode = smFaces;
  ViewCentre[0] = 1;
  ViewCentre[1] = 2;
  ViewCentre[2] = -3;
  CameraDistance = 90;
  EXPECT_EQ(Options().selection_mode, smFaces);
  EXPECT_EQ(Options().camera.x, 1);
  EXPECT_EQ(Options().camera.z, -3);
  EXPECT_EQ(Options().camera.distance, 90);
  // Focal length and yaw are not written here; these are the values in place after start-up.
  EXPECT_EQ(Options().camera.focal, 200);
  EXPECT_FLOAT_EQ(static_cast<float>(Options().camera.yaw), 5.1f);
}

TEST_F(ViewCommandsTest, DrawModesAndNormalsAreRadioGroups) {
  struct Case {
    QAction* TMainForm::*item;
    uint8_t shading, fill;
  };
  const Case cases[] = {{&TMainForm::FlatShaded3D, shFlat, flSolid},
                        {&TMainForm::GouradShaded3D, shGouraud, flSolid},
                        {&TMainForm::TextureMapped3D, shNone, flTextured},
                        {&TMainForm::TextureGourad3D, shGouraud, flTextured},
                        {&TMainForm::Wireframe3D, shNone, flWireframe}};
  // Wireframe is ticked at the start and comes last in the table, so every case is a real change
  // of mode.
  for (const Case& c : cases) {
    auto before = MainForm->RenderCounts();
    (MainForm->*c.item)->trigger();
    EXPECT_EQ(Options().shading, c.shading);
    EXPECT_EQ(Options().fill, c.fill);
    // Counting the ticks catches a previous item that stayed ticked beside the new one.
    int ticked = 0;
    for (QAction* a : {MainForm->Wireframe3D, MainForm->FlatShaded3D, MainForm->GouradShaded3D,
                       MainForm->TextureMapped3D, MainForm->TextureGourad3D})
      ticked += a->isChecked();
    EXPECT_EQ(ticked, 1);
    EXPECT_TRUE((MainForm->*c.item)->isChecked());
    // Only the 3D view is drawn again.
    EXPECT_EQ(MainForm->RenderCounts()[0], before[0]);
    EXPECT_EQ(MainForm->RenderCounts()[3], before[3] + 1);
  }
  // Choosing the ticked item again keeps it ticked.
  MainForm->Wireframe3D->trigger();
  EXPECT_TRUE(MainForm->Wireframe3D->isChecked());

  EXPECT_EQ(Options().normals, nsNone);
  MainForm->AllNorm->trigger();
  EXPECT_EQ(Options().normals, nsAll);
  MainForm->SelectedFacesNorm->trigger();
  EXPECT_EQ(Options().normals, nsSelected);
  EXPECT_FALSE(MainForm->AllNorm->isChecked());
  MainForm->NoneNorm->trigger();
  EXPECT_EQ(Options().normals, nsNone);
  EXPECT_TRUE(MainForm->NoneNorm->isChecked());
}

TEST_F(ViewCommandsTest, SomeItemsActOnlyWhileTheMainWindowIsActive) {
  MemoForm->show();
  MemoForm->activateWindow();
  // Activation is asynchronous, so the test waits for it; triggering earlier could still find the
  // main window active.
  ASSERT_TRUE(QTest::qWaitForWindowActive(MemoForm, 1000));
  ASSERT_FALSE(MainForm->isActiveWindow());
  // Wireframe still being ticked shows that the flat item was ignored altogether. Membership of a
  // radio group does not decide this: the selected-faces normals item is ignored here, while
  // AllNorm from the same group acts below.
  MainForm->FlatShaded3D->trigger();
  MainForm->VertTicks->trigger();
  MainForm->SelectedFacesNorm->trigger();
  EXPECT_TRUE(MainForm->Wireframe3D->isChecked());
  EXPECT_FALSE(MainForm->FlatShaded3D->isChecked());
  EXPECT_FALSE(MainForm->VertTicks->isChecked());
  EXPECT_FALSE(MainForm->SelectedFacesNorm->isChecked());
  // The others act in any case.
  MainForm->AllNorm->trigger();
  MainForm->ShowOrigin->trigger();
  EXPECT_TRUE(MainForm->AllNorm->isChecked());
  EXPECT_TRUE(MainForm->ShowOrigin->isChecked());
}

TEST_F(ViewCommandsTest, FitAllOnAnEmptyModelDependsOnTheSmallestView) {
  struct Case {
    int w, h;
    float zoom;
  };
  // The panel's height is added to the client height, so the view sizes stay at 300 and 250
  // whatever height the panel has.
  int bottom = MainForm->BottomPanel->height();
  // Smallest views of 300 and 250 pixels.
  const Case cases[] = {{700, 600 + bottom, 1.0f}, {700, 500 + bottom, 5.0f}};
  for (const Case& c : cases) {
    SetClientSize(c.w, c.h);
    ASSERT_EQ(Smallest(c.w, c.h, bottom), c.zoom == 1.0f ? 300 : 250);
    // Any value but 0 will do, so that the reset of the centre can be seen.
    ViewCentre[0] = ViewCentre[1] = ViewCentre[2] = 9;
    MainForm->FitBut->click();
    EXPECT_EQ(ViewZoom, c.zoom);
    EXPECT_EQ(ViewCentre[0], 0);
    EXPECT_EQ(ViewCentre[2], 0);
  }
}

TEST_F(ViewCommandsTest, FitAllAndFitSelected) {
  int m = Smallest(MainForm->ClientWidth(), MainForm->ClientHeight(), MainForm->BottomPanel->height());
  // A flat box: z has extent 0 and counts as 20.
  BuildBoxModel(MainModel, 40, 10, 0);
  for (int i = 0; i < 8; ++i) MainModel.display[i].x += 100;
  MainModel.display[0].visible = 0;  // hidden vertices do not count
  // If the hidden vertex counted, the centre would move to (60 + 5000) / 2 = 2530.
  MainModel.display[0].x = 5000;
  MainForm->FitBut->click();
  EXPECT_FLOAT_EQ(ViewCentre[0], 100);
  EXPECT_FLOAT_EQ(ViewCentre[1], 0);
  EXPECT_FLOAT_EQ(ViewCentre[2], 0);
  EXPECT_FLOAT_EQ(ViewZoom, static_cast<float>(0.8 * m / 80));

  // Faces: the corners of the visible triangles.
  SelectionMode = smFaces;
  for (int t = 0; t < 12; ++t) MainModel.tris[t].visible = 0;
  MainModel.tris[1].visible = 1;  // corners 1, 2, 3
  MainForm->FitBut->click();
  EXPECT_FLOAT_EQ(ViewCentre[0], 100);
  EXPECT_FLOAT_EQ(ViewZoom, static_cast<float>(0.8 * m / 80));

  // Bones: nothing to fit, as for an empty model.
  SelectionMode = smBones;
  MainForm->FitBut->click();
  EXPECT_EQ(ViewCentre[0], 0);
  // The division is between integers: 300 / 260 gives zoom 1, while 250 / 260 gives 0, which is
  // replaced by 5.
  EXPECT_EQ(ViewZoom, static_cast<float>(m / 260 == 0 ? 5 : m / 260));

  // Fit Selected with nothing selected is Fit All.
  SelectionMode = smVertices;
  MainForm->FitSelectedBut->click();
  EXPECT_FLOAT_EQ(ViewCentre[0], 100);
  // One selected vertex: centred, every extent counts as 20.
  MainModel.display[5].selected = 1;
  MainForm->FitSelectedBut->click();
  EXPECT_FLOAT_EQ(ViewCentre[0], MainModel.display[5].x);
  EXPECT_FLOAT_EQ(ViewCentre[1], MainModel.display[5].y);
  EXPECT_FLOAT_EQ(ViewCentre[2], -MainModel.display[5].z);
  // The minimum extent of 20 keeps a single point from dividing by zero and gives four times the
  // zoom of the 80 wide box.
  EXPECT_FLOAT_EQ(ViewZoom, static_cast<float>(0.8 * m / 20));
}

TEST_F(ViewCommandsTest, GroundPlanePositionDialog) {
  struct Case {
    const char* text;
    int result;
    float height;
    size_t messages;
  };
  // The order matters, since a cancelled or rejected text must keep the height of the case before
  // it: 12.5 survives both the cancelled -3 and the rejected abc.
  const Case cases[] = {{"12.5", mrOk, 12.5f, 0}, {"-3", mrCancel, 12.5f, 0}, {"abc", mrOk, 12.5f, 1},
                        {" -4 ", mrOk, -4.0f, 0}, {"inf", mrOk, -4.0f, 1}, {"nan", mrOk, -4.0f, 1},
                        {"1e30", mrOk, 1e30f, 0}, {"-4", mrOk, -4.0f, 0}};
  // Takes the edit's text at each opening, before the answer overwrites it, so an entry shows the
  // height left by the previous case. 1e30 comes back as 1.00000001504747e+30 because the height
  // is a float, shown with 15 digits.
  std::vector<std::string> shown;
  const Case* current = nullptr;
  ModalAnswerer answer([&](ModalForm& d) {
    auto& form = static_cast<TGroundPlaneForm&>(d);
    shown.push_back(form.PositionEdit->text().toStdString());
    form.PositionEdit->setText(current->text);
    return current->result;
  });
  // The ground grid is drawn, so every accepted height is rendered.
  MainForm->ShowGrid->trigger();
  for (const Case& c : cases) {
    // The answerer reads the case through this pointer, so it must be set before the trigger opens
    // the dialog.
    current = &c;
    boxes->boxes.clear();
    MainForm->GroundPlanePosition->trigger();
    EXPECT_EQ(GroundGridHeight, c.height) << c.text;
    // Stops the test on a wrong count, because the first box is read next.
    ASSERT_EQ(boxes->boxes.size(), c.messages);
    if (c.messages) {
      EXPECT_EQ(boxes->boxes[0].text, "'" + std::string(c.text) + "' is not a valid floating point value");
    }
  }
  // The edit shows the height when the dialog opens.
  EXPECT_EQ(shown, (std::vector<std::string>{"0", "12.5", "12.5", "12.5", "-4", "-4", "-4", "1.00000001504747e+30"}));
  EXPECT_EQ(GroundPlaneForm->windowTitle().toStdString(), "Grid Position");
}

TEST_F(ViewCommandsTest, EnterInTheGroundPlaneEditClicksOk) {
  bool okClicked = false;
  QObject::connect(GroundPlaneForm->OkBut, &QPushButton::clicked, [&] { okClicked = true; });
  // The key goes straight to the edit without running the dialog; the button's signal and the
  // form's result must both follow from it.
  QTest::keyClick(GroundPlaneForm->PositionEdit, Qt::Key_Return);
  EXPECT_TRUE(okClicked);
  EXPECT_EQ(GroundPlaneForm->ModalResultValue(), mrOk);
}

}  // namespace
}  // namespace brv::test
