#pragma once
// The memo window that collects text lines (distance lines, bounding boxes).
#include <QPlainTextEdit>
#include <QVBoxLayout>

#include "platform/ModalForm.h"

class TMemoForm : public brv::ModalForm {
 public:
  explicit TMemoForm(QWidget* owner = nullptr) : brv::ModalForm(owner) {
    setWindowTitle("MemoForm");
    resize(435, 300);
    Memo = new QPlainTextEdit(this);
    Memo->setPlainText("Memo");
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(Memo);
  }

  QPlainTextEdit* Memo;
};

inline TMemoForm* MemoForm = nullptr;
