#pragma once
// The dialog that resizes the skins.
// Until its commands are built, an empty form of its class, so that the order
// of creation and the global pointer already hold.
#include "editor/Form.h"

class TSkinResizeForm : public TForm {
 public:
  explicit TSkinResizeForm(QWidget* owner = nullptr) : TForm(owner) {}
};

inline TSkinResizeForm* SkinResizeForm = nullptr;
