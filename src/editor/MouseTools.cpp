// The mouse tools of the four views: what a press chooses, what a drag does
// (move, rotate, scale, pan, the camera, the rubber band, a waiting vertex or
// face), and what the release records (undo steps and the selection).
#include <QLabel>
#include <QPalette>
#include <QTabWidget>
#include <QToolButton>

#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>
#include <vector>

#include "editor/Main.h"
#include "editor/MemoDebug.h"
#include "editor/ViewArea.h"
#include "editor/ViewRender.h"
#include "model/Editing.h"
#include "model/Geometry.h"
#include "model/ModelUndo.h"
#include "platform/Cursors.h"
#include "skins/SkinPainter.h"

namespace {

// The two model axes a 2D view shows (0 x, 1 y, 2 z), its depth axis third.
struct ViewAxes {
  int a, b, depth;
};
// The 3D view also lands in the default case. Its axes mean nothing there, so callers test for
// vw3D before they use them.
ViewAxes AxesOf(uint8_t view) {
  switch (view) {
    case vwXY: return {0, 1, 2};
    case vwXZ: return {0, 2, 1};
    default: return {1, 2, 0};  // vwZY
  }
}

// Returns a reference so that a single coordinate can be assigned by axis number, as the press
// handler does for the depth.
float& Component(Vector3& p, int axis) { return axis == 0 ? p.x : axis == 1 ? p.y : p.z; }
float Component(const Vector3& p, int axis) { return axis == 0 ? p.x : axis == 1 ? p.y : p.z; }
float Component(const ModelVertex& v, int axis) { return axis == 0 ? v.x : axis == 1 ? v.y : v.z; }

// The model point at the centre of the 2D views (ViewCentre holds -z).
Vector3 CentreOfViews() { return Vector3(ViewCentre[0], ViewCentre[1], -ViewCentre[2]); }

// The bitmap (index as ViewBitmaps) that shows a view.
int BitmapOf(uint8_t view) {
  switch (view) {
    case vwXY: return 0;
    case vwZY: return 1;
    case vwXZ: return 2;
    default: return 3;
  }
}

// Depends on the numeric order of the tool states: the ones from tsSelect to tsPan must stay
// contiguous.
bool IsDragState(uint8_t state) {
  return (state >= tsSelect && state <= tsPan) || state == tsRotate || state == tsMove || state == tsScale ||
         state == tsResizeViews;
}

// These states wait for further clicks, so the release leaves them alone while other states go
// back to tsIdle.
bool IsPersistentState(uint8_t state) { return state >= tsCreateVertex && state <= tsBuildFace3; }

// Within picking reach of a 2D point on both of the view's axes: each
// difference truncated toward zero below `reach` in magnitude.
bool Near2D(const Vector3& p, const ModelVertex& v, const ViewAxes& axes, float reach) {
  // Truncation widens the reach to the next whole unit: with a reach of 1.5, a difference of 1.9
  // becomes 1 and hits, while 2.0 misses. A reach below 1 still accepts differences under one
  // unit, however far the view is zoomed in.
  const float da = std::trunc(Component(p, axes.a) - Component(v, axes.a));
  const float db = std::trunc(Component(p, axes.b) - Component(v, axes.b));
  return std::fabs(da) < reach && std::fabs(db) < reach;
}

// Within 3 pixels of a vertex that projected in the last 3D pass.
bool Near3D(int32_t i, int u, int v) {
  // The projection test comes first because the stored pixel position is only meaningful for a
  // vertex that projected. A distance of 2 pixels hits, 3 misses.
  return ProjectedVerts.Projected(i) && std::abs(ProjectedVerts.x[size_t(i)] - u) < 3 &&
         std::abs(ProjectedVerts.y[size_t(i)] - v) < 3;
}

}  // namespace

// ---- Points ----

void TMainForm::ViewOffset(uint8_t view, int X, int Y, int& u, int& v) const {
  // The result is measured from the centre of the view, with v growing downwards. With a panel of
  // 100, a left width of 400 and a right view 400 wide, X = 750 in the XZ view gives u = 750 - 100
  // - 400 - 200 = 50.
  int leftWidth, topHeight, halfWidth, halfHeight;
  GetViewOrigin(view, leftWidth, topHeight, halfWidth, halfHeight);
  const bool right = view == vwXZ || view == vw3D, bottom = view == vwXZ || view == vwZY;
  u = X - PanelWidth - (right ? leftWidth : 0) - halfWidth;
  v = Y - (bottom ? topHeight : 0) - halfHeight;
}

