/*
 * Stacks panels from the top of a container and lets the user roll them up or drag them to another
 * place or container. A panel's order is its y: a move gives it a new top, and AlignTopPanels
 * sorts by top and closes the gaps. A left press starts a PanelDrag, which watches the program's
 * mouse events until release and passes each move to the panel under the cursor or to the drop
 * target. Containers hear of rolls and parent changes through posted events.
 */
#include "editor/DragPanel.h"

#include <QApplication>
#include <QCoreApplication>
#include <QLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFrame>

#include <algorithm>
#include <vector>

// The side of FNeighbour on which the dragged panel was last placed: 1 above, 0 below. DragOver
// reads the two together to skip a placement already made.
int32_t DragPlacedAbove = 0;

namespace {

// Not owned here, so it has to be set to null before the target is destroyed. While null, only
// panels react to a drag.
brv::PanelDropTarget* g_dropTarget = nullptr;

// Aligns a container's panels again whenever the container changes its size.
class TopAligner : public QObject {
 public:
  explicit TopAligner(QWidget* container) : QObject(container) {
    setObjectName(kName);
    container->installEventFilter(this);
  }
  static constexpr const char* kName = "brvTopAligner";

 protected:
  // By the time of the resize event the container has its new width. False lets the container
  // handle the event as well.
  bool eventFilter(QObject* watched, QEvent* e) override {
    if (e->type() == QEvent::Resize && watched == parent()) brv::AlignTopPanels(static_cast<QWidget*>(watched));
    return false;
  }
};

// The nearest panel at or above a widget, within its window.
TDragPanel* PanelAt(QWidget* w) {
  for (; w; w = w->isWindow() ? nullptr : w->parentWidget())
    if (auto* p = qobject_cast<TDragPanel*>(w)) return p;
  return nullptr;
}

}  // namespace

// The drag of a panel, tracked by our own mouse handling: a nested drag loop
// would swallow the second click of a double-click. While it runs it sees every
// mouse event of the program, since the panel may move into another window.
class PanelDrag : public QObject {
 public:
  // Returned by reference so that Begin and End can assign it; null means no drag is running.
  static PanelDrag*& Current() {
    static PanelDrag* current = nullptr;
    return current;
  }

  static void Begin(TDragPanel* panel) {
    End();
    Current() = new PanelDrag(panel);
  }

  // The drag may end inside its own event filter: the filter stops at once,
  // the object goes later.
  static void End() {
    PanelDrag* drag = Current();
    if (!drag) return;
    Current() = nullptr;
    qApp->removeEventFilter(drag);
    // Takes back the one cursor pushed by the constructor; the two calls must stay paired, as Qt
    // keeps override cursors on a stack.
    QApplication::restoreOverrideCursor();
    drag->deleteLater();
  }

  TDragPanel* Panel() const { return panel_; }

  explicit PanelDrag(TDragPanel* panel) : panel_(panel) {
    qApp->installEventFilter(this);
    QApplication::setOverrideCursor(Qt::ForbiddenCursor);
  }

 protected:
  bool eventFilter(QObject*, QEvent* e) override {
    if (e->type() != QEvent::MouseMove && e->type() != QEvent::MouseButtonRelease) return false;
    auto* m = static_cast<QMouseEvent*>(e);
    const QPoint global = m->globalPosition().toPoint();
    if (!panel_) {
      End();
      return false;
    }
    if (e->type() == QEvent::MouseMove) {
      Move(global);
      return true;
    }
    // Releasing another button is swallowed and the drag goes on.
    if (m->button() != Qt::LeftButton) return true;
    QPointer<TDragPanel> panel = panel_;
    QWidget* under = QApplication::widgetAt(global);
    // The release is swallowed below and never gets to the panel's own mouseReleaseEvent, so its
    // neighbour is cleared from here.
    panel->MouseUp();
    // Released over a panel the drag ends without a drop; over a window
    // that takes panel drops it ends in that window's drop handler.
    if (under && !PanelAt(under) && g_dropTarget) {
      const QPoint local = under->mapFromGlobal(global);
      if (g_dropTarget->PanelDragOver(under, panel, local.x(), local.y())) {
        // The drag ends before the drop handler runs, so the handler finds the cursor restored and
        // DraggedPanel() null.
        End();
        g_dropTarget->PanelDragDrop(under, panel, local.x(), local.y());
        return true;
      }
    }
    End();
    return true;
  }

