// The selection commands through the main window: the five Select items of
// the Edit menu and the three Visibility buttons, on a 2 x 2 quad (vertices
// 0 ... 8 in rows of three, triangles 0 ... 7, two per cell) whose corner
// vertex 8 and its triangle 7 are hidden and selected.
#include <QEvent>
#include <QLabel>

#include "EditCommandsFixture.h"
#include "model/ModelUndo.h"
#include "skins/SkinForm.h"

namespace brv::test {
namespace {

using V = std::vector<int>;

class SelectionCommandsTest : public EditCommandsTest {
 protected:
  // Vertex 8 and triangle 7 hidden and selected; vertex 0 and triangle 0
  // selected.
  static void UseQuad() {
    UseMesh(Grid(2));
    MainModel.display[0].selected = MainModel.display[8].selected = 1;
    MainModel.display[8].visible = 0;
    MainModel.tris[0].selected = MainModel.tris[7].selected = 1;
    MainModel.tris[7].visible = 0;
    MainForm->UpdateSelectionCounts();
  }
  static V Selected() { return SelectionMode == smFaces ? Triangles(&ModelTriangle::selected) : Vertices(&ModelVertex::selected); }
  static V Visible() { return SelectionMode == smFaces ? Triangles(&ModelTriangle::visible) : Vertices(&ModelVertex::visible); }
};

struct SelectCase {
  const char* name;
  TSelectionMode mode;
  QAction* TMainForm::*item;  // a Select item, or null for a button
  QToolButton* TMainForm::*button;
  V selected, visible;
  const char* counters;
};

TEST_F(SelectionCommandsTest, EachCommandInVertexAndFaceMode) {
  const V allVerts = {0, 1, 2, 3, 4, 5, 6, 7, 8}, allTris = {0, 1, 2, 3, 4, 5, 6, 7};
  const V shownVerts = {0, 1, 2, 3, 4, 5, 6, 7}, shownTris = {0, 1, 2, 3, 4, 5, 6};
  const SelectCase cases[] = {
      // Hidden elements keep their flag and are not counted.
      {"all", smVertices, &TMainForm::SelectAll, nullptr, allVerts, shownVerts, "8/8/9"},
      {"none", smVertices, &TMainForm::SelectNone, nullptr, {8}, shownVerts, "0/8/9"},
      {"inverse", smVertices, &TMainForm::SelectInverse, nullptr, {1, 2, 3, 4, 5, 6, 7, 8}, shownVerts, "7/8/9"},
      // Connected and Touching look past the hiding.
      {"connected", smVertices, &TMainForm::SelectConnected, nullptr, allVerts, shownVerts, "8/8/9"},
      {"touching", smVertices, &TMainForm::SelectTouching, nullptr, {0, 1, 3, 5, 7, 8}, shownVerts, "5/8/9"},
      {"hide selected", smVertices, nullptr, &TMainForm::HideSelectedBut, {}, {1, 2, 3, 4, 5, 6, 7}, "0/7/9"},
      {"hide unselected", smVertices, nullptr, &TMainForm::HideUnselectedBut, {0, 8}, {0}, "1/1/9"},
      {"unhide all", smVertices, nullptr, &TMainForm::UnhideAllBut, {0, 8}, allVerts, "2/9/9"},
      {"all", smFaces, &TMainForm::SelectAll, nullptr, allTris, shownTris, "7/7/8"},
      {"none", smFaces, &TMainForm::SelectNone, nullptr, {7}, shownTris, "0/7/8"},
      {"inverse", smFaces, &TMainForm::SelectInverse, nullptr, {1, 2, 3, 4, 5, 6, 7}, shownTris, "6/7/8"},
      {"connected", smFaces, &TMainForm::SelectConnected, nullptr, allTris, shownTris, "7/7/8"},
      // Triangles 0 and 7 touch every other one through their corners.
      {"touching", smFaces, &TMainForm::SelectTouching, nullptr, allTris, shownTris, "7/7/8"},
      {"hide selected", smFaces, nullptr, &TMainForm::HideSelectedBut, {}, {1, 2, 3, 4, 5, 6}, "0/6/8"},
      {"hide unselected", smFaces, nullptr, &TMainForm::HideUnselectedBut, {0, 7}, {0}, "1/1/8"},
      {"unhide all", smFaces, nullptr, &TMainForm::UnhideAllBut, {0, 7}, allTris, "2/8/8"},
  };
  for (const SelectCase& c : cases) {
    SCOPED_TRACE(std::string(c.mode == smFaces ? "faces, " : "vertices, ") + c.name);
    UseQuad();
    SetMode(c.mode);
    const V before = Selected(), shownBefore = Visible();
    if (c.item)
      (MainForm->*c.item)->trigger();
    else
      (MainForm->*c.button)->click();
    EXPECT_EQ(Selected(), c.selected);
    EXPECT_EQ(Visible(), c.visible);
    EXPECT_EQ(Counters(), c.counters);
    // Neither selecting nor hiding is a change to the model's file.
    EXPECT_EQ(ModelModified, 0);
    if (c.item) {
      // One "Select" step, whose undo brings the selection back.
      ASSERT_EQ(MainUndoList.Count(), 1);
      EXPECT_EQ(UndoCaption(), "Undo Select");
      Undo();
      EXPECT_EQ(Selected(), before);
      EXPECT_EQ(Visible(), shownBefore);
    } else {
      EXPECT_EQ(MainUndoList.Count(), 0);
    }
  }
}

TEST_F(SelectionCommandsTest, InverseTwiceGivesTheStartAndTwoUndosRestoreIt) {
  for (TSelectionMode mode : {smVertices, smFaces}) {
    SCOPED_TRACE(mode == smFaces ? "faces" : "vertices");
    UseQuad();
    SetMode(mode);
    const V start = Selected();
    MainForm->SelectInverse->trigger();
    const V inverted = Selected();
    EXPECT_NE(inverted, start);
    MainForm->SelectInverse->trigger();
    EXPECT_EQ(Selected(), start);
    EXPECT_EQ(MainUndoList.Count(), 2);
    Undo();
    EXPECT_EQ(Selected(), inverted);
    Undo();
    EXPECT_EQ(Selected(), start);
    EXPECT_EQ(MainUndoList.Count(), 0);
  }
}

TEST_F(SelectionCommandsTest, EachTouchingGrowsOneRing) {
  UseMesh(Grid(2));
  MainModel.display[8].visible = 0;
  MainModel.tris[7].visible = 0;
  MainModel.display[0].selected = 1;
  MainForm->SelectTouching->trigger();
  EXPECT_EQ(Vertices(&ModelVertex::selected), (V{0, 1, 3}));
  MainForm->SelectTouching->trigger();
  EXPECT_EQ(Vertices(&ModelVertex::selected), (V{0, 1, 2, 3, 4, 6}));

  // Faces: one triangle grows by the triangles sharing a corner with it, the
  // hidden triangle 7 only once its corners are reached.
  SetMode(smFaces);
  for (int v = 0; v < 9; ++v) MainModel.display[v].selected = 0;
  MainModel.tris[0].selected = 1;
  MainForm->SelectTouching->trigger();
  EXPECT_EQ(Triangles(&ModelTriangle::selected), (V{0, 1, 2, 4}));
  MainForm->SelectTouching->trigger();
  EXPECT_EQ(Triangles(&ModelTriangle::selected), (V{0, 1, 2, 3, 4, 5, 6}));
  EXPECT_EQ(MainUndoList.Count(), 4);
}

TEST_F(SelectionCommandsTest, BoneModeSelectsBonesAndCountsNothing) {
  UseQuad();
  TBone* a = MainModel.bones.AddRoot(0, 0, 0);
  TBone* b = MainModel.bones.AddRoot(1, 1, 1);
  SetMode(smBones);
  const ModelBytes model = Snapshot(MainModel);
  MainForm->SelectAll->trigger();
  EXPECT_TRUE(a->selected && b->selected);
  EXPECT_EQ(Counters(), "-/-/-");
  // The step holds no flags: its undo changes nothing.
  ASSERT_EQ(MainUndoList.Count(), 1);
  EXPECT_EQ(UndoCaption(), "Undo Select");
  MainForm->SelectNone->trigger();
  EXPECT_FALSE(a->selected || b->selected);
  Undo();
  EXPECT_FALSE(a->selected || b->selected);
  // Inverse, Connected, Touching and the hide buttons leave the model alone.
  for (QAction* item : {MainForm->SelectInverse, MainForm->SelectConnected, MainForm->SelectTouching}) item->trigger();
  for (QToolButton* b : {MainForm->HideSelectedBut, MainForm->HideUnselectedBut, MainForm->UnhideAllBut}) b->click();
  EXPECT_TRUE(Same(Snapshot(MainModel), model));
  EXPECT_EQ(Counters(), "-/-/-");
}

TEST_F(SelectionCommandsTest, TheSelectItemsActOnlyWhileTheMainWindowIsActive) {
  UseQuad();
  // The skin editor has Select items of the same names: while it is the
  // active window the main window's items do nothing.
  SkinEditForm->show();
  SkinEditForm->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(SkinEditForm, 1000));
  const V before = Vertices(&ModelVertex::selected);
  MainForm->SelectAll->trigger();
  EXPECT_EQ(Vertices(&ModelVertex::selected), before);
  EXPECT_EQ(MainUndoList.Count(), 0);
  // The hide buttons are not bound to the active window.
  MainForm->HideSelectedBut->click();
  EXPECT_EQ(Vertices(&ModelVertex::visible), (V{1, 2, 3, 4, 5, 6, 7}));
  SkinEditForm->hide();
}

// Counts the paints a widget receives.
class PaintCounter : public QObject {
 public:
  int paints = 0;