// A 2D view sets only its two visible coordinates and leaves the depth coordinate of p as the
// caller had it, which lets a point be completed from two views. ViewZoom is pixels per model
// unit, so 20 pixels at zoom 4 are 5 units. The 3D view stores raw pixel offsets in x and y
// instead, so such a point must not be mixed with model coordinates.
void TMainForm::ConvertPoint(uint8_t view, int X, int Y, Vector3& p) const {
  int u, v;
  ViewOffset(view, X, Y, u, v);
  const float z = ViewZoom;
  const Vector3 c = CentreOfViews();
  switch (view) {
    case vwXY:
      // The XY view draws model x down the screen and model y across it, hence v goes to x and u
      // to y.
      p.x = c.x + float(v) / z;
      p.y = c.y + float(u) / z;
      break;
    case vwXZ:
      p.x = c.x - float(u) / z;
      p.z = c.z - float(v) / z;
      break;
    case vwZY:
      p.y = c.y + float(u) / z;
      p.z = c.z - float(v) / z;
      break;
    default:
      p.x = float(u);
      p.y = float(v);
      break;
  }
}

// Returns the first visible vertex in index order that is within reach, not the nearest one, or -1
// when there is none. Passing -1 as a skip index excludes nothing.
int32_t TMainForm::PickVertex(int X, int Y, int32_t skip1, int32_t skip2) const {
  const int32_t n = MainModel.display ? MainModel.header.num_xyz : 0;
  Vector3 p = DownPoint;
  ConvertPoint(ActiveView, X, Y, p);
  const ViewAxes axes = AxesOf(ActiveView);
  for (int32_t i = 0; i < n; ++i) {
    const ModelVertex& vert = MainModel.display[i];
    if (!vert.visible || i == skip1 || i == skip2) continue;
    if (ActiveView == vw3D ? Near3D(i, int(p.x), int(p.y)) : Near2D(p, vert, axes, 1.5f / ViewZoom)) return i;
  }
  return -1;
}

// This is a copy, not a link to the window: changes a drag makes to DragTotal in it must be copied
// back by the caller.
EditorState TMainForm::MakeEditorState() const {
  EditorState s;
  s.SelectionMode = static_cast<TSelectionMode>(SelectionMode);
  s.ToolState = static_cast<TToolState>(ToolState);
  s.ActiveView = static_cast<TView>(ActiveView);
  s.AxisMode = static_cast<TAxisMode>(AxisMode);
  s.ViewZoom = ViewZoom;
  s.XBut = XBut->isChecked();
  s.YBut = YBut->isChecked();
  s.ZBut = ZBut->isChecked();
  int w, h, hw, hh;
  GetViewExtent(ActiveView, w, h, hw, hh);
  s.ViewHeight = h;
  s.DragMatrix = DragMatrix;
  s.CurrentFrame = CurrentFrame;
  s.ReferenceShown = ReferenceShown;
  s.DownPoint = DownPoint;
  s.DragTotal = DragTotal;
  return s;
}

// ---- Press ----

