#pragma once
// The dialog of the extrude distance.
// Until its commands are built, an empty form of its class, so that the order
// of creation and the global pointer already hold.
#include "editor/Form.h"

class TExtrudeDistForm : public TForm {
 public:
  explicit TExtrudeDistForm(QWidget* owner = nullptr) : TForm(owner) {}
};

inline TExtrudeDistForm* ExtrudeDistForm = nullptr;
