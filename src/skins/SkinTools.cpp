// The skin editor's tools: the mouse tools Select, Move, Rotate and Scale with
// their X and Y restrictions, the two selection modes, the selection commands,
// Mirror, Weld, Detach and Delete Sel., and Undo and Redo of these edits.
#include <QAction>
#include <QToolButton>

#include <cmath>
#include <memory>
#include <string>

#include "editor/Main.h"
#include "model/Geometry.h"
#include "platform/Cursors.h"
#include "platform/MessageBox.h"
#include "skins/SkinEdits.h"
#include "skins/SkinForm.h"
#include "skins/SkinPainter.h"
#include "skins/SkinUndo.h"

namespace {

bool IsTransform(uint8_t state) { return state == tsMove || state == tsRotate || state == tsScale; }

template <typename Node>
void Push(std::unique_ptr<Node> node, bool recorded) {
  if (recorded) SkinUndoList.Push(std::move(node));
}

// Refuses an edit that would give the model more skin vertices than the
// triangles' 16-bit skin indices can name.
bool WithinSkinIndex(int64_t skinVerts) {
  if (skinVerts <= kMaxIndexedVerts) return true;
  brv::MessageBox("This would give the model " + std::to_string(skinVerts) +
                      " skin vertices; a model can hold at most " + std::to_string(kMaxIndexedVerts) + ".",
                  "Error", brv::MB_OK);
  return false;
}

}  // namespace

// ---- Tool buttons and selection mode ----

void TSkinEditForm::ToolButClick(QObject* Sender) {
  auto* button = qobject_cast<QToolButton*>(Sender);
  if (!button) return;
  // click() comes back through this slot with the earlier button, and the lines below then swap
  // the two pointers, so repeated clicks alternate: after Select and then Move, another click on
  // Move gives Select, and the next click on Select gives Move. With no earlier tool, the click
  // has just unticked the button, so it is ticked again.
  if (button == FCurrentToolButton) {
    // A second click on the tool goes back to the one before it.
    if (FPreviousToolButton && FPreviousToolButton != button) {
      FPreviousToolButton->click();
    } else {
      button->setChecked(true);
    }
    return;
  }
  FPreviousToolButton = FCurrentToolButton;
  FCurrentToolButton = button;
  if (FPreviousToolButton) FPreviousToolButton->setChecked(false);
  FCurrentToolButton->setChecked(true);
}

// The modes use separate flags, selected on the skin vertices and skin_selected on the triangles,
// so switching converts nothing and each mode finds its own selection again.
void TSkinEditForm::SelectVertexButClick(QObject*) {
  SkinSelectionMode = smVertices;
  WeldVerticesBut->setEnabled(true);
  DeleteSelectedBut->setEnabled(true);
  DetachBut->setEnabled(false);
  FormPaint(this);
}

void TSkinEditForm::SelectFaceButClick(QObject*) {
  SkinSelectionMode = smFaces;
  DetachBut->setEnabled(true);
  WeldVerticesBut->setEnabled(false);
  DeleteSelectedBut->setEnabled(false);
  FormPaint(this);
}

// ---- The mouse ----

void TSkinEditForm::FormMouseDown(QObject*, Qt::MouseButton, const brv::ShiftState& Shift, int X, int Y) {
  const SkinPoint at = SkinPointAt(X, Y);
  DownPoint.x = at.s;
  DownPoint.y = at.t;
  // The first step of a drag is measured from the press.
  SkinCursorPoint = SkinLastPoint = at;
  if (SelectBut->isChecked())
    SkinToolState = Shift.alt ? tsDeselect : tsSelect;
  else if (MoveBut->isChecked())
    SkinToolState = tsMove;
  else if (RotateBut->isChecked())
    SkinToolState = tsRotate;
  else if (ScaleBut->isChecked())
    SkinToolState = tsScale;
  FDragAngle = 0;
  // Moves are summed from 0 and scale factors multiplied from 1, so the same two totals serve both
  // and start at the value that changes nothing.
  FDragTotalS = FDragTotalT = SkinToolState == tsScale ? 1.0 : 0.0;
  // Alt is tested first, so Alt with Ctrl deselects, and Alt keeps a transform from starting even
  // when something is selected.
  if (IsTransform(SkinToolState)) {
    // Ctrl or an empty selection turns a transform tool into a box selection.
    if (Shift.alt)
      SkinToolState = tsDeselect;
    else if (Shift.ctrl || !brv::AnySkinSelection(MainModel, SkinSelectionMode))
      SkinToolState = tsSelect;
  }
}

