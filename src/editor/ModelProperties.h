#pragma once
// The window with the summary of the model.
// Until its commands are built, an empty form of its class, so that the order
// of creation and the global pointer already hold.
#include "editor/Form.h"

class TModelPropForm : public TForm {
 public:
  explicit TModelPropForm(QWidget* owner = nullptr) : TForm(owner) {}
};

inline TModelPropForm* ModelPropForm = nullptr;
