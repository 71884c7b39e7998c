#pragma once
// The dialog that renames the current frame.
// Until its commands are built, an empty form of its class, so that the order
// of creation and the global pointer already hold.
#include "editor/Form.h"

class TRenameFrameForm : public TForm {
 public:
  explicit TRenameFrameForm(QWidget* owner = nullptr) : TForm(owner) {}
};

inline TRenameFrameForm* RenameFrameForm = nullptr;
