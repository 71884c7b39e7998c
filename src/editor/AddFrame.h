#pragma once
// The dialog that inserts a new frame.
// Until its commands are built, an empty form of its class, so that the order
// of creation and the global pointer already hold.
#include "editor/Form.h"

class TAddFrameForm : public TForm {
 public:
  explicit TAddFrameForm(QWidget* owner = nullptr) : TForm(owner) {}
};

inline TAddFrameForm* AddFrameForm = nullptr;