void TSkinEditForm::FormMouseMove(QObject*, const brv::ShiftState& Shift, int X, int Y) {
  UpdateCursor(Shift);
  SkinCursorPoint = SkinPointAt(X, Y);
  SkinPoint wrapped = SkinCursorPoint;
  // A cursor jump at the screen edge, turned into skin units by the zoom, shifts the point the
  // next step is measured from, while this step still uses the point before the jump. At zoom 2 a
  // jump of 800 screen pixels shifts it by 400; without this the selection would leap by that
  // much.
  if (SkinToolState != tsIdle) {
    const QPoint moved = brv::WrapCursorAtScreenEdge(ClientArea()->mapToGlobal(QPoint(X, Y)));
    wrapped.s = float(wrapped.s + moved.x() / FZoom);
    wrapped.t = float(wrapped.t + moved.y() / FZoom);
  }
  // The first motion turns a pending click into a box, so only a release with no motion in between
  // reaches ClickSelect.
  if (SkinToolState == tsSelect) SkinToolState = tsBoxSelect;
  if (SkinToolState == tsDeselect) SkinToolState = tsBoxDeselect;

  bool applied = false;
  if (IsTransform(SkinToolState)) {
    // This mask and the one InitMask builds at release must name the same skin vertices, or undo
    // would shift vertices the drag left alone. Both follow the selection, so nothing may change
    // it in mid-drag.
    const std::vector<uint8_t> affected = brv::AffectedSkinVerts(MainModel, SkinSelectionMode);
    const double ds = double(DownPoint.x), dt = double(DownPoint.y);
    const bool x = XBut->isChecked(), y = YBut->isChecked();
    if (SkinToolState == tsMove) {
      const double du = x ? double(SkinCursorPoint.s) - SkinLastPoint.s : 0.0;
      const double dv = y ? double(SkinCursorPoint.t) - SkinLastPoint.t : 0.0;
      applied = brv::MoveSkinVertsWithin(MainModel, affected, [&](double& s, double& t) {
        s += du;
        t += dv;
      });
      // Only steps that took effect count, so the totals match what happened to the vertices and
      // their inverse takes them back.
      if (applied) {
        FDragTotalS += du;
        FDragTotalT += dv;
      }
    } else if (SkinToolState == tsScale) {
      // Both factors follow the vertical motion; up makes larger.
      const double d = double(SkinLastPoint.t) - SkinCursorPoint.t;
      // Moving up by 10 skin units gives 1.1, and a second such step makes the total 1.21, since
      // factors multiply. Down by 10 gives 0.9, and a single step of 100 down gives 0.
      const double fx = x ? d * 0.01 + 1 : 1.0, fy = y ? d * 0.01 + 1 : 1.0;
      applied = brv::MoveSkinVertsWithin(MainModel, affected, [&](double& s, double& t) {
        s = ds + (s - ds) * fx;
        t = dt + (t - dt) * fy;
      });
      if (applied) {
        FDragTotalS *= fx;
        FDragTotalT *= fy;
      }
    } else {
      // Ten skin units up at zoom 1 turn by 0.2 radians. As t grows downwards, a positive angle
      // turns anticlockwise on screen: a quarter turn takes the offset (1, 0) to (0, -1), above
      // the press point. SkinRotateUndoNode::Restore uses the same signs, so the two must change
      // together. The X and Y buttons play no part here.
      const float a = float((double(SkinLastPoint.t) - SkinCursorPoint.t) * 0.02 / FZoom);
      const double c = std::cos(a), sn = std::sin(a);
      applied = brv::MoveSkinVertsWithin(MainModel, affected, [&](double& s, double& t) {
        // Both offsets are taken first because s is overwritten before t is worked out.
        const double os = s - ds, ot = t - dt;
        s = ds + c * os + sn * ot;
        t = dt + c * ot - sn * os;
      });
      if (applied) FDragAngle += a;
    }
    if (applied) ModelModified = 1;
  }
  if (SkinToolState != tsIdle) FormPaint(this);
  if (applied) {
    RefreshTextured3DView();
    if (SkinPainterForm) SkinPainterForm->FormPaint(this);
  }
  // A refused step is not made up later: the next is measured from here.
  SkinLastPoint = wrapped;
}

