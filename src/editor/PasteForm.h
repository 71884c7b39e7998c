#pragma once
// The dialog that chooses how a paste is made.
// Until its commands are built, an empty form of its class, so that the order
// of creation and the global pointer already hold.
#include "platform/ModalForm.h"

class TPasteTypeForm : public brv::ModalForm {
 public:
  explicit TPasteTypeForm(QWidget* owner = nullptr) : brv::ModalForm(owner) {}
};

inline TPasteTypeForm* PasteTypeForm = nullptr;
