// The side panel's tool pages and the bottom panel's mode buttons: which mouse
// tool is chosen, which page shows, the selection mode and its conversions,
// the axis mode, the effect range, and the drops of roll-up panels on the
// window.
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QMouseEvent>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QTabWidget>
#include <QToolButton>

#include <algorithm>

#include "editor/DragPanel.h"
#include "editor/Main.h"
#include "editor/NumericTypeIn.h"
#include "editor/UpDownEdit.h"
#include "editor/ViewArea.h"
#include "model/Editing.h"
#include "platform/Cursors.h"
#include "platform/MessageBox.h"

namespace {

// Panels dropped on the main window's views end in its drop handler.
class MainWindowPanelDrops : public brv::PanelDropTarget {
 public:
  // A drag counts only over the main form's central widget, where FormDragOver gives the verdict.
  // Without MainForm, or over another widget, the panel is refused.
  bool PanelDragOver(QWidget* widget, QObject* source, int x, int y) override {
    if (!MainForm || widget != MainForm->centralWidget()) return false;
    bool accept = false;
    MainForm->FormDragOver(widget, source, x, y, dsDragMove, accept);
    return accept;
  }
  void PanelDragDrop(QWidget* widget, QObject* source, int x, int y) override {
    if (MainForm && widget == MainForm->centralWidget()) MainForm->FormDragDrop(widget, source, x, y);
  }
};

MainWindowPanelDrops g_panelDrops;

}  // namespace

void TMainForm::ConnectToolPanel() {
  // Qt emits clicked for a user's click and for click(), but not for setChecked(), so
  // ToolButtonClick can check and uncheck these buttons without entering itself again. Each
  // connection captures b by value, since the loop variable is gone when the click comes.
  for (QToolButton* b : {PanViewsBut, SelectBut, MoveBut, RotateBut, ScaleBut, CreateBoneBut, AssignBoneBut,
                         AssignVertBut, DetachBonesBut})
    connect(b, &QToolButton::clicked, this, [this, b] { ToolButtonClick(b); });
  connect(CreateVertexBut, &QToolButton::clicked, this, [this] { CreateVertexButClick(CreateVertexBut); });
  connect(BuildFaceBut, &QToolButton::clicked, this, [this] { BuildFaceButClick(BuildFaceBut); });
  connect(CreateFanBut, &QToolButton::clicked, this, [this] { CreateFanButClick(CreateFanBut); });
  connect(CreateStripBut, &QToolButton::clicked, this, [this] { CreateStripButClick(CreateStripBut); });
  connect(SelectVertexBut, &QToolButton::clicked, this, [this] { SelectVertexButClick(SelectVertexBut); });
  connect(SelectFaceBut, &QToolButton::clicked, this, [this] { SelectFaceButClick(SelectFaceBut); });
  connect(SelectBonesBut, &QToolButton::clicked, this, [this] { SelectBonesButClick(SelectBonesBut); });
  // The right button never clicks a button: its presses on the mode buttons
  // reach ModeButtonMouseDown through the window's event filter.
  connect(AxisCombo, &QComboBox::currentIndexChanged, this, [this] { AxisComboChange(AxisCombo); });
  connect(XBut, &QToolButton::clicked, this, [this] { XButClick(XBut); });
  connect(YBut, &QToolButton::clicked, this, [this] { YButClick(YBut); });
  connect(ZBut, &QToolButton::clicked, this, [this] { ZButClick(ZBut); });
  connect(EffectFrameRange, &QCheckBox::clicked, this, [this] { EffectFrameRangeClick(EffectFrameRange); });
  // currentChanged also comes when code switches the page, which is why ToolButtonClick blocks the
  // tab widget's signals around its own switch.
  connect(ToolPageControl, &QTabWidget::currentChanged, this, [this] { ToolPageControlChange(ToolPageControl); });
  // The target is a static object and no part of the form, so its methods test MainForm on each
  // call.
  brv::SetPanelDropTarget(&g_panelDrops);
}

void TMainForm::ModeButtonMouseDown(QObject* watched, QEvent* e) {
  // The type is tested before the cast below, which is valid for mouse events only.
  if (e->type() != QEvent::MouseButtonPress || (watched != SelectVertexBut && watched != SelectFaceBut)) return;
  auto* m = static_cast<QMouseEvent*>(e);
  brv::ShiftState shift = brv::ShiftStateFrom(m->modifiers(), m->buttons());
  if (watched == SelectVertexBut)
    SelectVertexButMouseDown(watched, m->button(), shift);
  else
    SelectFaceButMouseDown(watched, m->button(), shift);
}

