#pragma once
// The Replace Color Range dialog.
// Until its commands are built, an empty form of its class, so that the order
// of creation and the global pointer already hold.
#include "platform/ModalForm.h"

class TReplaceColorsForm : public brv::ModalForm {
 public:
  explicit TReplaceColorsForm(QWidget* owner = nullptr) : brv::ModalForm(owner) {}
};

inline TReplaceColorsForm* ReplaceColorsForm = nullptr;
