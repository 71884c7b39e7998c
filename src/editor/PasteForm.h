#pragma once
// The dialog that chooses how a paste is made.
// Until its commands are built, an empty form of its class, so that the order
// of creation and the global pointer already hold.
#include "editor/Form.h"

class TPasteTypeForm : public TForm {
 public:
  explicit TPasteTypeForm(QWidget* owner = nullptr) : TForm(owner) {}
};

inline TPasteTypeForm* PasteTypeForm = nullptr;
