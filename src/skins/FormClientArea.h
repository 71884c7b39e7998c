// The client area of a skin window: a widget that shows the window's screen
// image and hands its mouse to the window's handlers, as the form library
// delivers a form's own mouse messages.
#pragma once

#include <QMouseEvent>
#include <QPoint>
#include <QString>
#include <QWidget>

#include "platform/Keys.h"

namespace brv {

template <class Form>
class FormClientArea : public QWidget {
 public:
  FormClientArea(Form* form, const char* name) : QWidget(form), form_(form) {
    setObjectName(QString::fromLatin1(name));
    setMouseTracking(true);
    setFocusPolicy(Qt::ClickFocus);
    setAttribute(Qt::WA_OpaquePaintEvent);
  }

 protected:
  void mousePressEvent(QMouseEvent* e) override {
    const QPoint at = e->position().toPoint();
    form_->FormMouseDown(this, e->button(), ShiftStateFrom(e->modifiers(), e->buttons()), at.x(), at.y());
  }
  void mouseMoveEvent(QMouseEvent* e) override {
    const QPoint at = e->position().toPoint();
    form_->FormMouseMove(this, ShiftStateFrom(e->modifiers(), e->buttons()), at.x(), at.y());
  }
  void mouseReleaseEvent(QMouseEvent* e) override {
    const QPoint at = e->position().toPoint();
    form_->FormMouseUp(this, e->button(), ShiftStateFrom(e->modifiers(), e->buttons()), at.x(), at.y());
  }

  Form* form_;
};

}  // namespace brv
