#pragma once
// The numeric type-in window.
// Until its commands are built, an empty form of its class, so that the order
// of creation and the global pointer already hold.
#include "platform/ModalForm.h"

class TTypeInForm : public brv::ModalForm {
 public:
  explicit TTypeInForm(QWidget* owner = nullptr) : brv::ModalForm(owner) {}
};

inline TTypeInForm* TypeInForm = nullptr;
