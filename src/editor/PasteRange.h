#pragma once
// The dialog of Paste to Range.
// Until its commands are built, an empty form of its class, so that the order
// of creation and the global pointer already hold.
#include "editor/Form.h"

class TPasteRangeForm : public TForm {
 public:
  explicit TPasteRangeForm(QWidget* owner = nullptr) : TForm(owner) {}
};

inline TPasteRangeForm* PasteRangeForm = nullptr;
