#pragma once
// Drives the real skin painter of a started editor: a square model in code
// that shows a skin face-on, one view pixel per skin pixel (or more, with a
// longer focal length), the painter shown, and mouse events on its view.
#include <QAbstractButton>
#include <QAction>
#include <QCheckBox>
#include <QCoreApplication>
#include <QLabel>
#include <QListWidget>
#include <QMouseEvent>

#include <optional>
#include <vector>

#include "EditorFixture.h"
#include "editor/Main.h"
#include "model/Editing.h"
#include "platform/WindowMessages.h"
#include "skins/PaintTable.h"
#include "skins/SkinForm.h"
#include "skins/SkinPainter.h"
#include "support/TestModels.h"

namespace brv::test {

// A skin's pixel at (u, v) as the tests lay it: distinct along each row and
// column of a 64-pixel skin.
inline uint8_t PaintSkinPixel(int u, int v) { return static_cast<uint8_t>(16 + (u + 3 * v) % 200); }

class PainterTest : public StartedEditorTest {
 protected:
  void SetUp() override {
    StartedEditorTest::SetUp();
    if (HasFatalFailure()) return;
    // Straight at the z = 0 plane from 80 units: one model unit a pixel.
    ViewCentre[0] = ViewCentre[1] = ViewCentre[2] = 0;
    CameraYaw = CameraPitch = 0;
    CameraDistance = CameraFocal = 80;
    Trigger(MainForm->SkinPainter);
    ASSERT_TRUE(SkinPainterForm->isVisible());
    QCoreApplication::processEvents();
  }

  static TSkinPainterForm& Painter() { return *SkinPainterForm; }

  // A square of two triangles carrying a whole w x h skin (pixels
  // PaintSkinPixel), `skins` of them; skin pixel (u, v) lies at the model
  // point (-u, -v, 0) from the square's corner (w / 2, h / 2), so the view
  // shows it upright with the skin's centre at the view's centre, `right`
  // pixels to the right of it. The painter renders it unless asked not to.
  static void UseSquare(int w = 64, int h = 64, int skins = 1, float right = 0, bool render = true) {
    MeshDescription mesh;
    const float hw = float(w) / 2 - right, hh = float(h) / 2;
    mesh.verts = {{hw, hh, 0}, {hw - float(w), hh, 0}, {hw, hh - float(h), 0}, {hw - float(w), hh - float(h), 0}};
    mesh.tris = {{0, 1, 2}, {2, 1, 3}};
    ModelHeader header;
    header.num_skins = skins;
    header.skinwidth = w;
    header.skinheight = h;
    header.num_st = 4;
    MainModel.Clear();
    BuildMesh(MainModel, mesh, header);
    const float st[4][2] = {{0, 0}, {float(w), 0}, {0, float(h)}, {float(w), float(h)}};
    for (int i = 0; i < 4; ++i) {
      MainModel.skin_verts[i].s = st[i][0];
      MainModel.skin_verts[i].t = st[i][1];
    }
    for (int t = 0; t < 2; ++t)
      for (int c = 0; c < 3; ++c) MainModel.tris[t].st[c] = MainModel.tris[t].v[c];
    for (int k = 0; k < skins; ++k)
      for (int v = 0; v < h; ++v)
        for (int u = 0; u < w; ++u) MainModel.skins[k][v * w + u] = PaintSkinPixel(u, v);
    RecomputeFaceNormals(MainModel, 0);
    MainForm->Draw3DBackfaces->setChecked(true);
    ViewBitmaps[3].SetTextureSize(w, h);
    if (render) Painter().FormPaint(nullptr);
  }

  static uint8_t& SkinAt(int u, int v, int skin = 0) {
    return MainModel.skins[skin][v * MainModel.header.skinwidth + u];
  }
  static std::vector<uint8_t> Skin(int skin = 0) {
    const uint8_t* p = MainModel.skins[skin];
    return std::vector<uint8_t>(p, p + MainModel.header.skinwidth * MainModel.header.skinheight);
  }

