// The geometry edits of the Modify page through the main window: Del.
// Selected, Mirror, Flip and Unify Normals, Subdivide, Weld Selected and
// Extrude, with their questions and dialog answered by the test.
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>

#include "EditCommandsFixture.h"
#include "model/ModelUndo.h"

namespace brv::test {
namespace {

using V = std::vector<int>;

class GeometryCommandsTest : public EditCommandsTest {
 protected:
  static void Select(const V& vertices) {
    for (int i = 0; i < MainModel.header.num_xyz; ++i) MainModel.display[i].selected = 0;
    for (int v : vertices) MainModel.display[v].selected = 1;
  }
  static void SelectFaces(const V& tris) {
    for (int i = 0; i < MainModel.header.num_tris; ++i) MainModel.tris[i].selected = 0;
    for (int t : tris) MainModel.tris[t].selected = 1;
  }
  // The stored frames alike (the selection lives in the display).
  static bool SameFrames(const ModelBytes& a, const ModelBytes& b) {
    if (a.frames.size() != b.frames.size()) return false;
    for (size_t f = 0; f < a.frames.size(); ++f)
      if (a.frames[f].size() != b.frames[f].size() ||
          std::memcmp(a.frames[f].data(), b.frames[f].data(), a.frames[f].size() * sizeof(ModelVertex)) != 0)
        return false;
    return true;
  }
  static std::array<float, 3> Pos(const ModelVertex& v) { return {v.x, v.y, v.z}; }
  static std::vector<SkinVertex> SkinVerts() {
    return std::vector<SkinVertex>(MainModel.skin_verts, MainModel.skin_verts + MainModel.header.num_st);
  }
  static bool SameSkin(const std::vector<SkinVertex>& a, const std::vector<SkinVertex>& b) {
    return a.size() == b.size() && std::memcmp(a.data(), b.data(), a.size() * sizeof(SkinVertex)) == 0;
  }
  // Ten vertices, five skin vertices, four triangles: triangle 0 on skin
  // vertices 0, 1, 2; triangle 2 on 0, 0, 1 (repeated).
  static void UseTenVertices() {
    MeshDescription mesh;
    for (int i = 0; i < 10; ++i) mesh.verts.push_back({float(i), float(i * i % 7), float(i % 3)});
    mesh.tris = {{0, 1, 2}, {2, 3, 4}, {4, 5, 6}, {6, 7, 8}};
    mesh.frames = 3;
    UseMesh(mesh);
    delete[] MainModel.skin_verts;
    MainModel.skin_verts = new SkinVertex[5];
    MainModel.header.num_st = 5;
    for (int s = 0; s < 5; ++s) MainModel.skin_verts[s].s = float(10 * s), MainModel.skin_verts[s].t = float(s);
    const int16_t st[4][3] = {{0, 1, 2}, {2, 3, 4}, {0, 0, 1}, {3, 4, 0}};
    for (int t = 0; t < 4; ++t) std::copy(st[t], st[t] + 3, MainModel.tris[t].st);
  }
  // The type-in's Move of the selection by dx, as a user applies it.
  static void TypedMove(float dx) {
    MainForm->MoveBut->click();
    TypeInForm->XEdit->setText(QString::number(dx));
    TypeInForm->ApplyBut->click();
  }
};

TEST_F(GeometryCommandsTest, DeletingAVertexOfAClosedMeshRenumbersEveryFrame) {
  MeshDescription box = Box(1, 2, 3);
  box.frames = 3;
  UseMesh(box);
  MainForm->SyncSkinSelection->setChecked(true);
  const ModelBytes original = Snapshot(MainModel);
  const std::vector<SkinVertex> skin = SkinVerts();
  // An earlier step made with the old numbering: vertex 5 moved by a typed 10.
  Select({5});
  TypedMove(10);
  Select({0});
  MainModel.tris[4].selected = 1;  // a triangle around vertex 0
  const ModelBytes moved = Snapshot(MainModel);
  boxes->answers.push_back(IDNO);
  MainForm->DeleteBut->click();
  ASSERT_EQ(boxes->boxes.size(), 1u);
  EXPECT_EQ(boxes->boxes[0].text, "This will delete all the selected vertices and and faces using these. Are you Sure?");
  EXPECT_EQ(boxes->boxes[0].caption, "Comfirmation");
  EXPECT_EQ(boxes->boxes[0].buttons, MB_YESNO);
  EXPECT_EQ(MainModel.header.num_xyz, 8);

  boxes->answers.push_back(IDYES);
  ModelModified = 0;
  MainForm->DeleteBut->click();
  // The three triangles around vertex 0 went with it; the rest point at the
  // same places as before in every frame.
  ASSERT_EQ(MainModel.header.num_xyz, 7);
  ASSERT_EQ(MainModel.header.num_tris, 9);
  int kept = 0;
  for (size_t t = 0; t < moved.tris.size(); ++t) {
    const ModelTriangle& old = moved.tris[t];
    if (old.v[0] == 0 || old.v[1] == 0 || old.v[2] == 0) continue;
    const ModelTriangle& now = MainModel.tris[kept++];
    for (int c = 0; c < 3; ++c) {
      EXPECT_EQ(now.v[c], old.v[c] - 1);
      for (int f = 0; f < 3; ++f) EXPECT_EQ(Pos(MainModel.frames[f][now.v[c]]), Pos(moved.frames[size_t(f)][size_t(old.v[c])]));
    }
  }
  EXPECT_TRUE(SameSkin(SkinVerts(), skin));
  EXPECT_EQ(Triangles(&ModelTriangle::skin_selected), Triangles(&ModelTriangle::selected));
  EXPECT_EQ(ModelModified, 1);
  EXPECT_EQ(UndoCaption(), "Undo Delete");

  // Undoing the delete brings the old numbering back, so the older step
  // moves vertex 5 back, not the vertex that took its number.
  Undo();
  EXPECT_TRUE(Same(Snapshot(MainModel), moved));
  Undo();
  EXPECT_TRUE(SameFrames(Snapshot(MainModel), original));
}

TEST_F(GeometryCommandsTest, DeletingFacesAsksWhetherToDeleteIsolatedVertices) {
  // Grid(2) with an unused vertex 9; triangle 0 (0, 1, 3) alone uses vertex 0.
  MeshDescription mesh = Grid(2, 2);
  mesh.verts.push_back({7, 7, 7});
  for (int isolated : {IDNO, IDYES}) {
    SCOPED_TRACE(isolated == IDYES ? "Yes" : "No");
    UseMesh(mesh);
    SetMode(smFaces);
    SelectFaces({0, 5});
    const ModelBytes before = Snapshot(MainModel);
    boxes->boxes.clear();
    boxes->answers = {IDYES, isolated};
    MainForm->DeleteBut->click();
    ASSERT_EQ(boxes->boxes.size(), 2u);
    EXPECT_EQ(boxes->boxes[0].text, "This will delete all the selected faces. Are you Sure?");
    EXPECT_EQ(boxes->boxes[1].text, "Do you want do delete any Isolated Vertcies?");
    EXPECT_EQ(boxes->boxes[1].caption, "Delete Isolated");
    ASSERT_EQ(MainModel.header.num_tris, 6);
    // Vertex 0 is left unused, and vertex 9 was unused before.
    const std::vector<int> keptVertices = isolated == IDYES ? V{1, 2, 3, 4, 5, 6, 7, 8} : V{0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
    ASSERT_EQ(MainModel.header.num_xyz, int(keptVertices.size()));
    for (size_t n = 0; n < keptVertices.size(); ++n)
      for (int f = 0; f < 2; ++f)
        EXPECT_EQ(Pos(MainModel.frames[f][n]), Pos(before.frames[size_t(f)][size_t(keptVertices[n])]));
    const V keptTris = {1, 2, 3, 4, 6, 7};
    for (size_t t = 0; t < keptTris.size(); ++t)
      for (int c = 0; c < 3; ++c)
        EXPECT_EQ(keptVertices[size_t(MainModel.tris[t].v[c])], before.tris[size_t(keptTris[t])].v[c]);
    EXPECT_EQ(UndoCaption(), "Undo Delete");
    Undo();
    EXPECT_TRUE(Same(Snapshot(MainModel), before));
  }
}

TEST_F(GeometryCommandsTest, BoneModeDeletesAndMirrorsNothing) {
  UseMesh(Grid(2, 2));
  Select({0, 1, 2});
  SelectFaces({0});
  SetMode(smBones);
  const ModelBytes before = Snapshot(MainModel);
  MainForm->DeleteBut->click();
  MainForm->MirrorBut->click();
  EXPECT_TRUE(boxes->boxes.empty());
  EXPECT_TRUE(Same(Snapshot(MainModel), before));
  EXPECT_EQ(ModelModified, 0);
  EXPECT_EQ(MainUndoList.Count(), 0);
}

TEST_F(GeometryCommandsTest, MirrorReflectsTheSelectionThroughItsCentreOnTheChosenAxes) {
  // Vertices 0 and 1 selected and visible (centre (3, 4, 5)); vertex 2
  // selected but hidden: mirrored, but not part of the centre.
  const MeshDescription mesh{{{1, 2, 3}, {5, 6, 7}, {9, 9, 9}, {0, 0, 0}}, {{0, 1, 3}, {1, 2, 3}}, 1};
  struct Case {
    bool z, x, y;  // the restrict buttons down
    std::array<float, 3> v0, v1, v2;
  };
  const Case cases[] = {
      {true, true, true, {5, 6, 7}, {1, 2, 3}, {-3, -1, 1}},
      {true, false, false, {5, 2, 3}, {1, 6, 7}, {-3, 9, 9}},  // Z mirrors x
      {false, true, false, {1, 6, 3}, {5, 2, 7}, {9, -1, 9}},  // X mirrors y
      {false, false, true, {1, 2, 7}, {5, 6, 3}, {9, 9, 1}},   // Y mirrors z
      {false, false, false, {1, 2, 3}, {5, 6, 7}, {9, 9, 9}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.z ? "Z" : "") + (c.x ? "X" : "") + (c.y ? "Y" : ""));
    UseMesh(mesh);
    Select({0, 1, 2});
    MainModel.display[2].visible = 0;
    MainForm->ZBut->setChecked(c.z);
    MainForm->XBut->setChecked(c.x);
    MainForm->YBut->setChecked(c.y);
    MainForm->MirrorBut->click();
    EXPECT_EQ(Pos(MainModel.display[0]), c.v0);
    EXPECT_EQ(Pos(MainModel.display[1]), c.v1);
    EXPECT_EQ(Pos(MainModel.display[2]), c.v2);
    EXPECT_EQ(Pos(MainModel.display[3]), (std::array<float, 3>{0, 0, 0}));
    EXPECT_EQ(ModelModified, c.x || c.y || c.z ? 1 : 0);
    EXPECT_EQ(MainUndoList.Count(), 0);
  }
  // Face mode: every corner of the selected triangle, about their centre.
  UseMesh(mesh);
  SetMode(smFaces);
  for (QToolButton* b : {MainForm->XBut, MainForm->YBut, MainForm->ZBut}) b->setChecked(true);
  SelectFaces({1});  // corners (5, 6, 7), (9, 9, 9), (0, 0, 0): centre (14/3, 5, 16/3)
  MainForm->MirrorBut->click();
  EXPECT_FLOAT_EQ(MainModel.display[2].x, 2 * (14.0f / 3) - 9);
  EXPECT_FLOAT_EQ(MainModel.display[3].z, 2 * (16.0f / 3));
  EXPECT_EQ(Pos(MainModel.display[0]), (std::array<float, 3>{1, 2, 3}));
}

TEST_F(GeometryCommandsTest, MirrorWithTheEffectRangeChangesThoseFramesAndTheDisplay) {
  UseMesh(MeshDescription{{{1, 2, 3}, {5, 6, 7}, {9, 9, 9}}, {{0, 1, 2}}, 6});
  Select({0, 1});
  const ModelBytes before = Snapshot(MainModel);
  SetEffectRange(2, 4);
  MainForm->MirrorBut->click();
  EXPECT_EQ(Pos(MainModel.display[0]), (std::array<float, 3>{5, 6, 7}));
  for (int f = 0; f < 6; ++f) {
    SCOPED_TRACE(f);
    const bool inRange = f >= 2 && f <= 4;
    // Frame f holds the mesh moved by 100 f in x; the centre is the display's.
    const float x0 = 1 + 100.0f * f;
    EXPECT_EQ(MainModel.frames[f][0].x, inRange ? 6 - x0 : x0);
    EXPECT_EQ(MainModel.frames[f][0].y, inRange ? 6.0f : 2.0f);
    EXPECT_EQ(Pos(MainModel.frames[f][2]), Pos(before.frames[size_t(f)][2]));
  }
}

TEST_F(GeometryCommandsTest, FlipNormalsTwiceGivesTheTrianglesBack) {
  UseMesh(Grid(1));
  SetMode(smFaces);
  SelectFaces({1});
  const ModelBytes before = Snapshot(MainModel);
  const ModelTriangle t = MainModel.tris[1];
  MainForm->FlipNormalBut->click();
  const ModelTriangle& f = MainModel.tris[1];
  EXPECT_EQ((V{f.v[0], f.v[1], f.v[2]}), (V{t.v[2], t.v[1], t.v[0]}));
  EXPECT_EQ((V{f.st[0], f.st[1], f.st[2]}), (V{t.st[2], t.st[1], t.st[0]}));
  EXPECT_FLOAT_EQ(f.normal.z, -t.normal.z);
  EXPECT_EQ(ModelModified, 1);
  // Unify Normals runs the same handler, whatever the selection mode.
  SetMode(smVertices);
  MainForm->UnifyNormalsBut->click();
  EXPECT_TRUE(Same(Snapshot(MainModel), before));
  EXPECT_EQ(MainUndoList.Count(), 0);
}

TEST_F(GeometryCommandsTest, SubdivideSplitsEachSelectedTriangleAtItsCentroid) {
  struct Case {
    int tri;
    int skinVerts;
    V parts[3];  // corners (p, m, r), (p, q, m), (m, q, r)
    V skin[3];
  };
  const Case cases[] = {
      {0, 6, {{0, 10, 2}, {0, 1, 10}, {10, 1, 2}}, {{0, 5, 2}, {0, 1, 5}, {5, 1, 2}}},
      // Repeated skin corners: no new skin vertex, each part keeps them.
      {2, 5, {{4, 10, 6}, {4, 5, 10}, {10, 5, 6}}, {{0, 0, 1}, {0, 0, 1}, {0, 0, 1}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tri);
    UseTenVertices();
    SetMode(smFaces);
    SelectFaces({c.tri});
    MainForm->SyncSkinSelection->setChecked(true);
    // A working edit not yet stored survives, and Undo gives it back.
    MainModel.display[c.parts[0][0]].z = 40;
    const ModelBytes before = Snapshot(MainModel);
    MainForm->SubDivTri->click();
    ASSERT_EQ(MainModel.header.num_xyz, 11);
    ASSERT_EQ(MainModel.header.num_st, c.skinVerts);
    ASSERT_EQ(MainModel.header.num_tris, 6);
    const int places[3] = {c.tri, 4, 5};
    for (int j = 0; j < 3; ++j) {
      const ModelTriangle& t = MainModel.tris[places[j]];
      EXPECT_EQ((V{t.v[0], t.v[1], t.v[2]}), c.parts[j]) << j;
      EXPECT_EQ((V{t.st[0], t.st[1], t.st[2]}), c.skin[j]) << j;
      EXPECT_EQ(t.selected, 0);
      EXPECT_EQ(t.visible, 1);
    }
    // The new vertex is the centroid of the corners in every frame.
    const int16_t* corners = before.tris[size_t(c.tri)].v;
    for (int f = 0; f < 3; ++f) {
      const std::vector<ModelVertex>& frame = f == 0 ? before.display : before.frames[size_t(f)];
      for (int a = 0; a < 3; ++a) {
        const double sum = double(Pos(frame[size_t(corners[0])])[size_t(a)]) + Pos(frame[size_t(corners[1])])[size_t(a)] +
                           Pos(frame[size_t(corners[2])])[size_t(a)];
        EXPECT_FLOAT_EQ(Pos(MainModel.frames[f][10])[size_t(a)], float(sum / 3)) << f << " " << a;
      }
    }
    EXPECT_EQ(MainModel.frames[0][c.parts[0][0]].z, 40.0f);
    if (c.skinVerts == 6) {
      EXPECT_FLOAT_EQ(MainModel.skin_verts[5].s, 10.0f);
      EXPECT_EQ(MainModel.skin_verts[5].selected, 0);
    }
    EXPECT_EQ(Triangles(&ModelTriangle::skin_selected), Triangles(&ModelTriangle::selected));
    EXPECT_EQ(ModelModified, 1);
    EXPECT_EQ(UndoCaption(), "Undo Subdivide");
    Undo();
    EXPECT_EQ(MainModel.header.num_xyz, 10);
    EXPECT_EQ(MainModel.display[c.parts[0][0]].z, 40.0f);
  }
}

TEST_F(GeometryCommandsTest, SubdivideRefusesToGrowPastTheIndexRange) {
  // One selected triangle adds a vertex: 32,766 vertices may, 32,767 may not.
  for (int verts : {kMaxIndexedVerts - 1, kMaxIndexedVerts}) {
    SCOPED_TRACE(verts);
    MeshDescription mesh;
    mesh.verts.assign(size_t(verts), {0, 0, 0});
    mesh.tris = {{0, 1, 2}};
    UseMesh(mesh);
    SetMode(smFaces);
    SelectFaces({0});
    const ModelBytes before = Snapshot(MainModel);
    boxes->boxes.clear();
    MainForm->SubDivTri->click();
    if (verts < kMaxIndexedVerts) {
      EXPECT_TRUE(boxes->boxes.empty());
      EXPECT_EQ(MainModel.header.num_xyz, kMaxIndexedVerts);
    } else {
      ASSERT_EQ(boxes->boxes.size(), 1u);
      EXPECT_EQ(boxes->boxes[0].caption, "Error");
      EXPECT_TRUE(Same(Snapshot(MainModel), before));
      EXPECT_EQ(MainUndoList.Count(), 0);
      EXPECT_EQ(ModelModified, 0);
    }
  }
}

TEST_F(GeometryCommandsTest, SubdivideOutsideFaceModeAndWeldOutsideVertexModeDoNothing) {
  UseMesh(Grid(2));
  Select({0, 1, 2});
  SelectFaces({0, 1});
  const ModelBytes before = Snapshot(MainModel);
  MainForm->SubDivTri->click();
  SetMode(smFaces);
  MainForm->WeldBut->click();
  EXPECT_TRUE(Same(Snapshot(MainModel), before));
  EXPECT_EQ(MainUndoList.Count(), 0);
  // Weld with nothing selected does nothing either.
  SetMode(smVertices);
  Select({});
  MainForm->WeldBut->click();
  EXPECT_EQ(MainUndoList.Count(), 0);
}

TEST_F(GeometryCommandsTest, WeldKeepsTheFirstVertexAtTheMeanAndRenumbersTheRest) {
  UseMesh(Grid(3, 3));  // 16 vertices in rows of four
  MainForm->SyncSkinSelection->setChecked(true);
  Select({4, 7, 9});
  MainModel.display[12].visible = 0;
  MainModel.display[9].y = 8;  // a working edit not yet stored, as a drag leaves it
  RecomputeFaceNormals(MainModel, CurrentFrame);
  ModelBytes before = Snapshot(MainModel);
  // The weld stores it into the frame first, so its undo gives it back.
  before.frames[0][9].y = 8;
  MainForm->WeldBut->click();
  ASSERT_EQ(MainModel.header.num_xyz, 14);
  for (int f = 0; f < 3; ++f) {
    const std::vector<ModelVertex>& old = f == 0 ? before.display : before.frames[size_t(f)];
    EXPECT_FLOAT_EQ(MainModel.frames[f][4].x, float((double(old[4].x) + old[7].x + old[9].x) / 3)) << f;
    EXPECT_FLOAT_EQ(MainModel.frames[f][4].y, float((double(old[4].y) + old[7].y + old[9].y) / 3)) << f;
    // The later vertices move down past the two removed.
    EXPECT_EQ(Pos(MainModel.frames[f][7]), Pos(old[8]));
    EXPECT_EQ(Pos(MainModel.frames[f][13]), Pos(old[15]));
  }
  // Every corner that named a welded vertex names vertex 4.
  for (int t = 0; t < MainModel.header.num_tris; ++t)
    for (int c = 0; c < 3; ++c) {
      const int old = before.tris[size_t(t)].v[c];
      const int expected = old == 7 || old == 9 ? 4 : old < 7 ? old : old < 9 ? old - 1 : old - 2;
      EXPECT_EQ(MainModel.tris[t].v[c], expected);
    }
  EXPECT_TRUE(Vertices(&ModelVertex::selected).empty());
  EXPECT_EQ(Vertices(&ModelVertex::visible).size(), 14u);
  EXPECT_EQ(Triangles(&ModelTriangle::skin_selected), Triangles(&ModelTriangle::selected));
  EXPECT_EQ(ModelModified, 1);
  EXPECT_EQ(UndoCaption(), "Undo Weld Vertices");
  Undo();
  EXPECT_TRUE(Same(Snapshot(MainModel), before));

  // A single vertex keeps every position but the display starts afresh.
  Select({5});
  const ModelBytes one = Snapshot(MainModel);
  MainForm->WeldBut->click();
  EXPECT_EQ(MainModel.header.num_xyz, 16);
  for (int v = 0; v < 16; ++v) EXPECT_EQ(Pos(MainModel.display[v]), Pos(one.display[size_t(v)]));
  EXPECT_TRUE(Vertices(&ModelVertex::selected).empty());
  EXPECT_EQ(Vertices(&ModelVertex::visible).size(), 16u);
  EXPECT_EQ(MainUndoList.Count(), 1);
}

TEST_F(GeometryCommandsTest, ExtrudeMakesOneStepThatUndoGivesBack) {
  UseMesh(Grid(1, 2));
  SetMode(smFaces);
  SelectFaces({0});
  Select({1});
  const ModelBytes before = Snapshot(MainModel);
  ModalAnswerer answers([](ModalForm& f) {
    EXPECT_EQ(&f, ExtrudeDistForm);
    EXPECT_EQ(ExtrudeDistForm->DistEdit->text().toStdString(), "10");
    ExtrudeDistForm->Button1->click();
    return int(mrNone);
  });
  MainForm->ExtrudeBut->click();
  EXPECT_EQ(MainModel.header.num_xyz, 7);
  EXPECT_EQ(MainModel.header.num_tris, 8);
  EXPECT_TRUE(Vertices(&ModelVertex::selected).empty());
  ASSERT_EQ(MainUndoList.Count(), 1);
  EXPECT_EQ(UndoCaption(), "Undo Extrude");
  Undo();
  EXPECT_TRUE(Same(Snapshot(MainModel), before));
}

TEST_F(GeometryCommandsTest, ExtrudeInVertexModeReportsButStillDeselectsAndPushes) {
  UseMesh(Grid(1));
  Select({0, 1});
  ModalAnswerer answers([](ModalForm&) { return int(mrOk); });
  MainForm->ExtrudeBut->click();
  ASSERT_EQ(boxes->boxes.size(), 1u);
  EXPECT_EQ(boxes->boxes[0].text, "Must be on Triangle mode");
  EXPECT_EQ(MainModel.header.num_xyz, 4);
  EXPECT_TRUE(Vertices(&ModelVertex::selected).empty());
  EXPECT_EQ(UndoCaption(), "Undo Extrude");
}

TEST_F(GeometryCommandsTest, ExtrudeCancelledOrWithNoNumberChangesOnlyTheModifiedFlag) {
  UseMesh(Grid(1));
  SetMode(smFaces);
  SelectFaces({0});
  const ModelBytes before = Snapshot(MainModel);
  struct Case {
    const char* text;
    int result;
    bool reported;
  };
  const Case cases[] = {{"10", mrCancel, false}, {"abc", mrOk, true}, {"1,5", mrOk, true}, {"inf", mrOk, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    ModelModified = 0;
    boxes->boxes.clear();
    ModalAnswerer answers([&](ModalForm&) {
      ExtrudeDistForm->DistEdit->setText(c.text);
      return c.result;
    });
    MainForm->ExtrudeBut->click();
    EXPECT_TRUE(Same(Snapshot(MainModel), before));
    EXPECT_EQ(MainUndoList.Count(), 0);
    EXPECT_EQ(ModelModified, 1);
    ASSERT_EQ(boxes->boxes.size(), c.reported ? 1u : 0u);
    if (c.reported) {
      EXPECT_EQ(boxes->boxes[0].text, std::string("'") + c.text + "' is not a valid floating point value");
      EXPECT_EQ(boxes->boxes[0].caption, "Bravik");
    }
  }
}

}  // namespace
}  // namespace brv::test
