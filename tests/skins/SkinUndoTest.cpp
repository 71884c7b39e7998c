// The skin undo steps on models built in code: what each step acts on, its
// opposite, its size, and what it does once the model has changed under it.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <memory>
#include <vector>

#include "skins/SkinEdits.h"
#include "skins/SkinUndo.h"
#include "support/TestModels.h"

namespace brv::test {
namespace {

// A model whose triangles use the given skin vertices (vertex i of the mesh
// with skin vertex i), with one w x h skin.
std::unique_ptr<TCompleteModel> Layout(const std::vector<std::array<float, 2>>& st,
                                       const std::vector<std::array<int16_t, 3>>& tris, int w = 64, int h = 64) {
  auto m = std::make_unique<TCompleteModel>();
  MeshDescription mesh;
  for (const auto& p : st) mesh.verts.push_back({p[0], p[1], 0});
  mesh.tris = tris;
  ModelHeader header{};
  header.num_st = int32_t(st.size());
  header.num_skins = 1;
  header.skinwidth = w;
  header.skinheight = h;
  BuildMesh(*m, mesh, header);
  for (size_t i = 0; i < st.size(); ++i) {
    m->skin_verts[i].s = st[i][0];
    m->skin_verts[i].t = st[i][1];
  }
  for (size_t t = 0; t < tris.size(); ++t)
    for (int c = 0; c < 3; ++c) m->tris[t].st[c] = tris[t][size_t(c)];
  return m;
}

std::vector<std::array<float, 2>> Positions(const TCompleteModel& m) {
  std::vector<std::array<float, 2>> v;
  for (int i = 0; i < m.header.num_st; ++i) v.push_back({m.skin_verts[i].s, m.skin_verts[i].t});
  return v;
}

std::vector<std::array<int16_t, 3>> Indices(const TCompleteModel& m) {
  std::vector<std::array<int16_t, 3>> v;
  for (int i = 0; i < m.header.num_tris; ++i) v.push_back({m.tris[i].st[0], m.tris[i].st[1], m.tris[i].st[2]});
  return v;
}

// Two triangles sharing the skin vertices 1 and 2, and an unused skin vertex 4.
std::unique_ptr<TCompleteModel> Pair() {
  return Layout({{10, 10}, {20, 10}, {10, 20}, {20, 20}, {40, 40}}, {{0, 1, 2}, {2, 1, 3}});
}

TEST(SkinUndoTest, AFaceModeMaskTakesEachSharedSkinVertexOnce) {
  auto m = Pair();
  m->tris[0].skin_selected = m->tris[1].skin_selected = 1;
  SkinMoveUndoNode move;
  ASSERT_TRUE(move.Init("Move ", m.get(), 2, 3, kSkinFaceMode));
  EXPECT_EQ(move.Mask(), (std::vector<uint8_t>{1, 1, 1, 1, 0}));
  move.Restore();
  EXPECT_EQ(Positions(*m), (std::vector<std::array<float, 2>>{{12, 13}, {22, 13}, {12, 23}, {22, 23}, {40, 40}}));
}

TEST(SkinUndoTest, AFaceModeMaskFollowsTheSkinSelectionNotTheFaceSelection) {
  auto m = Pair();
  m->tris[0].selected = 1;       // the main window's selection
  m->tris[1].skin_selected = 1;  // the skin editor's
  SkinScaleUndoNode scale;
  ASSERT_TRUE(scale.Init("Scale ", m.get(), 0, 0, 2, 2, kSkinFaceMode));
  EXPECT_EQ(scale.Mask(), (std::vector<uint8_t>{0, 1, 1, 1, 0}));
  // Vertex mode takes the selected skin vertices.
  m->skin_verts[4].selected = 1;
  ASSERT_TRUE(scale.Init("Scale ", m.get(), 0, 0, 2, 2, kSkinVertexMode));
  EXPECT_EQ(scale.Mask(), (std::vector<uint8_t>{0, 0, 0, 0, 1}));
}

TEST(SkinUndoTest, TransformStepsTurnIntoTheirOpposites) {
  auto m = Pair();
  for (int i = 0; i < 5; ++i) m->skin_verts[i].selected = 1;
  const auto before = Positions(*m);
  auto undoes = [&](BaseUndoNode& step) {
    step.Restore();
    EXPECT_NE(Positions(*m), before);
    ASSERT_TRUE(step.Capture());
    step.Restore();
    const auto after = Positions(*m);
    for (size_t i = 0; i < before.size(); ++i) {
      EXPECT_NEAR(after[i][0], before[i][0], 1e-4);
      EXPECT_NEAR(after[i][1], before[i][1], 1e-4);
    }
  };
  SkinMoveUndoNode move;
  move.Init("Move ", m.get(), -3.5, 1.25, kSkinVertexMode);
  undoes(move);
  SkinRotateUndoNode rotate;
  rotate.Init("Rotate ", m.get(), 15, 15, 0.3, kSkinVertexMode);
  undoes(rotate);
  SkinScaleUndoNode scale;
  scale.Init("Scale ", m.get(), 15, 15, 1.5, 0.25, kSkinVertexMode);
  undoes(scale);
}

TEST(SkinUndoTest, AScaleByZeroHasNoOppositeAndScalesAgain) {
  auto m = Pair();
  m->skin_verts[3].selected = 1;
  SkinScaleUndoNode scale;
  scale.Init("Scale ", m.get(), 10, 10, 0, 2, kSkinVertexMode);
  EXPECT_FALSE(scale.Capture());
  EXPECT_EQ(scale.fx, 0);
  EXPECT_EQ(scale.fy, 2);
  scale.Restore();
  scale.Restore();
  EXPECT_EQ(m->skin_verts[3].s, 10);
  EXPECT_EQ(m->skin_verts[3].t, 50);  // 10 + 10 * 2 * 2
}

TEST(SkinUndoTest, UndoAndRedoOfASelectionGiveBackBothSelections) {
  auto m = Pair();
  UndoList undo, redo;
  undo.partner = &redo;
  redo.partner = &undo;
  for (int mode : {kSkinVertexMode, kSkinFaceMode}) {
    SCOPED_TRACE(mode);
    const std::vector<uint8_t> before = SkinSelectionFlags(*m, mode);
    std::vector<uint8_t> after = before;
    after[1] = after[0] = 1;
    SetSkinSelectionFlags(*m, mode, after);
    auto step = std::make_unique<SkinSelectUndoNode>();
    ASSERT_TRUE(step->Init("Select", m.get(), mode, after.data(), before.data()));
    undo.Push(std::move(step));
    undo.Step();
    EXPECT_EQ(SkinSelectionFlags(*m, mode), before);
    ASSERT_EQ(redo.Count(), 1);
    EXPECT_EQ(static_cast<const SkinSelectUndoNode*>(redo.Head())->RestoreFlags(), after);
    redo.Step();
    EXPECT_EQ(SkinSelectionFlags(*m, mode), after);
    undo.Clear();
  }
}

TEST(SkinUndoTest, SizesCountWhatTheStepsHold) {
  std::vector<std::array<float, 2>> st(50, {1, 1});
  auto m = Layout(st, {});
  SkinSelectUndoNode select;
  std::vector<uint8_t> flags(50, 0);
  select.Init("Select", m.get(), kSkinVertexMode, flags.data(), flags.data());
  EXPECT_EQ(select.Size(), 136);
  SkinVertsUndoNode verts;
  verts.Init("Weld", m.get());
  EXPECT_EQ(verts.Size(), 628);
  SkinMoveUndoNode move;
  move.Init("Move ", m.get(), 0, 0, kSkinVertexMode);
  EXPECT_EQ(move.Size(), 94);
  SkinRotateUndoNode rotate;
  rotate.Init("Rotate ", m.get(), 0, 0, 0, kSkinVertexMode);
  EXPECT_EQ(rotate.Size(), 110);
  auto skin = Layout({{1, 1}}, {}, 256, 256);
  SkinPaintUndoNode paint;
  paint.Init("Paint", skin.get(), 0);
  EXPECT_EQ(paint.Size(), 65572);
  // The layout step keeps the triangles' skin indices too: six bytes each.
  auto pair = Pair();
  verts.Init("Weld", pair.get());
  EXPECT_EQ(verts.Size(), 12 * 5 + 6 * 2 + 28);
}

TEST(SkinUndoTest, APaintStepActsOnlyOnASkinOfItsSize) {
  auto m = Layout({{1, 1}}, {}, 256, 256);
  m->skins[0][7] = 9;
  SkinPaintUndoNode paint;
  ASSERT_TRUE(paint.Init("Paint", m.get(), 0));
  m->skins[0][7] = 3;
  EXPECT_EQ(paint.Restore(), 1);
  EXPECT_EQ(m->skins[0][7], 9);
  ResizeSkins(*m, 128, 128);
  m->skins[0][7] = 5;
  EXPECT_EQ(paint.Restore(), 0);
  EXPECT_EQ(m->skins[0][7], 5);
  // A skin index the model does not have gives a step without pixels.
  SkinPaintUndoNode missing;
  ASSERT_TRUE(missing.Init("Paint", m.get(), 3));
  EXPECT_FALSE(missing.Capture());
  EXPECT_EQ(missing.Restore(), 0);
}

TEST(SkinUndoTest, ALayoutStepUndoesAWeldWholeAndRedoesIt) {
  auto m = Pair();
  m->skin_verts[1].selected = m->skin_verts[3].selected = 1;
  const auto positions = Positions(*m);
  const auto indices = Indices(*m);
  UndoList undo, redo;
  undo.partner = &redo;
  redo.partner = &undo;
  auto step = std::make_unique<SkinVertsUndoNode>();
  ASSERT_TRUE(step->Init("Weld", m.get()));
  WeldSkinVerts(*m);
  undo.Push(std::move(step));
  const auto weldedPositions = Positions(*m);
  const auto weldedIndices = Indices(*m);
  ASSERT_EQ(m->header.num_st, 3);  // 3 joined 1, the unused 4 went

  undo.Step();
  EXPECT_EQ(m->header.num_st, 5);
  EXPECT_EQ(Positions(*m), positions);
  EXPECT_EQ(Indices(*m), indices);
  redo.Step();
  EXPECT_EQ(Positions(*m), weldedPositions);
  EXPECT_EQ(Indices(*m), weldedIndices);
}

TEST(SkinUndoTest, StepsOnAChangedModelWriteOnlyWhatItStillHas) {
  auto m = Pair();
  for (int i = 0; i < 5; ++i) m->skin_verts[i].selected = 1;
  SkinMoveUndoNode move;
  move.Init("Move ", m.get(), 1, 1, kSkinVertexMode);
  SkinVertsUndoNode layout;
  layout.Init("Weld", m.get());
  // The model loses its unused skin vertex and a triangle: the steps were
  // made for five skin vertices and two triangles.
  m->RemoveUnusedSkinVerts();
  m->header.num_tris = 1;
  ASSERT_EQ(m->header.num_st, 4);
  move.Restore();
  EXPECT_EQ(m->skin_verts[3].s, 21);
  // Not the triangles it knows: positions only, the count and indices stay,
  // so no triangle names a skin vertex the model lacks.
  m->skin_verts[0].s = 33;
  EXPECT_EQ(layout.Restore(), 1);
  EXPECT_EQ(m->header.num_st, 4);
  EXPECT_EQ(m->skin_verts[0].s, 10);
  for (const auto& tri : Indices(*m))
    for (int16_t st : tri) EXPECT_LT(st, m->header.num_st);
}

}  // namespace
}  // namespace brv::test
