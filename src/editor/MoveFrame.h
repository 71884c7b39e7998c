#pragma once
// The dialog that moves a block of frames.
// Until its commands are built, an empty form of its class, so that the order
// of creation and the global pointer already hold.
#include "editor/Form.h"

class TMoveFrameForm : public TForm {
 public:
  explicit TMoveFrameForm(QWidget* owner = nullptr) : TForm(owner) {}
};

inline TMoveFrameForm* MoveFrameForm = nullptr;