 private:
  void Move(const QPoint& global) {
    QWidget* under = QApplication::widgetAt(global);
    bool accept = false;
    if (TDragPanel* s = under ? PanelAt(under) : nullptr) {
      const QPoint local = s->mapFromGlobal(global);
      s->DragOver(panel_, local.x(), local.y(), dsDragMove, accept);
    } else if (under && g_dropTarget) {
      const QPoint local = under->mapFromGlobal(global);
      accept = g_dropTarget->PanelDragOver(under, panel_, local.x(), local.y());
    }
    // Over a panel the cursor stays forbidden even while the stack is being rearranged, because
    // TDragPanel::DragOver leaves accept false.
    QApplication::changeOverrideCursor(accept ? Qt::DragMoveCursor : Qt::ForbiddenCursor);
  }

  QPointer<TDragPanel> panel_;
};

TDragPanel::TDragPanel(QWidget* parent) : QWidget(parent) { setAutoFillBackground(true); }

TDragPanel::~TDragPanel() {
  // Qt clears the drag's QPointer only in the base class destructors, so it still matches this
  // panel here.
  if (PanelDrag::Current() && PanelDrag::Current()->Panel() == this) PanelDrag::End();
}

// Shown only while rolled up: SetRolledUp copies it to FCaption when the panel rolls up.
void TDragPanel::SetTitle(const QString& title) { FTitleText = title; }

// Posted, not sent: the container handles it after the current call has returned. It goes to the
// parent of this moment, which matters when the parent is changing.
void TDragPanel::PostToContainer(int message) {
  if (QWidget* container = parentWidget()) QCoreApplication::postEvent(container, new PanelMessageEvent(message, this));
}

void TDragPanel::SetRolledUp(uint8_t rolledUp) {
  if (rolledUp != FRolledUp) {
    // Saved before the height shrinks, so that a panel 180 high comes back at 180 when it is
    // unrolled.
    if (rolledUp == 1) FUnrolledHeight = height();
    FRolledUp = rolledUp;
    const QObjectList& children = this->children();
    if (rolledUp == 0) {
      FCaption.clear();
      SetPanelHeight(FUnrolledHeight);
      for (auto it = children.rbegin(); it != children.rend(); ++it)
        if ((*it)->isWidgetType()) static_cast<QWidget*>(*it)->show();
    } else {
      for (auto it = children.rbegin(); it != children.rend(); ++it)
        if ((*it)->isWidgetType()) static_cast<QWidget*>(*it)->hide();
      SetPanelHeight(kRolledUpHeight);
      FCaption = FTitleText;
    }
    update();
  }
  // Posted even when the state was already the one asked for.
  PostToContainer(UM_PANELROLLCHANGED);
}

void TDragPanel::DblClick() { SetRolledUp(FRolledUp ? 0 : 1); }

void TDragPanel::DragOver(QObject* source, int, int y, TDragState, bool& accept) {
  accept = false;
  auto* p = qobject_cast<TDragPanel*>(source);
  // The class name must match, not just the base: a subclass with its own meta-object is turned
  // away.
  if (!p || QString::fromLatin1(source->metaObject()->className()).compare("TDragPanel", Qt::CaseInsensitive) != 0)
    return;
  QWidget* from = p->parentWidget();
  QWidget* to = parentWidget();
  if (from != to) {
    // Posted before setParent, so it goes to the old container; the second message goes to the new
    // one.
    p->PostToContainer(UM_PANELPARENTCHANGING);
    p->setParent(to);
    // setParent hides a widget, so it has to be shown again; setVisible then aligns the new
    // container. The old one is aligned below to close the gap.
    p->show();
    if (from) brv::AlignTopPanels(from);
    p->PostToContainer(UM_PANELPARENTCHANGED);
  }
  // Back over itself, the panel forgets its neighbour, so entering the same neighbour again counts
  // as a new move.
  if (p == this) {
    p->FNeighbour = nullptr;
    return;
  }
  const int h = height() / 2;
  // For a panel 100 high at top 200, a cursor in the upper 50 puts the dragged one at 195, which
  // sorts before 200; in the lower half it goes to 300. There it ties with the next panel's top,
  // and the moved panel wins the tie, landing between the two.
  if (y < h) {
    if (!(p->FNeighbour == this && DragPlacedAbove == 1)) {
      p->SetTop(this->y() - 5);
      p->FNeighbour = this;
      DragPlacedAbove = 1;
    }
  } else if (!(p->FNeighbour == this && DragPlacedAbove == 0)) {
    p->SetTop(this->y() + height());
    p->FNeighbour = this;
    DragPlacedAbove = 0;
  }
}