void TSkinEditForm::FormMouseUp(QObject*, Qt::MouseButton, const brv::ShiftState&, int X, int Y) {
  const SkinPoint at = SkinPointAt(X, Y);
  UpPoint.x = at.s;
  UpPoint.y = at.t;
  switch (SkinToolState) {
    case tsSelect:
    case tsDeselect:
      ClickSelect(SkinToolState == tsSelect);
      break;
    case tsBoxSelect:
    case tsBoxDeselect:
      BoxSelect(SkinToolState == tsBoxSelect);
      break;
    case tsMove:
    case tsRotate:
    case tsScale:
      RecordDrag();
      break;
    default:
      break;
  }
  // Set last, because the handlers above still read the state; from here on motion only tracks the
  // cursor.
  SkinToolState = tsIdle;
  FormPaint(this);
}

void TSkinEditForm::RecordSelection(const std::vector<uint8_t>& before, bool always) {
  // The present flags are read here, so the caller changes the selection first and passes the
  // flags it saved beforehand. Clicks and boxes that change nothing leave no step; the selection
  // commands ask for one regardless.
  const std::vector<uint8_t> after = brv::SkinSelectionFlags(MainModel, SkinSelectionMode);
  if (!always && after == before) return;
  auto step = std::make_unique<SkinSelectUndoNode>();
  // The flags to put back come last: swapped, undo would write the selection the model already
  // has.
  const bool recorded = step->Init("Select", &MainModel, SkinSelectionMode, after.data(), before.data());
  Push(std::move(step), recorded);
}

void TSkinEditForm::ClickSelect(bool value) {
  const std::vector<uint8_t> before = brv::SkinSelectionFlags(MainModel, SkinSelectionMode);
  TCompleteModel& m = MainModel;
  const int32_t nst = m.skin_verts ? std::max(m.header.num_st, 0) : 0;
  const float us = UpPoint.x, ut = UpPoint.y;
  if (SkinSelectionMode == smVertices) {
    // Every skin vertex within less than one skin pixel of the click, in s and
    // in t, whatever the zoom.
    for (int32_t i = 0; i < nst; ++i)
      if (int32_t(m.skin_verts[i].s - us) == 0 && int32_t(m.skin_verts[i].t - ut) == 0)
        m.skin_verts[i].selected = value;
  } else {
    for (int32_t t = 0; m.tris && t < m.header.num_tris; ++t) {
      const int16_t* st = m.tris[t].st;
      // The indices are checked before the array is read. One bad index passes over the whole
      // triangle, while BoxSelect discounts only the bad corner.
      if (st[0] < 0 || st[0] >= nst || st[1] < 0 || st[1] >= nst || st[2] < 0 || st[2] >= nst) continue;
      const SkinVertex &a = m.skin_verts[st[0]], &b = m.skin_verts[st[1]], &c = m.skin_verts[st[2]];
      if (PointInTriangle2D(a.s, a.t, b.s, b.t, c.s, c.t, us, ut)) m.tris[t].skin_selected = value;
    }
  }
  RecordSelection(before, false);
  SyncSelectionTo3D();
}

