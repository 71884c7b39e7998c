// The View commands of the main window: grid size, ticks, origin, ground grid,
// zoom, fitting the 2D views, the 3D draw mode, normals, back faces and the
// skin selection sync. They change how the views show the model, never the
// model itself.
#include <QAction>
#include <QLabel>
#include <QLineEdit>

#include <algorithm>
#include <cmath>

#include "editor/GroundPlanePos.h"
#include "editor/Main.h"
#include "editor/NumberEdits.h"
#include "platform/FileDialog.h"
#include "platform/MessageBox.h"
#include "skins/SkinForm.h"

using brv::FloatText;

// Leaves only item ticked. It must be in the group itself, or every tick goes. Choosing an item
// that is already ticked unticks it first, and this puts the tick back.
void TMainForm::TickRadio(std::initializer_list<QAction*> group, QAction* item) {
  for (QAction* a : group) a->setChecked(a == item);
}

void TMainForm::IncreaseGridSizeClick(QObject*) {
  GridSize += 1;
  GridSizeLabel->setText(FloatText(GridSize));
  Repaint();
}

void TMainForm::DecreaseGridSizeClick(QObject*) {
  if (GridSize > 1) GridSize -= 1;
  GridSizeLabel->setText(FloatText(GridSize));
  Repaint();
}

// The menu items tick themselves when chosen; a handler that refuses to act
// puts the tick back.
void TMainForm::VertTicksClick(QObject*) {
  if (!isActiveWindow()) {
    VertTicks->setChecked(!VertTicks->isChecked());
    return;
  }
  Repaint();
}

// The tick is the setting: UpdateViewOptions and MakeRenderContext read it from the action, so
// there is nothing to store here.
void TMainForm::ShowOriginClick(QObject*) { Repaint(); }

void TMainForm::ShowGridClick(QObject*) { Repaint(); }

void TMainForm::Draw3DBackfacesClick(QObject*) { Repaint(); }

void TMainForm::Draw2DBackfacesClick(QObject*) { Repaint(); }

void TMainForm::ZoomInClick(QObject*) {
  ViewZoom = static_cast<float>(ViewZoom * 1.2);
  Repaint();
}

void TMainForm::ZoomOutClick(QObject*) {
  // The factor is 1 / 1.2, so a step out undoes a step in up to rounding: 5 becomes 6 and then 5
  // again.
  ViewZoom = static_cast<float>(ViewZoom * 0.8333333333333334);
  Repaint();
}

// Defines the handler of one 3D draw mode. UpdateViewOptions derives the mode from these ticks, so
// they are settled before the repaint, which asks for the 3D view alone.
#define BRV_DRAW_MODE_HANDLER(Name)                                      \
  void TMainForm::Name##Click(QObject*) {                                \
    if (!isActiveWindow()) {                                             \
      Name->setChecked(!Name->isChecked());                              \
      return;                                                            \
    }                                                                    \
    TickRadio({Wireframe3D, FlatShaded3D, GouradShaded3D, TextureMapped3D, TextureGourad3D}, Name); \
    RepaintViews(false, false, false, true);                             \
  }
BRV_DRAW_MODE_HANDLER(Wireframe3D)
BRV_DRAW_MODE_HANDLER(FlatShaded3D)
BRV_DRAW_MODE_HANDLER(GouradShaded3D)
BRV_DRAW_MODE_HANDLER(TextureMapped3D)
BRV_DRAW_MODE_HANDLER(TextureGourad3D)
#undef BRV_DRAW_MODE_HANDLER

void TMainForm::NoneNormClick(QObject*) {
  // UpdateViewOptions and MakeRenderContext never read the tick of NoneNorm: no normals are asked
  // for because the other two ticks are clear.
  TickRadio({NoneNorm, SelectedFacesNorm, AllNorm}, NoneNorm);
  Repaint();
}

void TMainForm::AllNormClick(QObject*) {
  TickRadio({NoneNorm, SelectedFacesNorm, AllNorm}, AllNorm);
  Repaint();
}

