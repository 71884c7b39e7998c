#pragma once
// The frame picker shared by the frame dialogs.
// Until its commands are built, an empty form of its class, so that the order
// of creation and the global pointer already hold.
#include "editor/Form.h"

class TChooseFrameForm : public TForm {
 public:
  explicit TChooseFrameForm(QWidget* owner = nullptr) : TForm(owner) {}
};

inline TChooseFrameForm* ChooseFrameForm = nullptr;
