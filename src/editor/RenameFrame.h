#pragma once
// The dialog that renames the current frame.
// Until its commands are built, an empty form of its class, so that the order
// of creation and the global pointer already hold.
#include "platform/ModalForm.h"

class TRenameFrameForm : public brv::ModalForm {
 public:
  explicit TRenameFrameForm(QWidget* owner = nullptr) : brv::ModalForm(owner) {}
};

inline TRenameFrameForm* RenameFrameForm = nullptr;
