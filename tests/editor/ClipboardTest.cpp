// The model clipboard through the main window: Copy Selected, Paste with its
// two choices and Paste to Range, with their dialogs answered by the test.
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QToolButton>

#include "EditCommandsFixture.h"
#include "commands/MainCommands.h"

namespace brv::test {
namespace {

using V = std::vector<int>;

class ClipboardTest : public EditCommandsTest {
 protected:
  // Answers "How to Paste?" with an item (0 Replace, 1 Append) and a factor.
  static ModalForm::Answerer PasteAs(int item, int factor, bool ok = true) {
    return [=](ModalForm& f) {
      EXPECT_EQ(&f, PasteTypeForm);
      PasteTypeForm->OptionItems[item]->click();
      if (PasteTypeForm->BlendUpDown->isEnabled()) PasteTypeForm->BlendUpDown->setValue(factor);
      (ok ? PasteTypeForm->OkBut : PasteTypeForm->CancelBut)->click();
      return int(mrNone);
    };
  }
  static void SelectVertices(const V& vertices) {
    for (int i = 0; i < MainModel.header.num_xyz; ++i) MainModel.display[i].selected = 0;
    for (int v : vertices) MainModel.display[v].selected = 1;
  }
  static ModelVertex At(int frame, int v) { return MainModel.frames[frame][v]; }
};

TEST_F(ClipboardTest, ThePasteItemsWaitForTheFirstCopy) {
  UseMesh(Square(2));
  EXPECT_FALSE(MainForm->PasteSelected->isEnabled());
  EXPECT_FALSE(MainForm->PasteSelectedtoRange->isEnabled());
  ModalAnswerer answers([](ModalForm&) { return int(mrOk); });
  // Even run directly, a paste before any copy does nothing.
  MainForm->PasteSelectedClick(MainForm->PasteSelected);
  MainForm->PasteSelectedtoRangeClick(MainForm->PasteSelectedtoRange);
  EXPECT_TRUE(answers.shown.empty());
  EXPECT_EQ(CopyCommand(), 1);
  EXPECT_TRUE(MainForm->PasteSelected->isEnabled());
  EXPECT_TRUE(MainForm->PasteSelectedtoRange->isEnabled());
  // Opening another model keeps them, and the clipboard.
  UseMesh(Square());
  EXPECT_TRUE(MainForm->PasteSelected->isEnabled());
  EXPECT_FALSE(ClipboardModel.empty);
}

TEST_F(ClipboardTest, ReplaceBlendsTheCopiedPoseIntoAnotherFrame) {
  for (int factor : {100, 50, 0}) {
    SCOPED_TRACE(factor);
    UseMesh(Grid(1, 10));  // vertices 0 ... 3; frame f at x + 100 f
    GoToFrame(3);
    SelectVertices({1, 2});
    // An edit of the working vertices not yet stored is part of the copy.
    MainModel.display[1].z = 5;
    MainForm->CopySelected->trigger();
    EXPECT_EQ(At(3, 1).z, 5.0f);
    EXPECT_EQ(ClipboardSelectionMode, smVertices);

    GoToFrame(7);
    SelectVertices({3});
    const ModelVertex old1 = MainModel.display[1], old2 = MainModel.display[2];
    const std::vector<ModelVertex> frame7(MainModel.frames[7], MainModel.frames[7] + 4);
    ModalAnswerer answers(PasteAs(0, factor));
    MainForm->PasteSelected->trigger();
    ASSERT_EQ(answers.shown.size(), 1u);
    const float f = float(factor) / 100.0f;
    EXPECT_FLOAT_EQ(MainModel.display[1].x, old1.x + (301 - old1.x) * f);
    EXPECT_FLOAT_EQ(MainModel.display[1].z, 5 * f);
    EXPECT_FLOAT_EQ(MainModel.display[2].x, old2.x + (300 - old2.x) * f);
    EXPECT_FLOAT_EQ(MainModel.display[2].y, 1.0f);
    // The pasted vertices are selected, the other copied ones deselected, even at 0.
    EXPECT_EQ(Vertices(&ModelVertex::selected), (V{1, 2}));
    // Only the working vertices changed: the frame takes them at the next step.
    EXPECT_EQ(0, std::memcmp(frame7.data(), MainModel.frames[7], sizeof(ModelVertex) * 4));
    GoToFrame(8);
    EXPECT_FLOAT_EQ(At(7, 1).z, 5 * f);
    EXPECT_EQ(MainUndoList.Count(), 0);
    EXPECT_EQ(ModelModified, 1);
  }
}

TEST_F(ClipboardTest, PasteToRangeBlendsIntoTheChosenFramesOnly) {
  UseMesh(Grid(1, 10));
  GoToFrame(2);
  SelectVertices({0, 3});
  MainForm->CopySelected->trigger();
  GoToFrame(5);
  SelectVertices({1});
  // Paste to Range touches no selection, not even the skin editor's.
  MainForm->SyncSkinSelection->setChecked(true);
  MainModel.tris[1].skin_selected = 1;
  const ModelBytes before = Snapshot(MainModel);

  std::vector<int> preselected;
  ModalAnswerer answers([&](ModalForm& f) {
    if (&f == ChooseFrameForm) {
      preselected.push_back(ChooseFrameForm->FChosenRow);
      ChooseFrameForm->FChosenRow = preselected.size() == 1 ? 5 : 7;  // frames 4 and 6
      return int(mrOk);
    }
    EXPECT_EQ(&f, PasteRangeForm);
    // The range starts as the whole model.
    EXPECT_EQ(PasteRangeForm->FStartFrame, 0);
    EXPECT_EQ(PasteRangeForm->FEndFrame, 9);
    EXPECT_EQ(PasteRangeForm->EndName->text().toStdString(), "frame9");
    PasteRangeForm->StartChooseBut->click();
    PasteRangeForm->EndChooseBut->click();
    EXPECT_EQ(PasteRangeForm->StartLabel->text().toStdString(), "4");
    EXPECT_EQ(PasteRangeForm->StartName->text().toStdString(), "frame4");
    EXPECT_EQ(PasteRangeForm->EndLabel->text().toStdString(), "6");
    PasteRangeForm->BitBtn1->click();
    return int(mrNone);
  });
  MainForm->PasteSelectedtoRange->trigger();
  // The picker opened on the frame it sets.
  EXPECT_EQ(preselected, (V{1, 10}));
  for (int f = 0; f < 10; ++f) {
    SCOPED_TRACE(f);
    const bool inRange = f >= 4 && f <= 6;
    for (int v = 0; v < 4; ++v) {
      const bool copied = v == 0 || v == 3;
      const ModelVertex& expected = inRange && copied ? before.frames[2][size_t(v)] : before.frames[f][size_t(v)];
      EXPECT_EQ(At(f, v).x, expected.x) << v;
      EXPECT_EQ(At(f, v).y, expected.y) << v;
    }
  }
  // The working vertices show the current frame, which lies in the range;
  // the selection is not touched.
  EXPECT_EQ(MainModel.display[3].x, 201.0f);
  EXPECT_EQ(Vertices(&ModelVertex::selected), (V{1}));
  EXPECT_EQ(Triangles(&ModelTriangle::skin_selected), (V{1}));
  EXPECT_EQ(ModelModified, 1);
}

TEST_F(ClipboardTest, AppendAddsTheCopiedSelectionToEveryFrame) {
  struct Case {
    TSelectionMode mode;
    V selection;  // vertices, or triangles in face mode
    int verts, tris, skin;
  };
  // Grid(2): vertices 0 ... 8 in rows of three; triangles 0 (0, 1, 3) and
  // 3 (4, 2, 5) reach vertices 0 ... 5, whose triangles 0 ... 3 all come along.
  const Case cases[] = {{smVertices, {0, 1, 3}, 3, 1, 3}, {smFaces, {0, 3}, 6, 4, 12}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode == smFaces ? "faces" : "vertices");
    UseMesh(Grid(2, 3));
    SetMode(c.mode);
    MainForm->SyncSkinSelection->setChecked(true);
    for (int i : c.selection) (c.mode == smFaces ? MainModel.tris[i].selected : MainModel.display[i].selected) = 1;
    GoToFrame(1);
    MainForm->CopySelected->trigger();
    const int nv = MainModel.header.num_xyz, nt = MainModel.header.num_tris, ns = MainModel.header.num_st;
    MainModel.tris[7].selected = MainModel.display[8].selected = 1;
    ModalAnswerer answers(PasteAs(1, 100));
    MainForm->PasteSelected->trigger();
    ASSERT_EQ(MainModel.header.num_xyz, nv + c.verts);
    ASSERT_EQ(MainModel.header.num_tris, nt + c.tris);
    ASSERT_EQ(MainModel.header.num_st, ns + c.skin);
    // Each appended vertex sits at its copied place (frame 1's) in every frame.
    std::vector<int> copied;
    for (int v = 0; v < nv; ++v)
      if (v <= 5 && (c.mode == smFaces || v == 0 || v == 1 || v == 3)) copied.push_back(v);
    for (int r = 0; r < c.verts; ++r)
      for (int f = 0; f < 3; ++f) {
        EXPECT_EQ(At(f, nv + r).x, At(1, copied[size_t(r)]).x);
        EXPECT_EQ(At(f, nv + r).y, At(1, copied[size_t(r)]).y);
      }
    // The appended triangles name the appended vertices and skin vertices.
    auto appendedAs = [&](int v) {
      return nv + int(std::find(copied.begin(), copied.end(), v) - copied.begin());
    };
    const ModelTriangle& first = MainModel.tris[nt];  // the copy of triangle 0 (0, 1, 3)
    EXPECT_EQ(first.v[0], appendedAs(0));
    EXPECT_EQ(first.v[1], appendedAs(1));
    EXPECT_EQ(first.v[2], appendedAs(3));
    EXPECT_EQ(first.st[0], ns);
    EXPECT_EQ(MainModel.skin_verts[ns + 2].s, 0.0f);
    EXPECT_EQ(MainModel.skin_verts[ns + 2].t, 2.0f);
    for (int s = ns; s < ns + c.skin; ++s) EXPECT_EQ(MainModel.skin_verts[s].selected, 1) << s;
    // What was appended is the selection; the skin editor's follows it.
    V appendedVerts, appendedTris;
    for (int r = 0; r < c.verts; ++r) appendedVerts.push_back(nv + r);
    for (int r = 0; r < c.tris; ++r) appendedTris.push_back(nt + r);
    EXPECT_EQ(Vertices(&ModelVertex::selected), c.mode == smVertices ? appendedVerts : V{});
    EXPECT_EQ(Triangles(&ModelTriangle::selected), c.mode == smFaces ? appendedTris : V{});
    EXPECT_EQ(Triangles(&ModelTriangle::skin_selected), Triangles(&ModelTriangle::selected));
    EXPECT_EQ(ModelModified, 1);
    EXPECT_EQ(MainUndoList.Count(), 0);
  }
}

TEST_F(ClipboardTest, CancelInEitherDialogChangesNothing) {
  UseMesh(Grid(2, 3));
  SelectVertices({0, 4});
  MainForm->CopySelected->trigger();
  SelectVertices({1});
  const ModelBytes before = Snapshot(MainModel);
  ModalAnswerer answers([](ModalForm& f) {
    if (&f == PasteTypeForm) PasteTypeForm->CancelBut->click();
    if (&f == PasteRangeForm) PasteRangeForm->BitBtn2->click();
    return int(mrNone);
  });
  MainForm->PasteSelected->trigger();
  MainForm->PasteSelectedtoRange->trigger();
  ASSERT_EQ(answers.shown.size(), 2u);
  EXPECT_TRUE(Same(Snapshot(MainModel), before));
  EXPECT_EQ(ModelModified, 0);
}

TEST_F(ClipboardTest, ACopyInBoneModeChoosesNoVertex) {
  UseMesh(Grid(2, 3));
  SelectVertices({0, 1, 3});
  MainModel.tris[0].selected = 1;
  SetMode(smBones);
  MainForm->CopySelected->trigger();
  EXPECT_EQ(ClipboardSelectionMode, smBones);
  SetMode(smVertices);
  const ModelBytes before = Snapshot(MainModel);
  {
    ModalAnswerer answers(PasteAs(0, 100));
    MainForm->PasteSelected->trigger();
  }
  EXPECT_TRUE(Same(Snapshot(MainModel), before));
  {
    ModalAnswerer answers(PasteAs(1, 100));
    MainForm->PasteSelected->trigger();
  }
  // Append appends nothing and deselects everything.
  EXPECT_EQ(MainModel.header.num_xyz, before.header.num_xyz);
  EXPECT_EQ(MainModel.header.num_tris, before.header.num_tris);
  EXPECT_EQ(MainModel.header.num_st, before.header.num_st);
  EXPECT_TRUE(Vertices(&ModelVertex::selected).empty());
  EXPECT_TRUE(Triangles(&ModelTriangle::selected).empty());
  EXPECT_EQ(ModelModified, 0);
}

TEST_F(ClipboardTest, ACopyOfALargerModelPairsOnlyTheIndicesBothHave) {
  // 16 vertices and 18 triangles, all selected, copied in face mode.
  UseMesh(Grid(3, 4));
  SetMode(smFaces);
  for (int t = 0; t < MainModel.header.num_tris; ++t) MainModel.tris[t].selected = 1;
  MainForm->CopySelected->trigger();
  // The copy's vertex 2 is at (2, 0); the smaller square's is at (0, 1).
  UseMesh(Grid(1, 4));
  {
    ModalAnswerer answers(PasteAs(0, 100));
    MainForm->PasteSelected->trigger();
  }
  EXPECT_EQ(MainModel.display[2].x, 2.0f);
  EXPECT_EQ(MainModel.display[3].x, 3.0f);
  EXPECT_EQ(Triangles(&ModelTriangle::selected), (V{0, 1}));
  ModalAnswerer range([](ModalForm&) { return int(mrOk); });
  MainForm->PasteSelectedtoRange->trigger();
  for (int f = 0; f < 4; ++f) EXPECT_EQ(At(f, 3).x, 3.0f) << f;
  EXPECT_EQ(MainModel.header.num_xyz, 4);
}

TEST_F(ClipboardTest, AppendRefusesToGrowPastTheIndexRange) {
  struct Case {
    int targetVerts, targetSkin, copied;
    bool accepted;
  };
  // Three copied vertices of one triangle with three skin vertices of its own.
  const Case cases[] = {
      {kMaxIndexedVerts - 3, 3, 3, true},
      {kMaxIndexedVerts - 2, 3, 3, false},
      {100, kMaxIndexedVerts - 3, 3, true},
      {100, kMaxIndexedVerts - 2, 3, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.targetVerts) + " vertices, " + std::to_string(c.targetSkin) + " skin vertices");
    UseMesh(Square());
    SelectVertices({0, 1, 2});
    MainForm->CopySelected->trigger();
    MeshDescription points;
    points.verts.assign(size_t(c.targetVerts), {1, 2, 3});
    ModelHeader h{};
    h.num_st = c.targetSkin;
    BuildMesh(MainModel, points, h);
    MainForm->UpdateSelectionCounts();
    const ModelBytes before = Snapshot(MainModel);
    boxes->boxes.clear();
    ModalAnswerer answers(PasteAs(1, 100));
    MainForm->PasteSelected->trigger();
    if (c.accepted) {
      EXPECT_TRUE(boxes->boxes.empty());
      EXPECT_LE(MainModel.header.num_xyz, kMaxIndexedVerts);
      EXPECT_LE(MainModel.header.num_st, kMaxIndexedVerts);
      EXPECT_EQ(MainModel.header.num_tris, 1);
    } else {
      ASSERT_EQ(boxes->boxes.size(), 1u);
      EXPECT_EQ(boxes->boxes[0].caption, "Error");
      EXPECT_NE(boxes->boxes[0].text.find("32767"), std::string::npos) << boxes->boxes[0].text;
      EXPECT_TRUE(Same(Snapshot(MainModel), before));
    }
  }
}