  // The client point of the first view pixel (row by row) that shows skin
  // pixel (u, v); nothing when none does.
  static std::optional<QPoint> Showing(int u, int v) {
    TSkinPainterForm& f = Painter();
    for (int y = 0; y < f.ViewHeight(); ++y)
      for (int x = 0; x < f.ViewWidth(); ++x)
        if (Depth(x, y) > 0 && f.TexelU(x, y) == u && f.TexelV(x, y) == v) return QPoint(x + f.SidePanel->width(), y);
    return std::nullopt;
  }
  static float Depth(int x, int y) {
    const TDIBitmap8& b = Painter().View();
    return b.zbuffer[size_t(y) * size_t(b.stride) + size_t(x)];
  }
  // The client point of view pixel (x, y), and the view's centre.
  static QPoint ViewPoint(int x, int y) { return QPoint(x + Painter().SidePanel->width(), y); }
  static QPoint Centre() { return ViewPoint(Painter().ViewWidth() / 2, Painter().ViewHeight() / 2); }

  static void Mouse(QEvent::Type type, QPoint at, Qt::MouseButton button, Qt::MouseButtons buttons,
                    Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QWidget* client = Painter().ClientArea();
    QMouseEvent e(type, QPointF(at), QPointF(client->mapToGlobal(at)), button, buttons, modifiers);
    QCoreApplication::sendEvent(client, &e);
  }
  // A stroke through the points with one button (the first point is the
  // press, the last the release).
  static void Stroke(std::initializer_list<QPoint> path, Qt::MouseButton button = Qt::LeftButton,
                     Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    const QPoint* p = path.begin();
    Mouse(QEvent::MouseButtonPress, *p, button, button, modifiers);
    for (++p; p != path.end(); ++p) Mouse(QEvent::MouseMove, *p, Qt::NoButton, button, modifiers);
    Mouse(QEvent::MouseButtonRelease, *(path.end() - 1), button, Qt::NoButton, modifiers);
  }
  static void Key(int qtKey, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QTest::keyClick(Painter().ClientArea(), static_cast<Qt::Key>(qtKey), modifiers);
  }

  // The palette index the paint table gives the blend of colour c over the
  // skin pixel's old index at opacity a.
  static uint8_t Painted(int effect, uint8_t old, uint8_t c, double a) {
    const Rgb blended = BlendColour(effect, PaletteColour(Palette, old), PaletteColour(Palette, c), a);
    return PaintTable[RGBToColorCode(Palette, blended)];
  }

  // Chooses a fore colour as a click on the palette list does.
  static void ChooseFore(int index) { Painter().ColorListBox->setCurrentRow(index); }

  // Every text of a shown window's labels, buttons and check boxes shows
  // whole, and inside the window.
  static void ExpectTextsShowWhole(QWidget* window) {
    auto inside = [window](QWidget* w) { return window->rect().contains(QRect(w->mapTo(window, QPoint()), w->size())); };
    for (QLabel* l : window->findChildren<QLabel*>()) {
      if (!l->isVisibleTo(window) || l->text().isEmpty()) continue;
      EXPECT_LE(l->fontMetrics().horizontalAdvance(l->text()), l->contentsRect().width()) << l->text().toStdString();
      EXPECT_TRUE(inside(l)) << l->text().toStdString();
    }
    for (QAbstractButton* b : window->findChildren<QAbstractButton*>()) {
      if (!b->isVisibleTo(window) || b->text().isEmpty()) continue;
      // A check box needs its box beside the text.
      const int needs = qobject_cast<QCheckBox*>(b) ? b->sizeHint().width() : b->fontMetrics().horizontalAdvance(b->text());
      EXPECT_LE(needs, b->width()) << b->text().toStdString();
      EXPECT_TRUE(inside(b)) << b->text().toStdString();
    }
  }
};

}  // namespace brv::test