void TMainForm::FormMouseDown(QObject*, Qt::MouseButton Button, const brv::ShiftState& Shift, int X, int Y) {
  // A second button pressed while a drag runs does not start another action.
  if (IsDragState(ToolState)) return;
  // Dragging the split starts with Ctrl and the right button anywhere, or with a press at most one
  // pixel from the crossing point on both axes. It returns before ActiveView and the tool are
  // touched.
  if ((Shift.right && Shift.ctrl) ||
      (std::abs(X - (SidePanel->width() + FLeftWidth)) < 2 && std::abs(Y - FTopHeight) < 2)) {
    ToolState = tsResizeViews;
    MoveSplitPoint(X, Y);
    return;
  }
  DragTotal = Vector3(0, 0, 0);
  SetActiveControl(nullptr);
  if (SelectVertexBut->isChecked()) SelectionMode = smVertices;
  if (SelectFaceBut->isChecked()) SelectionMode = smFaces;
  if (SelectBonesBut->isChecked()) SelectionMode = smBones;
  ActiveView = ViewAtPoint(X, Y);
  // Needs the view chosen just above, since the drag axes depend on it.
  DragMatrix = GetAxisMatrix(static_cast<TAxisMode>(AxisMode), static_cast<TView>(ActiveView));

  // Decided before the tools, so the state is no longer idle and the tab's tool is skipped.
  // Panning also replaces a waiting vertex or face state, which the release then turns into idle.
  if ((Button == Qt::LeftButton || Button == Qt::RightButton) && (PanViewsBut->isChecked() || Shift.shift))
    ToolState = tsPan;
  // The idle test keeps a press from restarting a tool that waits for its next click, such as the
  // second corner of a face. Among the checks inside, a later one overrides an earlier one.
  if (Button == Qt::LeftButton && ToolState == tsIdle) {
    QWidget* page = ToolPageControl->currentWidget();
    if (page == ModifySheet || page == ViewSheet || page == BonesSheet) {
      if (SelectBut->isChecked()) ToolState = Shift.alt ? tsDeselect : tsSelect;
      if (page == BonesSheet) {
        if (CreateBoneBut->isChecked()) ToolState = tsCreateBone;
        if (AssignBoneBut->isChecked()) ToolState = tsAssignBone;
        if (AssignVertBut->isChecked()) ToolState = tsAssignVerts;
      }
      if (MoveBut->isChecked()) ToolState = tsMove;
      if (RotateBut->isChecked()) ToolState = tsRotate;
      if (ScaleBut->isChecked()) ToolState = tsScale;
    } else if (page == CreateSheet) {
      if (CreateVertexBut->isChecked()) ToolState = tsCreateVertexStart;
      if (BuildFaceBut->isChecked()) ToolState = tsBuildFace;
    }
    // Scale totals are factors, so they start at 1, whereas move and rotate totals are sums that
    // start at 0.
    if (ToolState == tsScale) DragTotal = Vector3(1, 1, 1);
  }

  if (ActiveView == vw3D) {
    // Pixel offsets are no model point: a vertex waiting to be created keeps
    // the point it had.
    if (ToolState != tsCreateVertex && ToolState != tsCreateVertexStart) {
      int u, v;
      ViewOffset(vw3D, X, Y, u, v);
      DownPoint.x = float(u);
      DownPoint.y = float(v);
      FDownPointIn3D = true;
    }
    ViewDirty[3] = 1;
  } else {
    // The view gives no depth, so it is filled in: the selection's centre for a scale, the centre
    // of the views otherwise. A waiting vertex keeps its depth, so a press in the XY view followed
    // by one in the XZ view sets all three coordinates.
    const ViewAxes axes = AxesOf(ActiveView);
    ConvertPoint(ActiveView, X, Y, DownPoint);
    if (ToolState == tsScale)
      Component(DownPoint, axes.depth) =
          Component(GetSelectionCentre(MainModel, static_cast<TSelectionMode>(SelectionMode)), axes.depth);
    else if (ToolState != tsCreateVertex)
      Component(DownPoint, axes.depth) = Component(CentreOfViews(), axes.depth);
    FDownPointIn3D = false;
  }

  // Modifiers turn a transform into a selection: Alt deselects, and Ctrl or an empty selection
  // selects. This precedes the position snapshot below, so a scale turned into a selection stores
  // none.
  if (ToolState == tsRotate || ToolState == tsMove || ToolState == tsScale) {
    if (Shift.alt)
      ToolState = tsDeselect;
    else if (Shift.ctrl || !AnythingSelected(MainModel, static_cast<TSelectionMode>(SelectionMode)))
      ToolState = tsSelect;
  }
  FScalePositions.reset();
  if (ToolState == tsScale) {
    // Totals that cannot be inverted at the release are undone from the
    // positions the drag started from.
    int32_t first, last;
    EditFrameRange(first, last);
    auto positions = std::make_unique<ScaleUndoNode>();
    if (positions->InitPositions("Scale ", &MainModel, first, last, SelectionMode, CurrentFrame))
      FScalePositions = std::move(positions);
  }

  // Done only after the depth has been chosen above: the first press must get the centre's depth,
  // while later presses in tsCreateVertex must keep the one they have.
  if (ToolState == tsCreateVertexStart) ToolState = tsCreateVertex;
  if (ToolState == tsCreateVertex) Repaint();

  if (ToolState >= tsBuildFace1 && ToolState <= tsBuildFace2) {
    // Corners that have gone since they were picked (a delete, a weld, an
    // undo, another model) start the face again.
    const int32_t n = MainModel.header.num_xyz;
    // Only corners picked so far are checked, as the later entries of FaceVerts may be left from
    // an earlier face.
    const int used = ToolState == tsBuildFace1 ? 1 : 2;
    for (int k = 0; k < used; ++k)
      if (FaceVerts[k] < 0 || FaceVerts[k] >= n) ToolState = tsBuildFace;
  }
  switch (ToolState) {
    case tsBuildFace: {
      const int32_t hit = PickVertex(X, Y, -1, -1);
      if (hit >= 0) {
        // Corners are stored as 16-bit indices, the same width the triangles use.
        FaceVerts[0] = int16_t(hit);
        ToolState = tsBuildFace1;
        FaceStartView = ActiveView;
      }
      Repaint();
      return;
    }
    case tsBuildFace1:
    case tsBuildFace2: {
      // The right button drops the corners picked so far and waits for a first corner again.
      if (Shift.right) {
        ToolState = tsBuildFace;
        Repaint();
        return;
      }
      const bool second = ToolState == tsBuildFace1;
      // Corners already picked are skipped, so one vertex cannot fill two corners. For the second
      // corner only the first is excluded, because FaceVerts[1] is not set for this face yet.
      const int32_t hit = PickVertex(X, Y, FaceVerts[0], second ? -1 : FaceVerts[1]);
      if (hit >= 0) {
        FaceVerts[second ? 1 : 2] = int16_t(hit);
        ToolState = second ? tsBuildFace2 : tsBuildFace3;
      }
      // A click that hits nothing keeps the current state, so the same corner can be tried again.
      if (ToolState != tsBuildFace3) {
        Repaint();
        return;
      }
      AddBuiltFace();
      return;
    }
    default:
      break;
  }
  // The starting point from which the first mouse move measures its distance.
  LastMouse[0] = X;
  LastMouse[1] = Y;
}

