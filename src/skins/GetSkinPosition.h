#pragma once
// The Get Position From Model dialog.
// Until its commands are built, an empty form of its class, so that the order
// of creation and the global pointer already hold.
#include "platform/ModalForm.h"

class TGetPositionForm : public brv::ModalForm {
 public:
  explicit TGetPositionForm(QWidget* owner = nullptr) : brv::ModalForm(owner) {}
};

inline TGetPositionForm* GetPositionForm = nullptr;
