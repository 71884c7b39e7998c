#pragma once
// The dialog of the extrude distance. The distance typed stays for the next use.
#include "platform/ModalForm.h"

class QLabel;
class QLineEdit;
class QPushButton;

class TExtrudeDistForm : public brv::ModalForm {
 public:
  explicit TExtrudeDistForm(QWidget* owner = nullptr);

  QLabel* Label1;
  QLineEdit* DistEdit;  // "10" at first
  QPushButton* Button1;  // "Ok"
  QPushButton* Button2;  // "Cancel"
};

inline TExtrudeDistForm* ExtrudeDistForm = nullptr;
