#include "commands/PressKey.h"

#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QVBoxLayout>

TPressKeyForm::TPressKeyForm(QWidget* owner) : brv::ModalForm(owner) {
  setObjectName("PressKeyForm");
  setWindowTitle("PressKeyForm");
  Panel1 = new QWidget(this);
  Panel1->setObjectName("Panel1");
  Label1 = new QLabel("Press a Key", Panel1);
  KeyLabel = new QLabel("KeyLabel", Panel1);
  for (QLabel* l : {Label1, KeyLabel}) l->setAlignment(Qt::AlignCenter);
  auto* inner = new QVBoxLayout(Panel1);
  inner->addWidget(Label1);
  inner->addWidget(KeyLabel);
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  outer->addWidget(Panel1);
  setFixedSize(134, 56);
}

bool TPressKeyForm::event(QEvent* e) {
  // Every key is the dialog's own: no shortcut, no focus change on Tab, no
  // close on Escape, no default button on Enter.
  if (e->type() == QEvent::ShortcutOverride) {
    e->accept();
    return true;
  }
  if (e->type() == QEvent::KeyPress) {
    brv::KeyPress k = brv::KeyPressFromEvent(*static_cast<QKeyEvent*>(e));
    // A key the program has no code for is ignored.
    if (k.key != 0) {
      FormKeyDown(this, k.key, brv::ShiftStateOf(k));
    }
    return true;
  }
  return brv::ModalForm::event(e);
}

void TPressKeyForm::FormKeyDown(QObject*, uint16_t key, const brv::ShiftState& shift) {
  KeyLabel->setText(QString::number(key));
  Key = key;
  Shift = shift.shift ? 1 : 0;
  Ctrl = shift.ctrl ? 1 : 0;
  Alt = shift.alt ? 1 : 0;
  // Modifiers, Enter, Escape and the other control keys are shown but do not
  // end the capture; Backspace and Tab do, as every key from the space bar up.
  if (key >= 0x20 || key == 0x08 || key == 0x09) close();
}