void TSkinEditForm::BoxSelect(bool value) {
  const std::vector<uint8_t> before = brv::SkinSelectionFlags(MainModel, SkinSelectionMode);
  TCompleteModel& m = MainModel;
  const int32_t nst = m.skin_verts ? std::max(m.header.num_st, 0) : 0;
  auto inBox = [&](int st) {
    return st >= 0 && st < nst &&
           PointInBox2D(DownPoint.x, DownPoint.y, UpPoint.x, UpPoint.y, m.skin_verts[st].s, m.skin_verts[st].t);
  };
  if (SkinSelectionMode == smVertices) {
    for (int32_t i = 0; i < nst; ++i)
      if (inBox(i)) m.skin_verts[i].selected = value;
  } else {
    for (int32_t t = 0; m.tris && t < m.header.num_tris; ++t) {
      const int16_t* st = m.tris[t].st;
      // One corner inside the box is enough; a box drawn wholly inside a large triangle holds no
      // corner and leaves it alone.
      if (inBox(st[0]) || inBox(st[1]) || inBox(st[2])) m.tris[t].skin_selected = value;
    }
  }
  RecordSelection(before, false);
  SyncSelectionTo3D();
}

// Each step stores the inverse of the whole drag: a move by (5, -2) is kept as (-5, 2), a scale by
// 4 as 0.25, with rotation and scale centred on the press point as in the drag. Recording after
// the edit works because InitMask reads selection flags, not positions.
void TSkinEditForm::RecordDrag() {
  const double ds = DownPoint.x, dt = DownPoint.y;
  if (SkinToolState == tsMove) {
    auto step = std::make_unique<SkinMoveUndoNode>();
    const bool recorded = step->Init("Move ", &MainModel, -FDragTotalS, -FDragTotalT, SkinSelectionMode);
    Push(std::move(step), recorded);
  } else if (SkinToolState == tsRotate) {
    auto step = std::make_unique<SkinRotateUndoNode>();
    const bool recorded = step->Init("Rotate ", &MainModel, ds, dt, -FDragAngle, SkinSelectionMode);
    Push(std::move(step), recorded);
  } else {
    // A factor of exactly 0 has no reciprocal: it is taken as 0.001.
    const double fx = FDragTotalS == 0 ? 0.001 : FDragTotalS, fy = FDragTotalT == 0 ? 0.001 : FDragTotalT;
    auto step = std::make_unique<SkinScaleUndoNode>();
    const bool recorded = step->Init("Scale ", &MainModel, ds, dt, 1 / fx, 1 / fy, SkinSelectionMode);
    Push(std::move(step), recorded);
  }
}

// ---- Selection commands ----

void TSkinEditForm::RunSelectionCommand(void (*change)(TCompleteModel&, int)) {
  const std::vector<uint8_t> before = brv::SkinSelectionFlags(MainModel, SkinSelectionMode);
  change(MainModel, SkinSelectionMode);
  RecordSelection(before, true);
  SyncSelectionTo3D();
  FormPaint(this);
}

namespace {
void SetEveryFlag(TCompleteModel& m, int mode, int how) {
  std::vector<uint8_t> flags = brv::SkinSelectionFlags(m, mode);
  // A negative how inverts each flag, turning any nonzero value into 0; otherwise how itself, 0 or
  // 1, is written.
  for (uint8_t& f : flags) f = how < 0 ? !f : uint8_t(how);
  brv::SetSkinSelectionFlags(m, mode, flags);
}
}  // namespace

void TSkinEditForm::SelectAllClick(QObject*) {
  RunSelectionCommand([](TCompleteModel& m, int mode) { SetEveryFlag(m, mode, 1); });
}

void TSkinEditForm::SelectNoneClick(QObject*) {
  RunSelectionCommand([](TCompleteModel& m, int mode) { SetEveryFlag(m, mode, 0); });
}

void TSkinEditForm::SelectInverseClick(QObject*) {
  RunSelectionCommand([](TCompleteModel& m, int mode) { SetEveryFlag(m, mode, -1); });
}

void TSkinEditForm::SelectConnectedClick(QObject*) { RunSelectionCommand(brv::SelectConnectedSkin); }

void TSkinEditForm::SelectTouchingClick(QObject*) { RunSelectionCommand(brv::SelectTouchingSkin); }

