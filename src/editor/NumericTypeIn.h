#pragma once
// The numeric type-in window.
// Until its commands are built, an empty form of its class, so that the order
// of creation and the global pointer already hold.
#include "editor/Form.h"

class TTypeInForm : public TForm {
 public:
  explicit TTypeInForm(QWidget* owner = nullptr) : TForm(owner) {}
};

inline TTypeInForm* TypeInForm = nullptr;
