#pragma once
// The window with the summary of the model, filled each time it is shown.
#include "platform/ModalForm.h"

class QPlainTextEdit;

class TModelPropForm : public brv::ModalForm {
 public:
  explicit TModelPropForm(QWidget* owner = nullptr);

  // Fills ModelMemo with the file name and the header's counts.
  void FormShow(QObject* Sender);

  QPlainTextEdit* ModelMemo;

 protected:
  void showEvent(QShowEvent* e) override;
};

inline TModelPropForm* ModelPropForm = nullptr;