void TMainForm::ToolButtonClick(QObject* Sender) {
  if (FClosing) return;
  auto* button = qobject_cast<QToolButton*>(Sender);
  if (!button) return;
  // A second click on the current tool goes back to the one before it. With MoveBut current and
  // SelectBut previous, clicking MoveBut clicks SelectBut; that nested call makes SelectBut
  // current and MoveBut previous, so further clicks swap the two. The nested call has done all the
  // work, hence the return.
  if (button == FCurrentToolButton && FPreviousToolButton) {
    FPreviousToolButton->click();
    return;
  }
  // A tool never becomes its own previous tool: clicked again with no tool
  // before it, it simply stays (its previous tool being itself, the next
  // click would click it again without end).
  if (button != FCurrentToolButton) {
    FPreviousToolButton = FCurrentToolButton;
    FCurrentToolButton = button;
  }
  if (FPreviousToolButton) FPreviousToolButton->setChecked(false);
  // Needed for the clicked button too: a checkable button toggles on each click, so clicking the
  // current tool again with none before it would leave it unchecked.
  FCurrentToolButton->setChecked(true);

  if (TypeInForm) {
    TTypeInForm& t = *TypeInForm;
    // Each choice of one of these tools overwrites the numbers typed before. The origin group is
    // set after this helper has run, so that EnableAll does not have the last word on it.
    auto values = [&t](const char* caption, const char* value) {
      t.EnableAll();
      t.XFormGroup->setTitle(caption);
      for (QLineEdit* e : {t.XEdit, t.YEdit, t.ZEdit}) e->setText(value);
    };
    if (button == MoveBut) {
      values("Move", "0");
      t.DisableOriginGroup();
    } else if (button == RotateBut) {
      values("Rotate", "0");
      t.EnableOriginGroup();
    } else if (button == ScaleBut) {
      values("Scale", "100");
      t.EnableOriginGroup();
    } else {
      t.DisableAll();
    }
  }

  // The first sheet that holds the button is shown and the method ends there. Idling the tool
  // state, renewing the cursor and repainting are therefore left to a button on none of the four
  // sheets.
  for (QWidget* page : {CreateSheet, ModifySheet, BonesSheet, ViewSheet}) {
    if (!ChildControlsContain(page, FCurrentToolButton)) continue;
    // A page shown by the tool is no change of page: the tool state stays.
    const QSignalBlocker noPageChange(ToolPageControl);
    ToolPageControl->setCurrentWidget(page);
    return;
  }
  ToolState = tsIdle;
  UpdateToolCursor(false, false, false);
  Repaint();
}

void TMainForm::CreateVertexButClick(QObject*) {
  ToolButtonClick(CreateVertexBut);
  // ToolButtonClick may have handed the choice back to the previous tool, which unchecks this
  // button, so the state is entered only while the button is still checked.
  if (CreateVertexBut->isChecked()) ToolState = tsCreateVertex;
  Repaint();
}

void TMainForm::BuildFaceButClick(QObject*) {
  ToolButtonClick(BuildFaceBut);
  if (BuildFaceBut->isChecked()) ToolState = tsBuildFace;
  Repaint();
}

void TMainForm::CreateFanButClick(QObject*) {
  RecomputeFaceNormals(MainModel, CurrentFrame, ReferenceShown);
  Repaint();
}

void TMainForm::CreateStripButClick(QObject*) {
  RecomputeFaceNormals(MainModel, CurrentFrame, ReferenceShown);
  Repaint();
}

void TMainForm::ToolPageControlChange(QObject*) {
  ToolState = tsIdle;
  CreateVertexBut->setChecked(false);
  BuildFaceBut->setChecked(false);
  QWidget* page = ToolPageControl->currentWidget();
  // Any other page, such as CreateSheet, has no placeholder here: holder is null and the panel
  // stays with its present parent.
  QWidget* holder = page == ModifySheet ? ModifyPlaceHolderPanel
                    : page == BonesSheet ? BonePlaceHolderPanel
                    : page == ViewSheet  ? ViewPlaceHolderPanel
                                         : nullptr;
  // The Standard panel travels with the page; floating panels do not exist
  // here, so it always sits in a placeholder.
  if (holder && StandardToolPanel->parentWidget() != holder) {
    QWidget* from = StandardToolPanel->parentWidget();
    // QWidget::setParent moves a widget to (0, 0) and hides it, so the top is read first and the
    // panel is shown and put back at that height afterwards. The old parent's panels are aligned
    // last, once this one has left.
    const int top = StandardToolPanel->y();
    StandardToolPanel->setParent(holder);
    StandardToolPanel->show();
    StandardToolPanel->SetTop(top);
    brv::AlignTopPanels(from);
  }
  Repaint();
}

void TMainForm::SetVertexOrFaceMode(uint8_t mode) {
  SelectionMode = mode;
  // The panels follow the button and not the mode argument. Qt toggles a button before it emits
  // clicked, so this already reads the new state.
  FaceOnlyPanel->setVisible(SelectFaceBut->isChecked());
  VertexOnlyPanel->setVisible(!SelectFaceBut->isChecked());
  UpdateSelectionCounts();
  Repaint();
}

void TMainForm::SelectVertexButClick(QObject*) { SetVertexOrFaceMode(smVertices); }

void TMainForm::SelectFaceButClick(QObject*) { SetVertexOrFaceMode(smFaces); }

void TMainForm::SelectBonesButClick(QObject*) {
  SelectionMode = smBones;
  if (SelectFaceBut->isChecked()) {
    FaceOnlyPanel->show();
    // The effect panel goes 6 pixels below the face panel: with that one at 100 and 60 high, its
    // top is 166.
    EffectPanel->SetTop(FaceOnlyPanel->y() + FaceOnlyPanel->height() + 6);
  } else {
    FaceOnlyPanel->hide();
    EffectPanel->SetTop(206);
  }
  UpdateSelectionCounts();
  Repaint();
}

