#include "editor/ViewArea.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

#include "editor/Main.h"

namespace brv {

ViewArea::ViewArea(TMainForm* form) : QWidget(form), form_(form) {
  setAttribute(Qt::WA_OpaquePaintEvent);
  setFocusPolicy(Qt::ClickFocus);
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

void ViewArea::mousePressEvent(QMouseEvent* e) {
  // A click into the views takes the focus from the window's controls, so
  // that the keys reach the window's key handler.
  form_->SetActiveControl(nullptr);
  QWidget::mousePressEvent(e);
}

// The window's key handler has seen the key already (key preview); it stops
// here so that it is not handled twice.
void ViewArea::keyPressEvent(QKeyEvent* e) { e->accept(); }

}  // namespace brv