 protected:
  bool eventFilter(QObject*, QEvent* e) override {
    if (e->type() == QEvent::Paint) ++paints;
    return false;
  }
};

TEST_F(SelectionCommandsTest, WithSyncSkinSelectionTheSkinEditorFollowsEverySelectCommand) {
  UseQuad();
  SetMode(smFaces);
  MainForm->SyncSkinSelection->trigger();
  ASSERT_TRUE(MainForm->SyncSkinSelection->isChecked());
  SkinEditForm->show();
  Activate();
  // The skin editor paints its picture in its client area.
  PaintCounter counter;
  SkinEditForm->ClientArea()->installEventFilter(&counter);
  for (QAction* item : {MainForm->SelectAll, MainForm->SelectNone, MainForm->SelectInverse, MainForm->SelectConnected,
                        MainForm->SelectTouching}) {
    SCOPED_TRACE(item->text().toStdString());
    // The skin editor's own selection differs before each command.
    for (int t = 0; t < MainModel.header.num_tris; ++t) MainModel.tris[t].skin_selected = uint8_t(t % 2);
    MainModel.tris[3].selected = 0;
    counter.paints = 0;
    item->trigger();
    QCoreApplication::processEvents();
    EXPECT_EQ(Triangles(&ModelTriangle::skin_selected), Triangles(&ModelTriangle::selected));
    EXPECT_GT(counter.paints, 0);
  }
  SkinEditForm->ClientArea()->removeEventFilter(&counter);
  SkinEditForm->hide();
}

}  // namespace
}  // namespace brv::test
