#pragma once
// The dialog that deletes a range of frames.
// Until its commands are built, an empty form of its class, so that the order
// of creation and the global pointer already hold.
#include "editor/Form.h"

class TDeleteFramesForm : public TForm {
 public:
  explicit TDeleteFramesForm(QWidget* owner = nullptr) : TForm(owner) {}
};

inline TDeleteFramesForm* DeleteFramesForm = nullptr;
