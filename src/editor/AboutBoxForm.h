#pragma once
// The About box.
// Until its commands are built, an empty form of its class, so that the order
// of creation and the global pointer already hold.
#include "editor/Form.h"

class TAboutForm : public TForm {
 public:
  explicit TAboutForm(QWidget* owner = nullptr) : TForm(owner) {}
};

inline TAboutForm* AboutForm = nullptr;
