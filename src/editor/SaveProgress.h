#pragma once
// The progress window of long saves, exports and imports.
// Until its commands are built, an empty form of its class, so that the order
// of creation and the global pointer already hold.
#include "editor/Form.h"

class TSaveProgressForm : public TForm {
 public:
  explicit TSaveProgressForm(QWidget* owner = nullptr) : TForm(owner) {}
};

inline TSaveProgressForm* SaveProgressForm = nullptr;
