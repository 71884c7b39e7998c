#pragma once
// The dialog that moves a block of frames.
// Until its commands are built, an empty form of its class, so that the order
// of creation and the global pointer already hold.
#include "platform/ModalForm.h"

class TMoveFrameForm : public brv::ModalForm {
 public:
  explicit TMoveFrameForm(QWidget* owner = nullptr) : brv::ModalForm(owner) {}
};

inline TMoveFrameForm* MoveFrameForm = nullptr;