void TMainForm::SelectedFacesNormClick(QObject*) {
  if (!isActiveWindow()) {
    SelectedFacesNorm->setChecked(!SelectedFacesNorm->isChecked());
    return;
  }
  TickRadio({NoneNorm, SelectedFacesNorm, AllNorm}, SelectedFacesNorm);
  Repaint();
}

void TMainForm::SyncSkinSelectionClick(QObject*) {
  // The skin window may not exist yet. Turning the sync on copies the selection at once through
  // SelectionChanged; turning it off leaves the skin selection as it last was.
  if (SkinEditForm) SkinEditForm->Sync3DSelection->setChecked(SyncSkinSelection->isChecked());
  SelectionChanged();
}

void TMainForm::SelectionChanged() {
  if (SyncSkinSelection->isChecked()) {
    // One way only: the skin selection of every triangle is overwritten, also where it differed
    // before.
    for (int i = 0; i < MainModel.header.num_tris; ++i) MainModel.tris[i].skin_selected = MainModel.tris[i].selected;
    if (SkinEditForm) SkinEditForm->FormPaint(this);
  }
  UpdateSelectionCounts();
}

// Hidden items count only in the total, even when their selected flag is set: of 10 vertices with
// 4 hidden, 2 selected in view and 1 selected while hidden, the labels read 2, 6 and 10.
void TMainForm::UpdateSelectionCounts() {
  if (SelectionMode == smBones) {
    for (QLabel* l : {SelectedLabel, VisibleLabel, TotalLabel}) l->setText("-");
    return;
  }
  int selected = 0, visible = 0, total = 0;
  if (SelectionMode == smVertices) {
    total = MainModel.header.num_xyz;
    for (int i = 0; i < total; ++i) {
      const ModelVertex& v = MainModel.display[i];
      if (!v.visible) continue;
      ++visible;
      if (v.selected) ++selected;
    }
  } else {
    total = MainModel.header.num_tris;
    for (int i = 0; i < total; ++i) {
      const ModelTriangle& t = MainModel.tris[i];
      if (!t.visible) continue;
      ++visible;
      if (t.selected) ++selected;
    }
  }
  SelectedLabel->setText(QString::number(selected));
  VisibleLabel->setText(QString::number(visible));
  TotalLabel->setText(QString::number(total));
}

// Gathers ticks and camera into FViewOptions, which RenderAndShowViews hands to Render3DView. A
// change reaches the 3D view only if this runs before the render, as RenderPlayFrame does.
void TMainForm::UpdateViewOptions(TMainForm* form) {
  TViewOptions& o = form->FViewOptions;
  if (form->FlatShaded3D->isChecked()) {
    o.shading = shFlat;
    o.fill = flSolid;
  } else if (form->GouradShaded3D->isChecked()) {
    o.shading = shGouraud;
    o.fill = flSolid;
  } else if (form->TextureMapped3D->isChecked()) {
    o.shading = shNone;
    o.fill = flTextured;
  } else if (form->TextureGourad3D->isChecked()) {
    o.shading = shGouraud;
    o.fill = flTextured;
  } else {
    // Also the fallback when no draw mode is ticked.
    o.shading = shNone;
    o.fill = flWireframe;
  }
  o.normals = form->AllNorm->isChecked() ? nsAll : form->SelectedFacesNorm->isChecked() ? nsSelected : nsNone;
  o.grid = form->ShowGrid->isChecked();
  o.cull = !form->Draw3DBackfaces->isChecked();
  o.origin = form->ShowOrigin->isChecked();
  o.ticks = form->VertTicks->isChecked();
  o.selection_mode = SelectionMode;
  o.camera.Set(ViewCentre[0], ViewCentre[1], ViewCentre[2], CameraYaw, CameraPitch, CameraDistance, CameraFocal);
}

