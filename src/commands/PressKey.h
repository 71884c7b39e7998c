#pragma once
// The Press a Key dialog.
// Until its commands are built, an empty form of its class, so that the order
// of creation and the global pointer already hold.
#include "editor/Form.h"

class TPressKeyForm : public TForm {
 public:
  explicit TPressKeyForm(QWidget* owner = nullptr) : TForm(owner) {}
};

inline TPressKeyForm* PressKeyForm = nullptr;
