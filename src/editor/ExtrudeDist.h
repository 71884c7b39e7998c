#pragma once
// The dialog of the extrude distance.
// Until its commands are built, an empty form of its class, so that the order
// of creation and the global pointer already hold.
#include "platform/ModalForm.h"

class TExtrudeDistForm : public brv::ModalForm {
 public:
  explicit TExtrudeDistForm(QWidget* owner = nullptr) : brv::ModalForm(owner) {}
};

inline TExtrudeDistForm* ExtrudeDistForm = nullptr;
