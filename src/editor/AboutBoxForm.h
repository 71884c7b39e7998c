#pragma once
// The About box.
// Until its commands are built, an empty form of its class, so that the order
// of creation and the global pointer already hold.
#include "platform/ModalForm.h"

class TAboutForm : public brv::ModalForm {
 public:
  explicit TAboutForm(QWidget* owner = nullptr) : brv::ModalForm(owner) {}
};

inline TAboutForm* AboutForm = nullptr;
