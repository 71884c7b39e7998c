/*
 * Applies typed X, Y and Z values to the selection with whichever of the move, rotate or scale
 * tools is active in the main window. Apply reads the edits, works out the origin and frame range,
 * builds an undo node, and uses that node itself to change MainModel before pushing it on
 * MainUndoList. It depends on the shared editor state: MainForm, SelectionMode, CurrentFrame and
 * ReferenceShown. The enable and disable methods only switch controls on and off.
 */
#include "editor/NumericTypeIn.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include "editor/Main.h"
#include "editor/NumberEdits.h"
#include "model/Editing.h"
#include "model/ModelUndo.h"

namespace {

// Three edits labelled "X", "Y", "Z" in a group.
void AddXyzEdits(QGroupBox* group, QGridLayout* grid, QLineEdit*& x, QLineEdit*& y, QLineEdit*& z) {
  // Holds the addresses of the caller's pointers, so the loop fills in the form's own members
  // through them.
  QLineEdit** edits[3] = {&x, &y, &z};
  const char* names[3] = {"X", "Y", "Z"};
  for (int i = 0; i < 3; ++i) {
    grid->addWidget(new QLabel(names[i], group), i, 0);
    *edits[i] = new QLineEdit(group);
    grid->addWidget(*edits[i], i, 1);
  }
}

}  // namespace

TTypeInForm::TTypeInForm(QWidget* owner) : brv::ModalForm(owner) {
  setObjectName("TypeInForm");
  setWindowTitle("Numeric Typerinerer");
  // A small tool window that stays above the others.
  setWindowFlags(Qt::Tool | Qt::WindowStaysOnTopHint);
  // Shown beside the main window, which stays usable.
  setModal(false);
  auto* rows = new QVBoxLayout(this);
  XFormGroup = new QGroupBox(this);
  auto* values = new QGridLayout(XFormGroup);
  AddXyzEdits(XFormGroup, values, XEdit, YEdit, ZEdit);
  rows->addWidget(XFormGroup);
  OriginGroup = new QGroupBox("Origin of Transformation", this);
  auto* origin = new QGridLayout(OriginGroup);
  AddXyzEdits(OriginGroup, origin, OXEdit, OYEdit, OZEdit);
  SelectionCentreCheck = new QCheckBox("Use Centre of Selection", OriginGroup);
  // Row 3 lies below the X, Y and Z rows 0 to 2, and the box spans both the label and edit
  // columns.
  origin->addWidget(SelectionCentreCheck, 3, 0, 1, 2);
  rows->addWidget(OriginGroup);
  ApplyBut = new QPushButton("Apply", this);
  rows->addWidget(ApplyBut);
  connect(ApplyBut, &QPushButton::clicked, this, [this] { ApplyButClick(ApplyBut); });
  // QCheckBox::clicked comes from user action and not from setChecked, so code that sets the box
  // must update the origin edits itself.
  connect(SelectionCentreCheck, &QCheckBox::clicked, this, [this] { SelectionCentreCheckClick(SelectionCentreCheck); });
  // Has to come after both AddXyzEdits calls, since it writes to all six edits.
  FormCreate(this);
}

void TTypeInForm::FormCreate(QObject*) {
  for (QLineEdit* e : {XEdit, YEdit, ZEdit, OXEdit, OYEdit, OZEdit}) e->setText("0");
}

void TTypeInForm::SelectionCentreCheckClick(QObject*) {
  if (SelectionCentreCheck->isChecked())
    DisableOriginEdits();
  else
    EnableOriginEdits();
}

void TTypeInForm::DisableOriginEdits() {
  for (QLineEdit* e : {OXEdit, OYEdit, OZEdit}) e->setEnabled(false);
}

void TTypeInForm::EnableOriginEdits() {
  for (QLineEdit* e : {OXEdit, OYEdit, OZEdit}) e->setEnabled(true);
}

void TTypeInForm::DisableOriginGroup() {
  SelectionCentreCheck->setEnabled(false);
  DisableOriginEdits();
}

void TTypeInForm::EnableOriginGroup() {
  SelectionCentreCheck->setEnabled(true);
  EnableOriginEdits();
}

void TTypeInForm::DisableAll() {
  DisableOriginGroup();
  // The list type is spelled out because QLineEdit* and QPushButton* would not deduce to one
  // common element type.
  for (QWidget* w : std::initializer_list<QWidget*>{XEdit, YEdit, ZEdit, ApplyBut}) w->setEnabled(false);
}

void TTypeInForm::EnableAll() {
  EnableOriginGroup();
  for (QWidget* w : std::initializer_list<QWidget*>{XEdit, YEdit, ZEdit, ApplyBut}) w->setEnabled(true);
}

