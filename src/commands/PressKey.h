#pragma once
// The Press a Key dialog.
// Until its commands are built, an empty form of its class, so that the order
// of creation and the global pointer already hold.
#include "platform/ModalForm.h"

class TPressKeyForm : public brv::ModalForm {
 public:
  explicit TPressKeyForm(QWidget* owner = nullptr) : brv::ModalForm(owner) {}
};

inline TPressKeyForm* PressKeyForm = nullptr;
