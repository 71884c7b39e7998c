#pragma once
// The frame picker shared by the frame dialogs.
// Until its commands are built, an empty form of its class, so that the order
// of creation and the global pointer already hold.
#include "platform/ModalForm.h"

class TChooseFrameForm : public brv::ModalForm {
 public:
  explicit TChooseFrameForm(QWidget* owner = nullptr) : brv::ModalForm(owner) {}
};

inline TChooseFrameForm* ChooseFrameForm = nullptr;