namespace {

bool ReadXyz(QLineEdit* x, QLineEdit* y, QLineEdit* z, float (&values)[3]) {
  // Stops at the first edit that fails, so the user sees one message at most. On false the later
  // values are unset and must not be used.
  return brv::ReadFloatEdit(x, values[0]) && brv::ReadFloatEdit(y, values[1]) && brv::ReadFloatEdit(z, values[2]);
}

// Degrees per radian.
constexpr double kDegrees = 57.29577951308232;

}  // namespace

void TTypeInForm::ApplyButClick(QObject*) {
  if (!MainForm) return;
  QToolButton* tool = MainForm->CurrentToolButton();
  const bool move = tool == MainForm->MoveBut, rotate = tool == MainForm->RotateBut, scale = tool == MainForm->ScaleBut;
  if (!move && !rotate && !scale) return;
  const bool selectionCentre = SelectionCentreCheck->isChecked();
  // Every field the tool reads is a number before anything changes.
  float v[3], c[3] = {0, 0, 0};
  if (!ReadXyz(XEdit, YEdit, ZEdit, v)) return;
  // The typed origin matters only to rotate and scale, and only when the selection's centre is not
  // used. A move therefore succeeds even if the origin edits hold no number.
  if (!move && !selectionCentre && !ReadXyz(OXEdit, OYEdit, OZEdit, c)) return;

  MainForm->StoreWorkingVertices();
  const auto mode = static_cast<TSelectionMode>(SelectionMode);
  if (selectionCentre) {
    const Vector3 centre = GetSelectionCentre(MainModel, mode);
    c[0] = centre.x, c[1] = centre.y, c[2] = centre.z;
    // FloatText reads back as the same float, so unticking the box and applying again uses this
    // same centre.
    OXEdit->setText(brv::FloatText(c[0]));
    OYEdit->setText(brv::FloatText(c[1]));
    OZEdit->setText(brv::FloatText(c[2]));
  }
  int32_t first = 0, last = 0;
  MainForm->EditFrameRange(first, last);

  // The step is made forward, applied once, then turned into its opposite.
  std::unique_ptr<BaseUndoNode> step;
  if (move) {
    auto n = std::make_unique<MoveUndoNode>();
    // A failed Init leaves before anything is pushed or ModelModified is set; the same holds for
    // the other tools.
    if (!n->Init("Move ", &MainModel, first, last, v[0], v[1], v[2], mode)) return;
    step = std::move(n);
  } else if (rotate) {
    auto n = std::make_unique<RotateUndoNode>();
    // Angles are typed in degrees and passed in radians: 90 / 57.2958 is about 1.5708.
    if (!n->Init("Rotate ", &MainModel, first, last, c[0], c[1], c[2], v[0] / kDegrees, v[1] / kDegrees,
                 v[2] / kDegrees, mode))
      return;
    step = std::move(n);
  } else {
    // Factors are typed as percentages: 150 becomes 1.5, 100 leaves an axis unchanged, and 0 takes
    // the non-invertible path below.
    const double fx = v[0] * 0.01, fy = v[1] * 0.01, fz = v[2] * 0.01;
    auto n = std::make_unique<ScaleUndoNode>();
    if (!n->Init("Scale", &MainModel, first, last, c[0], c[1], c[2], fx, fy, fz, mode)) return;
    if (!ScaleUndoNode::Invertible(fx, fy, fz)) {
      // A factor of 0 has no reciprocal: the step keeps the positions instead.
      auto positions = std::make_unique<ScaleUndoNode>();
      // The positions must be recorded before n->Restore() scales the model, or undo would bring
      // back the flattened shape. Here n only applies the scale and is then dropped; step stays
      // null, so the shared block below is skipped.
      if (!positions->InitPositions("Scale", &MainModel, first, last, mode, CurrentFrame)) return;
      n->Restore();
      MainUndoList.Push(std::move(positions));
    } else {
      step = std::move(n);
    }
  }
  if (step) {
    // Restore has to come first: it applies the forward change, and Capture then reverses the node
    // so that the pushed step undoes it.
    step->Restore();
    step->Capture();
    MainUndoList.Push(std::move(step));
  }
  ModelModified = 1;
  // The working vertices show the result when the current frame was edited.
  MainModel.SetDisplayFrame(CurrentFrame, -1);
  // Normals depend on vertex positions, so they are recomputed after the edit and before the
  // repaint.
  RecomputeFaceNormals(MainModel, CurrentFrame, ReferenceShown);
  MainForm->FormPaint(this);
}

void TMainForm::NumericTypeInClick(QObject*) {
  if (!TypeInForm) return;
  TypeInForm->show();
  // Brings the window forward when it is already open, where show() alone changes nothing.
  TypeInForm->raise();
}
