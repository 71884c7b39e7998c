#pragma once
// The main window started and active with a model of the test's own in
// MainModel, for the tests of the selection, clipboard and geometry commands
// and of the numeric type-in.
#include <QAction>
#include <QCoreApplication>
#include <QCheckBox>
#include <QLabel>
#include <QSpinBox>
#include <QToolButton>

#include <string>
#include <vector>

#include "EditorFixture.h"
#include "model/Editing.h"
#include "platform/PlatformHost.h"
#include "support/TestModels.h"

namespace brv::test {

class EditCommandsTest : public EditorTest {
 protected:
  void SetUp() override {
    EditorTest::SetUp();
    // The core's messages reach the test's message boxes.
    host = std::make_unique<PlatformHost>();
    InstallDataFiles();
    CreateWindows(700, 500);
    ASSERT_TRUE(Start());
    Activate();
    ASSERT_TRUE(MainForm->isActiveWindow());
    boxes->boxes.clear();
  }

  // The mesh as a freshly opened model: frame f is the mesh moved by 100 f in
  // x, one 256 x 256 skin, corner c of triangle t on skin vertex 3 t + c (so
  // every triangle has three skin vertices of its own, at (t, c)), the
  // current frame 0, no undo steps, not modified.
  static void UseMesh(const MeshDescription& mesh) {
    ModelHeader h{};
    h.ident = kIdentIDPO;
    h.version = 6;
    h.num_skins = 1;
    h.skinwidth = h.skinheight = 256;
    h.num_st = std::max<int32_t>(1, 3 * int32_t(mesh.tris.size()));
    BuildMesh(MainModel, mesh, h);
    std::strcpy(MainModel.frame_names[0].name, "first");
    for (int f = 1; f < mesh.frames; ++f) {
      const std::string name = "frame" + std::to_string(f % 10000);
      std::memcpy(MainModel.frame_names[f].name, name.c_str(), name.size() + 1);
    }
    for (int t = 0; t < MainModel.header.num_tris; ++t)
      for (int c = 0; c < 3; ++c) {
        MainModel.tris[t].st[c] = int16_t(3 * t + c);
        MainModel.skin_verts[3 * t + c].s = float(t);
        MainModel.skin_verts[3 * t + c].t = float(c);
      }
    CurrentFrame = 0;
    RecomputeFaceNormals(MainModel, CurrentFrame);
    MainUndoList.Clear();
    MainRedoList.Clear();
    ModelModified = 0;
    MainForm->UpdateSelectionCounts();
    MainForm->UpdateFrameRangeControls();
  }
  // Ticks the effect range first ... last.
  static void SetEffectRange(int first, int last) {
    MainForm->EffectFrameRange->setChecked(true);
    MainForm->EffectMaxUpDown->setMaximum(std::max(last, MainForm->EffectMaxUpDown->maximum()));
    MainForm->EffectMaxUpDown->setValue(last);
    MainForm->EffectMinUpDown->setMaximum(last);
    MainForm->EffectMinUpDown->setValue(first);
    int32_t f = -1, l = -1;
    MainForm->EffectRange(f, l);
    ASSERT_EQ(f, first);
    ASSERT_EQ(l, last);
  }

  // Goes to another frame as the frame commands do: the working vertices are
  // stored into the frame left and set from the frame reached.
  static void GoToFrame(int frame) {
    MainForm->StoreWorkingVertices();
    CurrentFrame = frame;
    MainModel.SetDisplayFrame(frame, -1);
  }

  // The selection mode as the user sets it (bone mode has no enabled button).
  static void SetMode(TSelectionMode mode) {
    if (mode == smVertices) MainForm->SelectVertexBut->click();
    if (mode == smFaces) MainForm->SelectFaceBut->click();
    if (mode == smBones) {
      MainForm->SelectBonesBut->setChecked(true);
      MainForm->SelectBonesButClick(MainForm->SelectBonesBut);
    }
    ASSERT_EQ(SelectionMode, mode);
  }

  // Indices of the display vertices (or triangles) whose flag is set.
  static std::vector<int> Vertices(uint8_t ModelVertex::*flag) {
    std::vector<int> out;
    for (int i = 0; i < MainModel.header.num_xyz; ++i)
      if (MainModel.display[i].*flag) out.push_back(i);
    return out;
  }
  static std::vector<int> Triangles(uint8_t ModelTriangle::*flag) {
    std::vector<int> out;
    for (int i = 0; i < MainModel.header.num_tris; ++i)
      if (MainModel.tris[i].*flag) out.push_back(i);
    return out;
  }
  // The three counters of the bottom panel, "selected/visible/total".
  static std::string Counters() {
    return (MainForm->SelectedLabel->text() + "/" + MainForm->VisibleLabel->text() + "/" +
            MainForm->TotalLabel->text())
        .toStdString();
  }
  std::unique_ptr<PlatformHost> host;

  static std::string UndoCaption() { return MainForm->UndoMenuItem->text().toStdString(); }
  // Edit > Undo as the user chooses it, with the repaint it posts.
  static void Undo() {
    MainForm->UndoMenuItem->trigger();
    QCoreApplication::processEvents();
  }
};

}  // namespace brv::test