// Appends one triangle by copying the array into a new one with a spare slot. The caller must have
// validated all three entries of FaceVerts, because they are used here unchecked.
void TMainForm::AddBuiltFace() {
  ModelHeader& h = MainModel.header;
  const int32_t count = std::max(h.num_tris, 0);
  auto tris = std::make_unique<ModelTriangle[]>(size_t(count) + 1);
  std::copy(MainModel.tris, MainModel.tris + count, tris.get());
  ModelTriangle& t = tris[size_t(count)];
  t = ModelTriangle();
  for (int k = 0; k < 3; ++k) {
    t.v[k] = FaceVerts[k];
    t.st[k] = 0;
  }
  t.selected = 1;
  t.visible = 1;
  t.skin_selected = 0;
  // The face's corners name skin vertex 0, which a model without skin
  // vertices lacks (and a file with such a face would be refused).
  if (h.num_st <= 0 || !MainModel.skin_verts) {
    delete[] MainModel.skin_verts;
    MainModel.skin_verts = new SkinVertex[1]();
    h.num_st = 1;
  }
  // The old array is freed only after its triangles were copied. The model holds the new one as a
  // raw pointer that is freed with delete[], so ownership is released to it.
  delete[] MainModel.tris;
  MainModel.tris = tris.release();
  h.num_tris = count + 1;
  // Back to the first corner, so the next click starts another face without choosing the tool
  // again.
  ToolState = tsBuildFace;
  // A face the user built is a change to save, undoable or not.
  ModelModified = 1;
  RecomputeFaceNormals(MainModel, CurrentFrame, ReferenceShown);
  Repaint();
}

// ---- Drag ----

