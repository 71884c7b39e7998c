#pragma once
// The dialog that resizes the skins.
// Until its commands are built, an empty form of its class, so that the order
// of creation and the global pointer already hold.
#include "platform/ModalForm.h"

class TSkinResizeForm : public brv::ModalForm {
 public:
  explicit TSkinResizeForm(QWidget* owner = nullptr) : brv::ModalForm(owner) {}
};

inline TSkinResizeForm* SkinResizeForm = nullptr;
