#pragma once
// The progress window of long saves, exports and imports.
// Until its commands are built, an empty form of its class, so that the order
// of creation and the global pointer already hold.
#include "platform/ModalForm.h"

class TSaveProgressForm : public brv::ModalForm {
 public:
  explicit TSaveProgressForm(QWidget* owner = nullptr) : brv::ModalForm(owner) {}
};

inline TSaveProgressForm* SaveProgressForm = nullptr;