void TMainForm::FormMouseMove(QObject*, const brv::ShiftState& Shift, int X, int Y) {
  if (ToolState == tsResizeViews) {
    MoveSplitPoint(X, Y);
    return;
  }
  UpdateToolCursor(Shift.shift, Shift.ctrl, Shift.alt);
  // The cursor wraps at the screen's edges only while a button is held: the
  // waiting states hold none, and wrapping then would trap the cursor.
  if (ToolState != tsIdle && (Shift.left || Shift.right || Shift.middle)) {
    // The current and the last position are shifted by the same jump, so the wrap adds nothing to
    // the drag. A cursor sent from 1919 to 1 moves by -1918; a last X of 1915 becomes -3, and the
    // distance stays 4.
    const QPoint moved = brv::WrapCursorAtScreenEdge(FClient->mapToGlobal(QPoint(X, Y)));
    X += moved.x();
    Y += moved.y();
    LastMouse[0] += moved.x();
    LastMouse[1] += moved.y();
  }

  bool changed = false;
  if (ToolState == tsMove || ToolState == tsRotate || ToolState == tsScale) {
    const int32_t n = MainModel.display ? MainModel.header.num_xyz : 0;
    // The mask has one entry per vertex, so a vertex shared by several selected faces is
    // transformed once rather than once per face. It is rebuilt on each move of the drag.
    FDragMask.assign(size_t(n), 0);
    if (SelectionMode == smVertices) {
      for (int32_t i = 0; i < n; ++i)
        FDragMask[size_t(i)] = MainModel.display[i].selected && MainModel.display[i].visible;
    } else if (SelectionMode == smFaces) {
      for (int32_t t = 0; t < MainModel.header.num_tris; ++t) {
        const ModelTriangle& tri = MainModel.tris[t];
        if (!tri.selected || !tri.visible) continue;
        for (int16_t v : tri.v)
          if (v >= 0 && v < n) FDragMask[size_t(v)] = 1;
      }
    }
    int32_t first, last;
    EffectRange(first, last);
    EditorState state = MakeEditorState();
    if (ApplyViewDragToFrames(MainModel, FDragMask.data(), state, EffectRangeOn(), first, last, LastMouse[0], X,
                              LastMouse[1], Y)) {
      ModelModified = 1;
      changed = true;
    }
    // The drag works on a copy of the state, so its running total is brought back here; the
    // readouts and the undo step at the release rely on it.
    DragTotal = state.DragTotal;
  }

  const int dx = X - LastMouse[0], dy = Y - LastMouse[1];
  if (ToolState == tsPan) {
    if (ActiveView != vw3D) {
      const float z = ViewZoom;
      if (Shift.left) {
        // The content follows the mouse; ViewCentre holds -z.
        switch (ActiveView) {
          case vwXY:
            ViewCentre[1] -= float(dx) / z;
            ViewCentre[0] -= float(dy) / z;
            break;
          case vwXZ:
            ViewCentre[0] += float(dx) / z;
            ViewCentre[2] -= float(dy) / z;
            break;
          default:
            ViewCentre[1] -= float(dx) / z;
            ViewCentre[2] -= float(dy) / z;
            break;
        }
      }
      if (Shift.right) {
        // Up multiplies and down divides by the same factor, so equal steps cancel: 10 pixels up
        // multiply the zoom by 1.2 and 10 pixels down divide it by 1.2. The factor stays above 1,
        // so the zoom cannot reach zero or change sign through its sign.
        if (dy < 0) ViewZoom *= 1.0f + 0.02f * float(-dy);
        if (dy > 0) ViewZoom /= 1.0f + 0.02f * float(dy);
      }
    } else {
      // The camera does not affect the 2D views, so only the 3D view is redrawn. FormPaint sets
      // the flags again afterwards.
      ViewDirty[0] = ViewDirty[1] = ViewDirty[2] = 0;
      DragCamera3D(Shift.left, Shift.right, dx, dy);
    }
    changed = true;
  }

  // A press becomes a box at the first real movement; without one it stays a click and the release
  // picks at a point.
  if ((ToolState == tsSelect || ToolState == tsDeselect) && (X != LastMouse[0] || Y != LastMouse[1]))
    ToolState = ToolState == tsSelect ? tsBoxSelect : tsBoxDeselect;
  if (ToolState == tsBoxSelect || ToolState == tsBoxDeselect) {
    // The rubber band shows only in the view where it was started, so the other views need no
    // redraw.
    std::fill(std::begin(ViewDirty), std::end(ViewDirty), 0);
    ViewDirty[BitmapOf(ActiveView)] = 1;
    ConvertPoint(ActiveView, X, Y, UpPoint);
    // ConvertPoint leaves the depth coordinate alone, so it is taken from the box's first corner.
    if (ActiveView == vwXZ) UpPoint.y = DownPoint.y;
    if (ActiveView == vwZY) UpPoint.x = DownPoint.x;
    changed = true;
  }
  if (ToolState == tsCreateVertex && Shift.left) {
    if (ActiveView != vw3D) {
      ConvertPoint(ActiveView, X, Y, DownPoint);
      FDownPointIn3D = false;
    }
    changed = true;
  }
  // While a face is being built the point follows the cursor with no button held. The flag records
  // whether it holds pixels or model coordinates.
  if (ToolState == tsBuildFace1 || ToolState == tsBuildFace2) {
    ConvertPoint(ActiveView, X, Y, DownPoint);
    FDownPointIn3D = ActiveView == vw3D;
    changed = true;
  }
  // Updated only after the drag, pan and box code above has used the old position.
  LastMouse[0] = X;
  LastMouse[1] = Y;

  ShowReadouts(X, Y);
  if (changed) {
    SelectionChanged();
    if (ActiveView == vw3D && SkinPainterForm) SkinPainterForm->FormPaint(this);
    DragMatrix = GetAxisMatrix(static_cast<TAxisMode>(AxisMode), static_cast<TView>(ActiveView));
    FormPaint(this);
  }
}