TEST_F(ClipboardTest, ThePasteDialogOffersTheFactorOnlyForReplace) {
  TPasteTypeForm& d = *PasteTypeForm;
  EXPECT_EQ(d.windowTitle().toStdString(), "How to Paste?");
  EXPECT_EQ(d.ItemIndex(), 0);
  EXPECT_EQ(d.BlendEdit->text().toStdString(), "100");
  EXPECT_FALSE(d.AlignBox->isEnabled());
  EXPECT_TRUE(d.OkBut->isDefault());
  const QColor normal = d.palette().color(QPalette::Active, QPalette::WindowText);
  const QColor grey = d.palette().color(QPalette::Disabled, QPalette::WindowText);
  ASSERT_NE(normal, grey);
  d.OptionItems[1]->click();
  EXPECT_FALSE(d.BlendUpDown->isEnabled());
  EXPECT_FALSE(d.BlendEdit->isEnabled());
  EXPECT_EQ(d.Label3->palette().color(QPalette::WindowText), grey);
  d.OptionItems[0]->click();
  EXPECT_TRUE(d.BlendUpDown->isEnabled());
  EXPECT_EQ(d.Label3->palette().color(QPalette::WindowText), normal);
  // The edit takes no typing; the up-down's arrows set 0 ... 100.
  d.show();
  d.BlendEdit->setFocus();
  QTest::keyClicks(d.BlendEdit, "5x");
  EXPECT_EQ(d.BlendUpDown->value(), 100);
  d.BlendUpDown->stepBy(5);
  EXPECT_EQ(d.BlendUpDown->value(), 100);
  d.BlendUpDown->stepBy(-130);
  EXPECT_EQ(d.BlendUpDown->value(), 0);
  EXPECT_EQ(d.BlendEdit->text().toStdString(), "0");
  d.hide();
  EXPECT_EQ(PasteRangeForm->windowTitle().toStdString(), "Paste to a Range");
  EXPECT_FALSE(PasteRangeForm->AlignBox->isEnabled());

  // The choice and the factor stay for the next paste.
  UseMesh(Square());
  MainForm->CopySelected->trigger();
  ModalAnswerer answers([](ModalForm&) {
    PasteTypeForm->OptionItems[1]->click();
    PasteTypeForm->BlendUpDown->setValue(30);
    return int(mrCancel);
  });
  MainForm->PasteSelected->trigger();
  EXPECT_EQ(d.ItemIndex(), 1);
  EXPECT_EQ(d.BlendUpDown->value(), 30);
}

}  // namespace
}  // namespace brv::test
