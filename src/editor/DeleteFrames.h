#pragma once
// The dialog that deletes a range of frames.
// Until its commands are built, an empty form of its class, so that the order
// of creation and the global pointer already hold.
#include "platform/ModalForm.h"

class TDeleteFramesForm : public brv::ModalForm {
 public:
  explicit TDeleteFramesForm(QWidget* owner = nullptr) : brv::ModalForm(owner) {}
};

inline TDeleteFramesForm* DeleteFramesForm = nullptr;