// Returns whether a button combination applied. Both buttons together are tested first, or the
// left-button case would take them.
bool DragCamera3D(bool left, bool right, int dx, int dy) {
  if (left && right) {
    // The focal length stays at 1 or more, so the distance never divides by
    // nothing.
    const float old = CameraFocal;
    CameraFocal = std::max(1.0f, CameraFocal - float(dy) * 0.1f);
    // The distance changes by the same ratio as the focal length, which roughly keeps the model's
    // size on screen while the perspective changes: a focal length going from 100 to 110 takes a
    // distance of 50 to 55.
    CameraDistance *= CameraFocal / old;
  } else if (left) {
    // The angles are in radians, so 100 pixels turn the camera by 1 radian.
    CameraYaw += -float(dx) * 0.01f;
    CameraPitch += float(dy) * 0.01f;
  } else if (right) {
    CameraDistance += float(dy) * 0.5f;
  } else {
    return false;
  }
  return true;
}

void TMainForm::ShowReadouts(int X, int Y) {
  QLabel* labels[3] = {XLabel, YLabel, ZLabel};
  const float values[3] = {DragTotal.x, DragTotal.y, DragTotal.z};
  switch (ToolState) {
    case tsIdle: {
      const uint8_t view = ViewAtPoint(X, Y);
      // Positions in the 3D view are pixels, not model coordinates, so the labels keep their last
      // text.
      if (view == vw3D) break;
      ConvertPoint(view, X, Y, CursorPoint);
      const ViewAxes axes = AxesOf(view);
      // Only the two axes this view shows are updated; the third label keeps its value.
      for (int axis : {axes.a, axes.b}) labels[axis]->setText(brv::MemoNumber(Component(CursorPoint, axis)));
      break;
    }
    case tsMove:
      for (int i = 0; i < 3; ++i) labels[i]->setText(brv::MemoNumber(values[i]));
      break;
    case tsRotate:
      // The total is in radians: 1.5708 is shown as 90.
      for (int i = 0; i < 3; ++i) labels[i]->setText(brv::MemoNumber(float(values[i] * 180.0 / std::numbers::pi)));
      break;
    case tsScale:
      // A factor of 1.5 is shown as 150 %.
      for (int i = 0; i < 3; ++i) labels[i]->setText(brv::MemoNumber(values[i] * 100.0f) + " %");
      break;
    default:
      break;
  }
  const QColor colour = ToolState == tsIdle ? palette().color(QPalette::WindowText) : QColor(Qt::red);
  for (QLabel* l : labels) {
    // Labels that already have the colour are skipped, since this runs on each mouse move and
    // setting a palette causes a repaint.
    if (l->palette().color(QPalette::WindowText) == colour) continue;
    QPalette p = l->palette();
    p.setColor(QPalette::WindowText, colour);
    l->setPalette(p);
  }
}

// ---- Release ----

void TMainForm::FormMouseUp(QObject*, Qt::MouseButton, const brv::ShiftState&, int X, int Y) {
  bool changed = false;
  if (ActiveView == vw3D) {
    ConvertPoint(vw3D, X, Y, UpPoint);
    ViewDirty[3] = 1;
  } else {
    const ViewAxes axes = AxesOf(ActiveView);
    ConvertPoint(ActiveView, X, Y, UpPoint);
    // Both ends get the same depth, so the release point differs from the press point only on the
    // axes the view shows.
    Component(UpPoint, axes.depth) = Component(DownPoint, axes.depth);
  }
  int32_t first, last;
  EditFrameRange(first, last);
  const int mode = SelectionMode;
  // A transform's undo step stores the inverse of the drag total: a move by 5 is recorded as -5, a
  // scale by 2 as 0.5. When Init returns false the step stays null and nothing is pushed.
  std::unique_ptr<BaseUndoNode> step;
  if (ToolState == tsMove) {
    auto move = std::make_unique<MoveUndoNode>();
    if (move->Init("Move ", &MainModel, first, last, -double(DragTotal.x), -double(DragTotal.y),
                   -double(DragTotal.z), mode))
      step = std::move(move);
  } else if (ToolState == tsRotate) {
    auto rotate = std::make_unique<RotateUndoNode>();
    if (rotate->Init("Rotate ", &MainModel, first, last, DownPoint.x, DownPoint.y, DownPoint.z, -double(DragTotal.x),
                     -double(DragTotal.y), -double(DragTotal.z), mode))
      step = std::move(rotate);
  } else if (ToolState == tsScale) {
    const double fx = DragTotal.x, fy = DragTotal.y, fz = DragTotal.z;
    if (ScaleUndoNode::Invertible(fx, fy, fz)) {
      auto scale = std::make_unique<ScaleUndoNode>();
      if (scale->Init("Scale ", &MainModel, first, last, DownPoint.x, DownPoint.y, DownPoint.z, 1.0 / fx, 1.0 / fy,
                      1.0 / fz, mode))
        step = std::move(scale);
    } else {
      // A factor such as 0 has no inverse, so the positions saved at the press become the undo
      // step. It is null if they could not be saved.
      step = std::move(FScalePositions);
    }
  } else if (ToolState >= tsSelect && ToolState <= tsDeselect) {
    // Must run before the state is reset below, as it reads from ToolState whether this was a
    // click or a box, and a select or a deselect.
    changed = SelectOnRelease();
  }
  FScalePositions.reset();
  if (step) MainUndoList.Push(std::move(step));
  // The tool state ends here except for tools that wait for another click.
  if (!IsPersistentState(ToolState)) ToolState = tsIdle;
  if (changed) {
    SelectionChanged();
    DragMatrix = GetAxisMatrix(static_cast<TAxisMode>(AxisMode), static_cast<TView>(ActiveView));
    FormPaint(this);
  }
}

