#include "editor/ViewArea.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

#include "editor/Main.h"
#include "platform/Keys.h"

namespace brv {

ViewArea::ViewArea(TMainForm* form) : QWidget(form), form_(form) {
  setAttribute(Qt::WA_OpaquePaintEvent);
  setFocusPolicy(Qt::ClickFocus);
  // The idle cursor's model point is shown as it moves.
  setMouseTracking(true);
}

void ViewArea::paintEvent(QPaintEvent* e) {
  QPainter p(this);
  const QImage& screen = form_->Screen();
  if (screen.isNull())
    p.fillRect(e->rect(), palette().window());
  else
    p.drawImage(e->rect().topLeft(), screen, e->rect());
}

void ViewArea::resizeEvent(QResizeEvent* e) {
  QWidget::resizeEvent(e);
  int bh = form_->BottomPanel->height();
  form_->BottomPanel->setGeometry(0, height() - bh, width(), bh);
  form_->SidePanel->setGeometry(0, 0, PanelWidth, height() - bh);
  form_->ResizeViews();
}

namespace {
ShiftState ShiftOf(const QMouseEvent* e) { return ShiftStateFrom(e->modifiers(), e->buttons()); }
QPoint PointOf(const QMouseEvent* e) { return e->position().toPoint(); }
}  // namespace

void ViewArea::mousePressEvent(QMouseEvent* e) {
  const QPoint p = PointOf(e);
  form_->FormMouseDown(form_, e->button(), ShiftOf(e), p.x(), p.y());
}

// The second press of a double-click is a press like the first.
void ViewArea::mouseDoubleClickEvent(QMouseEvent* e) { mousePressEvent(e); }

void ViewArea::mouseMoveEvent(QMouseEvent* e) {
  const QPoint p = PointOf(e);
  form_->FormMouseMove(form_, ShiftOf(e), p.x(), p.y());
}

void ViewArea::mouseReleaseEvent(QMouseEvent* e) {
  const QPoint p = PointOf(e);
  form_->FormMouseUp(form_, e->button(), ShiftOf(e), p.x(), p.y());
}

// The window's key handler has seen the key already (key preview); it stops
// here so that it is not handled twice.
void ViewArea::keyPressEvent(QKeyEvent* e) { e->accept(); }

}  // namespace brv