void TSkinEditForm::SyncSelectionTo3D() {
  if (!MainForm) return;
  // Only the face selection is carried over, and it replaces the one in 3D. The 3D view repaints
  // only in its own face mode, but the counts are refreshed whether or not the item is ticked.
  if (Sync3DSelection->isChecked()) {
    for (int32_t t = 0; MainModel.tris && t < MainModel.header.num_tris; ++t)
      MainModel.tris[t].selected = MainModel.tris[t].skin_selected;
    if (SelectionMode == smFaces) MainForm->FormPaint(this);
  }
  MainForm->UpdateSelectionCounts();
}

void TSkinEditForm::Sync3DSelectionClick(QObject*) {
  // The menu item has ticked or unticked itself.
  if (MainForm) MainForm->SyncSkinSelection->setChecked(Sync3DSelection->isChecked());
  SyncSelectionTo3D();
}

// ---- Modify ----

void TSkinEditForm::MirrorButClick(QObject*) {
  brv::MirrorSkinVerts(MainModel, SkinSelectionMode, XBut->isChecked(), YBut->isChecked());
  // Mirroring records no step: what it changed is saved only when marked so.
  ModelModified = 1;
  FormPaint(this);
  RefreshTextured3DView();
}

void TSkinEditForm::WeldVerticesButClick(QObject*) {
  if (SkinSelectionMode == smFaces) return;
  auto step = std::make_unique<SkinVertsUndoNode>();
  // The layout is copied before welding, since the step can only put back what it read from the
  // unchanged model.
  const bool recorded = step->Init("Weld", &MainModel);
  brv::WeldSkinVerts(MainModel);
  ModelModified = 1;
  FormPaint(this);
  RefreshTextured3DView();
  Push(std::move(step), recorded);
}

void TSkinEditForm::DeleteSelectedButClick(QObject*) {
  if (MainModel.header.num_st == 1) return;
  auto step = std::make_unique<SkinVertsUndoNode>();
  const bool recorded = step->Init("Weld", &MainModel);
  if (SkinSelectionMode == smVertices) {
    // Removing every skin vertex would leave the triangles naming one the
    // model no longer has: then nothing is removed.
    if (!brv::DeleteSelectedSkinVerts(MainModel)) return;
    ModelModified = 1;
  }
  FormPaint(this);
  RefreshTextured3DView();
  Push(std::move(step), recorded);
}

void TSkinEditForm::DetachButClick(QObject*) {
  if (SkinSelectionMode != smFaces || !brv::AnySkinSelection(MainModel, smFaces)) return;
  // The number of new skin vertices is worked out before anything changes, so going over the limit
  // is refused with the model and the undo list untouched. The sum is made in 64 bits and cannot
  // overflow.
  const int32_t added = brv::DetachCount(MainModel);
  if (added == 0) return;
  if (!WithinSkinIndex(int64_t{MainModel.header.num_st} + added)) return;
  auto step = std::make_unique<SkinVertsUndoNode>();
  const bool recorded = step->Init("Weld", &MainModel);
  brv::DetachSkinFaces(MainModel);
  ModelModified = 1;
  FormPaint(this);
  RefreshTextured3DView();
  Push(std::move(step), recorded);
}

// ---- Undo and Redo ----

namespace {

// Stepping through a layout edit changes what a save would write, so a close
// must ask; a selection step alone does not, as the selection commands do not.
void StepSkinList(UndoList& list) {
  // The kind of step is read before Step runs, since another may be at the head afterwards. An
  // empty list leaves the flag alone.
  if (const BaseUndoNode* step = list.Head(); step && !dynamic_cast<const SkinSelectUndoNode*>(step))
    ModelModified = 1;
  list.Step();
}

}  // namespace

// The kind of step is not asked here: positions, indices, flags or pixels may have changed, so the
// 3D view, the painter and this window all redraw.
void TSkinEditForm::SkinUndoMenuClick(QObject*) {
  StepSkinList(SkinUndoList);
  RefreshTextured3DView();
  if (SkinPainterForm) SkinPainterForm->FormPaint(this);
  FormPaint(this);
}

void TSkinEditForm::SkinRedoMenuClick(QObject*) {
  StepSkinList(SkinRedoList);
  RefreshTextured3DView();
  if (SkinPainterForm) SkinPainterForm->FormPaint(this);
  FormPaint(this);
}
