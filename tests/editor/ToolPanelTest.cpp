// The tool pages and the mode buttons: the tool buttons' radio group across
// the pages, the pages they show, the Standard panel travelling with the page,
// the type-in presets, the cursors, the selection modes and their right-click
// conversions, the axis list, the effect range and Edit > Undo / Redo.
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QSpinBox>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>

#include "EditorFixture.h"
#include "editor/DragPanel.h"
#include "model/ModelUndo.h"
#include "support/TestModels.h"
#include "platform/Cursors.h"

namespace brv::test {
namespace {

class ToolPanelTest : public EditorTest {
 protected:
  void SetUp() override {
    EditorTest::SetUp();
    InstallDataFiles();
    CreateWindows(700, 500);
  }
  void StartWindow() {
    ASSERT_TRUE(Start());
    boxes->boxes.clear();
  }
  static QWidget* Page() { return MainForm->ToolPageControl->currentWidget(); }
  // The tool buttons that are down.
  static std::vector<QToolButton*> Down() {
    std::vector<QToolButton*> down;
    for (QToolButton* b : {MainForm->PanViewsBut, MainForm->SelectBut, MainForm->MoveBut, MainForm->RotateBut,
                           MainForm->ScaleBut, MainForm->CreateVertexBut, MainForm->BuildFaceBut,
                           MainForm->CreateFanBut, MainForm->CreateStripBut, MainForm->CreateBoneBut,
                           MainForm->AssignBoneBut, MainForm->AssignVertBut, MainForm->DetachBonesBut})
      if (b->isChecked()) down.push_back(b);
    return down;
  }
  static void RightPress(QToolButton* b) {
    QMouseEvent e(QEvent::MouseButtonPress, QPointF(3, 3), QPointF(b->mapToGlobal(QPoint(3, 3))), Qt::RightButton,
                  Qt::RightButton, Qt::NoModifier);
    QCoreApplication::sendEvent(b, &e);
  }
};

TEST_F(ToolPanelTest, EveryStartEndsWithSelectAfterPanViews) {
  StartWindow();
  EXPECT_EQ(MainForm->CurrentToolButton(), MainForm->SelectBut);
  EXPECT_EQ(MainForm->PreviousToolButton(), MainForm->PanViewsBut);
  EXPECT_EQ(Down(), std::vector<QToolButton*>{MainForm->SelectBut});
  EXPECT_EQ(Page(), MainForm->ModifySheet);
  // The counts are written on a first run too.
  EXPECT_EQ(MainForm->SelectedLabel->text().toStdString(), "0");
  EXPECT_EQ(ToolState, tsIdle);
  // Vertex mode shows the vertex panel, not the face panel.
  EXPECT_TRUE(MainForm->FaceOnlyPanel->isHidden());
  EXPECT_FALSE(MainForm->VertexOnlyPanel->isHidden());
  // The axis buttons start down, the object button up.
  for (QToolButton* b : {MainForm->XBut, MainForm->YBut, MainForm->ZBut}) EXPECT_TRUE(b->isChecked());
  EXPECT_FALSE(MainForm->ObjectBut->isChecked());
  EXPECT_TRUE(MainForm->ObjectBut->isEnabled());
  EXPECT_TRUE(MainForm->PanViewsBut->isEnabled());
}

TEST_F(ToolPanelTest, ASecondClickOnTheToolReturnsToThePreviousOne) {
  StartWindow();
  QToolButton* select = MainForm->SelectBut;
  QToolButton* move = MainForm->MoveBut;
  move->click();
  EXPECT_EQ(Down(), std::vector<QToolButton*>{move});
  move->click();
  EXPECT_EQ(Down(), std::vector<QToolButton*>{select});
  EXPECT_EQ(MainForm->PreviousToolButton(), move);
  select->click();
  EXPECT_EQ(Down(), std::vector<QToolButton*>{move});
  // Move, then Select: Select is down, Move the previous tool.
  select->click();
  EXPECT_EQ(MainForm->CurrentToolButton(), select);
  EXPECT_EQ(MainForm->PreviousToolButton(), move);
}

TEST_F(ToolPanelTest, AToolClickedAgainWithNoToolBeforeItStaysDown) {
  // Before the start-up's clicks no tool came before: the third click used to
  // click the tool itself without end.
  QToolButton* select = MainForm->SelectBut;
  for (int i = 0; i < 3; ++i) select->click();
  EXPECT_EQ(MainForm->CurrentToolButton(), select);
  EXPECT_EQ(MainForm->PreviousToolButton(), nullptr);
  EXPECT_TRUE(select->isChecked());
  MainForm->RotateBut->click();
  MainForm->RotateBut->click();
  EXPECT_EQ(Down(), std::vector<QToolButton*>{select});
}

TEST_F(ToolPanelTest, ToolsOnAPageShowItAndLeaveTheStateWhilePanViewsEndsIt) {
  StartWindow();
  MainForm->BuildFaceBut->click();
  EXPECT_EQ(Page(), MainForm->CreateSheet);
  EXPECT_EQ(ToolState, tsBuildFace);
  // Select while the Create page shows: the page with the Standard panel
  // comes back, the waiting face stays.
  MainForm->SelectBut->click();
  EXPECT_EQ(Page(), MainForm->ModifySheet);
  EXPECT_EQ(ToolState, tsBuildFace);
  MainForm->BuildFaceBut->click();
  ASSERT_EQ(ToolState, tsBuildFace);
  MainForm->PanViewsBut->click();
  EXPECT_EQ(ToolState, tsIdle);
  EXPECT_EQ(Page(), MainForm->CreateSheet);
  EXPECT_EQ(Down(), std::vector<QToolButton*>{MainForm->PanViewsBut});
}

TEST_F(ToolPanelTest, ATabChangeReleasesTheCreateToolsAndMovesTheStandardPanel) {
  StartWindow();
  MainForm->CreateVertexBut->click();
  ASSERT_EQ(ToolState, tsCreateVertex);
  ASSERT_TRUE(MainForm->CreateVertexBut->isChecked());
  // A click on a tab, as a user makes it.
  QTabBar* tabs = MainForm->ToolPageControl->tabBar();
  QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(3).center());
  EXPECT_EQ(Page(), MainForm->ViewSheet);
  EXPECT_EQ(ToolState, tsIdle);
  EXPECT_FALSE(MainForm->CreateVertexBut->isChecked());
  EXPECT_EQ(MainForm->StandardToolPanel->parentWidget(), MainForm->ViewPlaceHolderPanel);
  EXPECT_EQ(MainForm->StandardToolPanel->y(), 0);
  EXPECT_GE(MainForm->VisibilityPanel->y(), MainForm->StandardToolPanel->height());
  MainForm->ToolPageControl->setCurrentWidget(MainForm->BonesSheet);
  EXPECT_EQ(MainForm->StandardToolPanel->parentWidget(), MainForm->BonePlaceHolderPanel);
  // The Create page has no place for it: it stays where it was.
  MainForm->ToolPageControl->setCurrentWidget(MainForm->CreateSheet);
  EXPECT_EQ(MainForm->StandardToolPanel->parentWidget(), MainForm->BonePlaceHolderPanel);
  // The current tool is not changed by a page change.
  EXPECT_EQ(MainForm->CurrentToolButton(), MainForm->CreateVertexBut);
}

TEST_F(ToolPanelTest, TheTypeInWindowFollowsTheTool) {
  StartWindow();
  TTypeInForm& t = *TypeInForm;
  t.XEdit->setText("7");
  t.SelectionCentreCheck->setChecked(true);
  MainForm->ScaleBut->click();
  EXPECT_EQ(t.XFormGroup->title().toStdString(), "Scale");
  for (QLineEdit* e : {t.XEdit, t.YEdit, t.ZEdit}) EXPECT_EQ(e->text().toStdString(), "100");
  // The centre group is enabled, its edits even with the check box ticked.
  for (QWidget* w : std::initializer_list<QWidget*>{t.SelectionCentreCheck, t.OXEdit, t.OYEdit, t.OZEdit, t.ApplyBut})
    EXPECT_TRUE(w->isEnabled());
  MainForm->MoveBut->click();
  EXPECT_EQ(t.XFormGroup->title().toStdString(), "Move");
  EXPECT_EQ(t.ZEdit->text().toStdString(), "0");
  EXPECT_TRUE(t.XEdit->isEnabled());
  EXPECT_TRUE(t.ApplyBut->isEnabled());
  EXPECT_FALSE(t.SelectionCentreCheck->isEnabled());
  EXPECT_FALSE(t.OXEdit->isEnabled());
  MainForm->RotateBut->click();
  EXPECT_EQ(t.XFormGroup->title().toStdString(), "Rotate");
  EXPECT_TRUE(t.OZEdit->isEnabled());
  MainForm->PanViewsBut->click();
  for (QWidget* w : std::initializer_list<QWidget*>{t.XEdit, t.YEdit, t.ZEdit, t.SelectionCentreCheck, t.OXEdit,
                                                    t.OYEdit, t.OZEdit, t.ApplyBut})
    EXPECT_FALSE(w->isEnabled());
  // The centre stays as typed: only the values are reset.
  t.OXEdit->setText("4");
  MainForm->RotateBut->click();
  EXPECT_EQ(t.OXEdit->text().toStdString(), "4");
  // The check box alone switches the centre edits.
  t.SelectionCentreCheck->click();
  EXPECT_EQ(t.OXEdit->isEnabled(), !t.SelectionCentreCheck->isChecked());
}

TEST_F(ToolPanelTest, EachToolHasItsCursor) {
  StartWindow();
  struct Case {
    QToolButton* tool;
    bool alt;
    int cursor;
  };
  const Case cases[] = {
      {MainForm->SelectBut, false, ARROWNORM},   {MainForm->SelectBut, true, ARROWMINUS},
      {MainForm->MoveBut, false, ARROWMOVE},     {MainForm->MoveBut, true, ARROWMOVE},
      {MainForm->RotateBut, false, ARROWROTATE}, {MainForm->ScaleBut, false, ARROWSCALE},
      {MainForm->PanViewsBut, false, ARROWPAN},  {MainForm->CreateVertexBut, false, ARROWVERT},
      {MainForm->BuildFaceBut, false, ARROWTRI},
  };
  QWidget* views = MainForm->centralWidget();
  for (const Case& c : cases) {
    if (MainForm->CurrentToolButton() != c.tool) c.tool->click();
    // The key handler updates the cursor from the held keys.
    QTest::keyPress(views, Qt::Key_Alt, c.alt ? Qt::AltModifier : Qt::NoModifier);
    if (!c.alt) QTest::keyPress(views, Qt::Key_Shift, Qt::ShiftModifier);
    EXPECT_EQ(MainForm->ToolCursorId(), c.cursor) << c.tool->text().toStdString() << (c.alt ? " with Alt" : "");
    EXPECT_EQ(views->cursor().shape(), ScreenCursor(c.cursor).shape());
  }
  // The Select tool on the Create page has the plain arrow.
  MainForm->SelectBut->click();
  MainForm->ToolPageControl->setCurrentWidget(MainForm->CreateSheet);
  MainForm->UpdateToolCursor(false, false, true);
  EXPECT_EQ(MainForm->ToolCursorId(), ARROWNORM);
}

TEST_F(ToolPanelTest, TheModeButtonsShowTheirPanelsAndRightClicksConvertTheSelection) {
  StartWindow();
  BuildBoxModel(MainModel, 10, 10, 10);
  // Triangle 0 (0, 1, 2) and 1 (1, 3, 2) selected; in vertex mode a right
  // click on Face adds their corners to the vertex selection.
  MainModel.tris[0].selected = MainModel.tris[1].selected = 1;
  MainModel.display[7].selected = 1;
  RightPress(MainForm->SelectFaceBut);
  EXPECT_EQ(SelectionMode, smVertices);
  for (int v = 0; v < 8; ++v) EXPECT_EQ(MainModel.display[v].selected, v <= 3 || v == 7) << v;

  MainForm->SelectFaceBut->click();
  EXPECT_EQ(SelectionMode, smFaces);
  EXPECT_FALSE(MainForm->FaceOnlyPanel->isHidden());
  EXPECT_TRUE(MainForm->VertexOnlyPanel->isHidden());
  EXPECT_EQ(MainForm->FaceOnlyPanel->y(), MainForm->StandardToolPanel->height());
  // In face mode a right click on Vertex selects every triangle whose three
  // corners are selected vertices (3, 5, 7 and 1, 5, 3 once 5 is selected).
  for (int t = 0; t < 12; ++t) MainModel.tris[t].selected = 0;
  MainModel.display[5].selected = 1;
  RightPress(MainForm->SelectVertexBut);
  for (int t = 0; t < 12; ++t) {
    const int16_t* v = MainModel.tris[t].v;
    bool all = MainModel.display[v[0]].selected && MainModel.display[v[1]].selected && MainModel.display[v[2]].selected;
    EXPECT_EQ(MainModel.tris[t].selected, all) << t;
  }
  EXPECT_EQ(MainModel.tris[10].selected, 1);
  // A right click on the button of the mode in use converts nothing.
  MainModel.tris[10].selected = 0;
  RightPress(MainForm->SelectFaceBut);
  EXPECT_EQ(MainModel.tris[10].selected, 0);

  // Bones mode: its button stays disabled, so its handler is run directly.
  MainForm->SelectBonesBut->setChecked(true);
  MainForm->SelectBonesButClick(MainForm->SelectBonesBut);
  EXPECT_EQ(SelectionMode, smBones);
  EXPECT_TRUE(MainForm->FaceOnlyPanel->isHidden());
  EXPECT_EQ(MainForm->SelectedLabel->text().toStdString(), "-");
}

// No caption of the tool pages is cut: every button is at least as wide as
// its text, on every page and in both selection modes.
TEST_F(ToolPanelTest, EveryToolCaptionFitsItsButton) {
  StartWindow();
  for (QToolButton* mode : {MainForm->SelectVertexBut, MainForm->SelectFaceBut}) {
    mode->click();
    for (QWidget* page : {MainForm->CreateSheet, MainForm->ModifySheet, MainForm->BonesSheet, MainForm->ViewSheet}) {
      MainForm->ToolPageControl->setCurrentWidget(page);
      QCoreApplication::processEvents();
      for (QToolButton* b : page->findChildren<QToolButton*>()) {
        if (!b->isVisible()) continue;
        EXPECT_LE(b->fontMetrics().horizontalAdvance(b->text()), b->width()) << b->text().toStdString();
      }
    }
  }
}

TEST_F(ToolPanelTest, TheWorldItemOfTheAxisListSnapsBackToView) {
  StartWindow();
  QComboBox* axes = MainForm->AxisCombo;
  EXPECT_TRUE(axes->isHidden());
  EXPECT_EQ(axes->currentText().toStdString(), "View");
  axes->setCurrentIndex(1);
  EXPECT_EQ(AxisMode, amLocal);
  axes->setCurrentIndex(2);
  EXPECT_EQ(axes->currentIndex(), 0);
  EXPECT_EQ(AxisMode, amView);
}

TEST_F(ToolPanelTest, TheEffectRangeIsBoundedToTheModelsFrames) {
  StartWindow();
  BuildBoxModel(MainModel, 10, 10, 10);
  int32_t first = -1, last = -1;
  CurrentFrame = 0;
  MainForm->EffectMinUpDown->setValue(7);
  MainForm->EditFrameRange(first, last);
  EXPECT_EQ(first, 0);
  EXPECT_EQ(last, 0);
  MainForm->EffectFrameRange->click();
  EXPECT_TRUE(MainForm->EffectRangeOn());
  // A one-frame model: the range 7 ... 0 is the frame 0.
  MainForm->EditFrameRange(first, last);
  EXPECT_EQ(first, 0);
  EXPECT_EQ(last, 0);
  MainModel.header.num_frames = 0;
  MainForm->EffectRange(first, last);
  EXPECT_LT(last, first);
  MainModel.header.num_frames = 1;
}

TEST_F(ToolPanelTest, UndoAndRedoStepThroughTheFramesAndShowTheWorkingVertices) {
  StartWindow();
  BuildBoxModel(MainModel, 10, 10, 10);
  EXPECT_FALSE(MainForm->UndoMenuItem->isEnabled());
  EXPECT_EQ(MainForm->UndoMenuItem->text().toStdString(), "Undo ");
  MainModel.display[0].selected = 1;
  // An edit of the working vertices whose step reverses it.
  MainModel.display[0].x += 10;
  auto step = std::make_unique<MoveUndoNode>();
  ASSERT_TRUE(step->Init("Move ", &MainModel, 0, 0, -10, 0, 0, smVertices));
  MainUndoList.Push(std::move(step));
  EXPECT_EQ(MainForm->UndoMenuItem->text().toStdString(), "Undo Move ");
  const int renders = MainForm->RenderCounts()[0];

  MainForm->UndoMenuItem->trigger();
  EXPECT_EQ(MainModel.display[0].x, -10.0f);
  EXPECT_EQ(MainModel.frames[0][0].x, -10.0f);
  EXPECT_EQ(MainForm->RedoMenuItem->text().toStdString(), "Redo Move ");
  EXPECT_FALSE(MainForm->UndoMenuItem->isEnabled());
  // The repaint comes once the handler has returned.
  EXPECT_EQ(MainForm->RenderCounts()[0], renders);
  QCoreApplication::processEvents();
  EXPECT_GT(MainForm->RenderCounts()[0], renders);

  MainForm->RedoMenuItem->trigger();
  EXPECT_EQ(MainModel.display[0].x, 0.0f);
  EXPECT_EQ(MainForm->UndoMenuItem->text().toStdString(), "Undo Move ");
}

}  // namespace
}  // namespace brv::test