void TDragPanel::SetTop(int top) {
  move(x(), top);
  if (parentWidget()) brv::AlignTopPanels(parentWidget(), this);
}

void TDragPanel::SetPanelHeight(int height) {
  resize(width(), height);
  if (parentWidget()) brv::AlignTopPanels(parentWidget());
}

void TDragPanel::FitHeightToContents() {
  if (layout()) SetPanelHeight(layout()->sizeHint().height());
}

// show() and hide() both come through here, so a hidden panel leaves no gap in the stack.
void TDragPanel::setVisible(bool visible) {
  QWidget::setVisible(visible);
  if (parentWidget()) brv::AlignTopPanels(parentWidget());
}

void TDragPanel::MouseDown(Qt::MouseButton button) {
  if (button == Qt::LeftButton) PanelDrag::Begin(this);
}

void TDragPanel::MouseUp() { FNeighbour = nullptr; }

void TDragPanel::mousePressEvent(QMouseEvent* e) {
  QWidget::mousePressEvent(e);
  MouseDown(e->button());
}

// Qt delivers the second press of a double-click as this event instead of a press, so the drag has
// to be started here too.
void TDragPanel::mouseDoubleClickEvent(QMouseEvent* e) {
  if (e->button() == Qt::LeftButton) DblClick();
  MouseDown(e->button());
}

void TDragPanel::mouseReleaseEvent(QMouseEvent* e) {
  QWidget::mouseReleaseEvent(e);
  MouseUp();
}

void TDragPanel::paintEvent(QPaintEvent*) {
  QPainter p(this);
  QStyleOptionFrame frame;
  frame.initFrom(this);
  frame.rect = rect();
  frame.lineWidth = 1;
  frame.state |= QStyle::State_Raised;
  style()->drawPrimitive(QStyle::PE_Frame, &frame, &p, this);
  if (!FCaption.isEmpty()) p.drawText(rect(), Qt::AlignCenter, FCaption);
}

// Searches the whole tree below the control, and the control counts as containing itself. Null on
// either side gives false.
bool ControlContains(const QWidget* control, const QWidget* target) {
  if (!control || !target) return false;
  if (control == target) return true;
  for (const QObject* child : control->children())
    if (child->isWidgetType() && ControlContains(static_cast<const QWidget*>(child), target)) return true;
  return false;
}

// Unlike ControlContains, the container itself is no match; only what lies below it is.
bool ChildControlsContain(const QWidget* container, const QWidget* target) {
  if (!container) return false;
  for (const QObject* child : container->children())
    if (child->isWidgetType() && ControlContains(static_cast<const QWidget*>(child), target)) return true;
  return false;
}

namespace brv {

void AlignTopPanels(QWidget* container, const QWidget* moved) {
  if (!container) return;
  // The first alignment of a container installs its aligner, and later ones find it by name, so
  // there is one per container. The container owns it as its parent.
  if (!container->findChild<QObject*>(TopAligner::kName, Qt::FindDirectChildrenOnly)) new TopAligner(container);
  std::vector<TDragPanel*> panels;
  for (QObject* child : container->children())
    if (auto* p = qobject_cast<TDragPanel*>(child); p && !p->isHidden()) panels.push_back(p);
  // In the order of their tops; the panel that was just moved goes before the
  // others at its top, so that a panel placed at another's top lands above it.
  std::stable_sort(panels.begin(), panels.end(), [moved](const TDragPanel* a, const TDragPanel* b) {
    if (a->y() != b->y()) return a->y() < b->y();
    return a == moved && b != moved;
  });
  int top = 0;
  // Heights of 120, 20 and 80 give tops of 0, 120 and 140. Each panel gets the container's width
  // and keeps its own height.
  for (TDragPanel* p : panels) {
    p->setGeometry(0, top, container->width(), p->height());
    top += p->height();
  }
}

void SetPanelDropTarget(PanelDropTarget* target) { g_dropTarget = target; }

TDragPanel* DraggedPanel() { return PanelDrag::Current() ? PanelDrag::Current()->Panel() : nullptr; }

}  // namespace brv
