#pragma once
// The settings window.
// Until its commands are built, an empty form of its class, so that the order
// of creation and the global pointer already hold.
#include "platform/ModalForm.h"

class TSettingsForm : public brv::ModalForm {
 public:
  explicit TSettingsForm(QWidget* owner = nullptr) : brv::ModalForm(owner) {}
};

inline TSettingsForm* SettingsForm = nullptr;
