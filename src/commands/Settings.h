#pragma once
// The settings window.
// Until its commands are built, an empty form of its class, so that the order
// of creation and the global pointer already hold.
#include "editor/Form.h"

class TSettingsForm : public TForm {
 public:
  explicit TSettingsForm(QWidget* owner = nullptr) : TForm(owner) {}
};

inline TSettingsForm* SettingsForm = nullptr;
