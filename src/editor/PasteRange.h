#pragma once
// The dialog of Paste to Range.
// Until its commands are built, an empty form of its class, so that the order
// of creation and the global pointer already hold.
#include "platform/ModalForm.h"

class TPasteRangeForm : public brv::ModalForm {
 public:
  explicit TPasteRangeForm(QWidget* owner = nullptr) : brv::ModalForm(owner) {}
};

inline TPasteRangeForm* PasteRangeForm = nullptr;