// Collects hits first and changes flags last, so all ways of picking share the connected-part
// expansion and the undo step. The result says whether to repaint; a box asks for it even when it
// selects nothing, so that the rubber band disappears.
bool TMainForm::SelectOnRelease() {
  const bool box = ToolState == tsBoxSelect || ToolState == tsBoxDeselect;
  const uint8_t flag = (ToolState == tsSelect || ToolState == tsBoxSelect) ? 1 : 0;
  const bool in3D = ActiveView == vw3D;
  const ViewAxes axes = AxesOf(ActiveView);
  if (SelectionMode == smBones) {
    if (in3D) return box;
    // Only the two axes of the view take part, so bones are matched at any depth.
    uint8_t use[3] = {0, 0, 0};
    use[axes.a] = use[axes.b] = 1;
    TBoneList& bones = MainModel.bones;
    if (box)
      bones.SelectInBox(std::min(DownPoint.x, UpPoint.x), std::min(DownPoint.y, UpPoint.y),
                        std::min(DownPoint.z, UpPoint.z), std::max(DownPoint.x, UpPoint.x),
                        std::max(DownPoint.y, UpPoint.y), std::max(DownPoint.z, UpPoint.z), use[0], use[1], use[2],
                        flag);
    else
      bones.SelectNear(UpPoint.x, UpPoint.y, UpPoint.z, 0.1f, use[0], use[1], use[2], flag);
    return true;
  }
  if (SelectionMode != smVertices && SelectionMode != smFaces) return box;

  const int32_t nv = MainModel.display ? MainModel.header.num_xyz : 0;
  const int32_t nt = MainModel.tris ? MainModel.header.num_tris : 0;
  const bool faces = SelectionMode == smFaces;
  std::vector<uint8_t> hits(size_t(faces ? nt : nv), 0);
  // The faces around the vertices that `reached` marks.
  auto facesAround = [&](const std::vector<uint8_t>& reached) {
    for (int32_t t = 0; t < nt; ++t) {
      const ModelTriangle& tri = MainModel.tris[t];
      if (!tri.visible) continue;
      for (int16_t v : tri.v)
        if (v >= 0 && v < nv && reached[size_t(v)]) hits[size_t(t)] = 1;
    }
  };
  // The lower and upper bound of the box on an axis.
  auto lo = [&](int axis) { return std::min(Component(DownPoint, axis), Component(UpPoint, axis)); };
  auto hi = [&](int axis) { return std::max(Component(DownPoint, axis), Component(UpPoint, axis)); };
  // Inside the box: 2D with the upper edges left out; 3D with both edges in
  // vertex mode, the upper edges left out in face mode.
  auto inBox = [&](int32_t i, bool closed) {
    // In the 3D view DownPoint and UpPoint hold pixel offsets in x and y, so axes 0 and 1 are
    // compared with projected positions.
    if (in3D) {
      if (!ProjectedVerts.Projected(i)) return false;
      const float px = float(ProjectedVerts.x[size_t(i)]), py = float(ProjectedVerts.y[size_t(i)]);
      return closed ? (lo(0) <= px && px <= hi(0) && lo(1) <= py && py <= hi(1))
                    : (lo(0) <= px && px < hi(0) && lo(1) <= py && py < hi(1));
    }
    const ModelVertex& v = MainModel.display[i];
    const float a = Component(v, axes.a), b = Component(v, axes.b);
    // A box from 2 to 5 takes a vertex at 2 but not one at 5. A box without width on one axis
    // therefore takes nothing.
    return lo(axes.a) <= a && a < hi(axes.a) && lo(axes.b) <= b && b < hi(axes.b);
  };

  if (!faces) {
    for (int32_t i = 0; i < nv; ++i) {
      if (!MainModel.display[i].visible) continue;
      bool hit;
      if (box)
        hit = inBox(i, true);
      else
        hit = in3D ? Near3D(i, int(UpPoint.x), int(UpPoint.y))
                   : Near2D(UpPoint, MainModel.display[i], axes, 1.5f / ViewZoom);
      hits[size_t(i)] = hit;
    }
  } else if (box) {
    std::vector<uint8_t> reached(size_t(nv), 0);
    // One corner inside the box is enough to select a face. Vertex visibility is not tested here;
    // facesAround tests the face's own flag.
    for (int32_t i = 0; i < nv; ++i) reached[size_t(i)] = inBox(i, false);
    facesAround(reached);
  } else if (in3D) {
    const float cy = std::cos(CameraYaw), sy = std::sin(CameraYaw), cp = std::cos(CameraPitch),
                sp = std::sin(CameraPitch);
    const Vector3 centre(ViewCentre[0], ViewCentre[1], ViewCentre[2]);
    const int u = int(UpPoint.x), v = int(UpPoint.y);
    float best = 800000000.0f;
    int32_t winner = -1;
    for (int32_t t = 0; t < nt; ++t) {
      const ModelTriangle& tri = MainModel.tris[t];
      if (!tri.visible) continue;
      bool projected = true;
      // All three corners must have projected in the last 3D pass, as their stored pixels and
      // depths are read below.
      for (int16_t c : tri.v) projected = projected && c < nv && ProjectedVerts.Projected(c);
      if (!projected) continue;
      const size_t a = size_t(tri.v[0]), b = size_t(tri.v[1]), c = size_t(tri.v[2]);
      const auto& px = ProjectedVerts.x;
      const auto& py = ProjectedVerts.y;
      if (!PointInTriangle2D(float(px[a]), float(py[a]), float(px[b]), float(py[b]), float(px[c]), float(py[c]),
                             float(u), float(v)))
        continue;
      // Only faces turned towards the camera can be picked. Written as a negated comparison, the
      // test also rejects a result that is not a number.
      if (!(MainModel.FaceFacing(t, cy, sy, cp, sp, centre, CameraDistance) > 1.0f)) continue;
      // The sum of the corner depths ranks faces just as their mean would. The smallest sum wins,
      // and on a tie the face with the lower index stays.
      const float depth = ProjectedVerts.depth[a] + ProjectedVerts.depth[b] + ProjectedVerts.depth[c];
      if (depth < best) {
        best = depth;
        winner = t;
      }
    }
    if (winner >= 0) hits[size_t(winner)] = 1;
  } else {
    std::vector<uint8_t> reached(size_t(nv), 0);
    // At zoom 1 the reach of 0.1 accepts a vertex less than one unit away on both axes, because
    // Near2D truncates; the visible faces around such vertices are then selected.
    for (int32_t i = 0; i < nv; ++i) reached[size_t(i)] = Near2D(UpPoint, MainModel.display[i], axes, 0.1f / ViewZoom);
    facesAround(reached);
  }

  // Grows the hits to connected parts before any flag is read or written, so the undo step covers
  // the expansion too.
  if (ObjectBut->isChecked() && !hits.empty()) MainModel.SelectConnected(hits.data(), faces ? 1 : 0);
  // The old flags must be read before the loop below overwrites them; they are what the undo step
  // is given.
  std::vector<uint8_t> before(hits.size(), 0);
  if (!hits.empty()) MainModel.GetSelectionFlags(before.data(), faces ? 1 : 0);
  for (size_t i = 0; i < hits.size(); ++i) {
    // Elements that were not hit keep their flag, so a selection adds to the existing one and a
    // deselection only takes away from it.
    if (!hits[i]) continue;
    if (faces)
      MainModel.tris[i].selected = flag;
    else
      MainModel.display[i].selected = flag;
  }
  auto step = std::make_unique<SelectUndoNode>();
  if (step->Init("Select", &MainModel, SelectionMode, before.data())) MainUndoList.Push(std::move(step));
  return true;
}
