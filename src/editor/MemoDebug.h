#pragma once
// The memo window that collects text lines (distance lines, bounding boxes).
#include <QPlainTextEdit>
#include <QString>
#include <QVBoxLayout>

#include "platform/ModalForm.h"

class TMemoForm : public brv::ModalForm {
 public:
  explicit TMemoForm(QWidget* owner = nullptr) : brv::ModalForm(owner) {
    setWindowTitle("MemoForm");
    // A window of its own beside the main window, not a modal dialog.
    setModal(false);
    resize(435, 300);
    Memo = new QPlainTextEdit(this);
    Memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Memo->setPlainText("Memo");
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(Memo);
  }

  QPlainTextEdit* Memo;
};

inline TMemoForm* MemoForm = nullptr;

namespace brv {
// How the lines of the memo and the readouts of the main window write a
// number: the general format with 4 significant digits.
inline QString MemoNumber(float value) { return QString::number(value, 'g', 4); }
}  // namespace brv