// In face mode, a right press on the vertex button adds each face whose three corners are all
// selected vertices. With vertices 4, 7 and 9 selected, face 4-7-9 is added while 4-7-10 keeps the
// flag it had; no face is deselected.
void TMainForm::SelectVertexButMouseDown(QObject*, Qt::MouseButton Button, const brv::ShiftState&) {
  if (Button != Qt::RightButton || SelectionMode != smFaces) return;
  const int nv = MainModel.header.num_xyz;
  // A corner index outside 0 to nv - 1 counts as not selected, which also keeps the display array
  // from being read out of bounds.
  auto selected = [nv](int16_t v) { return v >= 0 && v < nv && MainModel.display[v].selected; };
  for (int i = 0; i < MainModel.header.num_tris; ++i) {
    ModelTriangle& t = MainModel.tris[i];
    if (selected(t.v[0]) && selected(t.v[1]) && selected(t.v[2])) t.selected = 1;
  }
  Repaint();
}

// The reverse conversion, in vertex mode: every corner of a selected face becomes selected, and
// vertices selected before stay so. One selected corner is enough to reach a vertex here, whereas
// the other direction needs all three.
void TMainForm::SelectFaceButMouseDown(QObject*, Qt::MouseButton Button, const brv::ShiftState&) {
  if (Button != Qt::RightButton || SelectionMode != smVertices) return;
  const int nv = MainModel.header.num_xyz;
  for (int i = 0; i < MainModel.header.num_tris; ++i) {
    const ModelTriangle& t = MainModel.tris[i];
    if (!t.selected) continue;
    for (int16_t v : t.v)
      if (v >= 0 && v < nv) MainModel.display[v].selected = 1;
  }
  Repaint();
}

void TMainForm::AxisComboChange(QObject*) {
  // The entry at index 2 cannot stay chosen: the combo goes back to entry 0, with its signals
  // blocked so that this handler is not entered again. The text is read after that, so the mode
  // follows entry 0. A text that matches none of the three names leaves AxisMode as it was.
  if (AxisCombo->currentIndex() == 2) {
    const QSignalBlocker noChange(AxisCombo);
    AxisCombo->setCurrentIndex(0);
  }
  const QString text = AxisCombo->currentText();
  if (text == "View")
    AxisMode = amView;
  else if (text == "Local")
    AxisMode = amLocal;
  else if (text == "World")
    AxisMode = amWorld;
}

void TMainForm::XButClick(QObject*) { Repaint(); }
void TMainForm::YButClick(QObject*) { Repaint(); }
void TMainForm::ZButClick(QObject*) { Repaint(); }

void TMainForm::EffectFrameRangeClick(QObject*) { SetActiveControl(nullptr); }

bool TMainForm::EffectRangeOn() const { return EffectFrameRange->isChecked(); }

void TMainForm::EffectRange(int32_t& first, int32_t& last) const {
  FramesBetween(EffectMinUpDown, EffectMaxUpDown, first, last);
}

// Gives the frames an edit applies to, both ends included. With the range off and CurrentFrame 12,
// first and last are both 12, so a loop from first to last runs once.
void TMainForm::EditFrameRange(int32_t& first, int32_t& last) const {
  if (EffectRangeOn()) {
    EffectRange(first, last);
    return;
  }
  first = last = CurrentFrame;
}

void TMainForm::UpdateToolCursor(bool, bool, bool alt) {
  int id = brv::ARROWNORM;
  QWidget* page = ToolPageControl->currentWidget();
  // Panning is tested first and so wins on every page. The transform tools count only on the
  // modify, bones and view pages, the vertex and face tools only on the others.
  if (PanViewsBut->isChecked()) {
    id = brv::ARROWPAN;
  } else if (page == ModifySheet || page == BonesSheet || page == ViewSheet) {
    if (MoveBut->isChecked())
      id = brv::ARROWMOVE;
    else if (RotateBut->isChecked())
      id = brv::ARROWROTATE;
    else if (ScaleBut->isChecked())
      id = brv::ARROWSCALE;
    else if (SelectBut->isChecked() && alt)
      id = brv::ARROWMINUS;
  } else if (CreateVertexBut->isChecked()) {
    id = brv::ARROWVERT;
  } else if (BuildFaceBut->isChecked()) {
    id = brv::ARROWTRI;
  }
  // FToolCursor remembers the cursor last set, so repeated calls with an unchanged tool do not set
  // it again.
  if (id == FToolCursor) return;
  FToolCursor = id;
  FClient->setCursor(brv::ScreenCursor(id));
}

void TMainForm::FormDragOver(QObject*, QObject*, int, int, int, bool& Accept) { Accept = true; }

void TMainForm::FormDragDrop(QObject*, QObject* Source, int, int) {
  brv::MessageBox(Source ? Source->metaObject()->className() : "", "Drop Message", brv::MB_OK);
}
