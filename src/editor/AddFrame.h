#pragma once
// The dialog that inserts a new frame.
// Until its commands are built, an empty form of its class, so that the order
// of creation and the global pointer already hold.
#include "platform/ModalForm.h"

class TAddFrameForm : public brv::ModalForm {
 public:
  explicit TAddFrameForm(QWidget* owner = nullptr) : brv::ModalForm(owner) {}
};

inline TAddFrameForm* AddFrameForm = nullptr;
