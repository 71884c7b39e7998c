// The skin editor's mouse tools, selection commands and Modify edits, driven
// through the window with mouse events and clicks, with their undo steps.
#include "SkinFixture.h"

#include <QLabel>

#include <cmath>

namespace brv::test {
namespace {

using SkinToolsTest = SkinEditorTest;
using Points = std::vector<std::array<float, 2>>;
using Tris = std::vector<std::array<int, 3>>;

void ZoomTo(int steps) {
  for (int i = 0; i < steps; ++i) SkinEditForm->ZoomInBut->click();
}

void Use(QToolButton* TSkinEditForm::*tool) {
  if (!(SkinEditForm->*tool)->isChecked()) (SkinEditForm->*tool)->click();
  ASSERT_TRUE((SkinEditForm->*tool)->isChecked());
}

TEST_F(SkinToolsTest, AClickSelectsEverySkinVertexWithinOneSkinPixelWhateverTheZoom) {
  ZoomTo(15);  // about 4 screen pixels a skin pixel
  ASSERT_GT(SkinEditForm->Zoom(), 4.0f);
  const QPoint click = At(10.5f, 10.5f);
  const SkinPoint p = SkinEditForm->SkinPointAt(click.x(), click.y());
  // Two on one spot, one less than a pixel away in s and t, two a little
  // more than a pixel away in s or in t.
  UseModel(1, 64, 64,
           {{p.s - 0.3f, p.t - 0.3f}, {p.s - 0.3f, p.t - 0.3f}, {p.s + 0.9f, p.t + 0.6f}, {p.s - 1.1f, p.t},
            {p.s, p.t + 1.2f}},
           {});
  Click(click);
  EXPECT_EQ(SelectedSkinVerts(), (std::vector<int>{0, 1, 2}));
  EXPECT_EQ(SkinUndoList.HeadCaption(), "Select");
  EXPECT_EQ(SkinEditForm->SkinUndoMenu->text().toStdString(), "Undo Select");
  // A click that changes nothing records nothing; Alt deselects.
  Click(click);
  EXPECT_EQ(SkinUndoList.Count(), 1);
  Click(click, Qt::AltModifier);
  EXPECT_TRUE(SelectedSkinVerts().empty());
  EXPECT_EQ(SkinUndoList.Count(), 2);
  // A selection step changes nothing a close would ask about.
  ModelModified = 0;
  SkinEditForm->SkinUndoMenu->trigger();
  EXPECT_EQ(SelectedSkinVerts(), (std::vector<int>{0, 1, 2}));
  EXPECT_EQ(ModelModified, 0);
  EXPECT_TRUE(SkinEditForm->SkinRedoMenu->isEnabled());
  EXPECT_EQ(SkinEditForm->SkinRedoMenu->text().toStdString(), "Redo Select");
}

TEST_F(SkinToolsTest, AClickInFaceModeSelectsTheFacesAroundIt) {
  UseModel(1, 64, 64, {{10, 10}, {40, 10}, {10, 40}, {40, 40}}, {{0, 1, 2}, {1, 3, 2}, {0, 1, 2}});
  SkinEditForm->SelectFaceBut->click();
  Click(At(15, 15));
  EXPECT_EQ(SkinSelectedTris(), (std::vector<int>{0, 2}));
  Click(At(35, 35), Qt::AltModifier);
  EXPECT_EQ(SkinSelectedTris(), (std::vector<int>{0, 2}));
  Click(At(15, 15), Qt::AltModifier);
  EXPECT_TRUE(SkinSelectedTris().empty());
}

TEST_F(SkinToolsTest, AMoveStopsAtTheSkinsEdgeAndGoesOnFromThere) {
  UseModel(1, 64, 64, {{5, 30}, {20, 30}, {40, 40}}, {});
  SelectSkinVerts({0, 1});
  Use(&TSkinEditForm::MoveBut);
  Press(At(20, 30));
  for (float s : {18.f, 16.f, 14.f, 12.f, 10.f, 8.f}) MoveTo(At(s, 30));
  EXPECT_EQ(SkinVerts()[0], (std::array<float, 2>{1, 30}));
  EXPECT_EQ(SkinVerts()[1], (std::array<float, 2>{16, 30}));
  MoveTo(At(10, 31));
  EXPECT_EQ(SkinVerts()[0], (std::array<float, 2>{3, 31}));
  EXPECT_EQ(SkinVerts()[1], (std::array<float, 2>{18, 31}));
  EXPECT_EQ(ModelModified, 1);
  Release(At(10, 31));
  EXPECT_EQ(SkinToolState, tsIdle);
  EXPECT_EQ(SkinUndoList.HeadCaption(), "Move ");
  EXPECT_EQ(SkinVerts()[2], (std::array<float, 2>{40, 40}));
  // Saved after the move, then undone: the close must ask again (and so after a redo).
  ModelModified = 0;
  SkinEditForm->SkinUndoMenu->trigger();
  EXPECT_EQ(SkinVerts(), (Points{{5, 30}, {20, 30}, {40, 40}}));
  EXPECT_EQ(ModelModified, 1);
  ModelModified = 0;
  SkinEditForm->SkinRedoMenu->trigger();
  EXPECT_EQ(SkinVerts()[0], (std::array<float, 2>{3, 31}));
  EXPECT_EQ(ModelModified, 1);
}

TEST_F(SkinToolsTest, TheAxisButtonsRestrictMoveAndScale) {
  UseModel(1, 64, 64, {{30, 30}, {40, 40}}, {});
  SelectSkinVerts({1});
  SkinEditForm->XBut->click();
  ASSERT_FALSE(SkinEditForm->XBut->isChecked());
  Use(&TSkinEditForm::MoveBut);
  Drag({At(20, 20), At(25, 23)});
  EXPECT_EQ(SkinVerts()[1], (std::array<float, 2>{40, 43}));
  Use(&TSkinEditForm::ScaleBut);
  Drag({At(30, 30), At(30, 20)});
  EXPECT_EQ(SkinVerts()[1][0], 40);
  EXPECT_FLOAT_EQ(SkinVerts()[1][1], 30 + 13 * 1.1f);
  EXPECT_EQ(SkinUndoList.HeadCaption(), "Scale ");
}

TEST_F(SkinToolsTest, ScaleAndRotateDragsTurnAboutThePress) {
  UseModel(1, 64, 64, {{30, 30}, {20, 20}}, {});
  SelectSkinVerts({0});
  Use(&TSkinEditForm::ScaleBut);
  // Up by 10 skin units in one step scales by 1.1.
  Drag({At(20, 20), At(20, 10)});
  EXPECT_FLOAT_EQ(SkinVerts()[0][0], 31);
  EXPECT_FLOAT_EQ(SkinVerts()[0][1], 31);
  SkinEditForm->SkinUndoMenu->trigger();
  EXPECT_NEAR(SkinVerts()[0][0], 30, 1e-5);

  Use(&TSkinEditForm::RotateBut);
  Drag({At(20, 20), At(20, 10)});
  const double a = 0.2;
  EXPECT_NEAR(SkinVerts()[0][0], 20 + std::cos(a) * 10 + std::sin(a) * 10, 1e-4);
  EXPECT_NEAR(SkinVerts()[0][1], 20 + std::cos(a) * 10 - std::sin(a) * 10, 1e-4);
  EXPECT_EQ(SkinUndoList.HeadCaption(), "Rotate ");
  SkinEditForm->SkinUndoMenu->trigger();
  EXPECT_NEAR(SkinVerts()[0][0], 30, 1e-4);
  EXPECT_NEAR(SkinVerts()[0][1], 30, 1e-4);
}

TEST_F(SkinToolsTest, ATransformToolSelectsByBoxWithCtrlOrWithoutASelection) {
  UseModel(1, 64, 64, {{10, 10}, {20, 20}, {50, 50}}, {});
  Use(&TSkinEditForm::MoveBut);
  // Nothing selected: the drag selects what the box holds, edges included.
  Press(At(5, 5));
  MoveTo(At(20, 20));
  EXPECT_EQ(SkinToolState, tsBoxSelect);
  Release(At(20, 20));
  EXPECT_EQ(SelectedSkinVerts(), (std::vector<int>{0, 1}));
  EXPECT_EQ(SkinVerts()[0], (std::array<float, 2>{10, 10}));
  // Ctrl adds by box although something is selected; Alt takes away.
  Drag({At(45, 45), At(55, 55)}, Qt::ControlModifier);
  EXPECT_EQ(SelectedSkinVerts(), (std::vector<int>{0, 1, 2}));
  Drag({At(15, 15), At(60, 60)}, Qt::AltModifier);
  EXPECT_EQ(SelectedSkinVerts(), (std::vector<int>{0}));
  EXPECT_EQ(SkinUndoList.Count(), 3);
  EXPECT_EQ(SkinVerts(), (Points{{10, 10}, {20, 20}, {50, 50}}));
}

TEST_F(SkinToolsTest, AClickWithMoveOnTheSelectionRecordsAMoveOfNothing) {
  UseModel(1, 64, 64, {{10, 10}}, {});
  SelectSkinVerts({0});
  Use(&TSkinEditForm::MoveBut);
  Click(At(10, 10));
  EXPECT_EQ(SkinUndoList.Count(), 1);
  EXPECT_EQ(SkinEditForm->SkinUndoMenu->text().toStdString(), "Undo Move ");
  EXPECT_EQ(SkinVerts()[0], (std::array<float, 2>{10, 10}));
}

TEST_F(SkinToolsTest, AFaceBoxSelectionIsRecordedWhateverTheFacesIndex) {
  // Six triangles on four skin vertices: the box changes only triangle 5.
  UseModel(1, 64, 64, {{10, 10}, {20, 10}, {10, 20}, {50, 50}},
           {{0, 1, 2}, {0, 1, 2}, {0, 1, 2}, {0, 1, 2}, {0, 1, 2}, {3, 3, 3}});
  SkinEditForm->SelectFaceBut->click();
  Drag({At(45, 45), At(55, 55)});
  EXPECT_EQ(SkinSelectedTris(), (std::vector<int>{5}));
  ASSERT_EQ(SkinUndoList.Count(), 1);
  SkinEditForm->SkinUndoMenu->trigger();
  EXPECT_TRUE(SkinSelectedTris().empty());
}

TEST_F(SkinToolsTest, AToolClickedAgainGoesBackToTheToolBefore) {
  TSkinEditForm& f = *SkinEditForm;
  auto down = [&] {
    std::vector<QToolButton*> d;
    for (QToolButton* b : {f.SelectBut, f.MoveBut, f.RotateBut, f.ScaleBut})
      if (b->isChecked()) d.push_back(b);
    return d;
  };
  f.RotateBut->click();
  EXPECT_EQ(down(), (std::vector<QToolButton*>{f.RotateBut}));
  EXPECT_EQ(f.PreviousToolButton(), f.SelectBut);
  f.RotateBut->click();
  EXPECT_EQ(down(), (std::vector<QToolButton*>{f.SelectBut}));
  f.SelectBut->click();
  EXPECT_EQ(down(), (std::vector<QToolButton*>{f.RotateBut}));
  f.ScaleBut->click();
  EXPECT_EQ(down(), (std::vector<QToolButton*>{f.ScaleBut}));
  EXPECT_EQ(f.PreviousToolButton(), f.RotateBut);
}

TEST_F(SkinToolsTest, SelectionCommandsInBothModes) {
  // Island A (0-3) of two triangles, island B (4-6) of one; a strip 7-11 of three.
  UseModel(1, 128, 128,
           {{10, 10}, {20, 10}, {10, 20}, {20, 20}, {60, 60}, {70, 60}, {60, 70},
            {10, 90}, {20, 90}, {10, 100}, {20, 100}, {10, 110}},
           {{0, 1, 2}, {1, 3, 2}, {4, 5, 6}, {7, 8, 9}, {8, 10, 9}, {9, 10, 11}});
  TSkinEditForm& f = *SkinEditForm;
  struct Case {
    const char* name;
    QAction* TSkinEditForm::*item;
    bool faces;
    std::vector<int> start, result;
  } cases[] = {
      {"all", &TSkinEditForm::SelectAll, false, {1}, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}},
      {"none", &TSkinEditForm::SelectNone, false, {1, 5}, {}},
      {"inverse", &TSkinEditForm::SelectInverse, false, {0, 1, 2, 3, 7}, {4, 5, 6, 8, 9, 10, 11}},
      {"connected: one island", &TSkinEditForm::SelectConnected, false, {0}, {0, 1, 2, 3}},
      {"touching: one ring", &TSkinEditForm::SelectTouching, false, {7}, {7, 8, 9}},
      {"touching: the next ring", &TSkinEditForm::SelectTouching, false, {7, 8, 9}, {7, 8, 9, 10, 11}},
      {"faces: all", &TSkinEditForm::SelectAll, true, {}, {0, 1, 2, 3, 4, 5}},
      {"faces: inverse", &TSkinEditForm::SelectInverse, true, {0, 3}, {1, 2, 4, 5}},
      {"faces: connected", &TSkinEditForm::SelectConnected, true, {3}, {3, 4, 5}},
      {"faces: touching", &TSkinEditForm::SelectTouching, true, {0}, {0, 1}},
      {"faces: touching across a corner", &TSkinEditForm::SelectTouching, true, {5}, {3, 4, 5}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    (c.faces ? f.SelectFaceBut : f.SelectVertexBut)->click();
    SelectSkinVerts({});
    SkinSelectTris({});
    for (int i : c.start) (c.faces ? MainModel.tris[i].skin_selected : MainModel.skin_verts[i].selected) = 1;
    const int steps = SkinUndoList.Count();
    (f.*c.item)->trigger();
    EXPECT_EQ(c.faces ? SkinSelectedTris() : SelectedSkinVerts(), c.result);
    EXPECT_EQ(SkinUndoList.Count(), steps + 1);
    EXPECT_EQ(SkinUndoList.HeadCaption(), "Select");
    f.SkinUndoMenu->trigger();
    EXPECT_EQ(c.faces ? SkinSelectedTris() : SelectedSkinVerts(), c.start);
  }
  // A command that changes nothing is still a step.
  f.SelectVertexBut->click();
  SelectSkinVerts({});
  const int steps = SkinUndoList.Count();
  f.SelectNone->trigger();
  EXPECT_EQ(SkinUndoList.Count(), steps + 1);
}

TEST_F(SkinToolsTest, Sync3DSelectionCopiesTheSkinFacesIntoTheModelsSelection) {
  UseModel(1, 64, 64, {{10, 10}, {20, 10}, {10, 20}, {20, 20}}, {{0, 1, 2}, {1, 3, 2}});
  TSkinEditForm& f = *SkinEditForm;
  f.SelectFaceBut->click();
  MainModel.tris[1].selected = 1;
  f.SelectInverse->trigger();  // not synced yet
  EXPECT_EQ(MainModel.tris[0].selected, 0);
  f.Sync3DSelection->trigger();
  EXPECT_TRUE(MainForm->SyncSkinSelection->isChecked());
  EXPECT_EQ(MainModel.tris[0].selected, 1);
  EXPECT_EQ(MainModel.tris[1].selected, 1);
  SelectionMode = smFaces;
  Click(At(19, 19), Qt::AltModifier);
  EXPECT_EQ(MainModel.tris[1].selected, 0);
  EXPECT_EQ(MainForm->SelectedLabel->text().toStdString(), "1");
}

TEST_F(SkinToolsTest, WeldJoinsTheSelectionOnItsLowestSkinVertexAndUndoesWhole) {
  // Four triangles on skin vertices 0-8; 8 is used, 9 is not.
  const Points st = {{1, 1}, {5, 1}, {1, 5}, {5, 5}, {9, 1}, {9, 5}, {1, 9}, {5, 9}, {9, 9}, {30, 30}};
  UseModel(1, 64, 64, st, {{0, 1, 2}, {1, 3, 2}, {4, 5, 7}, {6, 7, 8}});
  SelectSkinVerts({3, 7});
  TSkinEditForm& f = *SkinEditForm;
  f.WeldVerticesBut->click();
  // 7 became 3, then 7 and the unused 9 went and the rest moved down.
  EXPECT_EQ(MainModel.header.num_st, 8);
  EXPECT_EQ(SkinTris(), (Tris{{0, 1, 2}, {1, 3, 2}, {4, 5, 3}, {6, 3, 7}}));
  EXPECT_EQ(SkinVerts()[7], (std::array<float, 2>{9, 9}));
  EXPECT_EQ(SkinUndoList.HeadCaption(), "Weld");
  EXPECT_EQ(ModelModified, 1);
  f.SkinUndoMenu->trigger();
  EXPECT_EQ(SkinVerts(), st);
  EXPECT_EQ(SkinTris(), (Tris{{0, 1, 2}, {1, 3, 2}, {4, 5, 7}, {6, 7, 8}}));
  f.SkinRedoMenu->trigger();
  EXPECT_EQ(MainModel.header.num_st, 8);
  // Face mode welds nothing.
  f.SelectFaceBut->click();
  const int steps = SkinUndoList.Count();
  f.WeldVerticesButClick(nullptr);
  EXPECT_EQ(SkinUndoList.Count(), steps);
}

TEST_F(SkinToolsTest, DetachGivesTheSelectedFacesSkinVerticesOfTheirOwn) {
  // Face 1 shares all three of its skin vertices with faces 0 and 2.
  const Points st = {{10, 10}, {20, 10}, {10, 20}, {20, 20}, {30, 10}};
  UseModel(1, 64, 64, st, {{0, 1, 2}, {1, 3, 2}, {1, 4, 3}});
  TSkinEditForm& f = *SkinEditForm;
  f.SelectFaceBut->click();
  ASSERT_TRUE(f.DetachBut->isEnabled());
  EXPECT_FALSE(f.WeldVerticesBut->isEnabled());
  SkinSelectTris({1});
  MainModel.skin_verts[1].selected = 1;
  f.DetachBut->click();
  EXPECT_EQ(MainModel.header.num_st, 8);
  EXPECT_EQ(SkinTris(), (Tris{{0, 1, 2}, {5, 6, 7}, {1, 4, 3}}));
  EXPECT_EQ(SkinVerts()[5], st[1]);
  EXPECT_EQ(SkinVerts()[6], st[3]);
  EXPECT_EQ(SkinVerts()[7], st[2]);
  EXPECT_EQ(MainModel.skin_verts[5].selected, 0);
  EXPECT_EQ(SkinUndoList.Count(), 1);
  // Detached once, the face shares nothing: no more copies, no step.
  f.DetachBut->click();
  EXPECT_EQ(MainModel.header.num_st, 8);
  EXPECT_EQ(SkinUndoList.Count(), 1);
  f.SkinUndoMenu->trigger();
  EXPECT_EQ(SkinVerts(), st);
  EXPECT_EQ(SkinTris(), (Tris{{0, 1, 2}, {1, 3, 2}, {1, 4, 3}}));
}

TEST_F(SkinToolsTest, DeleteSelRemovesSkinVerticesButNeverTheLast) {
  const Points st = {{10, 10}, {20, 10}, {10, 20}, {20, 20}};
  TSkinEditForm& f = *SkinEditForm;
  UseModel(1, 64, 64, st, {{0, 1, 2}, {1, 3, 2}, {0, 2, 3}});
  SelectSkinVerts({1});
  f.DeleteSelectedBut->click();
  EXPECT_EQ(SkinVerts(), (Points{{10, 10}, {10, 20}, {20, 20}}));
  EXPECT_EQ(SkinTris(), (Tris{{0, 0, 0}, {0, 0, 0}, {0, 1, 2}}));
  EXPECT_EQ(SkinUndoList.HeadCaption(), "Weld");
  f.SkinUndoMenu->trigger();
  EXPECT_EQ(SkinVerts(), st);
  EXPECT_EQ(SkinTris(), (Tris{{0, 1, 2}, {1, 3, 2}, {0, 2, 3}}));

  // Every skin vertex selected: removing them would leave the triangles
  // naming skin vertices the model no longer has, so nothing goes.
  SelectSkinVerts({0, 1, 2, 3});
  const int steps = SkinUndoList.Count();
  f.DeleteSelectedBut->click();
  EXPECT_EQ(MainModel.header.num_st, 4);
  EXPECT_EQ(SkinUndoList.Count(), steps);

  // Face mode removes nothing, yet records the step.
  f.SelectFaceBut->click();
  f.DeleteSelectedButClick(nullptr);
  EXPECT_EQ(MainModel.header.num_st, 4);
  EXPECT_EQ(SkinUndoList.Count(), steps + 1);

  // A model of one skin vertex keeps it.
  f.SelectVertexBut->click();
  UseModel(1, 64, 64, {{3, 3}}, {{0, 0, 0}});
  SelectSkinVerts({0});
  f.DeleteSelectedBut->click();
  EXPECT_EQ(MainModel.header.num_st, 1);
}

TEST_F(SkinToolsTest, MirrorFlipsEachAxisThatStaysOnTheSkin) {
  UseModel(1, 64, 64, {{10, 10}, {30, 20}, {50, 60}}, {});
  TSkinEditForm& f = *SkinEditForm;
  SelectSkinVerts({0, 1});
  f.MirrorBut->click();
  EXPECT_EQ(SkinVerts(), (Points{{30, 20}, {10, 10}, {50, 60}}));
  // Along t the mirror of 60 about the mean 35 would be 10, of 10 60: both
  // stay; along s 2 * 35 - 50 = 20 and 50: both stay. Then move one off.
  SelectSkinVerts({1, 2});
  MainModel.skin_verts[2].s = 63;
  f.YBut->click();
  f.MirrorBut->click();
  // s: mean 36.5, mirrors 63 and 10: on the skin; t untouched with Y up.
  EXPECT_EQ(SkinVerts()[1], (std::array<float, 2>{63, 10}));
  EXPECT_EQ(SkinVerts()[2], (std::array<float, 2>{10, 60}));
  f.YBut->click();
  MainModel.skin_verts[2].s = 0;
  MainModel.skin_verts[1].t = 1;
  // t: mean 30.5, 2 * 30.5 - 1 = 60 stays, 2 * 30.5 - 60 = 1 stays;
  // s: mean 31.5, 2 * 31.5 - 0 = 63 stays, 2 * 31.5 - 63 = 0 stays.
  f.MirrorBut->click();
  EXPECT_EQ(SkinVerts()[1], (std::array<float, 2>{0, 60}));
  EXPECT_EQ(SkinVerts()[2], (std::array<float, 2>{63, 1}));
  // Off the skin along s (2 * 40 - 0 = 80), still flipped along t.
  MainModel.skin_verts[1] = SkinVertex{0, 10, 1};
  MainModel.skin_verts[2] = SkinVertex{80, 20, 1};
  f.MirrorBut->click();
  EXPECT_EQ(SkinVerts()[1], (std::array<float, 2>{0, 20}));
  EXPECT_EQ(SkinVerts()[2], (std::array<float, 2>{80, 10}));
  EXPECT_EQ(SkinUndoList.Count(), 0);
}

}  // namespace
}  // namespace brv::test
