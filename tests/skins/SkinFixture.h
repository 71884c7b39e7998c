#pragma once
// Drives the real skin editor of a started editor: a model laid out on its
// skins in code, the skin editor shown, and mouse events on its picture in
// skin coordinates.
#include <QAction>
#include <QCoreApplication>
#include <QMouseEvent>
#include <QScrollBar>
#include <QToolButton>

#include <array>
#include <memory>
#include <cstring>
#include <vector>

#include "EditorFixture.h"
#include "editor/DragPanel.h"
#include "editor/Main.h"
#include "model/Editing.h"
#include "platform/PlatformHost.h"
#include "platform/WindowMessages.h"
#include "skins/SkinForm.h"

namespace brv::test {

// Skin k's pixel at (x, y): distinct per skin and place.
inline uint8_t SkinPixel(int k, int x, int y) { return static_cast<uint8_t>(x + 3 * y + 40 * k + 1); }

class SkinEditorTest : public StartedEditorTest {
 protected:
  void SetUp() override {
    // The core's messages (a refused image, a file not written) come through
    // the same seam as the window's.
    host = std::make_unique<PlatformHost>();
    StartedEditorTest::SetUp();
    if (HasFatalFailure()) return;
    Trigger(MainForm->EditSkins);
    ASSERT_TRUE(SkinEditForm->isVisible());
  }
  void TearDown() override {
    StartedEditorTest::TearDown();
    host.reset();
  }

  // A model of `skins` w x h skins (pixels SkinPixel), one skin vertex per
  // entry of `st` (the 3D vertex i lies at (s, t, 0)) and the triangles of
  // `tris`, each naming vertex and skin vertex i alike. The skin editor loads it.
  static void UseModel(int skins, int w, int h, const std::vector<std::array<float, 2>>& st,
                       const std::vector<std::array<int, 3>>& tris) {
    ModelHeader& hd = MainModel.header;
    MainModel.Clear();
    hd = ModelHeader{};
    hd.ident = kIdentIDPO;
    hd.version = 6;
    hd.skinwidth = w;
    hd.skinheight = h;
    hd.num_skins = skins;
    hd.num_xyz = int32_t(st.size());
    hd.num_st = int32_t(st.size());
    hd.num_tris = int32_t(tris.size());
    hd.num_frames = 1;
    MainModel.Allocate(false);
    for (int k = 0; k < skins; ++k)
      for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) MainModel.skins[k][y * w + x] = SkinPixel(k, x, y);
    for (size_t i = 0; i < st.size(); ++i) {
      MainModel.skin_verts[i].s = st[i][0];
      MainModel.skin_verts[i].t = st[i][1];
      MainModel.display[i].x = st[i][0];
      MainModel.display[i].y = st[i][1];
      MainModel.frames[0][i] = MainModel.display[i];
    }
    for (size_t t = 0; t < tris.size(); ++t)
      for (int c = 0; c < 3; ++c) MainModel.tris[t].v[c] = MainModel.tris[t].st[c] = int16_t(tris[t][size_t(c)]);
    RecomputeFaceNormals(MainModel, 0);
    // As opening a model does: the steps of the model before are gone.
    for (UndoList* list : {&MainUndoList, &MainRedoList, &SkinUndoList, &SkinRedoList, &PaintUndoList, &PaintRedoList})
      list->Clear();
    ViewBitmaps[3].SetTextureSize(w, h);
    SendMessage(SkinEditForm, UM_SKINSCHANGED);
    SkinEditForm->FormPaint(nullptr);
  }

  // The client point of a skin point at the current zoom and scroll positions.
  static QPoint At(float s, float t) {
    TSkinEditForm& f = *SkinEditForm;
    return QPoint(int(s * f.Zoom() + PanelWidth - f.HorizScroll->value()), int(t * f.Zoom() - f.VertScroll->value()));
  }

  static void Mouse(QEvent::Type type, QPoint at, Qt::MouseButton button, Qt::MouseButtons buttons,
                    Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QWidget* client = SkinEditForm->ClientArea();
    QMouseEvent e(type, QPointF(at), QPointF(client->mapToGlobal(at)), button, buttons, modifiers);
    QCoreApplication::sendEvent(client, &e);
  }
  static void Press(QPoint at, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    Mouse(QEvent::MouseButtonPress, at, Qt::LeftButton, Qt::LeftButton, modifiers);
  }
  static void MoveTo(QPoint at, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    Mouse(QEvent::MouseMove, at, Qt::NoButton, Qt::LeftButton, modifiers);
  }
  static void Release(QPoint at, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    Mouse(QEvent::MouseButtonRelease, at, Qt::LeftButton, Qt::NoButton, modifiers);
  }
  static void Click(QPoint at, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    Press(at, modifiers);
    Release(at, modifiers);
  }
  // A drag through the given points (the first is the press, the last the release).
  static void Drag(std::initializer_list<QPoint> path, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    const QPoint* p = path.begin();
    Press(*p, modifiers);
    for (++p; p != path.end(); ++p) MoveTo(*p, modifiers);
    Release(*(path.end() - 1), modifiers);
  }

  static std::vector<std::array<float, 2>> SkinVerts() {
    std::vector<std::array<float, 2>> v;
    for (int i = 0; i < MainModel.header.num_st; ++i) v.push_back({MainModel.skin_verts[i].s, MainModel.skin_verts[i].t});
    return v;
  }
  static std::vector<std::array<int, 3>> SkinTris() {
    std::vector<std::array<int, 3>> v;
    for (int i = 0; i < MainModel.header.num_tris; ++i)
      v.push_back({MainModel.tris[i].st[0], MainModel.tris[i].st[1], MainModel.tris[i].st[2]});
    return v;
  }
  static std::vector<int> SelectedSkinVerts() {
    std::vector<int> v;
    for (int i = 0; i < MainModel.header.num_st; ++i)
      if (MainModel.skin_verts[i].selected) v.push_back(i);
    return v;
  }
  static std::vector<int> SkinSelectedTris() {
    std::vector<int> v;
    for (int i = 0; i < MainModel.header.num_tris; ++i)
      if (MainModel.tris[i].skin_selected) v.push_back(i);
    return v;
  }
  static void SelectSkinVerts(std::initializer_list<int> which) {
    for (int i = 0; i < MainModel.header.num_st; ++i) MainModel.skin_verts[i].selected = 0;
    for (int i : which) MainModel.skin_verts[i].selected = 1;
  }
  static void SkinSelectTris(std::initializer_list<int> which) {
    for (int i = 0; i < MainModel.header.num_tris; ++i) MainModel.tris[i].skin_selected = 0;
    for (int i : which) MainModel.tris[i].skin_selected = 1;
  }

  std::unique_ptr<PlatformHost> host;
};

// The colour a palette index shows on the skin editor's screen.
inline QRgb Shown(uint8_t index) {
  const RGBQuad& c = SkinEditForm->Bitmap().colors[index];
  return qRgb(c.rgbRed, c.rgbGreen, c.rgbBlue);
}
// The palette index of the skin editor's picture at (x, y), y = 0 the top row.
inline uint8_t Picture(int x, int y) { return *SkinEditForm->Bitmap().PixelAddress(x, y); }

}  // namespace brv::test