// The bounding box of the vertices that a fit looks at; false when none is.
bool TMainForm::MarkedBounds(bool selectedOnly, float mins[3], float maxs[3]) {
  // Marks the vertices first and measures them afterwards, so both modes share the measuring and a
  // vertex used by several triangles is measured once. Any other selection mode marks nothing and
  // gives false.
  const ModelHeader& h = MainModel.header;
  std::vector<uint8_t> marked(static_cast<size_t>(std::max(0, h.num_xyz)), 0);
  if (SelectionMode == smVertices) {
    for (int i = 0; i < h.num_xyz; ++i) {
      const ModelVertex& v = MainModel.display[i];
      marked[i] = v.visible && (!selectedOnly || v.selected);
    }
  } else if (SelectionMode == smFaces) {
    for (int i = 0; i < h.num_tris; ++i) {
      const ModelTriangle& t = MainModel.tris[i];
      if (!t.visible || (selectedOnly && !t.selected)) continue;
      for (int16_t v : t.v)
        if (v >= 0 && v < h.num_xyz) marked[v] = 1;
    }
  }
  bool any = false;
  for (int a = 0; a < 3; ++a) {
    // The box starts inside out, so that the first vertex within these limits replaces both ends.
    // It stays so when nothing is marked, and must not be used then.
    mins[a] = 100000.0f;
    maxs[a] = -100000.0f;
  }
  for (int i = 0; i < h.num_xyz; ++i) {
    if (!marked[i]) continue;
    any = true;
    const ModelVertex& v = MainModel.display[i];
    const float p[3] = {v.x, v.y, v.z};
    for (int a = 0; a < 3; ++a) {
      if (p[a] < mins[a]) mins[a] = p[a];
      if (p[a] > maxs[a]) maxs[a] = p[a];
    }
  }
  return any;
}

namespace {
// Centres the 2D views on a box and zooms so that it fills 80 % of the smallest view.
void FitBox(const float mins[3], const float maxs[3], int smallest) {
  ViewCentre[0] = (mins[0] + maxs[0]) / 2;
  ViewCentre[1] = (mins[1] + maxs[1]) / 2;
  // The third centre is kept with its sign turned: z from 10 to 30 gives -20.
  ViewCentre[2] = -(mins[2] + maxs[2]) / 2;
  double zoom = 0;
  for (int a = 0; a < 3; ++a) {
    float extent = maxs[a] - mins[a];
    // A box that is flat along an axis would divide by zero.
    if (extent == 0) extent = 20;
    double z = 0.8 * smallest / extent;
    // The smallest zoom wins, so the longest side decides. With a smallest view of 400 and extents
    // 40, 100 and 0 the zooms are 8, 3.2 and 16; at 3.2 the side of 100 covers 320 pixels.
    if (a == 0 || z < zoom) zoom = z;
  }
  ViewZoom = static_cast<float>(zoom);
}
}  // namespace

void TMainForm::FitButtonClick(QObject*) {
  float mins[3], maxs[3];
  int smallest = std::min({FLeftWidth, FRightWidth, FTopHeight, FBottomHeight});
  if (!MarkedBounds(false, mins, maxs)) {
    ViewCentre[0] = ViewCentre[1] = ViewCentre[2] = 0;
    // Whole-number division: 600 gives 2, and anything below 260 gives 0, which the test below
    // turns into 5.
    ViewZoom = static_cast<float>(smallest / 260);
  } else {
    FitBox(mins, maxs, smallest);
  }
  // Zoom in and zoom out multiply, so neither could ever leave a zoom of 0.
  if (ViewZoom == 0) ViewZoom = 5;
  Repaint();
}

void TMainForm::FitSelectedButClick(QObject*) {
  float mins[3], maxs[3];
  // With nothing visible selected, everything visible is fitted instead; FitButtonClick does its
  // own repaint.
  if (!MarkedBounds(true, mins, maxs)) {
    FitButtonClick(this);
    return;
  }
  FitBox(mins, maxs, std::min({FLeftWidth, FRightWidth, FTopHeight, FBottomHeight}));
  Repaint();
}

void TMainForm::GroundPlanePositionClick(QObject*) {
  GroundPlaneForm->PositionEdit->setText(FloatText(GroundGridHeight));
  // Cancel leaves before the text is read, so a wrong entry is not reported then.
  if (GroundPlaneForm->ShowModal() == brv::mrCancel) return;
  float value = 0;
  // A refused text is reported and leaves the height as it was.
  if (!brv::ReadFloatEdit(GroundPlaneForm->PositionEdit, value)) return;
  GroundGridHeight = value;
  Repaint();
}
